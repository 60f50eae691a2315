// The detector comparison: preparing the shipped GW150914 strain (both
// detectors' noise spectra and transforms, once per process), and comparing
// a record of 20 000 and of 1 000 000 steps with it at all 101 stretches in
// both detectors, on one thread; each way of computing the filter, and the
// reference (the numerical-relativity wave-form).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "form/rng.h"
#include "wave/gw150914.h"
#include "wave/snr.h"

namespace {

using namespace tessk;

const std::string kDir = TESSK_STRAIN_DIR;

// Seeded noise: the comparison's cost depends on the record's length only.
std::vector<double> Record(std::int64_t n) {
  form::Rng rng;
  rng.Seed(150914);
  std::vector<double> s(static_cast<std::size_t>(n));
  for (double& v : s) v = 300 + 40 * (rng.Next() - 0.5);
  return s;
}

std::shared_ptr<const wave::StrainData> Data() {
  wave::StrainFault fault;
  auto d = wave::LoadStrainFolder(kDir, &fault);
  if (!d) std::abort();
  return d;
}

void BM_PrepareStrain(benchmark::State& state) {
  auto h1 = wave::ReadStrainFile(kDir + "/H-H1_LOSC_4_V2-1126259446-32.hdf5",
                                 nullptr);
  auto l1 = wave::ReadStrainFile(kDir + "/L-L1_LOSC_4_V2-1126259446-32.hdf5",
                                 nullptr);
  if (!h1 || !l1) std::abort();
  for (auto _ : state) {
    auto d = wave::StrainData::Make(*h1, *l1, nullptr);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_PrepareStrain)->Unit(benchmark::kMillisecond);

void BM_ReadStrainFile(benchmark::State& state) {
  for (auto _ : state) {
    auto s = wave::ReadStrainFile(kDir + "/H-H1_LOSC_4_V2-1126259446-32.hdf5",
                                  nullptr);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ReadStrainFile)->Unit(benchmark::kMillisecond);

void Compare(benchmark::State& state, wave::SnrMethod method) {
  const auto data = Data();
  const std::vector<double> s = Record(state.range(0));
  for (auto _ : state) {
    auto r = wave::CompareRecord(*data, wave::kGw150914Gps, s, method);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CompareRecord(benchmark::State& s) {
  Compare(s, wave::SnrMethod::Fastest);
}
void BM_CompareRecordFullData(benchmark::State& s) {
  Compare(s, wave::SnrMethod::FullData);
}
void BM_CompareRecordWindowed(benchmark::State& s) {
  Compare(s, wave::SnrMethod::Windowed);
}
BENCHMARK(BM_CompareRecord)
    ->Arg(20000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareRecordFullData)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareRecordWindowed)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_Reference(benchmark::State& state) {
  const auto data = Data();
  const wave::gw150914::Series nr = wave::gw150914::NrWaveform();
  for (auto _ : state) {
    auto r =
        wave::CompareWaveform(*data, wave::kGw150914Gps, nr.time, nr.strain);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Reference)->Unit(benchmark::kMillisecond);

}  // namespace
