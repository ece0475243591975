// The background view: a screen view with the base behaviours (an interstitial when it becomes
// visible online, the offline message otherwise) and no name of its own.
#pragma once

#include "shell/CustomViewShowAds.h"

class SelectBackgroundUIView : public CustomViewShowAds {};
