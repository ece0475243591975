/*
 * Drives the background picker from catalogue to save file on a fake bridge: the store loads three
 * backgrounds, a grid shows them two to a row in a popup or a full view, and taps select one or
 * offer a rewarded video for a locked one. SetUp starts the store, lets it settle and then empties
 * the journals, so each test reads only what it caused. Store messages and background saves go
 * into one journal stamped with the frame number, which makes order and timing part of the
 * expected text. Tests therefore depend on the exact number of frames stepped before each action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeBridge.h"
#include "RootFixture.h"
#include "ads/AdsHelper.h"
#include "bridge/SdkMessages.h"
#include "catalogue/BackgroundDataController.h"
#include "catalogue/OnBackgroundUnlocked.h"
#include "catalogue/RefreshBackground.h"
#include "catalogue/SelectBackground.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/data/SaveBackend.h"
#include "platform/data/SaveStore.h"
#include "platform/events/EventBroker.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/UiTags.h"
#include "selection/BackGroundSelectUIPopop.h"
#include "selection/BackgroundCellView.h"
#include "selection/BackgroundRowView.h"
#include "selection/SelectBackGroundButton.h"
#include "selection/SelectBackgroundController.h"

#include "selection/UnlockBackgroundPopup.h"
#include "shell/BaseCustomUIView.h"
#include "shell/PopupStackRegistry.h"

#include "shell/AppScene.h"
#include "shell/SimpleViewController.h"

using platform::SceneObject;
using Texts = std::vector<std::string>;

namespace {

// The two sprites have different path roots, so a test that reads "Thumbs/5" from a cell knows
// that it drew the thumbnail and not the full picture "Bg/5".
std::shared_ptr<BackgroundConfig> Background(int id, bool isUnlock) {
  auto b = std::make_shared<BackgroundConfig>();
  b->id = id;
  b->isUnlock = isUnlock;
  b->sprite = std::make_shared<platform::Sprite>("Bg/" + std::to_string(id));
  b->UISprite = std::make_shared<platform::Sprite>("Thumbs/" + std::to_string(id));
  return b;
}

// The background store started on a small catalogue, the background assets registered, and the
// popup canvas; a journal of the store's messages and the saves of "bg.data".
class BackgroundGridTest : public testing_support::RootFixture {
 protected:
  void ScriptBridge(testing_support::FakeBridge& bridge) override {
    bridge.questions["IsOnline"] = true;
    bridge.questions["IsVideoRewardAvailable"] = true;
  }
  void SetUp() override {
    RootFixture::SetUp();
    // Each test gets a new memory backend, so a selection or an unlock saved by one test does not
    // reach the next.
    platform::SaveStore::UseBackend(std::make_shared<platform::MemorySaveBackend>());
    platform::SaveStore::AddCommitListener([this](const std::string& id, const std::string& content) {
      // Commits of other save files are left out, because the tests compare the whole journal and
      // an unrelated save would break them.
      if (id == GameConstants::BACKGROUND_FILE_PATH) journal.push_back(Stamp() + "save " + content);
    });
    auto database = std::make_shared<BackgroundDatabase>();
    for (const auto& [id, unlocked] : catalogue) database->data.push_back(Background(id, unlocked));
    // The database has to be in the asset store before the background store is started further
    // down, as that start is what loads it.
    platform::AssetStore::Put(GameConstants::BACKGROUND_DATABASE_FILE_PATH, database);
    CreateRoot();
    // Subscribed before the store, so the journal reads in the order the messages go out.
    auto& broker = platform::EventBroker::Default();
    broker.Subscribe<SelectBackground>([this](const SelectBackground& m) {
      journal.push_back(Stamp() + "select " + std::to_string(m.BackgroundId));
    });
    broker.Subscribe<OnBackgroundUnlocked>([this](const OnBackgroundUnlocked& m) {
      journal.push_back(Stamp() + "unlocked " + std::to_string(m.bgId));
    });
    broker.Subscribe<RefreshBackground>(
        [this](const RefreshBackground&) { journal.push_back(Stamp() + "refresh"); });
    // Start gives a sequence that finishes over the following frames and not within this call, so
    // nothing of the catalogue can be relied on until the frames below have been stepped.
    platform::SequenceScheduler::Global().Run(Store().Start());
    RegisterAppAssets();
    BuildAppCanvases(Rt().GetScene());
    Frames(2);  // the catalogue arrives and the record merges
    // Emptied last, after start-up has sent its own messages, bridge calls and log lines;
    // otherwise these would stand in front of what the tests expect.
    journal.clear();
    bridge_->calls.clear();
    log.Clear();
  }

  // The two frames of SetUp and the eight of OpenPopup add up, so a message sent right after the
  // first opening reads "f10 ". Changing either count shifts the stamps in the expected texts.
  std::string Stamp() const { return "f" + std::to_string(platform::Runtime::Current().Frame()) + " "; }
  static BackgroundDataController& Store() {
    return ServiceLocator::Instance().Resolve<BackgroundDataController>();
  }

  // The background popup as its opener pushes it, until it is visible.
  platform::PopupContainer& OpenPopup() {
    // A bare object carries the opener component and OnClick is called directly, so no screen with
    // a real button is needed. The popup is then found by name, so one opened earlier must be gone
    // before this is called again.
    Rt().GetScene().CreateObject("opener").AddComponent<SelectBackGroundButton>().OnClick();
    Frames(8);
    SceneObject* popup = Rt().GetScene().FindByName(GameConstants::POPUP_SELECTBACKGROUND_NAME);
    EXPECT_NE(popup, nullptr);
    auto& container = *popup->GetComponent<platform::PopupContainer>();
    EXPECT_TRUE(container.IsVisible());
    return container;
  }
  static platform::RecyclingList& List(const platform::PopupContainer& popup) {
    return *popup.Object().FindChild("Panel/scroller")->GetComponent<platform::RecyclingList>();
  }
  // The thumbnail `k` (0 left, 1 right) of the row named so.
  static BackgroundCellView& Thumb(const platform::PopupContainer& popup, const std::string& row, int k) {
    SceneObject* found = popup.Object().FindChild("Panel/scroller/" + row);
    EXPECT_NE(found, nullptr) << row;
    return *found->GetComponent<BackgroundRowView>()->rowViews[static_cast<std::size_t>(k)];
  }
  // What a thumbnail shows: its picture, "locked" and "selected" when they show; "empty" without a button.
  static std::string Shown(const BackgroundCellView& cell) {
    // The button decides first: when it is off, the answer is "empty" and the picture, lock and
    // selection mark are not looked at.
    if (!cell.mainFuncButton->Object().ActiveSelf()) return "empty";
    std::string shown = cell.bgImage->sprite ? cell.bgImage->sprite->Path() : "no picture";
    if (cell.lockView->ActiveSelf()) shown += " locked";
    if (cell.selectedStateGameObject->ActiveSelf()) shown += " selected";
    return shown;
  }
  // ASSERT_TRUE returns from this helper only, so after a failed tap the test is marked failed but
  // still runs on.
  static void TapThumb(BackgroundCellView& cell) { ASSERT_TRUE(cell.mainFuncButton->Tap()); }

  // Id 5 stands at position 2, so code that mixes up ids and positions gives a different result.
  // SetUp copies this list into the database, so changing it inside a test body comes too late.
  std::vector<std::pair<int, bool>> catalogue{{0, true}, {1, true}, {5, false}};
  Texts journal;
};

TEST_F(BackgroundGridTest, ThreeBackgroundsFillTwoRowsWithAnEmptyPlaceLast) {
  auto& popup = OpenPopup();
  auto& grid = *popup.Object().GetComponent<BackGroundSelectUIPopop>();
  // Three backgrounds at two to a row need two rows; the right place of the second row is position
  // 3, one past the last background.
  EXPECT_EQ(grid.GetNumberOfCells(List(popup)), 2);
  EXPECT_EQ(grid.GetCellViewSize(List(popup), 1), 284.0f);
  EXPECT_EQ(Shown(Thumb(popup, "Cell 0 to 1", 0)), "Thumbs/0 selected");
  EXPECT_EQ(Shown(Thumb(popup, "Cell 0 to 1", 1)), "Thumbs/1");
  EXPECT_EQ(Shown(Thumb(popup, "Cell 2 to 3", 0)), "Thumbs/5 locked");
  EXPECT_EQ(Shown(Thumb(popup, "Cell 2 to 3", 1)), "empty");
  // Checked apart because Shown answers "empty" before it reaches the selection mark.
  EXPECT_FALSE(Thumb(popup, "Cell 2 to 3", 1).selectedStateGameObject->ActiveSelf());
  // The log was cleared at the end of SetUp, so this is all that opening the popup may write; one
  // more line fails the test.
  EXPECT_EQ(log.Texts(), Texts{"Total: 3"});
}

TEST_F(BackgroundGridTest, AnUnlockedThumbnailSelectsItsBackgroundAndTheSelectedOneChangesNothing) {
  auto& popup = OpenPopup();
  TapThumb(Thumb(popup, "Cell 0 to 1", 0));
  Frames(1);
  EXPECT_EQ(journal, Texts{"f10 select 0"}) << "already selected: no save and no refresh";
  journal.clear();
  TapThumb(Thumb(popup, "Cell 0 to 1", 1));
  Frames(1);
  // The message and the refresh fall in the frame of the tap and the save one frame later. The
  // unlocked list stays empty although background 1 is open, because a background opened by the
  // catalogue itself is not written to the record.
  EXPECT_EQ(journal, (Texts{"f11 select 1", "f11 refresh",
                            "f12 save {\"backgroundIdUnlocked\":[],\"SelectedBackgroundId\":1}"}));
  EXPECT_EQ(Shown(Thumb(popup, "Cell 0 to 1", 0)), "Thumbs/0") << "the grid re-read the selection at once";
  EXPECT_EQ(Shown(Thumb(popup, "Cell 0 to 1", 1)), "Thumbs/1 selected");
}

TEST_F(BackgroundGridTest, ALockedThumbnailOffersAVideoWhoseRewardUnlocksItAndTheGridReloadsAFrameLater) {
  auto& popup = OpenPopup();
  TapThumb(Thumb(popup, "Cell 2 to 3", 0));
  SceneObject* unlockObject = Rt().GetScene().FindByName(GameConstants::UNLOCK_BACKGROUND_POPUP);
  ASSERT_NE(unlockObject, nullptr);
  auto& unlock = *unlockObject->GetComponent<UnlockBackgroundPopup>();
  // The popup receives the background's id, 5, and not its position in the grid, 2.
  EXPECT_EQ(unlock._bgId, 5);
  EXPECT_EQ(unlock.bgImage->sprite->Path(), "Thumbs/5");
  EXPECT_TRUE(unlock.bgImage->HasNativeSize());
  Frames(8);
  ASSERT_TRUE(unlockObject->GetComponent<platform::PopupContainer>()->IsVisible());
  ASSERT_TRUE(unlock.unlockButton->PointerUp());
  EXPECT_TRUE(unlockObject->GetComponent<platform::PopupContainer>()->IsHiding()) << "hidden whatever comes";
  EXPECT_EQ(bridge_->calls.back(), "ShowVideoAds(none, 204)");

  // The fake bridge plays no video, so the test publishes the reward itself, with the same code
  // 204 that ShowVideoAds was called with.
  TavroSdk::Models::VideoAdsCallback reward(nullptr);
  reward.requestCode = 204;
  ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(reward);
  EXPECT_EQ(Shown(Thumb(popup, "Cell 2 to 3", 0)), "Thumbs/5 locked") << "not before the next frame";
  Frames(1);
  EXPECT_EQ(Shown(Thumb(popup, "Cell 2 to 3", 0)), "Thumbs/5");
  EXPECT_EQ(Shown(Thumb(popup, "Cell 0 to 1", 0)), "Thumbs/0 selected") << "the unlocked one is not selected";
  // Ten frames up to the open grid and eight for the unlock popup put the reward in frame 18.
  // There is no "select" entry: tapping a locked thumbnail sends no selection, and the unlock
  // saves id 5 while the selected id stays 0.
  EXPECT_EQ(journal,
            (Texts{"f18 unlocked 5", "f19 save {\"backgroundIdUnlocked\":[5],\"SelectedBackgroundId\":0}"}));
  EXPECT_TRUE(Store().IsBackgroundUnlocked(5));
}

TEST_F(BackgroundGridTest, WithoutAVideoTheUnlockPopupClosesAndTheBackgroundStaysLocked) {
  // Replaces the answer given in ScriptBridge, before the popup is opened.
  bridge_->questions["IsVideoRewardAvailable"] = false;
  auto& popup = OpenPopup();
  TapThumb(Thumb(popup, "Cell 2 to 3", 0));
  Frames(8);
  SceneObject* unlockObject = Rt().GetScene().FindByName(GameConstants::UNLOCK_BACKGROUND_POPUP);
  ASSERT_NE(unlockObject, nullptr);
  unlockObject->GetComponent<UnlockBackgroundPopup>()->unlockButton->PointerUp();
  Frames(10);
  EXPECT_NE(Rt().GetScene().FindByName(GameConstants::COMMON_POPUP_NAME), nullptr)
      << "the unavailable message";
  EXPECT_EQ(Rt().GetScene().FindByName(GameConstants::UNLOCK_BACKGROUND_POPUP), nullptr);
  EXPECT_FALSE(Store().IsBackgroundUnlocked(5));
  // Neither the tap on the locked thumbnail nor the refused video sends a store message or causes
  // a save.
  EXPECT_TRUE(journal.empty());
}

TEST_F(BackgroundGridTest, WhileThePopupShowsTheBannerMakesWayForARectangleWhenTheRemoteSwitchSays) {
  // Both passes run on the same root, so the eight frames after closing matter: the popup of the
  // first pass has to be gone before the second looks one up by the same name.
  for (const bool reloadAd : {true, false}) {
    bridge_->questions["IsShowReloadAd"] = reloadAd;
    bridge_->calls.clear();
    auto& popup = OpenPopup();
    // The fake records questions as well as commands, so "IsShowReloadAd" is listed first in each
    // expectation, and alone when the answer is false.
    const Texts onShow = bridge_->calls;
    bridge_->calls.clear();
    popup.Object().FindChild("Panel/closeButton")->GetComponent<platform::Button>()->PointerUp();
    // Copied before a frame is stepped, so these calls come from the press itself and not from the
    // end of the hide.
    const Texts onHide = bridge_->calls;
    Frames(8);
    if (reloadAd) {
      EXPECT_EQ(onShow, (Texts{"IsShowReloadAd", "HideBanner", "ShowRECTAds(1)"}));
      EXPECT_EQ(onHide, (Texts{"IsShowReloadAd", "HideRECTAds", "ShowBanner"}));
    } else {
      EXPECT_EQ(onShow, Texts{"IsShowReloadAd"});
      EXPECT_EQ(onHide, Texts{"IsShowReloadAd"});
    }
    EXPECT_FALSE(ServiceLocator::Instance().Resolve<AdsHelper>().IsBannerShowing)
        << "the service's record stays";
  }
}

TEST_F(BackgroundGridTest, TheBackgroundViewsBackButtonShowsTheCategoryListAndHidesTheViewAtOnce) {
  RegisterAppAssets();
  auto& scene = Rt().GetScene();
  auto& views = ServiceLocator::Instance().Resolve<SimpleViewController>();
  for (const std::string& path : {GameConstants::PREFAB_SELECT_MODE, GameConstants::PREFAB_BACKGROUND_VIEW}) {
    const auto asset = platform::AssetStore::Load<platform::PrefabAsset>(path);
    ASSERT_NE(asset, nullptr) << path;
    auto* view = scene.Instantiate(asset->GetPrefab()).GetComponent<BaseCustomUIView>();
    // Registered under the asset path, which is also the key used by the GetView calls below; the
    // background view's own id is empty and could not serve.
    views.ViewRegister(path, view);
  }
  Frames(1);
  auto& background = *views.GetView(GameConstants::PREFAB_BACKGROUND_VIEW);
  auto& modes = *views.GetView(GameConstants::PREFAB_SELECT_MODE);
  EXPECT_EQ(background.ViewId(), "") << "the view has no name of its own";
  background.Show();
  Frames(8);
  ASSERT_TRUE(background.IsVisible());
  auto& grid = *background.Object().GetComponent<SelectBackgroundController>();
  EXPECT_EQ(grid.GetNumberOfCells(*grid.scroller), 2);
  EXPECT_NE(background.Object().FindChild("scroller/Cell 2 to 3"), nullptr);
  // The same category view gets a second key, its view name, before the back button is pressed.
  views.ViewRegister(GameConstants::SELECT_MODE_VIEW_NAME, &modes);
  grid.backButton->PointerUp();
  EXPECT_TRUE(background.IsHidden()) << "hidden at once";
  EXPECT_FALSE(background.Object().ActiveSelf());
  // Either state will do, since a show can be held back for a few frames instead of starting at
  // once.
  EXPECT_TRUE(modes.IsShowing() || modes.IsShowPending());
}

// The assets carry the layout helpers, and they act once they are on screen.
TEST_F(BackgroundGridTest, ThePopupsPanelIsScaledForTheScreenAndItsBackdropCoversIt) {
  auto& popup = OpenPopup();
  const auto* panel = popup.Object().FindChild("Panel")->GetComponent<platform::RectTransform>();
  // 2340 / 1080 equals 19.5 / 9, the midpoint between 16:9 and 23:9, hence a scale halfway along.
  EXPECT_FLOAT_EQ(panel->localScale.x, 0.95f) << "halfway to the 23:9 scale on 1080 by 2340";
  const auto* backdrop = popup.Object().FindChild("Background")->GetComponent<platform::RectTransform>();
  EXPECT_EQ(backdrop->anchorMax, (platform::Vector2{1, 1}));
}

}  // namespace
