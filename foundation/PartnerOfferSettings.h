// Deployment settings of the partner offer: the partner's endpoint host and our widget identifier.
// The defaults are placeholders that reach no partner; set both to the partner's values for a release.
#pragma once

#include <string>

struct PartnerOfferSettings {
  std::string host = "partner.invalid";
  std::string widgetId = "0";
};
