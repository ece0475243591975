// The names the app and its Android side agree on: the Android class and the callback receiver's object.
#pragma once

#include <string>

namespace TavroSdk {

class TavroConstants {
 public:
  static inline std::string ANDROID_CODE_PACKAGE = "com.tavro.lib";
  static inline std::string ANDROID_NATIVE_BRIDGE = ".AndroidBridge";
  // The Android side addresses its callbacks to the scene object of this name.
  static inline std::string SDK_OBJECT_NAME = "TavroSdkHelper";
  static inline std::string OPEN_LOGIN_SCENE_FUNC_NAME = "OpenLoginScene";
  static inline std::string LOG_EVENT_FUNC_NAME = "LogEventOpenApp";
  // Initialised after the two parts above: inline statics of one class initialise in declaration order.
  static inline std::string ANDROID_BRIDGE_CLASS = ANDROID_CODE_PACKAGE + ANDROID_NATIVE_BRIDGE;
};

}  // namespace TavroSdk
