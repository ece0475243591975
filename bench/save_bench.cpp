// A frame step that commits a saved record to files on disk, beside an empty frame step of the same
// runtime. Google Benchmark's CPU time is the CPU time of the benchmark's own thread (it measures the
// whole process only when asked to), so these figures are the main thread's share of a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "ScratchFolder.h"
#include "foundation/SettingData.h"
#include "platform/core/Runtime.h"
#include "platform/data/SaveBackend.h"
#include "platform/data/SaveStore.h"

namespace {

void BM_SaveStoreEmptyFrameStep(benchmark::State& state) {
  const bench::ScratchFolder folder;
  platform::Runtime runtime;
  platform::SaveStore::UseBackend(std::make_shared<platform::FileSaveBackend>(folder.Path()));
  for (auto _ : state) runtime.StepFrame();
}
BENCHMARK(BM_SaveStoreEmptyFrameStep);

// The settings record, changed and saved once per frame, as a toggle in the settings popup does.
void BM_FrameStepWithSave(benchmark::State& state) {
  const bench::ScratchFolder folder;
  platform::Runtime runtime;
  platform::SaveStore::UseBackend(std::make_shared<platform::FileSaveBackend>(folder.Path()));
  SettingData settings;
  for (auto _ : state) {
    ++settings.openCount;
    platform::SaveStore::SaveAsync("setting.data", settings);
    runtime.StepFrame();
  }
  platform::SaveStore::Flush();
}
BENCHMARK(BM_FrameStepWithSave);

}  // namespace
