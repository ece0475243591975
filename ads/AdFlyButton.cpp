#include "ads/AdFlyButton.h"

#include "ads/WebView.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "platform/core/EngineLog.h"
#include "platform/data/ObjectPool.h"
#include "platform/data/PercentEncoding.h"
#include "platform/ui/UiTags.h"

namespace {

std::string LinkWith(const std::string& identifier) {
  std::string link = GameConstants::AdFlyLink;
  const auto at = link.find("{0}");
  if (at != std::string::npos) link.replace(at, 3, identifier);
  return link;
}

// The identifier comes from outside: put in as it came, a "&" or "#" in it would change the link.
std::string EncodedId(const TavroSdk::NullableString& adsId) {
  return platform::PercentEncoded(adsId.value_or(""));
}

}  // namespace

std::string AdFlyButton::PartnerLink(const TavroSdk::NullableString& adsId) {
  return LinkWith(EncodedId(adsId));
}

std::string AdFlyButton::LoggedPartnerLink() { return LinkWith(kAdvertisingIdInLog); }

void AdFlyButton::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  button = Object().GetComponent<platform::Button>();
  if (button != nullptr) button->onPointerClick.AddListener([this] { OnClick(); });
}

void AdFlyButton::OnClick() {
  // The identifier names the device to whoever reads the log: the log gets the link without it, and
  // the page's own reports of the link are masked the same way.
  const std::string encodedId = EncodedId(GameSingleton::Instance().NativeBridge().GetAdsId());
  const std::string link = LinkWith(encodedId);
  platform::EngineLog::Info(LoggedPartnerLink());
  platform::SceneObject* canvas = platform::UiTags::Find("UIPopup", "Canvas");
  platform::SceneObject* screen = platform::ObjectPool::Spawn(GameConstants::WEBVIEW_PREFAB, canvas);
  if (screen == nullptr) return;
  if (auto* webView = screen->GetComponent<WebView>()) webView->Init(link, {encodedId, kAdvertisingIdInLog});
}
