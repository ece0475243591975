/*
 * Covers three popups of the shell on the shared popup fixture: the alert with its confirm
 * actions, the lost-internet popup that follows the network state, and the login popup's two input
 * fields. The alert is opened by the case and the lost-internet popup by a published network
 * message, except for one bare asset pushed directly. Clicks are then judged by the journal, the
 * recorded bridge calls and the popup's state. A popup reference turns false once its popup has
 * been removed, which is how the cases see that a close has finished.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "bridge/SdkMessages.h"
#include "platform/ui/Image.h"
#include "shell/AlertPopup.h"
#include "shell/AppScene.h"
#include "shell/LoginPopup.h"
#include "shell/LostInternetPopup.h"
#include "shell/SimpleViewController.h"

using platform::PopupContainer;
using platform::Ref;
using Texts = std::vector<std::string>;

namespace {

class AlertPopupTest : public testing_support::PopupFixture {
 protected:
  // As the play view opens it on a denied camera permission: fetched, filled and pushed in one frame.
  Ref<PopupContainer> OpenAlert(int confirmActions = 1) {
    Ref<PopupContainer> popup = platform::PopupDatabase::Fetch(GameConstants::POPUP_ALERT_NAME);
    auto* alert = popup->Object().GetComponent<AlertPopup>();
    alert->SetTitleTermKey("key_alert");
    alert->SetMessageTermKey("key_camera_permission_message");
    // Actions add up instead of replacing each other: with two, one confirm runs both in the order
    // they were set.
    for (int i = 0; i < confirmActions; ++i)
      alert->SetConfirmButton([this, popup, i] {
        // Notes whether the popup was already hiding when the action ran, so comparing the plain
        // texts also proves that the actions come before the close.
        journal.push_back("action " + std::to_string(i) + (popup->IsHiding() ? " after the hide" : ""));
      });
    PopupStackRegistry::AddPopupToStack(popup, KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                        PopupStackRegistry::kDefaultCategory);
    return popup;
  }
  Texts journal;
};

TEST_F(AlertPopupTest, ItShowsTheCallersTermsAndConfirmRunsTheActionsThenCloses) {
  Ref<PopupContainer> popup = OpenAlert(2);
  UntilVisible(popup);
  EXPECT_EQ(Label(popup, "Title"), "Permission needed");
  EXPECT_EQ(Label(popup, "confirmButton/Label"), "Open settings");
  ASSERT_TRUE(Part<platform::Button>(popup, "confirmButton").Tap());
  EXPECT_EQ(journal, (Texts{"action 0", "action 1"})) << "both actions, before the hide";
  EXPECT_TRUE(popup->IsHiding());
  // Six frames for the hide animation and one more for the removal; until then the reference still
  // holds.
  Frames(kAnimationFrames + 1);
  EXPECT_FALSE(popup);
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());
}

TEST_F(AlertPopupTest, CancelOnlyCloses) {
  Ref<PopupContainer> popup = OpenAlert();
  UntilVisible(popup);
  ASSERT_TRUE(Part<platform::Button>(popup, "cancelButton").Tap());
  EXPECT_TRUE(popup->IsHiding());
  Frames(kAnimationFrames + 1);
  // One action had been set, so an empty journal shows that cancelling skipped it.
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(popup);
}

class LostInternetPopupTest : public testing_support::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    RegisterAppAssets();
  }
  // Publishes the network state on the message hub, the way the popup's opening and closing are
  // set off here.
  static void Network(bool available) {
    TavroSdk::Models::NetworkStateEvent message(nullptr);
    message.isAvailable = available;
    ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(message);
  }
  // Counts calls whose whole text is the name, so repeated clicks show up as repeated calls.
  int SettingsCalls() const {
    return static_cast<int>(std::count(bridge_->calls.begin(), bridge_->calls.end(), "OpenInternetSetting"));
  }
};

// Each click opens the settings page and leaves the popup open; the network's return closes it.
TEST_F(LostInternetPopupTest, ItsFirstButtonOpensTheInternetSettingsAtEveryClick) {
  Network(false);
  PopupContainer* popup = nullptr;
  // The message opens the popup some frames later and returns no reference, so up to ten frames
  // are stepped until a visible container with its name turns up.
  for (int i = 0; i < 10 && popup == nullptr; ++i) {
    Frames(1);
    for (platform::ViewContainer* c : platform::UiSystem::Get().Containers())
      if (c->Object().Name() == GameConstants::POPUP_LOST_INTERNET_NAME && c->IsVisible())
        popup = dynamic_cast<PopupContainer*>(c);
  }
  ASSERT_NE(popup, nullptr);
  // Only the first button is wired to the settings page, so its place in `buttons` matters.
  platform::Button& settings = *popup->buttons.front();
  // Letting the pointer go is not a click; a button wired to that event would open the page here
  // already.
  EXPECT_TRUE(settings.PointerUp());
  EXPECT_EQ(SettingsCalls(), 0) << "it listens for the click";
  EXPECT_TRUE(settings.Tap());
  EXPECT_TRUE(settings.Tap());
  EXPECT_EQ(SettingsCalls(), 2);
  EXPECT_TRUE(popup->IsVisible());
  Network(true);
  EXPECT_TRUE(popup->IsHiding());
}

TEST_F(LostInternetPopupTest, AnAssetWithoutButtonsHasNothingToWire) {
  // The asset has the popup's component but an empty `buttons`, so taking the first button
  // unchecked would read past the end of the list.
  platform::PopupDatabase::Register("Bare", [](platform::SceneObject& root) {
    root.AddComponent<PopupContainer>();
    root.AddComponent<LostInternetPopup>();
  });
  Ref<PopupContainer> popup = Push("Bare");
  UntilVisible(popup);
  EXPECT_EQ(SettingsCalls(), 0);
}

// Text placeholders get the two texts; a placeholder of another kind keeps what it shows.
TEST_F(AlertPopupTest, TheLoginPopupPreparesItsTwoFields) {
  // Both fields and their placeholders are in place before the first frame runs. The two
  // placeholders differ in kind on purpose: a text under the user field, an image under the
  // password field.
  auto& object = Rt().GetScene().Instantiate([](platform::SceneObject& root) {
    auto& scene = root.GetScene();
    auto& login = root.AddComponent<LoginPopup>();
    login.usernameTextField = &scene.CreateObject("User", &root).AddComponent<platform::InputField>();
    login.usernameTextField->placeholder =
        &scene.CreateObject("Hint", &login.usernameTextField->Object()).AddComponent<platform::Text>();
    login.passwordTextField = &scene.CreateObject("Password", &root).AddComponent<platform::InputField>();
    login.passwordTextField->placeholder =
        &scene.CreateObject("Icon", &login.passwordTextField->Object()).AddComponent<platform::Image>();
  });
  Frames(1);
  const auto& login = *object.GetComponent<LoginPopup>();
  EXPECT_EQ(login.usernameTextField->contentType, platform::InputContentType::EmailAddress);
  EXPECT_EQ(login.passwordTextField->contentType, platform::InputContentType::Password);
  EXPECT_EQ(object.FindChild("User/Hint")->GetComponent<platform::Text>()->GetText(),
            "Enter username or email");
  // Six characters give six asterisks: the mask keeps the length of the text.
  login.passwordTextField->SetText("secret");
  EXPECT_EQ(login.passwordTextField->ShownText(), "******");
}

}  // namespace
