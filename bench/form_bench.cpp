// Reading a text box's numeric value is what every parameter read of the
// simulation step costs; writing a read-out formats a number.
#include <benchmark/benchmark.h>

#include "form/controls.h"
#include "form/form.h"
#include "form/numtext.h"

namespace {

using namespace tessk::form;

void BM_TextBoxValueRead(benchmark::State& state) {
  HeadlessPlatform platform;
  Runtime rt(platform);
  Form form(rt, "F", 1500, 1500, RGB(0, 0, 0));
  TextBox box;
  box.Attach(form, "TXrad", 1, nullptr);
  box.SetText("235");
  double sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10'000'000; ++i) {
      benchmark::DoNotOptimize(&box);
      sum += box.Value();
    }
  }
  benchmark::DoNotOptimize(sum);
  state.counters["ns_per_read"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 1e7,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TextBoxValueRead)->Unit(benchmark::kMillisecond);

void BM_Format14(benchmark::State& state) {
  double x = 0.123456789012345;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Format(x, "0.00000000000000"));
    x += 1e-9;
  }
}
BENCHMARK(BM_Format14);

void BM_Val(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Val("0.71625"));
}
BENCHMARK(BM_Val);

void BM_Str(benchmark::State& state) {
  double x = 1.7254;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Str(x));
    x += 1e-4;
  }
}
BENCHMARK(BM_Str);

}  // namespace
