#include "ads/AdFlyButton.h"

#include "ads/WebView.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "platform/core/EngineLog.h"
#include "platform/data/ObjectPool.h"
#include "platform/data/PercentEncoding.h"
#include "platform/ui/UiTags.h"

std::string AdFlyButton::PartnerLink(const TavroSdk::NullableString& adsId) {
  // The identifier comes from outside: put in as it came, a "&" or "#" in it would change the link.
  std::string link = GameConstants::AdFlyLink;
  const auto at = link.find("{0}");
  if (at != std::string::npos) link.replace(at, 3, platform::PercentEncoded(adsId.value_or("")));
  return link;
}

void AdFlyButton::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  button = Object().GetComponent<platform::Button>();
  if (button != nullptr) button->onPointerClick.AddListener([this] { OnClick(); });
}

void AdFlyButton::OnClick() {
  const std::string link = PartnerLink(GameSingleton::Instance().NativeBridge().GetAdsId());
  platform::EngineLog::Info(link);
  platform::SceneObject* canvas = platform::UiTags::Find("UIPopup", "Canvas");
  platform::SceneObject* screen = platform::ObjectPool::Spawn(GameConstants::WEBVIEW_PREFAB, canvas);
  if (screen == nullptr) return;
  if (auto* webView = screen->GetComponent<WebView>()) webView->Init(link);
}
