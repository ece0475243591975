/*
 * Checks which controls of the play view's prefab carry the click sound and that the fire area
 * plays none. The sounds are installed first and the prefab is instantiated afterwards, so the
 * inspected view is one made with the installation in place, not the one from start-up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PlayViewFixture.h"
#include "platform/device/SoundEffects.h"
#include "shell/ButtonClickSound.h"

namespace {

class ClickSoundsTest : public testing_support::PlayViewFixture {
 protected:
  void OnProcessStarted() override {
    InstallButtonClickSounds(click);
    const auto asset = platform::AssetStore::Load<platform::PrefabAsset>(GameConstants::PREFAB_GAME_VIEW);
    view = &Rt().GetScene().Instantiate(asset->GetPrefab());
  }
  std::shared_ptr<platform::AudioClip> click =
      std::make_shared<platform::AudioClip>("Audio/UI/Click", 6, 100, 1);
  platform::SceneObject* view = nullptr;
};

TEST_F(ClickSoundsTest, ThePlayViewsControlsClickButItsFireAreaSoundsOnlyThePrank) {
  // Tells three cases apart: "none" without the component, "silent" with the component but no
  // clip, otherwise the clip's path.
  const auto clipOf = [this](const char* path) {
    const auto* sound = view->FindChild(path)->GetComponent<ButtonClickSound>();
    return sound == nullptr ? std::string("none")
           : sound->sound   ? sound->sound->Path()
                            : std::string("silent");
  };
  EXPECT_EQ(clipOf("allGameUi/backButton"), "Audio/UI/Click");
  EXPECT_EQ(clipOf("allGameUi/loopButton"), "Audio/UI/Click");
  EXPECT_EQ(clipOf("hideUiButton"), "Audio/UI/Click");
  EXPECT_EQ(clipOf("fireAera"), "silent");
  EXPECT_EQ(clipOf("allGameUi/_timerDropdown"), "none") << "a dropdown is neither a button nor a toggle";
  view->FindChild("fireAera")->GetComponent<platform::Button>()->PointerUp();
  EXPECT_TRUE(platform::SoundEffects::Current().PlayingEffects().empty());
}

}  // namespace
