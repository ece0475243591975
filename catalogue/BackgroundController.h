// The current-background view: an image that shows the selected background's picture, refreshed when
// the background store announces its data and whenever the selection changes.
#pragma once

#include <memory>

#include "foundation/IDataLoader.h"
#include "platform/events/Disposable.h"
#include "platform/ui/Image.h"
#include "platform/core/Scene.h"

namespace Scipts::CustomViews::PickBackgroundViews::Views {

// Rules:
// - Subscribed only while enabled; a selection made while disabled is not caught up on enabling.
// - Enabling does not refresh: until a message comes, the image keeps what the editor set.
// - A selection that no background has leaves the image as it is.
class BackgroundController : public platform::Component {
 public:
  // Set in the editor.
  platform::Image* bgImage = nullptr;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLoadingEvent(const LoadingEvents& event);
  void Refresh();

  std::unique_ptr<platform::DisposableGroup> _compositeDisposable;
};

}  // namespace Scipts::CustomViews::PickBackgroundViews::Views
