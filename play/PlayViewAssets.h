// The play screen's view asset, registered under its resource path.
#pragma once

// "Views/GameView".
void RegisterPlayViewAssets();
