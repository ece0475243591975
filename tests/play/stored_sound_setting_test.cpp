#include <gtest/gtest.h>

#include "PlayViewFixture.h"
#include "foundation/IDataLoader.h"
#include "foundation/ToggleEvents.h"
#include "platform/events/EventBroker.h"

namespace {

class StoredSoundSettingTest : public testing_support::PlayViewFixture {
 protected:
  // The stored setting changes as the settings popup saves it, without the popup's own mute.
  static void StoreSoundOn(bool isOn) {
    ToggleSoundEvent message;
    message.IsOn = isOn;
    platform::EventBroker::Default().Publish(message);
  }
};

// The stored sound setting reaches the play source whichever comes later: the settings' load (here
// announced after the source exists) or a source's creation (after the load).
TEST_F(StoredSoundSettingTest, TheStoredSettingMutesThePlaySourceFromTheLoadOrItsCreation) {
  StoreSoundOn(false);
  ASSERT_FALSE(Source().mute) << "the source follows the store only at the load";
  platform::EventBroker::Default().Publish(LoadingEvents{LoadingKey::GunData});
  EXPECT_FALSE(Source().mute) << "another store's load changes nothing";
  platform::EventBroker::Default().Publish(LoadingEvents{LoadingKey::SettingData});
  EXPECT_TRUE(Source().mute);

  // Built as the play view's asset builds its speaker: the component's creation follows the build.
  auto& later = Rt().GetScene().Instantiate([](platform::SceneObject& root) {
    root.AddComponent<GamePlaySound>().audioSource = &root.AddComponent<platform::AudioSource>();
  });
  EXPECT_TRUE(later.GetComponent<platform::AudioSource>()->mute) << "muted from its creation";
}

}  // namespace
