/*
 * Puts the app together: language, templates, root object, canvases and the first two views.
 * BuildAppStartScene runs these steps in a fixed order, since later ones use what earlier ones set
 * up. The template builders return functions that run when the scene instantiates them.
 * StartBackgroundStore is a separate step, which the caller runs afterwards.
 */
#include "shell/AppScene.h"

#include <filesystem>

#include "ads/AdFlyAssets.h"
#include "bridge/TavroSdkHelper.h"
#include "catalogue/BackgroundController.h"
#include "catalogue/BackgroundDataController.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTags.h"
#include "play/PlayViewAssets.h"
#include "selection/BackgroundAssets.h"
#include "selection/SelectionViewAssets.h"
#include "shell/ButtonClickSound.h"
#include "shell/LoadingViewPrefab.h"
#include "shell/LostInternetPopupAsset.h"
#include "shell/ShellPopups.h"

namespace {

// What the current-background view shows until the store announces its data: the first background.
constexpr const char* kFirstBackgroundSprite = "Sprites/Backgrounds/BG_0";

// The tables, then the user's stored choice of language, before any text is shown.
void LoadLocalisation() {
  std::vector<std::filesystem::path> tables;
  // Asset folders without a "Localization" directory are skipped, and the others keep the search
  // path's order.
  for (const auto& folder : platform::AssetStore::SearchPath())
    if (std::filesystem::is_directory(folder / "Localization")) tables.push_back(folder / "Localization");
  auto& localization = platform::Localization::Get();
  localization.LoadFolders(tables);
  // Comes after the load, so the stored choice is applied to tables that are already there.
  localization.RestoreChosenLanguage();
}

// The current-background view: the selected background's picture behind every screen.
platform::Prefab CurrentBackground() {
  return [](platform::SceneObject& root) {
    root.AddComponent<platform::RectTransform>().StretchOverParent();
    auto& image = root.AddComponent<platform::Image>();
    image.sprite = std::make_shared<platform::Sprite>(kFirstBackgroundSprite);
    // The controller keeps a plain pointer to the Image beside it on the same object, so the two
    // must stay together.
    root.AddComponent<Scipts::CustomViews::PickBackgroundViews::Views::BackgroundController>().bgImage =
        &image;
  };
}

platform::Prefab TaggedCanvas(const std::string& category, const std::string& name) {
  // The strings are captured by value because the builder outlives this call and may run after the
  // arguments are gone.
  return [category, name](platform::SceneObject& root) {
    root.AddComponent<platform::RectTransform>();
    root.AddComponent<platform::Canvas>();
    root.AddComponent<platform::UiTag>(category, name);
  };
}

}  // namespace

void RegisterAppAssets() {
  // Every button and toggle of every view and popup the app builds from its templates clicks.
  InstallButtonClickSounds(platform::AssetStore::ClipAt(kButtonClickSoundPath));
  RegisterShellPopups();
  RegisterLostInternetPopupAsset();
  RegisterSelectionViewAssets();
  RegisterPlayViewAssets();
  RegisterAdFlyAssets();
  RegisterBackgroundAssets();
}

GameSingleton& BuildAppRoot(platform::Scene& scene) {
  auto& object = scene.Instantiate(
      [](platform::SceneObject& root) {
        // The scheduler is added first because GameSingleton is given its address on the next
        // line.
        auto& timing = root.AddComponent<platform::SequenceScheduler>();
        root.AddComponent<GameSingleton>().AssignSceneData(&timing);
      },
      nullptr, "GameSingleton");
  // Dereferenced without a check: the builder above has just added the component.
  return *object.GetComponent<GameSingleton>();
}

platform::SceneObject& BuildAppCanvases(platform::Scene& scene) {
  auto& mainCanvas =
      scene.Instantiate(TaggedCanvas(GameConstants::TAG_UI, GameConstants::TAG_NAME_MAIN), nullptr, "UI");
  auto& popupCanvas = scene.Instantiate(TaggedCanvas("UIPopup", "Canvas"), nullptr, "UIPopup");
  // Popups get their own canvas as root, apart from the screens. Only the main canvas is returned,
  // as the caller parents views to it.
  platform::PopupDatabase::SetPopupRoot(&popupCanvas);
  return mainCanvas;
}

void BuildAppStartScene(platform::Scene& scene) {
  // Language comes first so that no text is built before its tables. Templates are registered
  // before anything is instantiated, and the canvases must exist before the background and the
  // loading view, which are both parented to the main canvas.
  LoadLocalisation();
  RegisterAppAssets();
  BuildAppRoot(scene);
  // The receiver names its own object; the Android side's callbacks address that name.
  scene.Instantiate([](platform::SceneObject& root) { root.AddComponent<TavroSdk::TavroSdkHelper>(); });
  auto& mainCanvas = BuildAppCanvases(scene);
  scene.Instantiate(CurrentBackground(), &mainCanvas, "Background");
  scene.Instantiate(LoadingViewPrefab(), &mainCanvas);
}

void StartBackgroundStore() {
  // The store is resolved through the ServiceLocator, so it has to be registered before this call.
  // Start gives a sequence, which the global scheduler then runs.
  platform::SequenceScheduler::Global().Run(
      ServiceLocator::Instance().Resolve<BackgroundDataController>().Start());
}
