// The loading view of the start scene: a full-screen view shown at start, with its progress bar and
// the first-loading flow on the same object.
#pragma once

#include "platform/core/Scene.h"

inline constexpr const char* kLoadingViewName = "LoadingView";
// The word before the loading percentage.
inline constexpr const char* kLoadingTerm = "key_loading";

platform::Prefab LoadingViewPrefab();
