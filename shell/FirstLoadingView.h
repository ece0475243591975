// Drives start-up from the loading view: consent wait, the two data loaders, the app-open
// advertisement, the three screen views, the closing progress effect; then it hands over to the
// category list and removes itself.
#pragma once

#include <string>

#include "platform/events/Disposable.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"

namespace Scipts::CustomViews::FirstLoadingViews {

class FirstLoadingView : public platform::Component {
 public:
  // Editor data.
  platform::ProgressBar* loadingProgressor = nullptr;
  // How long start-up waits for the screen views and the sound store before its closing effect.
  double readyTimeoutSeconds = 10.0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  platform::Sequence _Start();
  platform::Sequence WaitConsentFlow();
  platform::Sequence LoadDatas();
  platform::Sequence WaitOpenAdsLoaded();
  platform::Sequence LoadViews();
  platform::Sequence WaitUntilReady();
  platform::Sequence _LoadingEffect();
  platform::SequenceHandle RunOnGlobal(platform::Sequence sequence,
                                       platform::Segment segment = platform::Segment::PerFrame);
  void IncreaseProgress();
  void PlayProgress(float value);
  void ShowOpenAds();
  void OnLoaderHide();
  void OnViewArrived(const std::string& path, bool arrived, const platform::Prefab* prefab);

  platform::ViewContainer* _viewRef = nullptr;
  bool _openAdsLoaded = false;
  platform::DisposableGroup _compositeDisposable;
  int _finishConsentFlowCode = 0;
  float _progressStep = 0.1f;
  float _currentProgress = 0;
  int viewsRegistered_ = 0;
  bool soundStoreLoaded_ = false;
  // Every step runs on the global scheduler; the sequences refer to this component, so it owns them.
  std::vector<platform::OwnedSequence> running_;
  std::vector<platform::Disposable> viewRequests_;
};

}  // namespace Scipts::CustomViews::FirstLoadingViews
