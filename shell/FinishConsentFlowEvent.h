// Broker message of the end of the consent flow, with the Android side's result code.
#pragma once

struct FinishConsentFlowEvent {
  int ReasonCode = 0;
};
