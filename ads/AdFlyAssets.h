// The partner offer's assets, registered under their resource paths: the container
// "AdFlyAds/AdflyView", the nine button designs "AdFlyAds/AdflyButton_1" to "_9" and the web-view
// screen "AdFlyAds/WebView".
#pragma once

void RegisterAdFlyAssets();
