// The match of whole scenario runs against GW150914, pinned: the record is
// the detector mounting's displacement after each tick (the trace's
// mount_pos, rows 1..N), as the runner reports it row by row. A change of the
// match, of the runs or of the record shows here; a mismatch prints the new
// values so a deliberate change can update the table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/cli/runner.h"
#include "wave/match.h"

namespace {

struct Pin {
  const char* name;
  int scenario;
  std::int64_t steps;
  double match, stretch;
  std::int64_t peakTick;
};

// The trace's mount_pos of rows 1..N, and the run's own record, which must
// be the same values.
struct Records {
  std::vector<double> trace, model;
};

Records MountRecord(int scenario, std::int64_t steps) {
  tessk::cli::RunSpec spec;
  spec.scenario = scenario;
  spec.steps = steps;
  spec.drawOrbit = false;
  spec.drawGraph = false;
  tessk::cli::Runner runner(spec);
  Records r;
  runner.Run([&](std::int64_t tick, const tessk::ui::Zenit& z) {
    if (tick >= 1) r.trace.push_back(z.wave.MountPos);
  });
  r.model = runner.zenit().waveform.Record();
  return r;
}

TEST(Gw150914Scenarios, MatchOfEachRunIsPinned) {
  // clang-format off
  const Pin pins[] = {
      {"newton orbit", 1, 20000, 0.3540892127080173, 6.4980191708498847, 11682},
      {"dark matter in-spiral", 5, 20000, 0.30000381907319768, 0.73204284797281272, 1137},
      {"spin merger ringdown", 12, 15000, 0.35412177828604735, 4.1410596953655094, 13911},
      {"velocity limit in-spiral", 15, 20000, 0.34259008317259493, 1, 18128},
      // The construct's run timer stops after 1193 ticks.
      {"construct", 27, 20000, 0.70488301598660064, 0.78458409789675065, 956},
  };
  // clang-format on
  for (const Pin& p : pins) {
    SCOPED_TRACE(p.name);
    const Records records = MountRecord(p.scenario, p.steps);
    const std::vector<double>& record = records.trace;
    EXPECT_EQ(records.model, record);
    const auto m = tessk::wave::MatchGw150914(record);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->match, p.match, 1e-9);
    EXPECT_DOUBLE_EQ(m->stretch, p.stretch);
    EXPECT_EQ(m->peakTick, p.peakTick);
    if (std::abs(m->match - p.match) > 1e-9 ||
        std::abs(m->stretch - p.stretch) > 1e-12 || m->peakTick != p.peakTick)
      std::printf("{\"%s\", %d, %lld, %.17g, %.17g, %lld},  // %zu ticks\n",
                  p.name, p.scenario, static_cast<long long>(p.steps), m->match,
                  m->stretch, static_cast<long long>(m->peakTick),
                  record.size());
  }
}

}  // namespace
