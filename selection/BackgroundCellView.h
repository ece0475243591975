// One thumbnail of the background grid: the picture, the selection marker and the lock overlay; a tap
// selects an unlocked background or offers the unlock of a locked one.
#pragma once

#include <memory>

#include "catalogue/BackgroundConfig.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"

class BackgroundCellView : public platform::Component {
 public:
  // Editor data.
  platform::Image* bgImage = nullptr;
  platform::SceneObject* selectedStateGameObject = nullptr;
  platform::Button* mainFuncButton = nullptr;
  platform::SceneObject* lockView = nullptr;

  // The background shown; none for an empty place at the end of the grid.
  std::shared_ptr<BackgroundConfig> _config;

  // `index` is the entry's place in the list; it is not used.
  void SetData(int index, std::shared_ptr<BackgroundConfig> bgConfig);
  // The marker shows when this place holds the background with that id.
  void RefreshSelectState(int selectedIndex);

 protected:
  // Connects the tap to mainFuncButton's click.
  void OnFirstFrame() override;

 private:
  void OnTap();
};
