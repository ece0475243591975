// The name of the native advertisement slot, for headers that only hold pointers to one.
#pragma once

namespace Scipts::Services::AdsNative::Views {
class AdsNativeView;
}
using Scipts::Services::AdsNative::Views::AdsNativeView;
