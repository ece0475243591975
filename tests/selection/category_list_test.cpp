/*
 * Exercises the category screen on the shared selection fixture: how its list copy is built from
 * the catalogue with advertisement entries put in between, how tiles draw and open a category, and
 * what showing and hiding do to advertisements, analytics and animation. The copy is built when
 * the view is shown, so the tests show the view first and then read the controller's data or the
 * tiles on screen. Tiles exist only for rows on screen, so lower rows are scrolled into view
 * before they are read. Settings that shape the catalogue take effect at the next launch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SelectionFixture.h"
#include "bridge/SdkMessages.h"
#include "platform/core/Tween.h"
#include "platform/events/EventBroker.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Text.h"
#include "selection/ModeCellItem.h"
#include "selection/SelectGunViewController.h"
#include "selection/SelectModeButton.h"
#include "selection/SelectModeViewController.h"

using Texts = std::vector<std::string>;

namespace {

// The order is the order of the tiles: the type at index i becomes the tile with id i + 1. The
// tests count on these positions, for example index 13 for BREAKING.
constexpr SoundType kAllTypes[] = {
    SoundType::FARTING,   SoundType::AIRHORN,  SoundType::HORROR,   SoundType::MEME,
    SoundType::TASER,     SoundType::ANIMAL,   SoundType::GUN,      SoundType::SIREN,
    SoundType::CARHORN,   SoundType::HAIRCUT,  SoundType::DOORBELL, SoundType::NOTIFICATION,
    SoundType::EXPLOSION, SoundType::BREAKING, SoundType::ASMR,     SoundType::CHRISMAST};

// Sixteen category tiles (ids 1 to 16, the last three new), unless a test asks for fewer.
class CategoryListTest : public testing_support::SelectionFixture {
 protected:
  // Runs at each launch and reads the categories member, so a test sets that first and then
  // relaunches. The count must not exceed the 16 entries of kAllTypes.
  std::shared_ptr<ModeSoundData> Tiles() override {
    auto tiles = std::make_shared<ModeSoundData>();
    for (std::size_t i = 0; i < categories; ++i) {
      auto tile = std::make_shared<ModeSound>();
      tile->id = static_cast<int>(i) + 1;
      tile->soundType = kAllTypes[i];
      tile->name = SoundTypeName(kAllTypes[i]);
      tile->isNew = i >= 13;
      tile->visual = platform::AssetStore::SpriteAt("Sprites/Modes/" + tile->name);
      tile->bgSprite = platform::AssetStore::SpriteAt("Sprites/ModeBackgrounds/" + tile->name);
      tiles->modeSounds.push_back(tile);
    }
    return tiles;
  }
  static SelectModeViewController& Controller() {
    return *ModeList().Object().GetComponent<SelectModeViewController>();
  }
  // Hides the fixture's template of the same name and fixes its view and component type; it gives
  // null for an entry whose row is off screen.
  static ModeCellItem* Tile(int entry) { return SelectionFixture::Tile<ModeCellItem>(ModeList(), entry); }
  // Null counts as not shown, so a missing part and a switched-off one give the same answer, here
  // and in the overload for components.
  static bool Shown(const platform::SceneObject* object) { return object != nullptr && object->ActiveSelf(); }
  static bool Shown(const platform::Component* component) {
    return component != nullptr && component->Object().ActiveSelf();
  }
  // What each entry of the list copy is: the category's type name, "ad", or "" past the end.
  static Texts Copy() {
    Texts kinds;
    for (const auto& entry : *Controller().Data())
      kinds.push_back(entry->id == ModeSound::kAdvertisementTileId ? "ad" : SoundTypeName(entry->soundType));
    return kinds;
  }

  // Upper limit 16, the length of kAllTypes.
  std::size_t categories = 16;
};

// 16 categories: 21 entries in 11 rows; the right tile of rows 1, 3, 5, 7 and 9 is an advertisement
// tile and the right tile of row 10 is empty.
TEST_F(CategoryListTest, SixteenCategoriesGiveElevenRowsWithTheirAdvertisementTiles) {
  EXPECT_EQ(Controller().GetNumberOfCells(ListOf(ModeList())), 0) << "no list copy before the first showing";
  ShowUntilVisible(ModeList());
  const Texts copy = Copy();
  // 16 categories and 5 advertisement entries make 21. They stand at 3, 7, 11, 15 and 19, so the
  // last category, index 15, moves to entry 15 + 5 = 20.
  ASSERT_EQ(copy.size(), 21U);
  for (const int ad : {3, 7, 11, 15, 19}) EXPECT_EQ(copy[static_cast<std::size_t>(ad)], "ad") << ad;
  EXPECT_EQ(copy[20], "CHRISMAST");
  EXPECT_EQ(Controller().GetNumberOfCells(ListOf(ModeList())), 11);
  auto& list = ListOf(ModeList());
  EXPECT_FLOAT_EQ(list.ContentHeight(), 11 * 450.0F);
  for (int row = 0; row < 11; ++row) {
    // Eleven rows do not all have tiles at once; without the scroll, Tile would give null for the
    // rows further down.
    list.ScrollRowIntoView(row);
    ModeCellItem* right = Tile(2 * row + 1);
    ASSERT_NE(right, nullptr) << "row " << row;
    // Entry 2 * row + 1 is an advertisement on odd rows: row 1 gives 3 and row 9 gives 19. Row 10
    // gives 21, past the last entry 20, so its right tile is neither an advertisement nor a
    // category.
    const bool ad = row % 2 == 1 && row < 10;
    EXPECT_EQ(Shown(right->adsNativeView), ad) << "row " << row;
    EXPECT_EQ(Shown(right->openButton), !ad && row < 10) << "row " << row;
    if (row == 10) {
      EXPECT_EQ(right->Record(), nullptr);
      EXPECT_FALSE(Shown(right->_modeSoundView)) << "the empty tile shows nothing of its recycled row";
    }
  }
  EXPECT_EQ(list.VisibleCells().back()->Object().Name(), "Cell 20 to 21");
}

// The placeholder indices are fixed; a shorter catalogue gets only those within its list (an insertion
// past the end would fail).
TEST_F(CategoryListTest, AShortCatalogueGetsOnlyTheAdvertisementTilesThatFallWithinIt) {
  // Each insertion lengthens the list and so may bring the next index within reach. With 14
  // categories, 3, 7 and 11 go in and make 17 entries, 15 still fits and makes 18, and 19 lies
  // past the end. With 3 categories, index 3 is exactly the end and is still allowed.
  const struct {
    std::size_t categories;
    std::size_t entries;
    std::vector<int> ads;
  } cases[] = {{0, 0, {}}, {2, 2, {}}, {3, 4, {3}}, {5, 6, {3}}, {7, 9, {3, 7}}, {14, 18, {3, 7, 11, 15}}};
  for (const auto& c : cases) {
    categories = c.categories;
    // The tile count is read only while the screens start, so each case needs a launch of its own.
    Relaunch();
    ShowUntilVisible(ModeList());
    const Texts copy = Copy();
    EXPECT_EQ(copy.size(), c.entries) << c.categories << " categories";
    std::vector<int> ads;
    for (std::size_t i = 0; i < copy.size(); ++i)
      if (copy[i] == "ad") ads.push_back(static_cast<int>(i));
    EXPECT_EQ(ads, c.ads) << c.categories << " categories";
  }
}

TEST_F(CategoryListTest, TheWideTileTakesItsSpritesSizesAndTheOthersAFixedLayout) {
  ShowUntilVisible(ModeList());
  // Entries 0 and 1 come before the first advertisement entry, so they are simply the first two
  // categories, FARTING and AIRHORN.
  ModeCellItem& wide = *Tile(0);
  ModeCellItem& other = *Tile(1);
  EXPECT_EQ(wide.Record()->id, 1);
  EXPECT_FALSE(Shown(wide.imageBG));
  EXPECT_TRUE(wide.iconImage->HasNativeSize() && wide.imageBGItem->HasNativeSize());
  EXPECT_EQ(wide.imageBGItem->Object().GetComponent<platform::RectTransform>()->AnchoredPosition(),
            (platform::Vector2{0, -12}));
  EXPECT_TRUE(Shown(other.imageBG));
  EXPECT_FALSE(other.iconImage->HasNativeSize());
  EXPECT_EQ(other.imageBGItem->Object().GetComponent<platform::RectTransform>()->SizeDelta(),
            (platform::Vector2{392, 107}));
  EXPECT_EQ(other.iconImage->Object().GetComponent<platform::RectTransform>()->SizeDelta(),
            (platform::Vector2{382, 287}));
  EXPECT_EQ(other.modeSoundName->GetText(), "key_mode_AIRHORN");
  EXPECT_EQ(other.iconImage->sprite->Path(), "Sprites/Modes/AIRHORN");
  EXPECT_EQ(other.imageBGItem->sprite->Path(), "Sprites/ModeBackgrounds/AIRHORN");
}

// The badge shows on the first launch only, for new categories; a tap takes it off for the run,
// and nothing of it is saved.
TEST_F(CategoryListTest, TheNewBadgeShowsOnTheFirstLaunchUntilItsCategoryIsOpened) {
  ShowUntilVisible(ModeList());
  auto& list = ListOf(ModeList());
  // Four advertisement entries, 3 to 15, stand before this row, so entry 17 is category index 17 -
  // 4 = 13, the first one marked new, and entry 16 is index 12, which is not new.
  list.ScrollRowIntoView(10);
  // Entries 17 and 18 are categories 14 (BREAKING, new) and 15 (ASMR, new); 16 is the tile of 13.
  ASSERT_EQ(Tile(17)->Record()->soundType, SoundType::BREAKING);
  EXPECT_TRUE(Shown(Tile(17)->_imageIsNew));
  EXPECT_FALSE(Shown(Tile(16)->_imageIsNew));
  ASSERT_TRUE(Tile(17)->openButton->Tap());
  EXPECT_FALSE(Shown(Tile(17)->_imageIsNew));
  // The flag is cleared on the catalogue's own record, which the list copy shares, so it stays off
  // when the next showing rebuilds the copy.
  EXPECT_FALSE(Tile(17)->Record()->isNew);
  EXPECT_TRUE(ModeList().IsHidden());
  EXPECT_TRUE(SoundList().IsShowing());
  EXPECT_EQ(SoundList().Object().GetComponent<SelectGunViewController>()->titleLocalize->Term(),
            "key_mode_BREAKING");

  // Lets the sound list finish its show animation before it is hidden.
  Frames(kShowFrames);
  SoundList().InstantHide();
  ShowUntilVisible(ModeList());
  list.ScrollRowIntoView(10);
  EXPECT_FALSE(Shown(Tile(17)->_imageIsNew)) << "off for the rest of the run";
  EXPECT_TRUE(Shown(Tile(18)->_imageIsNew));

  // Tiles() builds the records afresh with isNew set again, so the missing badge on entry 18 comes
  // from the launch being the second and not from a saved flag.
  Relaunch();
  ShowUntilVisible(ModeList());
  ListOf(ModeList()).ScrollRowIntoView(10);
  EXPECT_FALSE(Shown(Tile(18)->_imageIsNew)) << "the second launch shows no badge";
}

TEST_F(CategoryListTest, ATapOpensTheSoundListOfItsCategoryOnlyWhenTheListIsSettled) {
  ModeList().Show();
  // One frame leaves the view in the middle of its show animation, which takes about six; the tile
  // already exists, but its tap must do nothing yet.
  Frames(1);
  ASSERT_TRUE(ModeList().IsShowing());
  ASSERT_NE(Tile(0), nullptr);
  Tile(0)->openButton->Tap();
  EXPECT_TRUE(SoundList().IsHidden()) << "ignored while the list is showing";
  Frames(kShowFrames);
  Tile(0)->openButton->Tap();
  EXPECT_TRUE(ModeList().IsHidden());
  EXPECT_TRUE(SoundList().IsShowing());
  EXPECT_EQ(SoundList().Object().GetComponent<SelectGunViewController>()->Data()->size(), 6U)
      << "the five sounds of FARTING and their advertisement tile";
}

TEST_F(CategoryListTest, TheFirstOnlineShowingAsksForNoInterstitialAndLaterOnesDo) {
  // Three showings follow: offline, first online and second online. Only an online showing uses up
  // the first-showing flag, so the interstitial is first asked for at the third.
  bridge_->questions["IsOnline"] = false;
  ShowUntilVisible(ModeList());
  EXPECT_FALSE(Called("ShowInterAds(9999)"));
  EXPECT_FALSE(Called(R"(LogEvent(open_scene {"name":"SelectModeView"}))")) << "offline: no analytics";
  ModeList().InstantHide();
  bridge_->questions["IsOnline"] = true;
  ShowUntilVisible(ModeList());
  EXPECT_FALSE(Called("ShowInterAds(9999)")) << "the offline showing left the first-showing flag set";
  EXPECT_TRUE(Called(R"(LogEvent(open_scene {"name":"SelectModeView"}))"));
  // The rectangle is asked for after the view has become visible, so one more frame is stepped
  // before looking.
  Frames(1);
  EXPECT_TRUE(Called("ShowRECTAds(3)"));
  ModeList().InstantHide();
  // Cleared so that the interstitial found below can only come from the third showing.
  android.clear();
  ShowUntilVisible(ModeList());
  EXPECT_TRUE(Called("ShowInterAds(9999)"));
}

TEST_F(CategoryListTest, AppOpenAdvertisementsMoveTheRectangleOnlyWhileTheListIsShown) {
  ShowUntilVisible(ModeList());
  Frames(1);
  auto& broker = platform::EventBroker::Default();
  android.clear();
  broker.Publish(TavroSdk::Models::AOADisplayedEvent{});
  broker.Publish(TavroSdk::Models::AOAHiddenEvent{});
  EXPECT_EQ(CountOf("ShowRECTAds(3)"), 2) << "the placement service's own restore and the list's";
  // Hide and not InstantHide, with no frame stepped before the next event: the list has to stop
  // listening when the hide begins, not when it ends.
  ModeList().Hide();
  android.clear();
  broker.Publish(TavroSdk::Models::AOAHiddenEvent{});
  EXPECT_EQ(CountOf("ShowRECTAds(3)"), 1)
      << "after the list begins hiding only the placement service restores";
}

TEST_F(CategoryListTest, ShowingAgainRebuildsTheCopyAndReloadsFromTheTop) {
  ShowUntilVisible(ModeList());
  auto& list = ListOf(ModeList());
  list.ScrollRowIntoView(10);
  // Taken by value, since showing again rebuilds the controller's list and a reference would be
  // compared with itself.
  const auto firstCopy = *Controller().Data();
  ModeList().InstantHide();
  EXPECT_FALSE(list.Object().ActiveSelf());
  ShowUntilVisible(ModeList());
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0F);
  // Entry 3 is the first advertisement entry and entry 0 a category, so the two checks tell made
  // entries from shared ones.
  EXPECT_NE(Controller().Data()->at(3), firstCopy.at(3)) << "new placeholders: the copy was rebuilt";
  EXPECT_EQ(Controller().Data()->at(0), firstCopy.at(0)) << "the catalogue's own records";
}

TEST_F(CategoryListTest, TheBackKeyOnTheCategoryListOnlyLogs) {
  ShowUntilVisible(ModeList());
  log.Clear();
  platform::BackKey::Press();
  EXPECT_TRUE(ModeList().IsVisible());
  const Texts logs = log.Texts();
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Nothing to back"), logs.end());
}

TEST_F(CategoryListTest, TheDecorationPulsesWhileEnabled) {
  ModeList().Show();
  auto* decoration = ModeList().Object().GetComponentInChildren<SelectModeButton>();
  ASSERT_NE(decoration, nullptr);
  auto& transform = *decoration->Object().GetComponent<platform::Transform>();
  // Stops just short of the 1.1 s delay; the next step brings the total to 3 s, well into the
  // pulse.
  Rt().StepSeconds(1.0);
  EXPECT_EQ(transform.localScale, (platform::Vector3{1, 1, 1})) << "it waits 1.1 s";
  Rt().StepSeconds(2.0);
  EXPECT_GT(transform.localScale.x, 1.0F);
  ModeList().InstantHide();
  // Counts the running tweens of the whole process, so the hide must leave neither the pulse nor
  // an animation of the view behind.
  EXPECT_EQ(platform::Tweens::ActiveCount(), 0U) << "killed with the view's hide";
}

}  // namespace
