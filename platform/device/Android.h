// Static calls into the app's Android side by class name, and named callbacks back to scene objects.
// On this desktop the Android side is a recording stand-in that answers from a table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/TextError.h"

namespace platform {

// One argument or result of a static call: a text or none (monostate), a 32-bit integer, a 64-bit
// integer or a boolean.
using JavaValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, bool>;

struct StaticCall {
  std::string className;
  std::string method;
  std::vector<JavaValue> args;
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

// A callback the stand-in sends back some frames after a call. In `argument`, "{N}" stands for the
// call's argument N in text form (integers in decimal, booleans true/false, none as nothing).
struct ScriptedCallback {
  std::string object;
  std::string method;
  std::optional<std::string> argument;
  int afterFrames = 1;  // at least 1: the reply never arrives inside the call
};

// The recording stand-in of the Android side, one per Runtime (Runtime::Facility<AndroidSide>()).
// Every call is recorded. Unscripted results are false, 0 and none. Scripted callbacks and delayed
// deliveries arrive in the main-thread phase of their frame, in the order they were scheduled.
class AndroidSide {
 public:
  AndroidSide();

  // Serves one call from AndroidClass; throws AndroidCallError for a scripted failure or an answer
  // of the wrong kind.
  JavaValue Serve(StaticCall call, JavaResultKind kind);

  const std::vector<StaticCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Sees every call as it is made (the player's trace).
  void SetCallObserver(std::function<void(const StaticCall&)> observer) { observer_ = std::move(observer); }

  // A fixed result for every call of the method.
  void Answer(std::string method, JavaValue result);
  // A result for calls of the method whose first argument is the text `key` (remote configuration);
  // it wins over the method's fixed result.
  void AnswerForKey(std::string method, std::string key, JavaValue result);
  // After each call of the method, send this callback back.
  void SendBackAfterCall(std::string method, ScriptedCallback callback);
  // Every call of the method fails with this error text.
  void Fail(std::string method, std::string error);
  // Forgets every answer, callback and failure of the method.
  void ClearScript(const std::string& method);

  // Delivers a named callback now, on the main thread, to the first live scene object of that name:
  // each of its components is offered the method. What a callback raises is caught and written as an
  // error of that callback; an unknown object or a method nobody handles gives a warning line.
  void Deliver(std::string_view object, std::string_view method, std::optional<std::string> argument = {});
  // The same, in the main-thread phase `frames` frames from now (at least the next frame).
  void DeliverAfterFrames(int frames, std::string object, std::string method,
                          std::optional<std::string> argument = {});
  std::size_t PendingDeliveries() const { return pending_.size(); }

 private:
  struct Pending {
    std::int64_t dueFrame;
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

  std::vector<StaticCall> calls_;
  std::function<void(const StaticCall&)> observer_;
  std::map<std::string, Script, std::less<>> scripts_;
  std::vector<Pending> pending_;
};

}  // namespace platform
