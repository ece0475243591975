/*
 * Checks the simulated phone cameras: the device list, and textures that start and stop a device
 * by name. The fixture's observer journals what the devices report, so a test can tell a real
 * change of state from a repeated request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/device/Camera.h"

using platform::CameraDevices;
using platform::CameraTexture;
using Texts = std::vector<std::string>;

namespace {

class CameraTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    CameraDevices::Current().SetObserver([this](platform::CameraEventKind kind, const CameraTexture& t) {
      events.push_back((kind == platform::CameraEventKind::Start ? "start " : "stop ") + t.DeviceName());
    });
  }
  Texts events;
};

TEST_F(CameraTest, APhoneHasABackAndAFrontCameraUntilToldOtherwise) {
  const auto& devices = CameraDevices::Current().Devices();
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].name, "back");
  EXPECT_FALSE(devices[0].isFrontFacing);
  EXPECT_EQ(devices[1].name, "front");
  EXPECT_TRUE(devices[1].isFrontFacing);
  // An empty list is taken literally, as a phone without cameras, and does not bring the default
  // pair back.
  CameraDevices::Current().SetDevices({});
  EXPECT_TRUE(CameraDevices::Current().Devices().empty());
}

// Only real starts and stops are seen; the requests are kept as given.
TEST_F(CameraTest, ATexturePlaysFromPlayToStopAndKeepsItsRequests) {
  CameraTexture texture("back", 2340, 1080, 60);
  EXPECT_FALSE(texture.IsPlaying());
  // Stopping before any play, and repeating a play or stop, adds no event, so seven requests leave
  // three entries.
  texture.Stop();
  texture.Play();
  texture.Play();
  EXPECT_TRUE(texture.IsPlaying());
  texture.Stop();
  texture.Stop();
  texture.Play();
  EXPECT_EQ(events, (Texts{"start back", "stop back", "start back"}));
  EXPECT_EQ(texture.RequestedWidth(), 2340);
  EXPECT_EQ(texture.RequestedHeight(), 1080);
  EXPECT_EQ(texture.RequestedFps(), 60);
}

TEST_F(CameraTest, ADeviceThePhoneNoLongerHasCannotStart) {
  CameraTexture texture("back", 640, 480, 30);
  // The texture was made while "back" still existed. The name is checked against the current list
  // when play is called, so the start fails with a logged error and no event.
  CameraDevices::Current().SetDevices({{"front", true}});
  texture.Play();
  EXPECT_FALSE(texture.IsPlaying());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(log.Tagged(), Texts{"error CameraTexture: no camera device named back"});
}

}  // namespace
