// Texts across JNI. Java strings are UTF-16, and JNI's own "UTF" functions speak modified UTF-8
// (a NUL as two bytes, a character beyond U+FFFF as two encoded surrogates), which is not UTF-8: so
// texts always cross as UTF-16 code units (NewString, GetStringRegion), converted by
// platform/data/Utf8.h. A byte of UTF-8 that does not begin a well-formed sequence reaches Java as
// one U+FFFD, as the JSON writer writes it; a lone surrogate from Java comes back as U+FFFD.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::jni {

// A new local reference to the Java string of `text`; null when the VM is out of memory (the
// exception is then pending).
jstring NewJavaString(JNIEnv* env, std::string_view text);

// The UTF-8 text of a Java string; none for a null reference.
std::optional<std::string> TextOf(JNIEnv* env, jstring string);

}  // namespace platform::jni
