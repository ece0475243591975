/*
 * Runs the loading screen on a timer alone: the first frame starts the sequence that moves the
 * bar, its last step hides the first view, and that view's hide event shows the next one.
 */
#include "shell/LoadingSceneController.h"

#include "foundation/GameSingleton.h"

namespace Scipts::LoadingScene {

void LoadingSceneController::OnFirstFrame() {
  Component::OnFirstFrame();
  if (platform::SequenceScheduler* timing = GameSingleton::Instance().GameTiming())
    effect_ = timing->RunOwned(_PlayEffect());
  if (firstViewContainer != nullptr)
    firstViewContainer->onHideBegin.AddListener([this] {
      if (selectModeView != nullptr) selectModeView->Show();
    });
}

void LoadingSceneController::HideFirstLoading() {
  if (firstViewContainer != nullptr) firstViewContainer->Hide();
}

void LoadingSceneController::PlayTo(float value) {
  if (loadingProgressor != nullptr) loadingProgressor->PlayTo(value);
}

platform::Sequence LoadingSceneController::_PlayEffect() {
  PlayTo(0.19f);
  co_yield 1.1;
  PlayTo(0.39f);
  co_yield 1.8;
  PlayTo(0.59f);
  co_yield 2.8;
  // Reached after waits of 1.1 + 1.8 + 2.8 = 5.7; the hide follows in the same step, without
  // waiting for the bar.
  PlayTo(1.0f);
  HideFirstLoading();
}

}  // namespace Scipts::LoadingScene
