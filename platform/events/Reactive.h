// Observables made from routines: subscribing starts the routine on the reactive runner (its first
// step inside the subscription, then one step per frame in the reactive phase); deliveries can be
// handed to the main-thread dispatch, and the subscription made on the main thread; disposing a
// subscription cancels the routine.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/events/Disposable.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Threads.h"

namespace platform {

// Reads whether cancellation has been requested of the source it came from. A default token never is.
class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return flag_ && *flag_; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const bool> flag_;
};

class CancellationSource {
 public:
  CancellationToken Token() const { return CancellationToken(flag_); }
  void Cancel() { *flag_ = true; }
  bool IsCancellationRequested() const { return *flag_; }

 private:
  std::shared_ptr<bool> flag_ = std::make_shared<bool>(false);
};

// An observer's three callbacks; any of them may be left empty.
template <class T>
struct Observer {
  std::function<void(T)> next;
  std::function<void(std::exception_ptr)> error;
  std::function<void()> completed;

  void OnNext(T value) const {
    if (next) next(std::move(value));
  }
  void OnError(std::exception_ptr e) const {
    if (error) error(std::move(e));
  }
  void OnCompleted() const {
    if (completed) completed();
  }
};

// Runs routines once per frame in the reactive phase. Every wait a routine yields counts as one
// frame: a routine never takes two steps in one frame, even when it starts before the reactive phase. A
// routine whose token is cancelled is dropped before its next step; one that throws is ended and its error
// logged.
class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  static RoutineRunner& Current();

  // Runs the first step now.
  void Start(Sequence routine, CancellationToken token);
  std::size_t RunningCount() const { return running_.size(); }

 private:
  struct Running {
    Sequence::Handle coro;
    CancellationToken token;
    std::int64_t steppedFrame;
  };
  // False when the routine has ended.
  static bool StepOnce(Sequence::Handle coro);
  void Update();

  std::vector<Running> running_;
  std::vector<Running> started_;  // started during an update; they join after it
  bool updating_ = false;
};

template <class T>
class Observable {
 public:
  using SubscribeFunction = std::function<Disposable(Observer<T>)>;

  explicit Observable(SubscribeFunction subscribe) : subscribe_(std::move(subscribe)) {}

  // The routine is made at each subscription with the subscriber's observer and a token that is
  // cancelled when the subscription is disposed.
  static Observable FromRoutine(std::function<Sequence(Observer<T>, CancellationToken)> routine) {
    return Observable([routine = std::move(routine)](Observer<T> observer) {
      CancellationSource source;
      const CancellationToken token = source.Token();
      // Nothing reaches the subscriber once it has disposed its subscription.
      Observer<T> guarded{[observer, token](T value) {
                            if (!token.IsCancellationRequested()) observer.OnNext(std::move(value));
                          },
                          [observer, token](std::exception_ptr e) {
                            if (!token.IsCancellationRequested()) observer.OnError(std::move(e));
                          },
                          [observer, token] {
                            if (!token.IsCancellationRequested()) observer.OnCompleted();
                          }};
      RoutineRunner::Current().Start(routine(std::move(guarded), token), token);
      return Disposable::Create([source]() mutable { source.Cancel(); });
    });
  }

  static Observable FromRoutine(std::function<Sequence(Observer<T>)> routine) {
    return FromRoutine(std::function<Sequence(Observer<T>, CancellationToken)>(
        [routine = std::move(routine)](Observer<T> observer, CancellationToken) {
          return routine(std::move(observer));
        }));
  }

  // Every delivery is posted to the main-thread dispatch, in order; after disposal, posted deliveries
  // that have not run yet are dropped.
  Observable DeliverOnMainThread() const {
    return Observable([upstream = subscribe_](Observer<T> observer) {
      auto live = std::make_shared<bool>(true);
      Observer<T> posting{[observer, live](T value) {
                            MainThread::Post([observer, live, value = std::move(value)]() mutable {
                              if (*live) observer.OnNext(std::move(value));
                            });
                          },
                          [observer, live](std::exception_ptr e) {
                            MainThread::Post([observer, live, e] {
                              if (*live) observer.OnError(e);
                            });
                          },
                          [observer, live] {
                            MainThread::Post([observer, live] {
                              if (*live) observer.OnCompleted();
                            });
                          }};
      Disposable inner = upstream(std::move(posting));
      return Disposable::Create([inner, live]() mutable {
        *live = false;
        inner.Dispose();
      });
    });
  }

  // The subscription itself (and so the start of a routine) is made on the main thread: at once when
  // subscribing there, otherwise posted to the main-thread dispatch. Disposing before a posted
  // subscription has run means it never runs.
  Observable SubscribeOnMain() const {
    return Observable([upstream = subscribe_](Observer<T> observer) {
      if (IsMainThread()) return upstream(std::move(observer));
      struct Pending {
        bool disposed = false;
        Disposable inner;
      };
      auto pending = std::make_shared<Pending>();
      MainThread::Post([upstream, observer = std::move(observer), pending]() mutable {
        if (!pending->disposed) pending->inner = upstream(std::move(observer));
      });
      return Disposable::Create([pending] {
        pending->disposed = true;
        pending->inner.Dispose();
      });
    });
  }

  Disposable Subscribe(Observer<T> observer) const { return subscribe_(std::move(observer)); }
  Disposable Subscribe(std::function<void(T)> next) const {
    return Subscribe(Observer<T>{std::move(next), {}, {}});
  }

 private:
  SubscribeFunction subscribe_;
};

}  // namespace platform
