// Loads an asset by resource path into a reactive observer, and turns an asynchronous operation into
// an observable of its progress.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/data/Assets.h"
#include "platform/events/Reactive.h"

class ObservableExt {
 public:
  // A routine for Observable::FromRoutine: delivers the asset (none when no resource of that kind is at
  // the path) and completes. Without a reporter it delivers in its first step; with one it reports the
  // load's progress once a frame until done, and a reporter's failure goes to the observer's error.
  template <class T>
  static platform::Sequence LoadResourceAsync(std::string dataPath,
                                              platform::Observer<std::shared_ptr<T>> observer,
                                              std::function<void(float)> reportProgress) {
    auto request = platform::AssetStore::LoadAsync<T>(std::move(dataPath));
    if (reportProgress) {
      for (;;) {
        const bool done = request->IsDone();
        std::exception_ptr failure;
        try {
          reportProgress(request->Progress());
        } catch (...) {
          failure = std::current_exception();
        }
        if (failure) {
          observer.OnError(failure);
          co_return;
        }
        if (done) break;
        co_yield platform::kNextFrame;
      }
    }
    observer.OnNext(request->GetAsset());
    observer.OnCompleted();
  }

  // Progress values once a frame until the operation is done, then the last value and completion.
  // Throws std::invalid_argument naming "asyncOperation" when it is missing.
  static platform::Observable<float> ToObservable(std::shared_ptr<platform::AsyncOperation> asyncOperation);

 private:
  static platform::Sequence RunAsyncOperation(std::shared_ptr<platform::AsyncOperation> asyncOperation,
                                              platform::Observer<float> observer,
                                              platform::CancellationToken cancellationToken);
};
