// The static methods of the Android side's class ("com.tavro.lib.AndroidBridge") that the Android
// bridge calls: the whole of the contract, for tools that check a name against it.
#pragma once

#include <span>
#include <string_view>

namespace TavroSdk {

std::span<const std::string_view> AndroidSideMethods();
bool IsAndroidSideMethod(std::string_view method);

}  // namespace TavroSdk
