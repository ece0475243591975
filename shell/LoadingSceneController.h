// A fixed-time loading screen: a progress bar through three timed steps to full, then the loading
// view hides and the category list shows. It loads nothing and waits for nothing.
#pragma once

#include "platform/core/SequenceScheduler.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"

namespace Scipts::LoadingScene {

class LoadingSceneController : public platform::Component {
 public:
  // Editor data.
  platform::ViewContainer* firstViewContainer = nullptr;
  platform::ViewContainer* selectModeView = nullptr;
  platform::ViewContainer* selectGunView = nullptr;  // never read
  platform::ProgressBar* loadingProgressor = nullptr;

  void HideFirstLoading();

 protected:
  void OnFirstFrame() override;

 private:
  platform::Sequence _PlayEffect();
  void PlayTo(float value);

  platform::OwnedSequence effect_;  // it refers to this component, so it ends with it
};

}  // namespace Scipts::LoadingScene
