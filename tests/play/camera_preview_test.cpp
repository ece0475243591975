/*
 * Checks the play view's camera preview from the toggle to the camera texture, with permission
 * granted, denied or given beforehand. A test sets what the bridge answers about the permission,
 * opens the view, flips the toggle as a user would, and publishes the grant or denial on the
 * message hub. It then reads the controller's state and the recorded camera starts and stops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayViewFixture.h"
#include "platform/device/Camera.h"
#include "platform/ui/Text.h"
#include "shell/AlertPopup.h"

using Texts = std::vector<std::string>;

namespace {

class CameraPreviewTest : public testing_support::PlayViewFixture {
 protected:
  // Runs on every launch, so the observer is in place again after Relaunch. ClearRecords does not
  // touch the camera list: its entries add up over the whole test.
  void OnProcessStarted() override {
    platform::CameraDevices::Current().SetObserver(
        [this](platform::CameraEventKind kind, const platform::CameraTexture& texture) {
          camera.push_back("f" + std::to_string(platform::Runtime::Current().Frame()) +
                           (kind == platform::CameraEventKind::Start ? " start " : " stop ") +
                           texture.DeviceName());
        });
  }
  // Changes only the answer the bridge gives when asked; the controller hears of a grant through
  // Granted. Set the answer first, so that a check made while the event is handled agrees with it.
  void Permission(bool granted) { bridge_->questions["IsCameraPermissionGranted"] = granted; }
  static void Granted() {
    ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(CameraPermissionGrantedEvent(nullptr));
  }
  static void Denied(const std::string& instruction) {
    CameraPermissionDeniedEvent message(nullptr);
    message.Instruction = instruction;
    ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(message);
  }
  static platform::Toggle& CamToggle() { return *Controller().showCamToggle; }
  // Reads the image object's own flag, so the answer does not depend on whether the view around it
  // is active.
  static bool PictureShown() { return Controller()._rawImage->Object().ActiveSelf(); }
  int Calls(const std::string& name) const {
    return static_cast<int>(std::count(bridge_->calls.begin(), bridge_->calls.end(), name));
  }
  // The live alert popup, if one exists.
  platform::PopupContainer* Alert() {
    // A popup waiting to be destroyed can still be listed, and must not pass for a live one.
    for (platform::ViewContainer* c : platform::UiSystem::Get().Containers())
      if (c->Object().Name() == GameConstants::POPUP_ALERT_NAME && !c->Object().IsPendingDestroy())
        return dynamic_cast<platform::PopupContainer*>(c);
    return nullptr;
  }
  Texts camera;  // "fN start|stop DEVICE" of every camera texture
};

// The first switch-on asks for the permission and shows nothing; the grant shows the back camera's
// picture with no second tap. Later switches reuse the same texture and ask nothing.
TEST_F(CameraPreviewTest, AGrantShowsThePictureWithoutASecondTapAndTheTextureIsMadeOnce) {
  Open(Sound(SoundType::FARTING, 1));
  ClearRecords();
  ASSERT_TRUE(CamToggle().UserSwitch(true));
  EXPECT_EQ(Calls("RequestCameraPermission"), 1);
  EXPECT_FALSE(PictureShown());
  EXPECT_TRUE(Controller()._isPendingShowCam);
  Frames(3);
  Permission(true);
  Granted();
  EXPECT_TRUE(PictureShown());
  EXPECT_FALSE(Controller()._isPendingShowCam);
  const auto texture = Controller()._backCamTexture;
  ASSERT_TRUE(texture);
  EXPECT_TRUE(texture->IsPlaying());
  EXPECT_EQ(texture->DeviceName(), "back");
  EXPECT_EQ(texture->RequestedWidth(), GameSingleton::Instance().ScreenHeight()) << "the screen crosswise";
  EXPECT_EQ(texture->RequestedHeight(), GameSingleton::Instance().ScreenWidth());
  EXPECT_EQ(texture->RequestedFps(), 60);
  EXPECT_EQ(Controller()._rawImage->texture, texture);
  EXPECT_EQ(Controller()._rawImage->material.mainTexture, texture);
  // A second grant finds nothing pending and must not start the camera again.
  Granted();  // nothing is pending any more
  EXPECT_EQ(camera.size(), 1u);

  CamToggle().UserSwitch(false);
  EXPECT_FALSE(PictureShown());
  EXPECT_FALSE(texture->IsPlaying());
  CamToggle().UserSwitch(true);
  EXPECT_EQ(Controller()._backCamTexture, texture) << "the texture of the first showing";
  EXPECT_EQ(Calls("RequestCameraPermission"), 1) << "asked once";
  // No frame is stepped between the grant and this point, so the start, the stop and the second
  // start all bear the same frame number.
  const std::string at = "f" + std::to_string(Rt().Frame());
  EXPECT_EQ(camera, (Texts{"f" + std::to_string(Rt().Frame()) + " start back", at + " stop back",
                           at + " start back"}));
}

// Whatever the instruction, the preview and the toggle go off; only "ShowAlert" opens the alert, whose
// confirm opens the app's settings page.
TEST_F(CameraPreviewTest, ADenialSwitchesTheToggleOffAndOnlyShowAlertOpensTheAlert) {
  // The match is exact, case included: "showalert" opens nothing. "ShowAlert" has to stay last,
  // since its round ends with the play view still open, while Open expects it hidden; the other
  // rounds leave through the back button.
  for (const std::string instruction : {"", "Denied", "showalert", "ShowAlert"}) {
    SCOPED_TRACE("instruction \"" + instruction + "\"");
    Open(Sound(SoundType::FARTING, 1));
    // The round before left the answer at granted, which would show the picture without a request.
    Permission(false);
    CamToggle().UserSwitch(true);
    ClearRecords();
    Denied(instruction);
    EXPECT_FALSE(CamToggle().IsOn());
    EXPECT_FALSE(PictureShown());
    EXPECT_FALSE(Controller()._isPendingShowCam);
    // A grant that comes after the denial must change nothing, because the denial has already
    // cleared the pending flag.
    Permission(true);
    Granted();
    EXPECT_FALSE(PictureShown()) << "no longer awaited";
    platform::PopupContainer* alert = Alert();
    if (instruction != "ShowAlert") {
      EXPECT_EQ(alert, nullptr);
      BackButton();
      continue;
    }
    ASSERT_NE(alert, nullptr);
    // The play view runs at 60 frames a second, so the popup's 0.2 s of animation takes 12 frames;
    // two more are allowed.
    Frames(kShowFrames60 + 2);
    ASSERT_TRUE(alert->IsVisible());
    EXPECT_EQ(alert->Object().FindChild("Title")->GetComponent<platform::Text>()->GetText(), "key_alert")
        << "the fixture loads no tables: a term shows as itself";
    EXPECT_EQ(alert->Object().FindChild("Message")->GetComponent<platform::LocalizedText>()->Term(),
              "key_camera_permission_message");
    auto* confirm = alert->Object().GetComponent<AlertPopup>()->confirmButton;
    ASSERT_TRUE(confirm->Tap());
    EXPECT_EQ(Calls("ShowAppSetting"), 1);
    EXPECT_TRUE(alert->IsHiding());
  }
}

TEST_F(CameraPreviewTest, WithoutACameraTheToggleGoesAndWithOnlyAFrontOneNoTextureIsMade) {
  Permission(true);
  platform::CameraDevices::Current().SetDevices({{"front", true}});
  Open(Sound(SoundType::FARTING, 1));
  // The devices are looked at on the first switch-on, not on opening. A front camera alone
  // completes the set-up without a texture or a camera event.
  CamToggle().UserSwitch(true);
  EXPECT_TRUE(Controller()._cameraInit);
  EXPECT_FALSE(Controller()._backCamTexture);
  EXPECT_TRUE(CamToggle().Object().ActiveSelf()) << "the toggle stays";
  EXPECT_TRUE(camera.empty());

  // The first half left the controller's camera set-up done, so the case without a camera needs a
  // new launch, with the permission and the device list set again.
  Relaunch();
  Permission(true);
  platform::CameraDevices::Current().SetDevices({});
  Open(Sound(SoundType::FARTING, 1));
  ASSERT_TRUE(CamToggle().Object().ActiveSelf());
  CamToggle().UserSwitch(true);
  EXPECT_FALSE(CamToggle().Object().ActiveSelf()) << "no camera: the toggle disappears";
  EXPECT_FALSE(Controller()._backCamTexture);
}

// Leaving the view stops a started camera at once; coming back, the preview is off.
TEST_F(CameraPreviewTest, LeavingThePlayViewStopsTheCamera) {
  Permission(true);
  Open(Sound(SoundType::FARTING, 1));
  // With the permission already given, the switch starts the camera directly, without a grant
  // event.
  CamToggle().UserSwitch(true);
  ASSERT_TRUE(Controller()._backCamTexture->IsPlaying());
  BackButton();
  EXPECT_FALSE(Controller()._backCamTexture->IsPlaying()) << "stopped when the view was disabled";
  EXPECT_EQ(camera.size(), 2u);
  Open(Sound(SoundType::FARTING, 2));
  EXPECT_FALSE(CamToggle().IsOn());
  EXPECT_FALSE(PictureShown());
  EXPECT_FALSE(Controller()._backCamTexture->IsPlaying());
  // Still the one start and the one stop: opening again neither restarts the camera nor stops it a
  // second time.
  EXPECT_EQ(camera.size(), 2u);
}

}  // namespace
