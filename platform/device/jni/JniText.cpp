/*
 * Converts texts between UTF-8 and Java strings by way of UTF-16. It avoids JNI's own UTF
 * functions, whose modified UTF-8 encodes zero characters and characters beyond U+FFFF
 * differently.
 */
#include "platform/device/jni/JniText.h"

#include <limits>

#include "platform/data/Utf8.h"

namespace platform::jni {

// Null means failure with a Java exception pending, which the caller must take or pass on.
jstring NewJavaString(JNIEnv* env, std::string_view text) {
  const std::u16string units = Utf16FromUtf8(text);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  // jsize is signed and 32 bits wide, so a longer text would turn into a wrong length in the cast
  // below.
  if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
    // FindClass leaves its own exception when it fails; either way one is pending.
    if (const jclass error = env->FindClass("java/lang/OutOfMemoryError"))
      env->ThrowNew(error, "text too long for a Java string");
    return nullptr;
  }
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::optional<std::string> TextOf(JNIEnv* env, jstring string) {
  if (string == nullptr) return std::nullopt;
  const jsize length = env->GetStringLength(string);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  // Copies into our own buffer, so there is nothing to release afterwards.
  env->GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(units.data()));
  return Utf8FromUtf16(units);
}

}  // namespace platform::jni
