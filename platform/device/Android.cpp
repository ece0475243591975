#include "platform/device/Android.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "platform/core/EngineLog.h"
#include "platform/core/LoggedFailure.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TextError.h"
#include "platform/data/Json.h"

namespace platform {
namespace {

std::string_view KindName(JavaResultKind kind) {
  switch (kind) {
    case JavaResultKind::Bool:
      return "a boolean";
    case JavaResultKind::Int:
      return "a 32-bit integer";
    case JavaResultKind::Text:
      return "a text";
    case JavaResultKind::None:
      break;
  }
  return "nothing";
}

// Text accepts monostate as well as a string, because none is a valid text result. A 64-bit
// integer fits only None, which takes anything.
bool Fits(const JavaValue& value, JavaResultKind kind) {
  switch (kind) {
    case JavaResultKind::None:
      return true;
    case JavaResultKind::Bool:
      return std::holds_alternative<bool>(value);
    case JavaResultKind::Int:
      return std::holds_alternative<std::int32_t>(value);
    case JavaResultKind::Text:
      return std::holds_alternative<std::string>(value) || std::holds_alternative<std::monostate>(value);
  }
  return false;
}

// The alternative matters as much as the value: CallReturning reads the variant with std::get, so
// a failed Int call must yield an int32 zero and a failed Bool call a false.
JavaValue EmptyOf(JavaResultKind kind) {
  switch (kind) {
    case JavaResultKind::Bool:
      return false;
    case JavaResultKind::Int:
      return std::int32_t{0};
    case JavaResultKind::None:
    case JavaResultKind::Text:
      break;
  }
  return std::monostate{};
}

std::string TextOf(const JavaValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
  };
  return std::visit(Visitor{}, value);
}

// Replaces each "{N}" whose N names an argument of the call; other braces stay as written.
std::string FillArguments(std::string_view pattern, const std::vector<JavaValue>& args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const auto close = pattern.find('}', i);
      // An empty "{}" must stop here: all_of is true for no characters, and std::stoul throws on
      // an empty string. With the limit of three digits below, the conversion can't overflow.
      if (close != std::string_view::npos && close > i + 1) {
        const std::string_view digits = pattern.substr(i + 1, close - i - 1);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            digits.size() <= 3) {
          const auto index = static_cast<std::size_t>(std::stoul(std::string(digits)));
          if (index < args.size()) {
            out += TextOf(args[index]);
            // The loop's own increment then steps past the brace. With arguments 5 and true,
            // "{1}:{0}:{2}" gives "true:5:{2}", as index 2 names no argument. Inserted text is not
            // scanned again, so an argument that itself contains "{0}" stays as it is.
            i = close;
            continue;
          }
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace

// Unlike TextOf, texts are quoted and escaped and none is written out: the arguments a, none, 5
// and true give ["a",null,5,true]. No arguments give [].
std::string WriteArguments(const std::vector<JavaValue>& args) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const std::string& s) const { return WriteJsonString(s); }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
  };
  std::string out = "[";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i != 0) out += ',';
    out += std::visit(Visitor{}, args[i]);
  }
  out += ']';
  return out;
}

void CallJournal::Add(StaticCall call) {
  // Testing for equality is enough, as this is the only place that grows the deque, by one call at
  // a time. Call 1025 drops call 1.
  if (calls_.size() == kLength) calls_.pop_front();
  calls_.push_back(std::move(call));
}

void AndroidCallRoute::Use(std::shared_ptr<AndroidCalls> backend) {
  // Asked for only so that AndroidSide gets constructed, which registers the callback delivery;
  // its reference isn't needed here.
  Runtime::Current().Facility<AndroidSide>();
  backend_ = std::move(backend);
}

AndroidCalls& AndroidCallRoute::Backend() {
  if (backend_) return *backend_;
  return Runtime::Current().Facility<AndroidSide>();
}

namespace {

struct SentQueue {
  std::mutex mutex;
  std::vector<SentCallback> callbacks;
};

// Never destroyed: the Java side's threads may send while the process runs its exit.
SentQueue& Sent() {
  static SentQueue& queue = *new SentQueue;
  return queue;
}

}  // namespace

void SentCallbacks::Send(SentCallback callback) {
  auto& queue = Sent();
  const std::lock_guard lock(queue.mutex);
  queue.callbacks.push_back(std::move(callback));
}

std::vector<SentCallback> SentCallbacks::TakeAll() {
  auto& queue = Sent();
  std::vector<SentCallback> taken;
  const std::lock_guard lock(queue.mutex);
  // The swap empties the queue in one short step, and the caller delivers after the lock is
  // released. A callback that calls Send during delivery can therefore take the mutex, and its
  // message lands in the next batch.
  taken.swap(queue.callbacks);
  return taken;
}

std::size_t SentCallbacks::Count() {
  auto& queue = Sent();
  const std::lock_guard lock(queue.mutex);
  return queue.callbacks.size();
}

// Looking up the route is inside the try too, so a std::exception from there ends in the same log
// line and empty value as one from Serve.
JavaValue AndroidClass::Invoke(std::string_view method, std::vector<JavaValue> args,
                               JavaResultKind kind) const {
  try {
    auto& backend = Runtime::Current().Facility<AndroidCallRoute>().Backend();
    return backend.Serve(StaticCall{name_, std::string(method), std::move(args)}, kind);
  } catch (const std::exception& e) {
    EngineLog::Error(fmt::format("Android call {}.{} failed: {}", name_, method, ErrorText(e)));
  }
  return EmptyOf(kind);
}

void AndroidClass::Call(std::string_view method, std::vector<JavaValue> args) const {
  Invoke(method, std::move(args), JavaResultKind::None);
}

template <>
bool AndroidClass::CallReturning<bool>(std::string_view method, std::vector<JavaValue> args) const {
  return std::get<bool>(Invoke(method, std::move(args), JavaResultKind::Bool));
}

template <>
std::int32_t AndroidClass::CallReturning<std::int32_t>(std::string_view method,
                                                       std::vector<JavaValue> args) const {
  return std::get<std::int32_t>(Invoke(method, std::move(args), JavaResultKind::Int));
}

template <>
std::optional<std::string> AndroidClass::CallReturning<std::optional<std::string>>(
    std::string_view method, std::vector<JavaValue> args) const {
  const JavaValue result = Invoke(method, std::move(args), JavaResultKind::Text);
  if (const auto* text = std::get_if<std::string>(&result)) return *text;
  return std::nullopt;
}

AndroidSide::AndroidSide() {
  Runtime::Current().AddPhaseWork(FrameSlot::AndroidSideWork, [this] { RunFrameWork(); });
  Runtime::Current().AddPhaseWork(FrameSlot::AndroidCallbacks, [this] { DeliverDue(); });
}

JavaValue AndroidSide::Serve(StaticCall call, JavaResultKind kind) {
  // Recorded before the script is looked at, so unscripted and failing calls appear in the journal
  // too. The call is copied because its arguments are still needed below.
  journal_.Add(call);
  if (observer_) observer_(journal_.Calls().back());

  // Only the method name selects a script; two classes with a method of the same name share it.
  const auto it = scripts_.find(call.method);
  if (it == scripts_.end()) return EmptyOf(kind);
  const Script& script = it->second;
  // Thrown before the replies are queued, so a scripted failure sends nothing back.
  if (script.failure) throw AndroidCallError(*script.failure);

  // The replies are queued before the answer is checked: the Android side acts on the call either way.
  const std::int64_t now = Runtime::Current().Frame();
  for (const auto& cb : script.callbacks) {
    std::optional<std::string> argument;
    if (cb.argument) argument = FillArguments(*cb.argument, call.args);
    pending_.Schedule(now + std::max(cb.afterFrames, 1), {cb.object, cb.method, std::move(argument)});
  }

  std::optional<JavaValue> result = script.result;
  if (!call.args.empty())
    if (const auto* key = std::get_if<std::string>(&call.args.front()))
      if (const auto found = script.byKey.find(*key); found != script.byKey.end()) result = found->second;
  // A call that wants no result returns before the kind check, so a scripted result of any kind
  // can't make it fail.
  if (!result || kind == JavaResultKind::None) return EmptyOf(kind);
  if (!Fits(*result, kind))
    throw AndroidCallError(fmt::format("the scripted answer is not {}", KindName(kind)));
  return *result;
}

void AndroidSide::Answer(std::string method, JavaValue result) {
  scripts_[std::move(method)].result = result;
}

void AndroidSide::AnswerForKey(std::string method, std::string key, JavaValue result) {
  scripts_[std::move(method)].byKey[std::move(key)] = std::move(result);
}

void AndroidSide::SendBackAfterCall(std::string method, ScriptedCallback callback) {
  scripts_[std::move(method)].callbacks.push_back(std::move(callback));
}

void AndroidSide::Fail(std::string method, std::string error) {
  // The failure outranks results and replies, and a later Answer doesn't lift it; ClearScript
  // does, dropping the method's other entries as well.
  scripts_[std::move(method)].failure = std::move(error);
}

void AndroidSide::ClearScript(const std::string& method) { scripts_.erase(method); }

void AndroidSide::Deliver(std::string_view object, std::string_view method,
                          std::optional<std::string> argument) {
  SceneObject* target = Runtime::Current().GetScene().FindByName(object);
  if (target == nullptr) {
    EngineLog::Warning(fmt::format("callback {}: no object named {}", method, object));
    return;
  }
  // A callback may add components; the ones present when it arrives are offered the method.
  std::vector<Component*> components;
  for (const auto& c : target->Components()) components.push_back(c.get());
  bool handled = false;
  for (Component* component : components) {
    try {
      // The call stands to the left of the || so that it runs even when handled is already true;
      // swapped, the components after the first taker would be skipped.
      handled = component->OnNamedCallback(method, argument) || handled;
    } catch (const std::exception& e) {
      // A component that throws did have the method, so the warning about a missing method is held
      // back.
      handled = true;
      EngineLog::Error(fmt::format("{}: {}", method, ErrorText(e)));
    } catch (...) {
      handled = true;
      EngineLog::Error(fmt::format("{}: unknown error", method));
    }
  }
  if (!handled) EngineLog::Warning(fmt::format("callback {}: {} has no such method", method, object));
}

void AndroidSide::DeliverAfterFrames(int frames, std::string object, std::string method,
                                     std::optional<std::string> argument) {
  // A delay of 0 or less counts as 1: at frame 10, both 0 and 1 give frame 11.
  pending_.Schedule(Runtime::Current().Frame() + std::max(frames, 1),
                    {std::move(object), std::move(method), std::move(argument)});
}

void AndroidSide::DeliverSent() {
  for (auto& sent : SentCallbacks::TakeAll()) Deliver(sent.object, sent.method, std::move(sent.argument));
}

void AndroidSide::RunFrameWork() {
  if (!frameWork_) return;
  // The work runs moved out, as it may end or replace itself; unless it did, it goes back. Moving
  // rather than copying keeps a large callable from costing an allocation every frame.
  std::function<void()> work = std::move(frameWork_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  frameWork_ = nullptr;
  const std::uint64_t sets = frameWorkSets_;
  RunLoggingFailure("the Android side's frame work", work);
  // SetFrameWork raises the counter even for an empty function, so work that ends itself isn't put
  // back: the count goes from 3 to 4 and the old callable is dropped.
  if (frameWorkSets_ == sets) frameWork_ = std::move(work);
}

void AndroidSide::DeliverDue() {
  // What a callback schedules or sends waits for a later frame.
  std::vector<SentCallback> sent = SentCallbacks::TakeAll();
  // The sent batch was taken above, before these scheduled callbacks run, so what they send isn't
  // picked up in this same pass.
  pending_.DeliverDue(Runtime::Current().Frame(),
                      [this](Pending& p) { Deliver(p.object, p.method, std::move(p.argument)); });
  for (auto& s : sent)
    RunLoggingFailure(kCallbackFailure, [&] { Deliver(s.object, s.method, std::move(s.argument)); });
}

}  // namespace platform
