// The stored notification schedule, "notification.dat": the whole input is the file's text. The root's
// notification service loads it at start-up, stamps the launch and schedules by the stored moments
// (the clock reads 2025-06-02 10:30 in every run).
#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::LaunchSetup setup;
  setup.records["notification.dat"] = fuzzing::AsText(data, size);
  fuzzing::AppLaunch app(setup);
  app.Frames(3);
  return 0;
}
