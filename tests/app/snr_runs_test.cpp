// The detector comparison of whole scenario runs with the shipped GW150914
// strain, pinned at the precision the summary line prints: the construct of
// scenario 27, which slides the published wave-form in, explains most of
// the event with L1 about 7 ms ahead; ordinary runs much less, at lags
// that fall anywhere. The runs are those of the match's table (the record
// is the trace's mount_pos, rows 1..N). A mismatch prints the new values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/cli/runner.h"
#include "wave/snr.h"

namespace {

struct Pin {
  int scenario;
  double network, h1, l1, stretch, lagMs;
};

TEST(Gw150914Strain, ComparisonOfEachRunIsPinned) {
  tessk::wave::StrainFault fault;
  const auto data = tessk::wave::LoadStrainFolder(TESSK_STRAIN_DIR, &fault);
  if (!tessk::wave::StrainFilesReadable()) GTEST_SKIP() << "built without HDF5";
  ASSERT_TRUE(data) << fault.Message();
  const auto ref = tessk::wave::ReferenceSnr(*data, tessk::wave::kGw150914Gps);
  ASSERT_TRUE(ref);
  // clang-format off
  const Pin pins[] = {
      {1, 2.96, 2.47, 1.64, 7.464, -9.0},
      {3, 4.65, 3.99, 2.38, 8.000, -7.3},
      {4, 3.06, 1.93, 2.38, 4.757, 9.8},
      {5, 6.12, 4.84, 3.75, 3.732, -5.1},
      {6, 5.70, 4.64, 3.32, 7.727, -4.9},
      // The construct's run timer stops after 1193 ticks.
      {27, 8.92, 7.38, 5.02, 0.785, -7.1},
  };
  // clang-format on
  for (const Pin& p : pins) {
    SCOPED_TRACE(p.scenario);
    tessk::cli::RunSpec spec;
    spec.scenario = p.scenario;
    spec.steps = 20000;
    spec.drawOrbit = spec.drawGraph = false;
    spec.strain = data;
    spec.eventGps = tessk::wave::kGw150914Gps;
    const tessk::cli::RunResult r = tessk::cli::Runner(spec).Run();
    ASSERT_TRUE(r.snr);
    const tessk::wave::SnrResult& s = *r.snr;
    EXPECT_NEAR(s.network, p.network, 0.005);
    EXPECT_NEAR(s.h1, p.h1, 0.005);
    EXPECT_NEAR(s.l1, p.l1, 0.005);
    EXPECT_NEAR(s.stretch, p.stretch, 0.0005);
    EXPECT_NEAR(s.lagMs, p.lagMs, 0.05);
    if (std::abs(s.network - p.network) > 0.005 ||
        std::abs(s.stretch - p.stretch) > 0.0005)
      std::printf(
          "{%d, %.2f, %.2f, %.2f, %.3f, %.1f},  // fitting factor %.2f\n",
          p.scenario, s.network, s.h1, s.l1, s.stretch, s.lagMs,
          s.network / ref->network);
  }
}

}  // namespace
