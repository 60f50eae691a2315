// Saving and opening a snapshot of a run 20 000 ticks in: scenario 12 (the
// pair merged) and scenario 20 (gravity delay, its trail ring in use; a body
// is lost at the border after 16 312 ticks, where the run stops). The time
// of each and the size of the file (file_bytes) and of its JSON
// (json_bytes).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "support/support.h"
#include "ui/snapshot.h"

namespace {

using tessk::support::Window;

// A window 20 000 ticks into scenario k, made once per scenario and kept.
Window& RunInto(int k) {
  static std::unique_ptr<Window> windows[28];
  auto& w = windows[k];
  if (!w) {
    w = std::make_unique<Window>();
    w->Click(k);
    w->Run(20000);
  }
  return *w;
}

void Save(benchmark::State& state) {
  const Window& w = RunInto(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string file = tessk::ui::SaveSnapshot(w.z);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["json_bytes"] =
      static_cast<double>(tessk::ui::SnapshotJson(w.z).size());
}

void Open(benchmark::State& state) {
  Window& w = RunInto(static_cast<int>(state.range(0)));
  const std::string file = tessk::ui::SaveSnapshot(w.z);
  std::string error;
  tessk::form::HeadlessPlatform platform;
  tessk::form::Runtime rt(platform);
  for (auto _ : state) {
    // Building the fresh window is part of opening, as the program opens a
    // file; deleting it again (the program deletes the window it replaces
    // later, between events) is not.
    auto z = tessk::ui::OpenSnapshot(file, rt, nullptr, &error);
    if (!z) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(z.get());
    state.PauseTiming();
    z.reset();
    state.ResumeTiming();
  }
}

void BM_SaveSnapshot(benchmark::State& s) { Save(s); }
void BM_OpenSnapshot(benchmark::State& s) { Open(s); }
BENCHMARK(BM_SaveSnapshot)
    ->ArgName("scenario")
    ->Arg(12)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSnapshot)
    ->ArgName("scenario")
    ->Arg(12)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);

// The parts of those: the document before compression, and the fresh
// window an opening builds before it reads.
void BM_SnapshotJson(benchmark::State& state) {
  const Window& w = RunInto(12);
  for (auto _ : state) {
    const std::string json = tessk::ui::SnapshotJson(w.z);
    benchmark::DoNotOptimize(json.data());
  }
}
BENCHMARK(BM_SnapshotJson)->Unit(benchmark::kMillisecond);

void BM_FreshWindow(benchmark::State& state) {
  for (auto _ : state) {
    tessk::form::HeadlessPlatform platform;
    tessk::form::Runtime rt(platform);
    tessk::ui::Zenit z(rt);
    benchmark::DoNotOptimize(&z);
  }
}
BENCHMARK(BM_FreshWindow)->Unit(benchmark::kMillisecond);

}  // namespace
