// Static calls into the app's Android side by class name, and named callbacks back to scene objects.
// The calls go to one backend per runtime: the recording stand-in here, which answers from a table,
// unless another is set (the JNI backend of platform/device/jni/, on a Java VM).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/TextError.h"
#include "platform/events/DueQueue.h"

namespace platform {

// One argument or result of a static call: a text or none (monostate), a 32-bit integer, a 64-bit
// integer or a boolean.
using JavaValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, bool>;

struct StaticCall {
  std::string className;
  std::string method;
  std::vector<JavaValue> args;
};

// The latest calls a double of the Android side received, oldest first, for tests to read. It keeps
// the last kLength and forgets older ones, so a long run's memory stays flat.
class CallJournal {
 public:
  static constexpr std::size_t kLength = 1024;
  void Add(StaticCall call);
  const std::deque<StaticCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::deque<StaticCall> calls_;
};

// The arguments as one JSON array in call order: strings, integers, booleans, null for none.
std::string WriteArguments(const std::vector<JavaValue>& args);

// What a call asks back; the stand-in refuses an answer of another kind, as a typed call would.
enum class JavaResultKind { None, Bool, Int, Text };

// The Android side could not serve a call (on a device: a pending exception of the call).
class AndroidCallError : public TextError {
 public:
  using TextError::TextError;
};

// A callback the stand-in sends back some frames after a call. In `argument`, "{N}" stands for the
// call's argument N in text form (integers in decimal, booleans true/false, none as nothing).
struct ScriptedCallback {
  std::string object;
  std::string method;
  std::optional<std::string> argument;
  int afterFrames = 1;  // at least 1: the reply never arrives inside the call
};

// What serves the static calls: the stand-in below, or a Java VM through JNI.
class AndroidCalls {
 public:
  virtual ~AndroidCalls() = default;
  // Makes one call and returns its result, of `kind` (none for JavaResultKind::None). Throws
  // AndroidCallError when the call could not be served (on a Java VM: a pending exception, an
  // unknown class or method); AndroidClass turns that into the error line and the empty value.
  virtual JavaValue Serve(StaticCall call, JavaResultKind kind) = 0;
};

// The answers table of a double of the Android side, which the player's answers file and scripts
// fill: the stand-in's own, or that of the Java double.
class AndroidAnswers {
 public:
  virtual ~AndroidAnswers() = default;
  // A fixed result for every call of the method.
  virtual void Answer(std::string method, JavaValue result) = 0;
  // A result for calls of the method whose first argument is the text `key` (remote configuration);
  // it wins over the method's fixed result.
  virtual void AnswerForKey(std::string method, std::string key, JavaValue result) = 0;
  // After each call of the method, send this callback back.
  virtual void SendBackAfterCall(std::string method, ScriptedCallback callback) = 0;
  // Every call of the method fails with this error text.
  virtual void Fail(std::string method, std::string error) = 0;
  // Forgets every answer, callback and failure of the method.
  virtual void ClearScript(const std::string& method) = 0;
};

// Which backend serves the current runtime's calls (Runtime::Facility<AndroidCallRoute>()): the
// stand-in, AndroidSide, unless another is set.
class AndroidCallRoute {
 public:
  // Null gives the calls back to the stand-in. Also makes sure the named-callback delivery runs in
  // this runtime's frames, whoever serves.
  void Use(std::shared_ptr<AndroidCalls> backend);
  AndroidCalls& Backend();

 private:
  std::shared_ptr<AndroidCalls> backend_;
};

// A named callback that the Android side sent.
struct SentCallback {
  std::string object;
  std::string method;
  std::optional<std::string> argument;
};

// Callbacks the Android side sends from any of its threads, held until the main thread delivers
// them (AndroidSide, in the main-thread phase). Thread-safe; process-wide, as the Android side knows
// no runtime: what arrives while none runs waits for the next one to deliver it.
class SentCallbacks {
 public:
  // Any thread. Callbacks are kept in the order their sends completed.
  static void Send(SentCallback callback);
  // Takes everything sent so far, in order.
  static std::vector<SentCallback> TakeAll();
  static std::size_t Count();
};

// A handle of one Android class, by its fully qualified name. It can be made where no Android side
// exists; calls are synchronous and run on the calling thread. A call that the Android side cannot
// serve is written to the engine log as an error naming the method and yields the empty value of
// its result kind (false, 0, none), so the caller carries on with a valid answer.
class AndroidClass {
 public:
  explicit AndroidClass(std::string qualifiedName) : name_(std::move(qualifiedName)) {}
  const std::string& QualifiedName() const { return name_; }

  void Call(std::string_view method, std::vector<JavaValue> args = {}) const;

  // R is bool, std::int32_t or std::optional<std::string>.
  template <class R>
  R CallReturning(std::string_view method, std::vector<JavaValue> args = {}) const;

 private:
  JavaValue Invoke(std::string_view method, std::vector<JavaValue> args, JavaResultKind kind) const;
  std::string name_;
};

// The recording stand-in of the Android side, one per Runtime (Runtime::Facility<AndroidSide>()),
// and the named-callback delivery of the runtime, whichever backend serves the calls.
// Every call is recorded in a bounded journal. Unscripted results are false, 0 and none. In the main-thread
// phase of each frame, first the frame work of the Android side runs (a double's own delayed callbacks), then
// the scripted callbacks and delayed deliveries due arrive, in the order they were scheduled, then
// the callbacks sent so far (SentCallbacks), in the order sent. What a delivery sends or schedules
// waits for a later frame; one that fails is logged and the others still arrive.
class AndroidSide : public AndroidCalls, public AndroidAnswers {
 public:
  AndroidSide();

  // Serves one call from AndroidClass; throws AndroidCallError for a scripted failure or an answer
  // of the wrong kind.
  JavaValue Serve(StaticCall call, JavaResultKind kind) override;

  // The latest calls (CallJournal).
  const std::deque<StaticCall>& Calls() const { return journal_.Calls(); }
  void ClearCalls() { journal_.Clear(); }
  // Sees every call as it is made (the player's trace).
  void SetCallObserver(std::function<void(const StaticCall&)> observer) { observer_ = std::move(observer); }

  void Answer(std::string method, JavaValue result) override;
  void AnswerForKey(std::string method, std::string key, JavaValue result) override;
  void SendBackAfterCall(std::string method, ScriptedCallback callback) override;
  void Fail(std::string method, std::string error) override;
  void ClearScript(const std::string& method) override;

  // Delivers a named callback now, on the main thread, to the first live scene object of that name:
  // each of its components is offered the method. What a callback raises is caught and written as an
  // error of that callback; an unknown object or a method nobody handles gives a warning line.
  void Deliver(std::string_view object, std::string_view method, std::optional<std::string> argument = {});
  // The same, in the main-thread phase `frames` frames from now (at least the next frame).
  void DeliverAfterFrames(int frames, std::string object, std::string method,
                          std::optional<std::string> argument = {});
  std::size_t PendingDeliveries() const { return pending_.Size(); }
  // Delivers now, in order, what the Android side has sent so far (SentCallbacks).
  void DeliverSent();
  // Work of the Android side's own, in its own slot of each frame (AndroidSideWork) just before the
  // deliveries; one at a time, an empty function ends it. What it throws is logged.
  void SetFrameWork(std::function<void()> work) {
    frameWork_ = std::move(work);
    ++frameWorkSets_;
  }

 private:
  struct Pending {
    std::string object;
    std::string method;
    std::optional<std::string> argument;
  };
  struct Script {
    std::optional<JavaValue> result;
    std::map<std::string, JavaValue> byKey;
    std::vector<ScriptedCallback> callbacks;
    std::optional<std::string> failure;
  };
  void DeliverDue();
  void RunFrameWork();

  CallJournal journal_;
  std::function<void(const StaticCall&)> observer_;
  std::function<void()> frameWork_;
  std::uint64_t frameWorkSets_ = 0;  // tells a running work whether it was replaced meanwhile
  std::map<std::string, Script, std::less<>> scripts_;
  static constexpr std::string_view kCallbackFailure = "an Android callback";
  DueQueue<Pending> pending_{kCallbackFailure};
};

}  // namespace platform
