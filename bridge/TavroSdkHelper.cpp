/*
 * Turns a call by name into a member call through a fixed table; most of the members then publish
 * a message on the hub or the broker, and two only write a log line. Creation has to come first,
 * because it makes the bridge that every deep link is passed to; a duplicate instance stops before
 * that step. Login, user-info and referral answers all travel as one message type with the same
 * sender, so a subscriber can tell them apart only by their text.
 */
#include "bridge/TavroSdkHelper.h"

#include <fmt/format.h>

#include <algorithm>

#include "bridge/AndroidBridge.h"
#include "bridge/SdkMessages.h"
#include "bridge/TavroConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/device/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/TextError.h"
#include "platform/events/EventBroker.h"
#include "platform/data/Json.h"
#include "platform/events/MessageHub.h"
#include "play/CameraPermissionEvents.h"
#include "shell/FinishConsentFlowEvent.h"

namespace TavroSdk {
namespace {

void Log(const std::string& text) { platform::EngineLog::Info(text); }

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. Plain
// comparisons keep the result independent of the locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Optional blanks, an optional sign, decimal digits, optional blanks, within the 32-bit range.
int ParseCode(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  bool negative = false;
  // At most one sign is stepped over: " -7 " gives -7, while "+-7" stops at the second sign with
  // no digits and is rejected.
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digitsStart = i;
  long long value = 0;
  bool overflow = false;
  while (i < n && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i++] - '0');
    // Clamping at 2147483648 keeps the next multiplication far inside long long, however many
    // digits follow. The limit is one above the largest int because "-2147483648" needs that
    // magnitude before it is negated; the flag remembers that a larger number was cut down.
    if (value > 2147483648LL) {
      overflow = true;
      value = 2147483648LL;
    }
  }
  const bool hasDigits = i > digitsStart;
  while (i < n && IsBlank(text[i])) ++i;
  // Empty text fails here, and so does a callback that needs a code but came without an argument.
  // "12a" and "1 2" fail because reading stops before the end. This check precedes the range
  // check, so a huge number with trailing letters is reported as malformed.
  if (!hasDigits || i != n) throw platform::TextError(fmt::format("\"{}\" is not a decimal integer", text));
  if (negative) value = -value;
  if (overflow || value > 2147483647LL || value < -2147483648LL)
    throw platform::TextError(fmt::format("\"{}\" is outside the 32-bit integer range", text));
  return static_cast<int>(value);
}

// Login and user payloads may carry tokens and personal data: the log gets their size only.
std::string Withheld(const std::string& payload) {
  // Counts UTF-8 characters, not bytes: continuation bytes, whose top bits are 10, are skipped, so
  // a two-byte accented letter counts once.
  std::size_t characters = 0;
  for (const char c : payload)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  return fmt::format("<{} chars>", characters);
}

platform::MessageHub& Hub() { return ServiceLocator::Instance().Resolve<platform::MessageHub>(); }

using TextCallback = void (TavroSdkHelper::*)(std::string);
using PlainCallback = void (TavroSdkHelper::*)();

// Exactly one of the two pointers is set in a row. The dispatcher tests only withText and
// otherwise calls plain unchecked, so a row must not leave both null.
struct Route {
  std::string_view name;
  TextCallback withText;
  PlainCallback plain;
};

// A new callback needs a row here to be reachable by name; declaring the member is not enough.
// Names match exactly, including case, and the first of two equal names would win.
constexpr Route kRoutes[] = {
    {"OnShowInterAds", &TavroSdkHelper::OnShowInterAds, nullptr},
    {"OnVideoRewardedWithCode", &TavroSdkHelper::OnVideoRewardedWithCode, nullptr},
    {"OnVideoAdFailed", &TavroSdkHelper::OnVideoAdFailed, nullptr},
    {"OnVideoAdRewarded", &TavroSdkHelper::OnVideoAdRewarded, nullptr},
    {"OnLoginInComplete", &TavroSdkHelper::OnLoginInComplete, nullptr},
    {"OnGetUserInfo", &TavroSdkHelper::OnGetUserInfo, nullptr},
    {"OnGetUserInfoFailed", &TavroSdkHelper::OnGetUserInfoFailed, nullptr},
    {"OnRefCheckInSuccess", nullptr, &TavroSdkHelper::OnRefCheckInSuccess},
    {"OnRefCheckInFail", &TavroSdkHelper::OnRefCheckInFail, nullptr},
    {"OnGetRefDataSuccess", &TavroSdkHelper::OnGetRefDataSuccess, nullptr},
    {"OnGetRefDataFail", &TavroSdkHelper::OnGetRefDataFail, nullptr},
    {"OnNetworkAvailable", &TavroSdkHelper::OnNetworkAvailable, nullptr},
    {"OnNetworkLost", &TavroSdkHelper::OnNetworkLost, nullptr},
    {"OnDeviceShake", nullptr, &TavroSdkHelper::OnDeviceShake},
    {"OnCameraPermissionGranted", nullptr, &TavroSdkHelper::OnCameraPermissionGranted},
    {"OnCameraPermissionDenied", &TavroSdkHelper::OnCameraPermissionDenied, nullptr},
    {"FinishConsentFlow", &TavroSdkHelper::FinishConsentFlow, nullptr},
    {"AOADisplayed", &TavroSdkHelper::AOADisplayed, nullptr},
    {"AOAHidden", &TavroSdkHelper::AOAHidden, nullptr},
};

// The result points into the static table, so it stays valid and nobody frees it.
const Route* FindRoute(std::string_view method) {
  const auto found =
      std::find_if(std::begin(kRoutes), std::end(kRoutes), [&](const Route& r) { return r.name == method; });
  return found == std::end(kRoutes) ? nullptr : found;
}

}  // namespace

void TavroSdkHelper::OnCreated() {
  PersistentSingleton::OnCreated();
  if (!IsTheInstance()) return;  // a duplicate only destroys its own object

  Object().SetName(TavroConstants::SDK_OBJECT_NAME);
  // Must exist before the listener is registered and the launch link handled, since the link
  // handler dereferences it without a check.
  _tavroBridge = std::make_unique<AndroidBridge>();
  // The listener holds this reference instead of a bare pointer and tests it on each link, so a
  // link is ignored once Get returns null.
  platform::Ref<TavroSdkHelper> self(this);
  platform::Application::OnDeepLinkActivated([self](const std::string& url) {
    if (TavroSdkHelper* receiver = self.Get()) receiver->ApplicationOndeepLinkActivated(url);
  });
  const std::optional<std::string> launchLink = platform::Application::LaunchLink();
  // An empty launch link counts as no link.
  if (launchLink && !launchLink->empty()) {
    Log("Application Cold start from deeplink");
    ApplicationOndeepLinkActivated(*launchLink);
  } else {
    deeplinkURL = "[none]";
  }
}

void TavroSdkHelper::ApplicationOndeepLinkActivated(std::string url) {
  Log("url: " + url);
  deeplinkURL = url;
  // The bridge's answer decides only whether this line is logged; the URL is stored either way.
  if (_tavroBridge->DeepLinkHandle(url)) Log("OndeepLinkActivated");
}

bool TavroSdkHelper::HasCallback(std::string_view method) { return FindRoute(method) != nullptr; }

// False means the name is unknown and nothing ran. True means the callback finished, not that it
// published something; an exception from it passes through to the caller. An argument given to a
// plain callback is dropped.
bool TavroSdkHelper::OnNamedCallback(std::string_view method, const std::optional<std::string>& argument) {
  const Route* route = FindRoute(method);
  if (route == nullptr) return false;
  if (route->withText != nullptr) {
    (this->*route->withText)(argument.value_or(std::string()));
  } else {
    (this->*route->plain)();
  }
  return true;
}

void TavroSdkHelper::OnShowInterAds(std::string code) {
  Log("[Hostra] OnShowInterAds  code: " + code);
  auto& hub = Hub();
  Models::InterAdsCallback message(this);
  message.code = ParseCode(code);
  hub.Publish(message);
}

void TavroSdkHelper::OnVideoRewardedWithCode(std::string code) {
  Log("[Hostra] OnAdsComplete  code: " + code);
  auto& hub = Hub();
  Models::VideoAdsCallback message(this);
  message.requestCode = ParseCode(code);
  hub.Publish(message);
}

// Nothing is published, so subscribers do not learn of the failure from this callback.
void TavroSdkHelper::OnVideoAdFailed(std::string description) {
  Log("[Hostra] OnVideoAdFailed " + description);
}

// Shares its log wording with OnVideoRewardedWithCode, but only that one publishes the reward.
void TavroSdkHelper::OnVideoAdRewarded(std::string placement) { Log("[Hostra] OnAdsComplete " + placement); }

void TavroSdkHelper::OnLoginInComplete(std::string data) {
  // The size is taken before the next statement moves the text away.
  Log("[Hostra] OnLoginComplete " + Withheld(data));
  Hub().Publish(TavroSdkCallbackMessage(this, std::move(data)));
}

void TavroSdkHelper::OnGetUserInfo(std::string data) {
  Log("[Hostra] GetUserInfo " + Withheld(data));
  Hub().Publish(TavroSdkCallbackMessage(this, std::move(data)));
}

void TavroSdkHelper::OnGetUserInfoFailed(std::string mesage) {
  Log("[Hostra] OnGetUserInfoFailed " + Withheld(mesage));
  Hub().Publish(TavroSdkCallbackMessage(this, std::move(mesage)));
}

void TavroSdkHelper::OnRefCheckInSuccess() {
  Log("[Hostra] OnRefCheckInSuccess ");
  // With no argument to forward, the callback's own name serves as the content.
  Hub().Publish(TavroSdkCallbackMessage(this, "OnRefCheckInSuccess"));
}

void TavroSdkHelper::OnRefCheckInFail(std::string message) {
  Log("[Hostra] OnRefCheckInFail " + message);
  Hub().Publish(TavroSdkCallbackMessage(this, std::move(message)));
}

void TavroSdkHelper::OnGetRefDataSuccess(std::string data) {
  Log("[Hostra] OnGetRefDataSuccess " + data);
  // Passed as a copy because the text is parsed below. Publishing comes first, so subscribers get
  // the answer even when it is not valid JSON.
  Hub().Publish(TavroSdkCallbackMessage(this, data));
  const auto document = platform::ParseJson(data);
  if (!document || !document->IsObject()) return;
  const auto code = document->Member("code");
  if (!code) return;
  // Parsing serves the log alone: a null code logs an empty value, and a number or other type logs
  // nothing.
  if (code->IsString()) {
    Log("Hostra: " + *code->StringValue());
  } else if (code->IsNull()) {
    Log("Hostra: ");
  }
}

void TavroSdkHelper::OnGetRefDataFail(std::string message) {
  Log("[Hostra] OnGetRefDataFail " + message);
  Hub().Publish(TavroSdkCallbackMessage(this, std::move(message)));
}

// The text is ignored; which of the two network callbacks ran decides the state.
void TavroSdkHelper::OnNetworkAvailable(std::string data) {
  (void)data;
  auto& hub = Hub();
  Models::NetworkStateEvent message(this);
  message.isAvailable = true;
  hub.Publish(message);
}

void TavroSdkHelper::OnNetworkLost(std::string data) {
  (void)data;
  auto& hub = Hub();
  Models::NetworkStateEvent message(this);
  message.isAvailable = false;
  hub.Publish(message);
}

void TavroSdkHelper::OnDeviceShake() { Hub().Publish(ShakeDeviceEvent(this)); }

void TavroSdkHelper::OnCameraPermissionGranted() { Hub().Publish(CameraPermissionGrantedEvent(this)); }

void TavroSdkHelper::OnCameraPermissionDenied(std::string sym) {
  auto& hub = Hub();
  CameraPermissionDeniedEvent message(this);
  message.Instruction = std::move(sym);
  hub.Publish(message);
}

void TavroSdkHelper::FinishConsentFlow(std::string code) {
  auto& broker = platform::EventBroker::Default();
  FinishConsentFlowEvent message;
  message.ReasonCode = ParseCode(code);
  broker.Publish(message);
}

// The code is never parsed, so unlike in FinishConsentFlow a malformed one cannot stop the event.
void TavroSdkHelper::AOADisplayed(std::string code) {
  (void)code;
  platform::EventBroker::Default().Publish(Models::AOADisplayedEvent{});
}

void TavroSdkHelper::AOAHidden(std::string code) {
  (void)code;
  platform::EventBroker::Default().Publish(Models::AOAHiddenEvent{});
}

}  // namespace TavroSdk
