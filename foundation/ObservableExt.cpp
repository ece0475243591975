/*
 * Reports an asynchronous operation's progress by polling it once a frame. ToObservable rejects
 * null at the call itself, not at subscription, and its routine shares ownership of the operation,
 * which keeps it alive while polled.
 */
#include "foundation/ObservableExt.h"

platform::Observable<float> ObservableExt::ToObservable(
    std::shared_ptr<platform::AsyncOperation> asyncOperation) {
  if (!asyncOperation) throw std::invalid_argument("asyncOperation must not be null");
  return platform::Observable<float>::FromRoutine(
      std::function<platform::Sequence(platform::Observer<float>, platform::CancellationToken)>(
          [asyncOperation](platform::Observer<float> observer, platform::CancellationToken token) {
            return RunAsyncOperation(asyncOperation, std::move(observer), std::move(token));
          }));
}

platform::Sequence ObservableExt::RunAsyncOperation(std::shared_ptr<platform::AsyncOperation> asyncOperation,
                                                    platform::Observer<float> observer,
                                                    platform::CancellationToken cancellationToken) {
  while (!asyncOperation->IsDone() && !cancellationToken.IsCancellationRequested()) {
    observer.OnNext(asyncOperation->Progress());
    co_yield platform::kNextFrame;
  }
  // The loop also ends on cancellation; the observer then gets neither a last value nor
  // completion.
  if (cancellationToken.IsCancellationRequested()) co_return;
  // Values sent in the loop predate completion, so the final one is sent here; an already finished
  // operation delivers just this one.
  observer.OnNext(asyncOperation->Progress());
  observer.OnCompleted();
}
