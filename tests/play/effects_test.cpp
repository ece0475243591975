/*
 * Checks the play view's side effects: the pooled broken-screen overlay, the reload and
 * broken-screen popups, the colour controllers and the animated objects behind the bundled sounds.
 * The popup tests go through one helper that pushes a popup by name and steps frames until it can
 * be used. Advertisement behaviour is read from the calls recorded by the scripted bridge, whose
 * answers are set before the popup opens. The last test leaves the fixture's small catalogue and
 * loads the bundled assets instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetFolders.h"
#include "PlayViewFixture.h"
#include "catalogue/SoundConfigExtension.h"
#include "platform/data/ObjectPool.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Skeleton.h"
#include "play/BrokenScreenView.h"
#include "play/LightingBoltColorController.h"
#include "play/MuzzleColorController.h"
#include "play/ReloadGunEvent.h"
#include "play/ReloadPopup.h"
#include "shell/AppScene.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupStackRegistry.h"

using Texts = std::vector<std::string>;

namespace {

class EffectsTest : public testing_support::PlayViewFixture {
 protected:
  // Fetches the popup by name, puts it on the stack and steps three frames so that it has opened
  // before the test uses it. The returned Ref tests false once the popup is destroyed, which the
  // reload test relies on.
  platform::Ref<platform::PopupContainer> Push(const std::string& name) {
    auto popup = platform::PopupDatabase::Fetch(name);
    PopupStackRegistry::AddPopupToStack(popup, KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                        PopupStackRegistry::kDefaultCategory);
    Frames(3);
    return popup;
  }
};

// A broken-screen overlay from the pool goes back to it 2 s after each enabling; one disabled before
// then is not given back by the wait.
TEST_F(EffectsTest, TheBrokenScreenOverlayReturnsToThePoolAfterTwoSeconds) {
  const std::string path = GameConstants::PREFAB_BROKENSCREEN;
  platform::SceneObject* overlay = platform::ObjectPool::Spawn(path);
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->GetComponent<BrokenScreenView>(), nullptr);
  // The play view is not opened here, so the run stays at 30 frames a second and the 2 s wait
  // takes 60 frames.
  Frames(59);
  EXPECT_TRUE(overlay->ActiveSelf()) << "2 s less a frame";
  Frames(1);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_EQ(platform::ObjectPool::PooledCount(path), 1u);

  EXPECT_EQ(platform::ObjectPool::Spawn(path), overlay) << "reused, with a new wait";
  Frames(30);
  // Switched off by hand halfway through the second wait. The 60 frames that follow go well past
  // the 30 it had left, so a wait still running would have given the overlay back by then.
  overlay->SetActive(false);
  Frames(60);
  EXPECT_EQ(platform::ObjectPool::PooledCount(path), 0u) << "the wait was cut off";
  // Enabling alone starts the wait again; the overlay need not come from Spawn for that.
  overlay->SetActive(true);
  Frames(60);
  EXPECT_EQ(platform::ObjectPool::PooledCount(path), 1u);
}

// The reload popup swaps the banner for the rectangle at position 1 only when the Android side asks
// for it; its button asks for the interstitial with code 9, publishes ReloadGunEvent and closes, also
// with no interstitial to show.
TEST_F(EffectsTest, TheReloadPopupPlacesItsAdvertisementAndItsButtonReloads) {
  for (const bool reloadAd : {true, false}) {
    SCOPED_TRACE(reloadAd ? "the Android side asks for the reload advertisement" : "it does not");
    // Set before the push, because the popup asks the question while it opens.
    bridge_->questions["IsShowReloadAd"] = reloadAd;
    int reloads = 0;
    auto& hub = ServiceLocator::Instance().Resolve<platform::MessageHub>();
    auto token = hub.Subscribe<ReloadGunEvent>([&reloads](const ReloadGunEvent&) { ++reloads; });
    // Emptied here and again before the tap, so that opening and closing are compared separately,
    // each as an exact sequence of calls.
    bridge_->calls.clear();
    auto popup = Push(GameConstants::POPUP_RELOAD_NAME);
    ASSERT_TRUE(popup);
    EXPECT_EQ(bridge_->calls,
              reloadAd ? (Texts{"IsShowReloadAd", "HideBanner", "ShowRECTAds(1)"}) : Texts{"IsShowReloadAd"});
    bridge_->calls.clear();
    ASSERT_TRUE(popup->buttons.front()->Tap());
    // No frame passes between the tap and this check, so the event has to be published inside the
    // tap.
    EXPECT_EQ(reloads, 1);
    // The popup asks IsShowReloadAd again as it closes and undoes only what opening did: the
    // rectangle gives way to the banner in the first round, and neither is touched in the second.
    EXPECT_EQ(bridge_->calls, reloadAd ? (Texts{"LogEvent(af_inters_ad_eligible {})", "IsInterAdsAvailable",
                                                "IsShowReloadAd", "HideRECTAds", "ShowBanner"})
                                       : (Texts{"LogEvent(af_inters_ad_eligible {})", "IsInterAdsAvailable",
                                                "IsShowReloadAd"}));
    Frames(2);
    EXPECT_FALSE(popup) << "hidden, it destroys itself";
    // The subscriber refers to `reloads`, which lives for one round of the loop. Without the
    // dispose, the first round's handler could still be called in the second, writing to a
    // variable that is gone.
    token.Dispose();
  }
}

TEST_F(EffectsTest, TheReloadPopupShowsTermsAndTheSoundsIcon) {
  auto popup = Push(GameConstants::POPUP_RELOAD_NAME);
  auto& reload = *popup->Object().GetComponent<ReloadPopup>();
  // The terms are given in the order title, message, button.
  reload.SetKeyTerm({"key_out_of_energy", "key_recharge_message", "key_recharge"});
  EXPECT_EQ(reload._titleLocalize->Term(), "key_out_of_energy");
  EXPECT_EQ(reload._messageLocalize->Term(), "key_recharge_message");
  EXPECT_EQ(reload._buttonLocalize->Term(), "key_recharge");
  const auto sound = testing_support::MakeSound(SoundType::GUN, 3, 1.0);
  // MakeSound leaves the icon unset, so the test supplies one. The check below compares pointers:
  // the image must share this very sprite.
  sound->iconBtn = std::make_shared<platform::Sprite>("Sprites/Icons/GUN_3");
  reload.SetGunVisual(*sound);
  EXPECT_EQ(reload.imageItem->sprite, sound->iconBtn);
  EXPECT_EQ(reload.imageItem->Object().GetComponent<platform::Transform>()->localEulerAngles,
            (platform::Vector3{0, 180, 90}));
  EXPECT_TRUE(reload.imageItem->HasNativeSize());
}

TEST_F(EffectsTest, TheBrokenScreenPopupClosesWithItsButton) {
  auto popup = Push(GameConstants::POPUP_BROKENSCREEN_NAME);
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->IsVisible());
  popup->Object().FindChild("Close")->GetComponent<platform::Button>()->Tap();
  // Either state will do, since no frame is stepped after the tap and the hide animation may still
  // be running.
  EXPECT_TRUE(popup->IsHiding() || popup->IsHidden());
}

TEST_F(EffectsTest, ColourControllersTintTheirEffectsOrDoNothingWithoutThem) {
  auto& object = Rt().GetScene().CreateObject("Muzzle");
  auto& first = object.AddComponent<platform::ParticleSystem>();
  auto& second = object.AddComponent<platform::ParticleSystem>();
  auto& muzzle = object.AddComponent<Scipts::Guns::MuzzleColorController>();
  const platform::Color red{1, 0, 0, 1};
  muzzle.SetColor(red);  // an empty array changes nothing
  EXPECT_EQ(first.main.startColor, (platform::Color{1, 1, 1, 1}));
  muzzle._particleSystems = {&first, &second};
  // Called through the interface to show that a caller who knows only IColorController reaches
  // every particle system in the array.
  IColorController& tint = muzzle;
  tint.SetColor(red);
  EXPECT_EQ(first.main.startColor, red);
  EXPECT_EQ(second.main.startColor, red);

  auto& bolt = object.AddComponent<LightingBoltColorController>();
  // The effect pointer is still unset, so this passes simply by returning without touching it.
  bolt.SetColor(red);  // without its effect component
  bolt._lightningBoltScript = &object.AddComponent<platform::LightningBolt>();
  bolt.SetColor(red);
  EXPECT_EQ(bolt._lightningBoltScript->glowTint, red);
}

// Every sound of the bundled catalogue finds an animated object at the path its category's rule
// forms, and the tutorial objects are there.
TEST_F(EffectsTest, TheBundledCatalogueFindsAnAnimatedObjectForEverySound) {
  // The order matters: the restart replaces the runtime, so the search path and the templates have
  // to be set up after it and before the first load.
  RestartProcess();  // a store without the fixture's small catalogue
  platform::AssetStore::SetSearchPath(testing_support::BundledAssetFolders());
  RegisterAppAssets();  // a new runtime holds no templates until it registers them
  const auto bundled = platform::AssetStore::Load<SoundDatabase>(GameConstants::SOUND_DATABASE_FILE_PATH);
  ASSERT_NE(bundled, nullptr);
  const auto sounds = bundled->GetAllSoundData();
  // Stops an empty or badly cut catalogue from passing, as the loop below would then check little
  // or nothing.
  ASSERT_GT(sounds.size(), 100u);
  for (const auto& sound : sounds) {
    const std::string path = SoundConfigExtension::GetPrefabPath(*sound);
    const auto prefab = platform::AssetStore::Load<platform::PrefabAsset>(path);
    // Ends the test at the first missing object, because the next line dereferences the prefab;
    // the path in the message tells which sound's rule failed.
    ASSERT_NE(prefab, nullptr) << path;
    auto& object = Rt().GetScene().Instantiate(prefab->GetPrefab());
    EXPECT_NE(object.GetComponent<platform::SkeletonAnimation>(), nullptr) << path;
    EXPECT_NE(object.GetComponent<platform::Transform>(), nullptr) << path;
  }
  // These two are only loaded, not instantiated, so their components are not checked.
  for (const std::string& path : {GameConstants::PREFAB_HAND, GameConstants::PREFAB_TAP_TO_SHOOT})
    EXPECT_NE(platform::AssetStore::Load<platform::PrefabAsset>(path), nullptr) << path;
}

}  // namespace
