/*
 * Drives the sound list in a running scene: which entries become advertisement tiles, what a tile
 * shows, which bridge calls a visit makes, and how taps, rewards and the back key lead between the
 * category list, the sound list and the play view. A case goes through Enter, or calls Init and
 * shows the list itself; Init picks the category, so it comes before the first show. Bridge calls
 * gather in `android`, which is cleared before a step whose calls are to be checked alone. The
 * last case feeds the older tile by hand, on the same store, rewards and play view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SelectionFixture.h"
#include "ads/AdsNativeView.h"
#include "ads/FakeAdsView.h"
#include "catalogue/UnlockGunEvent.h"
#include "platform/events/EventBroker.h"
#include "platform/ui/Text.h"
#include "selection/GunRowView.h"
#include "selection/SelectGunViewController.h"
#include "selection/SoundCellItem.h"
#include "selection/UnlockNewWeaponPopup.h"
#include "shell/CommonMessagePopup.h"

using Texts = std::vector<std::string>;

namespace {

// Adds a MEME category of variable size to the shared fixture. The helpers look their objects up
// at each call, so they work again after Relaunch; a reference to a tile or controller taken
// before it has to be taken anew.
class SoundListTest : public testing_support::SelectionFixture {
 protected:
  // MEME's sounds in the launches to come (14 and 15 locked, when there are so many).
  std::shared_ptr<SoundDatabase> Catalogue() override {
    // Only MEME's sounds are replaced; GUN keeps the twelve sounds of the base fixture. The locked
    // numbers are ids, not positions: 14 and 15 are the last two of fifteen.
    auto catalogue = SelectionFixture::Catalogue();
    catalogue->memeData = testing_support::Sounds(SoundType::MEME, memeSounds, {14, 15});
    return catalogue;
  }
  static SelectGunViewController& Controller() {
    return *SoundList().Object().GetComponent<SelectGunViewController>();
  }
  // `entry` counts sounds and advertisements together from 0, row by row, three to a row. Entry 3
  // is sound 4 in GUN's list but an advertisement in MEME's fifteen. The result is null while the
  // entry has no tile on screen.
  static SoundCellItem* Tile(int entry) { return SelectionFixture::Tile<SoundCellItem>(SoundList(), entry); }
  // The category list hands over to the sound list of `type`, as its tile does.
  void Enter(SoundType type) {
    // A case may enter twice, so a list still up from the first visit is hidden before the
    // category list takes over.
    if (!SoundList().IsHidden()) SoundList().InstantHide();
    ModeList().Show();
    Frames(kShowFrames + 1);
    // Drops the calls the category list made while showing. Otherwise a check that something was
    // not called could trip over a call from before the hand-over.
    android.clear();
    ModeList().InstantHide();
    // Init also marks the visit as coming from the category list: the interstitial is then asked
    // for with 1991, while a show without a new Init asks with 9999.
    Controller().Init(type);
    ShowUntilVisible(SoundList());
  }
  static bool Shown(const platform::SceneObject* object) { return object != nullptr && object->ActiveSelf(); }
  // What entry `entry` shows: "sound N", "sound N locked", "ad" or "empty".
  static std::string Shows(int entry) {
    // The checks go from tile to record to type because each reads through the one before. The
    // type has to be tested before the id is printed, since a placeholder has id 0 and would read
    // as "sound 0".
    SoundCellItem* tile = Tile(entry);
    if (tile == nullptr) return "off screen";
    if (!tile->Record()) return "empty";
    if (tile->Record()->type == SoundType::ADS) return "ad";
    return "sound " + std::to_string(tile->Record()->id) + (Shown(tile->_lockView) ? " locked" : "");
  }

  // Read when Catalogue builds the data, so a new value counts only from the next Relaunch.
  int memeSounds = 15;
};

// Each count of sounds through the real path: a launch on a catalogue with that many MEME sounds, the
// category list handing over to MEME's sound list, and the list's rows as it reloaded on showing.
TEST_F(SoundListTest, TheAdvertisementTilesFollowTheCategorysSoundCount) {
  // `placeholders` are positions in the finished list, advertisements included: 3, then every
  // fourth. Ten sounds with three advertisements make 13 entries, hence five rows with one entry
  // in the last. Twelve sounds get none although 11 and 15 do, so the expected positions for
  // another count cannot be read off its neighbours.
  const struct {
    int sounds;
    std::vector<int> placeholders;
    int rows;
  } cases[] = {
      {5, {3}, 2}, {7, {3, 7}, 3}, {10, {3, 7, 11}, 5}, {11, {3, 7, 11}, 5}, {15, {3, 7, 11, 15, 19}, 7},
      {12, {}, 4}, {3, {}, 1},     {0, {}, 0}};
  for (const auto& c : cases) {
    memeSounds = c.sounds;
    Relaunch();
    Enter(SoundType::MEME);
    const auto& copy = *Controller().Data();
    std::vector<int> ads;
    for (std::size_t i = 0; i < copy.size(); ++i)
      if (copy[i]->type == SoundType::ADS) ads.push_back(static_cast<int>(i));
    EXPECT_EQ(ads, c.placeholders) << c.sounds << " sounds";
    EXPECT_EQ(copy.size(), static_cast<std::size_t>(c.sounds) + c.placeholders.size())
        << c.sounds << " sounds";
    EXPECT_EQ(ListOf(SoundList()).NumberOfCells(), c.rows) << c.sounds << " sounds";
  }
}

// The 15 sounds of MEME: sounds 0-2; ad, 3, 4; 5, ad, 6; 7, 8, ad; 9-11; ad, 12, 13; 14, ad, empty.
TEST_F(SoundListTest, TheListCopyHoldsTheCataloguesOwnRecordsAndPlaceholders) {
  // Init alone builds the copy; the list need not be shown for it.
  Controller().Init(SoundType::MEME);
  const auto& copy = *Controller().Data();
  ASSERT_EQ(copy.size(), 20U);
  // Compares pointers, not contents: the list must share the store's record, so that a change to
  // it, such as an unlock, is seen by both.
  EXPECT_EQ(copy[0], Store().GetSoundByType(SoundType::MEME)->at(0)) << "the catalogue's own records";
  EXPECT_EQ(copy[19]->type, SoundType::ADS);
  EXPECT_EQ(copy[19]->id, 0);
  // The whole log is compared, so one more line would fail the case. The count is of the 15
  // sounds, not of the 20 entries.
  EXPECT_EQ(log.Texts(), Texts{"Total gun: 15"});
}

TEST_F(SoundListTest, TilesShowTheirSoundLockAdvertisementOrNothingAndTheRowsAreNamed) {
  Enter(SoundType::MEME);
  auto& list = ListOf(SoundList());
  list.SetViewportHeight(600.0F);  // three rows at a time, so rows are recycled on the way down
  EXPECT_EQ(Shows(0), "sound 1");
  list.ScrollRowIntoView(6);
  // Rows are named by entries, not by sound ids: row 6 starts at 6 * 3 = 18.
  EXPECT_EQ(list.VisibleCells().back()->Object().Name(), "Cell 18 to 20");
  // Four advertisements (3, 7, 11, 15) come before entry 16, which leaves it the sound at index
  // 12, whose id is 13.
  EXPECT_EQ(Shows(16), "sound 13");
  EXPECT_EQ(Shows(17), "sound 14 locked");
  EXPECT_EQ(Shows(18), "sound 15 locked");
  EXPECT_EQ(Shows(19), "ad");
  EXPECT_EQ(Shows(20), "empty");

  // Taken after the scroll, since scrolling recycles rows and a tile may then show another entry.
  SoundCellItem& sound = *Tile(17);
  EXPECT_EQ(sound.soundName->GetText(), "key_sound_name_MEME_14");
  EXPECT_EQ(sound.soundVisual->sprite->Path(), "Sprites/Icons/MEME_14");
  EXPECT_TRUE(sound.soundVisual->HasNativeSize());
  EXPECT_EQ(sound.imageBGItem->sprite->Path(), "Sprites/TileBackgrounds/MEME");
  EXPECT_TRUE(Shown(&sound.openGunViewButton->Object()));
  EXPECT_FALSE(Shown(&sound.adsNativeView->Object()));
  // A locked tile must still take taps, because the tap is what asks for the rewarded video.
  EXPECT_TRUE(sound.bgImage->raycastTarget && sound.mainCanvasGroup->interactable &&
              sound.contentCanvasGroup->interactable);

  SoundCellItem& ad = *Tile(19);
  EXPECT_FALSE(Shown(&ad.openGunViewButton->Object()));
  EXPECT_TRUE(Shown(&ad.adsNativeView->Object()));
  EXPECT_TRUE(ad.adsNativeView->IsActive()) << "the advertisement tile's slot runs";
  EXPECT_TRUE(Shown(&ad.adsNativeView->fakeAdsView->Object())) << "its placeholder shows until one loads";

  // The empty tile's row was recycled from a row of sounds; it shows none of them.
  SoundCellItem& empty = *Tile(20);
  EXPECT_FALSE(Shown(&empty.openGunViewButton->Object()) || Shown(&empty.adsNativeView->Object()) ||
               Shown(empty._soundView));
}

TEST_F(SoundListTest, TheInterstitialCodeTellsWhereTheListWasEnteredFrom) {
  Enter(SoundType::GUN);
  Frames(1);
  EXPECT_TRUE(Called("ShowInterAds(1991)")) << "entered from the category list";
  EXPECT_TRUE(Called(R"(LogEvent(open_scene {"name":"SelectGunView"}))"));
  EXPECT_TRUE(Called("ShowRECTAds(3)")) << "the rectangle a frame after the list is visible";

  // Tapping an unlocked sound hides the list at once and opens the play view with the interstitial.
  android.clear();
  ASSERT_EQ(Shows(0), "sound 1");
  ASSERT_TRUE(Tile(0)->openGunViewButton->Tap());
  EXPECT_TRUE(SoundList().IsHidden());
  EXPECT_EQ(Play()._soundConfig, Store().GetSoundByType(SoundType::GUN)->at(0));
  EXPECT_TRUE(Play()._isShowInter);
  // Covers the play view's show and the later frame in which the list's rectangle is taken down.
  Frames(kShowFrames + 2);
  EXPECT_TRUE(PlayView().IsVisible());
  EXPECT_TRUE(Called("HideRECTAds")) << "the list's rectangle goes a frame after it has hidden";

  // Back from the play view: the list shows again without Init, and asks with 9999.
  android.clear();
  Play().backButton->Tap();
  Frames(kShowFrames + 1);
  EXPECT_TRUE(SoundList().IsVisible());
  EXPECT_TRUE(Called("ShowInterAds(9999)"));
  EXPECT_EQ(Shows(0), "sound 1") << "the last category, reloaded from the top";

  // Offline neither is asked for, and "open_scene" is still sent.
  bridge_->questions["IsOnline"] = false;
  // Init runs again inside Enter, so online this visit would ask with 1991; being offline is what
  // keeps the call away.
  Enter(SoundType::GUN);
  EXPECT_FALSE(Called("ShowInterAds(1991)"));
  EXPECT_TRUE(Called(R"(LogEvent(open_scene {"name":"SelectGunView"}))"));
}

// A locked sound asks for the rewarded video with 99 plus its id; the reward unlocks and saves it,
// sends "unlock_gun", hides the list and opens it on the play view without the interstitial; the list
// reloads one frame after the unlock.
TEST_F(SoundListTest, ARewardUnlocksALockedSoundForGoodAndOpensIt) {
  Enter(SoundType::GUN);
  ASSERT_EQ(Shows(3), "sound 4 locked");  // twelve sounds: no advertisement tile
  android.clear();
  // Entry 3 holds id 4, so the request carries 99 + 4 = 103, and the reward has to come back under
  // the same number.
  ASSERT_TRUE(Tile(3)->openGunViewButton->Tap());
  EXPECT_TRUE(Called(R"(ShowVideoAds(none, 103))"));
  EXPECT_TRUE(SoundList().IsVisible()) << "nothing happens before the reward";
  EXPECT_FALSE(Store().IsGunUnlocked(SoundType::GUN, 4));

  Reward(103);
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::GUN, 4));
  EXPECT_TRUE(Called(R"(LogEvent(unlock_gun {"name":"4"}))"));
  EXPECT_TRUE(SoundList().IsHidden());
  EXPECT_EQ(Play()._soundConfig->id, 4);
  EXPECT_FALSE(Play()._isShowInter);
  SoundCellItem& tile = *Tile(3);
  EXPECT_TRUE(Shown(tile._lockView)) << "not yet reloaded";
  Frames(1);
  EXPECT_FALSE(Shown(tile._lockView)) << "reloaded one frame after the unlock";
  // Writes pending saves out first; the record is then read straight from the disk.
  platform::SaveStore::Flush();
  const auto saved = disk->Raw(GameConstants::SAVE_GAME_FILE_PATH);
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find(std::to_string(GunDataController::SoundId(SoundType::GUN, 4))), std::string::npos)
      << *saved;

  Relaunch();
  Controller().Init(SoundType::GUN);
  ShowUntilVisible(SoundList());
  EXPECT_EQ(Shows(3), "sound 4") << "the lock stays off in the next run";
}

TEST_F(SoundListTest, WithoutAVideoTheSoundStaysLockedAndALaterRewardStillUnlocksIt) {
  bridge_->questions["IsVideoRewardAvailable"] = false;
  Enter(SoundType::GUN);
  ASSERT_TRUE(Tile(3)->openGunViewButton->Tap());
  Frames(3);
  const CommonMessagePopup* message = nullptr;
  // The tap hands back no reference to the popup, so it is looked up by name among the containers
  // that are not hidden.
  for (const platform::ViewContainer* c : platform::UiSystem::Get().Containers())
    if (c->Object().Name() == GameConstants::COMMON_POPUP_NAME && !c->IsHidden())
      message = c->Object().GetComponent<CommonMessagePopup>();
  ASSERT_NE(message, nullptr) << "the unavailable message shows";
  EXPECT_EQ(message->_titleLocalize->Term(), "key_ads_unavail");
  EXPECT_EQ(message->_messageLocalize->Term(), "key_try_again");
  EXPECT_FALSE(Store().IsGunUnlocked(SoundType::GUN, 4));
  EXPECT_TRUE(SoundList().IsVisible());

  // No video was shown, yet the reward finds its action: the tap had stored it under 103 in spite
  // of the missing video.
  Reward(103);
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::GUN, 4)) << "the action stays stored under its code";
}

TEST_F(SoundListTest, TapsAreIgnoredUnlessTheListIsSettledAndAdsOffOpensEverySound) {
  Controller().Init(SoundType::GUN);
  SoundList().Show();
  // One frame leaves the list in the middle of its show, the state in which taps must be ignored.
  Frames(1);
  ASSERT_TRUE(SoundList().IsShowing());
  ASSERT_NE(Tile(0), nullptr);
  Tile(0)->openGunViewButton->Tap();
  EXPECT_TRUE(PlayView().IsHidden()) << "a tap while the list is showing is ignored";

  Frames(kShowFrames);
  // A global flag that outlives the case, so it is set back right after the tap and before the
  // checks. The tap is handled at once and needs it no longer.
  GameConstants::ADS_OFF = true;
  android.clear();
  Tile(3)->openGunViewButton->Tap();
  GameConstants::ADS_OFF = false;
  EXPECT_FALSE(Called(R"(ShowVideoAds(none, 103))"));
  EXPECT_EQ(Play()._soundConfig->id, 4) << "with advertisements off a locked sound opens as if unlocked";
  EXPECT_TRUE(Play()._isShowInter);
}

TEST_F(SoundListTest, TheBackKeyAndTheBackButtonReturnToTheCategoryList) {
  Enter(SoundType::FARTING);
  Controller().backButton->Tap();
  EXPECT_TRUE(SoundList().IsHidden());
  EXPECT_TRUE(ModeList().IsShowing());
  Frames(kShowFrames + 1);

  ModeList().InstantHide();
  // The list has to be fully visible again, as the back key is ignored while it is showing.
  ShowUntilVisible(SoundList());
  platform::BackKey::Press();
  EXPECT_TRUE(SoundList().IsHidden());
  EXPECT_TRUE(ModeList().IsShowing());

  // While it shows, the back key does nothing.
  Frames(kShowFrames + 30);
  ModeList().InstantHide();
  SoundList().Show();
  Frames(1);
  platform::BackKey::Press();
  EXPECT_FALSE(SoundList().IsHidden());
}

// The older tile and its popup: built, fed by nothing in the app; a test feeds them.
TEST_F(SoundListTest, TheOlderTileOpensUnlockedSoundsAndItsPopupUnlocksLockedOnes) {
  auto& scene = Rt().GetScene();
  auto& object = scene.CreateObject("GunRowView");
  object.AddComponent<platform::RectTransform>();
  auto& tile = object.AddComponent<GunRowView>();
  const auto child = [&](platform::SceneObject& parent, const char* name) -> platform::SceneObject& {
    auto& made = scene.CreateObject(name, &parent);
    made.AddComponent<platform::RectTransform>();
    return made;
  };
  // The lock and the button sit beside `gunView` under `content`, so hiding the gun part does not
  // hide them. A placeholder has to switch the lock off separately, while an empty tile hides
  // `content` as a whole.
  tile.content = &child(object, "content");
  tile.gunView = &child(*tile.content, "gunView");
  tile.gunVisual = &child(*tile.gunView, "gunVisual").AddComponent<platform::Image>();
  auto& name = child(*tile.gunView, "gunName");
  tile.gunName = &name.AddComponent<platform::Text>();
  name.AddComponent<platform::LocalizedText>();
  tile.lockView = &child(*tile.content, "lockView");
  tile.openGunViewButton = &child(*tile.content, "openGunViewButton").AddComponent<platform::Button>();
  Frames(1);

  const auto& guns = *Store().GetSoundByType(SoundType::GUN);
  tile.SetData(guns[3]);
  EXPECT_EQ(tile.gunName->GetText(), "key_gun_name_GUN_4");
  EXPECT_EQ(tile.gunVisual->Object().GetComponent<platform::Transform>()->localEulerAngles,
            (platform::Vector3{180, 0, -90}));
  EXPECT_TRUE(Shown(tile.lockView));
  tile.SetData(nullptr);
  EXPECT_FALSE(Shown(tile.content));
  auto placeholder = std::make_shared<SoundConfig>();
  placeholder->type = SoundType::ADS;
  tile.SetData(placeholder);
  EXPECT_TRUE(Shown(tile.content) && !Shown(tile.gunView) && !Shown(tile.lockView));

  // The tile last held a placeholder, so the locked sound is set again before the tap.
  tile.SetData(guns[3]);
  tile.openGunViewButton->Tap();
  Frames(3);
  UnlockNewWeaponPopup* popup = nullptr;
  // Objects waiting to be destroyed are still listed in the scene, so they are skipped to find the
  // live popup.
  for (const auto& o : scene.Objects())
    if (auto* p = o->GetComponent<UnlockNewWeaponPopup>(); p != nullptr && !o->IsPendingDestroy()) popup = p;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GunId(), 4);
  EXPECT_EQ(popup->gunName->GetText(), "key_gun_name_GUN_4");
  android.clear();
  popup->unlockButton->Tap();
  EXPECT_TRUE(Called(R"(ShowVideoAds(none, 103))"));
  Frames(10);
  Reward(103);
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::GUN, 4));
  EXPECT_TRUE(Called(R"(LogEvent(unlock_gun {"name":"4"}))"));
  // Unlike a reward asked for by the list's own tile, which goes straight on to the play view.
  EXPECT_TRUE(PlayView().IsHidden()) << "the popup's reward opens nothing";

  // The list must be up here, so that the tap on the older tile has something to hide.
  Enter(SoundType::GUN);
  tile.SetData(guns[0]);
  tile.openGunViewButton->Tap();
  EXPECT_TRUE(SoundList().IsHidden());
  EXPECT_EQ(Play()._soundConfig, guns[0]);
}

}  // namespace
