/*
 * Subscribes to resource loads and to load requests, steps frames by hand and compares the order
 * in which values, errors and completion arrive. LoadResourceAsync is handed an observer and an
 * optional progress reporter, and FromRoutine turns it into an observable; ToObservable instead
 * wraps a request that is already running. What arrives before the first Frames call was delivered
 * inside Subscribe itself.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "foundation/ObservableExt.h"

namespace {

class Note : public platform::Asset {};

class ObservableExtTest : public testing_support::RuntimeFixture {
 protected:
  // Turns each signal into a word in "seen", so one comparison checks both kind and order. The
  // callbacks hold "this", so a subscription must not outlive the fixture.
  platform::Observer<std::shared_ptr<Note>> Recorder() {
    return {[this](std::shared_ptr<Note> n) { seen.push_back(n ? "note" : "null"); },
            [this](std::exception_ptr) { seen.push_back("error"); }, [this] { seen.push_back("done"); }};
  }
  std::vector<std::string> seen;
};

TEST_F(ObservableExtTest, WithoutAReporterTheAssetOrNullComesInTheFirstStep) {
  platform::AssetStore::Put("Notes/A", std::make_shared<Note>());
  auto routine = [this](std::string path) {
    // The path is captured by value because the stored function is still needed after this helper
    // and its parameter are gone.
    return platform::Observable<std::shared_ptr<Note>>::FromRoutine(
        std::function<platform::Sequence(platform::Observer<std::shared_ptr<Note>>)>(
            [path](platform::Observer<std::shared_ptr<Note>> o) {
              return ObservableExt::LoadResourceAsync<Note>(path, std::move(o), nullptr);
            }));
  };
  routine("Notes/A").Subscribe(Recorder());
  // A missing asset is a null value followed by completion, not an error.
  routine("Notes/Missing").Subscribe(Recorder());
  EXPECT_EQ(seen, (std::vector<std::string>{"note", "done", "null", "done"}));
}

TEST_F(ObservableExtTest, AReporterSeesProgressUntilTheLoadIsDoneAndItsFailureIsTheError) {
  platform::AssetStore::Put("Notes/A", std::make_shared<Note>());
  std::vector<float> progress;
  platform::Observable<std::shared_ptr<Note>>::FromRoutine(
      std::function<platform::Sequence(platform::Observer<std::shared_ptr<Note>>)>(
          [&progress](platform::Observer<std::shared_ptr<Note>> o) {
            return ObservableExt::LoadResourceAsync<Note>("Notes/A", std::move(o),
                                                          [&progress](float p) { progress.push_back(p); });
          }))
      .Subscribe(Recorder());
  // With a reporter, subscribing reports only 0; the asset waits for the next frame, which reports
  // 1 and then delivers it.
  EXPECT_EQ(progress, std::vector<float>{0.0f});
  EXPECT_TRUE(seen.empty());
  Frames(1);
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
  EXPECT_EQ(seen, (std::vector<std::string>{"note", "done"}));

  // An exception thrown by the reporter ends the load as the observer's error, with neither a
  // value nor "done" beside it.
  seen.clear();
  platform::Observable<std::shared_ptr<Note>>::FromRoutine(
      std::function<platform::Sequence(platform::Observer<std::shared_ptr<Note>>)>(
          [](platform::Observer<std::shared_ptr<Note>> o) {
            return ObservableExt::LoadResourceAsync<Note>("Notes/A", std::move(o),
                                                          [](float) { throw std::runtime_error("no"); });
          }))
      .Subscribe(Recorder());
  Frames(2);
  EXPECT_EQ(seen, std::vector<std::string>{"error"});
}

TEST_F(ObservableExtTest, ToObservableReportsProgressThenCompletesAndRefusesNothing) {
  // The null request is refused by the call itself, before anyone subscribes.
  EXPECT_THROW(ObservableExt::ToObservable(nullptr), std::invalid_argument);
  auto request = platform::AssetStore::LoadAsync<Note>("Notes/Missing");
  std::vector<std::string> values;
  // Three characters of the printed float are enough: 0 prints as "0.000000" and is recorded as
  // "0.0". The asset is missing, yet progress still reaches 1 and completes.
  ObservableExt::ToObservable(request).Subscribe(
      platform::Observer<float>{[&values](float p) { values.push_back(std::to_string(p).substr(0, 3)); },
                                {},
                                [&values] { values.push_back("done"); }});
  Frames(2);
  EXPECT_EQ(values, (std::vector<std::string>{"0.0", "1.0", "done"}));

  values.clear();
  auto cancelled = ObservableExt::ToObservable(platform::AssetStore::LoadAsync<Note>("Notes/Missing"))
                       .Subscribe([&values](float) { values.push_back("value"); });
  // The first value came during Subscribe, so disposing can only hold back the later ones.
  cancelled.Dispose();
  Frames(2);
  EXPECT_EQ(values, std::vector<std::string>{"value"}) << "only the value of the subscribing step";
}

}  // namespace
