// The object tree of a native advertisement slot as the view assets carry it: the drawn
// advertisement (icon, two image slots in a frame, ad-choices logo, texts, call-to-action button),
// the placeholder, the loading object and the two canvas groups.
#pragma once

#include <string>

#include "ads/AdsNativeView.h"
#include "platform/core/Scene.h"

// Builds the slot as a child of `parent` named `name`, `width` by `height`, and answers its component.
AdsNativeView& BuildNativeSlot(platform::SceneObject& parent, const std::string& name, float width,
                               float height);
