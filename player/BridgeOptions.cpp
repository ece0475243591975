/*
 * Declares the Android-side options and applies them to the current runtime. ApplyBridgeOptions
 * first rejects combinations that contradict each other, then chooses the bridge factory, sets up
 * the Java double or the trace of calls, and finally loads the answers file and the launch link.
 * It stops at the first problem and returns its text; steps already taken are not undone, so after
 * a failure the runtime should not be used to build a scene.
 */
#include "player/BridgeOptions.h"

#include "bridge/AndroidBridge.h"
#include "bridge/AndroidSideMethods.h"
#include "bridge/EditorBridge.h"
#include "bridge/TavroConstants.h"
#include "bridge/TavroSdkHelper.h"
#include "foundation/GameSingleton.h"
#include "platform/core/Runtime.h"
#include "platform/data/BoundedRead.h"
#include "platform/data/JsonParse.h"
#include "platform/device/Android.h"
#include "platform/device/AndroidAnswersFile.h"
#include "platform/device/Application.h"
#include "player/AndroidSideDouble.h"
#ifdef PRANK_WITH_JNI
#include "player/JavaSide.h"
#endif

namespace player {

void AddBridgeOptions(CLI::App& app, BridgeOptions& options) {
  app.add_option(
         "--bridge", options.bridge,
         "editor: the desktop bridge answers; android: the Android bridge calls the Android-side stand-in")
      ->check(CLI::IsMember({"editor", "android"}));
  app.add_option("--android", options.androidFile, "answers of the Android-side stand-in, a JSON file");
  app.add_flag("--android-jvm", options.androidJvm,
               "with --bridge android: the Android side is the Java double in an embedded Java VM, reached "
               "through JNI; it reads the same answers");
  // A vector option may otherwise swallow the arguments that follow it; with this each
  // --jvm-option takes exactly one value.
  app.add_option("--jvm-option", options.jvmOptions,
                 "an option of the embedded Java VM, for example --jvm-option=-Xcheck:jni (repeatable)")
      ->allow_extra_args(false);
  app.add_option("--launch-link", options.launchLink, "the link that started the app");
}

std::optional<std::string> ApplyBridgeOptions(const BridgeOptions& options, Trace& trace) {
  const bool onAndroid = options.bridge == "android";
  // Both contradictions are caught before anything global changes.
  if (options.androidJvm && !onAndroid) return "--android-jvm needs --bridge android";
  if (!onAndroid && !options.androidFile.empty())
    return "--android needs --bridge android: the editor bridge answers every call itself and reads no "
           "answers file";
  if (onAndroid) {
    // The factory only says how to make the bridge, so it has to be set before the root asks for
    // one.
    GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::AndroidBridge>(); });
  } else {
    GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::EditorBridge>(); });
  }

  auto& side = platform::Runtime::Current().Facility<platform::AndroidSide>();
  if (options.androidJvm) {
#ifdef PRANK_WITH_JNI
    // UseJavaSide gets the trace itself, because the call observer below is installed only when no
    // Java VM is asked for.
    if (auto problem = UseJavaSide(options.jvmOptions, trace)) return problem;
#else
    return "this player was built without a JDK: --android-jvm is not available";
#endif
  } else if (!options.jvmOptions.empty()) {
    return "--jvm-option needs --android-jvm";
  } else {
    // The observer keeps a reference to `trace`, which must therefore outlive every static call
    // made through this side. A line holds the method's name, a blank and the written arguments.
    side.SetCallObserver([&trace](const platform::StaticCall& call) {
      trace.Line("android", call.method + " " + platform::WriteArguments(call.args));
    });
  }
  auto& sideDouble = platform::Runtime::Current().Facility<AndroidSideDouble>();
  // This is what later makes the `answer` command refuse to run on the editor bridge.
  sideDouble.callsAnswered = onAndroid;
  // Asked for after the Java branch, since Answers() depends on which double the facility holds by
  // then.
  auto& answers = sideDouble.Answers();
  if (!options.androidFile.empty()) {
    const auto file = platform::ReadFileBounded(options.androidFile);
    // A file that cannot be opened gets its own message; the other read failures are described by
    // Problem().
    if (file.outcome == platform::BoundedRead::Outcome::CannotOpen)
      return "cannot open the answers file " + options.androidFile;
    if (!file.Ok()) return "answers file " + options.androidFile + ": " + file.Problem();
    try {
      // A name outside the contract would load and never be asked for: a typo's answer never comes.
      const platform::AnswerNames names{&TavroSdk::IsAndroidSideMethod,
                                        &TavroSdk::TavroSdkHelper::HasCallback};
      // The loader gets the receiver's object name and both name checks, so misspelt methods and
      // callbacks can be reported. WithJsonErrorPlace needs the same text that was parsed to place
      // the problem in it.
      if (auto problem = platform::LoadAndroidAnswers(answers, file.text,
                                                      TavroSdk::TavroConstants::SDK_OBJECT_NAME, names))
        return "answers file " + options.androidFile + ": " +
               platform::WithJsonErrorPlace(file.text, *problem);
    } catch (const platform::AndroidCallError& e) {
      return "answers file " + options.androidFile + ": the Java double refused it: " + e.what();
    }
  }

  // Set last, and left untouched when empty, which stands for a start without a link.
  if (!options.launchLink.empty()) platform::Application::SetLaunchLink(options.launchLink);
  return std::nullopt;
}

}  // namespace player
