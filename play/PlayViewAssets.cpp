/*
 * Builds the play screen in code and registers it with the asset store. BuildGameView fills an
 * empty root with the view, the controller and the widgets, and hands each widget's address to the
 * controller or the timer, so neither has to look its parts up by name. Widgets under allGameUi
 * can be hidden together, while those placed straight on the root stay. The play item is passed on
 * only as a template, for the controller to build from later, and all items share the audio source
 * made here.
 */
#include "play/PlayViewAssets.h"

#include <string>

#include "foundation/GameConstants.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/device/Audio.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Skeleton.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "play/GamePlaySound.h"
#include "play/GunUIView.h"
#include "play/GunViewController.h"
#include "play/SoundController.h"
#include "play/TimerDropdown.h"
#include "shell/ButtonClickSound.h"
#include "shell/ScreenViewPrefab.h"
#include "shell/SetAspectRatio.h"

namespace {

using platform::SceneObject;

SceneObject& Child(SceneObject& parent, const char* name) { return platform::CreateUiChild(parent, name); }

// Sets the state the toggle has when the view is built: loopButton and showCamToggle start off,
// hideUiButton starts on.
platform::Toggle& AddToggle(SceneObject& parent, const char* name, bool initiallyOn) {
  auto& toggle = Child(parent, name).AddComponent<platform::Toggle>();
  toggle.SetInitialState(initiallyOn);
  return toggle;
}

// The timer's choices: none, then delays up to an hour (so the hour format shows).
struct TimerChoice {
  const char* label;
  int seconds;
};
// A row's position is its choice number, so choice 3 reads "30 s" and counts 30 seconds. "Off"
// must stay first, because TimerDropdown takes choice 0 as no timer.
constexpr TimerChoice kTimerChoices[] = {{"Off", 0},   {"5 s", 5},    {"10 s", 10},
                                         {"30 s", 30}, {"1 min", 60}, {"1 h", 3600}};

// The timer's widgets go under `widgets` (hidden with the rest of the UI); its component goes on
// `holder`, which the hide-UI toggle leaves active, so a countdown runs on while the UI is hidden.
TimerDropdown& AddTimer(SceneObject& holder, SceneObject& widgets) {
  SceneObject& object = Child(widgets, "_timerDropdown");
  auto& dropdown = object.AddComponent<platform::Dropdown>();
  dropdown.captionText = &Child(object, "Label").AddComponent<platform::Text>();
  auto& timer = Child(holder, "timerCountdown").AddComponent<TimerDropdown>();
  // Labels and seconds are filled in one pass, which keeps both lists the same length;
  // TimerDropdown refuses a choice that has a label but no seconds.
  for (const TimerChoice& choice : kTimerChoices) {
    dropdown.options.push_back({choice.label});
    timer.listTimer.push_back(choice.seconds);
  }
  timer.mP_Dropdown = &dropdown;
  SceneObject& shown = Child(object, "showTimerTextObj");
  // The timer starts idle, so its time text starts hidden; TimerDropdown shows this object when a
  // count begins.
  shown.SetActive(false);
  timer.showTimerTextObj = &shown;
  timer.text = &Child(shown, "text").AddComponent<platform::Text>();
  return timer;
}

void BuildGameView(SceneObject& root) {
  // The first call makes the builder for this view name and the second runs it on the root at
  // once.
  ScreenViewPrefab<Scipts::CustomViews::GunUIView>(GameConstants::GUN_VIEW_NAME)(root);
  auto& controller = root.AddComponent<GunViewController>();

  controller.fireAera = &Child(root, "fireAera").AddComponent<platform::Button>();
  // Stretched to the root's size, so a tap need not hit a particular spot. The result is used
  // unchecked, which relies on CreateUiChild giving every child a RectTransform.
  controller.fireAera->Object().GetComponent<platform::RectTransform>()->StretchOverParent();
  // The fire area sounds the prank, not a click.
  controller.fireAera->Object().AddComponent<ButtonClickSound>().sound = nullptr;
  SceneObject& rawImage = Child(root, "_rawImage");
  controller._rawImage = &rawImage.AddComponent<platform::RawImage>();
  // The camera's picture keeps its own shape whatever the screen's.
  rawImage.AddComponent<platform::AspectRatioFitter>().aspectMode =
      platform::AspectRatioFitter::AspectMode::EnvelopeParent;
  rawImage.AddComponent<SetAspectRatio>();
  // Inactive until ShowCamPreview shows the picture with the permission held.
  rawImage.SetActive(false);

  SceneObject& ui = Child(root, "allGameUi");
  controller.allGameUi = &ui;
  SceneObject& name = Child(ui, "soundName");
  controller.soundName = &name.AddComponent<platform::Text>();
  // Shares the object with the plain text. Only the text is handed over; this builder leaves the
  // controller's _nameLocalize null.
  name.AddComponent<platform::LocalizedText>();
  SceneObject& notice = Child(ui, "notiText");
  controller.notiText = &notice.AddComponent<platform::Text>();
  controller.notiText->SetText("Put your headphones on for the best experience");
  notice.SetActive(false);
  controller.backButton = &Child(ui, "backButton").AddComponent<platform::Button>();
  controller.loopButton = &AddToggle(ui, "loopButton", false);
  controller.showCamToggle = &AddToggle(ui, "showCamToggle", false);
  controller._timerDropdown = &AddTimer(root, ui);
  controller.adFlTransform = Child(ui, "adFlTransform").GetComponent<platform::RectTransform>();

  controller.bulletUi = &Child(root, "bulletUi");
  // Must stay outside allGameUi: hidden with the rest, it could not be used to bring the UI back.
  controller.hideUiButton = &AddToggle(root, "hideUiButton", true);
  controller._gunPrefab = PlayItemPrefab();

  // The one source every play item plays on.
  SceneObject& speaker = root.GetScene().CreateObject("GamePlaySound", &root);
  speaker.AddComponent<platform::Transform>();
  auto& sound = speaker.AddComponent<GamePlaySound>();
  sound.audioSource = &speaker.AddComponent<platform::AudioSource>();
}

}  // namespace

// The returned function captures nothing and can be run repeatedly; each run makes a separate item
// whose pointers lead to its own wave and visual.
platform::Prefab PlayItemPrefab() {
  return [](SceneObject& root) {
    root.SetName("PlayItem");
    root.AddComponent<platform::Transform>();
    auto& player = root.AddComponent<SoundController>();
    SceneObject& wave = root.GetScene().CreateObject("SoundWave", &root);
    wave.AddComponent<platform::Transform>();
    player.skeletonSoundWave = &wave.AddComponent<platform::SkeletonAnimation>();
    SceneObject& visual = root.GetScene().CreateObject("Visual", &root);
    visual.AddComponent<platform::Transform>();
    player.sprVisualObj = &visual.AddComponent<platform::SpriteRenderer>();
  };
}

void RegisterPlayViewAssets() {
  // BuildGameView is handed over as a function, not called, so registering creates no scene
  // objects for this view.
  platform::AssetStore::RegisterPrefab(GameConstants::PREFAB_GAME_VIEW, BuildGameView);
  RegisterAnimatedObjectAssets();
  RegisterTutorialAssets();
  RegisterPlayEffectAssets();
}
