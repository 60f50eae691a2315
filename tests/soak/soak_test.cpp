// Long runs: every scenario under every border option and a spread of
// physics option sets, 10000 ticks each (enough for a merger, a death at the
// border or a wrap of the trail ring). After every tick the state must keep
// the engine's invariants: present bodies at finite places and speeds, the
// gravity of bodies 0, 1 and 2 unchanged (spin-off only moves it to body 0, a
// merger only joins it), at most one pair body after a merger, and the graph
// cursor inside the graph picture (or in the ringdown gap after the trace).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "form/form.h"
#include "support/support.h"

namespace tessk::testing {
namespace {

constexpr int kTicks = 10000;

// The physics a run can switch: "Limit Velocity < C", "Valdor's Orrin
// Theory", "Gravity Velocity", "Dark Cloud", "Bounce" (Cosmos 1..5) and the
// event horizon (ChBlack).
constexpr int kOptions = 6;
constexpr const char* kOptionNames[kOptions] = {"limit", "orrin",  "delay",
                                                "dark",  "bounce", "horizon"};

struct OptionSet {
  std::string name;
  std::array<bool, kOptions> on{};
};

// All off, each alone, all on.
std::vector<OptionSet> OptionSets() {
  std::vector<OptionSet> sets;
  sets.push_back({"none", {}});
  for (int k = 0; k < kOptions; ++k) {
    OptionSet s{kOptionNames[k], {}};
    s.on[static_cast<std::size_t>(k)] = true;
    sets.push_back(s);
  }
  OptionSet all{"all", {}};
  all.on.fill(true);
  sets.push_back(all);
  return sets;
}

void Apply(Zenit& z, const OptionSet& s) {
  for (int k = 1; k <= 5; ++k)
    z.Cosmos[static_cast<std::size_t>(k)].SetValue(
        s.on[static_cast<std::size_t>(k - 1)] ? 1 : 0);
  z.ChBlack.SetValue(s.on[5] ? 1 : 0);
}

double PairGravity(const EngineState& e) {
  return e.Grav[0] + e.Grav[1] + e.Grav[2];
}

// How a run ended, for the summary.
struct Tally {
  int runs = 0, merged = 0, died = 0, stopped = 0, wrapped = 0;
  long long ticks = 0;
};

class Soak {
 public:
  Soak(int scenario, int border, const OptionSet& opts)
      : scenario_(scenario), border_(border), opts_(opts) {}

  // Empty when every invariant held; otherwise what broke, and where.
  std::string Run(Tally& tally) {
    support::Window w;
    Zenit& z = w.z;
    const EngineState& e = z.eng;
    w.Click(scenario_);
    z.Och[static_cast<std::size_t>(border_)].UserClick();
    Apply(z, opts_);
    if (!w.RunTimer().TimerEnabled())
      return Where(0) + "the scenario did not start";

    double gravity = PairGravity(e);
    int tick = 0;
    for (; tick < kTicks; ++tick) {
      const float stage = e.PairStage;
      if (w.Run(1) != 1) break;  // stopped by the program
      w.platform.boxes.clear();
      // The pair check switches off a pair body of radius 0 and takes its
      // gravity away; that is the one rule that may change the total.
      if (stage == 0 && e.PairStage == 1) gravity = PairGravity(e);
      std::string bad = Check(z, gravity);
      if (!bad.empty()) return Where(tick + 1) + bad;
    }
    ++tally.runs;
    tally.ticks += tick;
    tally.merged += e.MergeState != engine::Merge::kNone;
    tally.died += e.BorderDeath == 66;
    tally.stopped += tick < kTicks;
    tally.wrapped += e.TickWraps > 0;
    return "";
  }

 private:
  std::string Check(Zenit& z, double gravity) const {
    const EngineState& e = z.eng;
    std::ostringstream out;
    const int top = std::min<int>(std::max<int>(e.TopBody, 0), kBodies - 1);
    for (int b = 0; b <= top; ++b) {
      const auto i = static_cast<std::size_t>(b);
      if (e.Gone[i] != 0) continue;
      if (!std::isfinite(e.PosX[i]) || !std::isfinite(e.PosY[i]) ||
          !std::isfinite(e.MomX[i]) || !std::isfinite(e.MomY[i])) {
        out << "body " << b << " at (" << e.PosX[i] << ", " << e.PosY[i]
            << ") moving (" << e.MomX[i] << ", " << e.MomY[i] << ")";
        return out.str();
      }
    }
    const double g = PairGravity(e);
    if (!(std::fabs(g - gravity) <= 1e-9 * std::max(1.0, std::fabs(gravity)))) {
      out << "gravity of bodies 0..2 went from " << gravity << " to " << g;
      return out.str();
    }
    if (e.MergeState != engine::Merge::kNone && e.Gone[1] == 0 &&
        e.Gone[2] == 0) {
      out << "both pair bodies present after a merger (state "
          << static_cast<int>(e.MergeState) << ")";
      return out.str();
    }
    // The cursor stays inside the graph while the trace is recorded; the
    // ringdown label leaves a gap of 850 after the trace has stopped, which
    // may reach past the edge until the next run's first point wraps it.
    const double x = z.wave.GraphX;
    const double limit = z.Pict.Width() + (z.Check1.Value() == 1 ? 0 : 850);
    if (!(x >= 0 && x <= limit)) {
      out << "graph cursor " << x << " outside the picture (width "
          << z.Pict.Width() << ")";
      return out.str();
    }
    return "";
  }

  std::string Where(int tick) const {
    return "scenario " + std::to_string(scenario_) + ", border Och(" +
           std::to_string(border_) + "), options " + opts_.name + ", tick " +
           std::to_string(tick) + ": ";
  }

  int scenario_, border_;
  const OptionSet& opts_;
};

class SoakTest : public ::testing::TestWithParam<int> {};

TEST_P(SoakTest, EveryBorderAndOptionSetKeepsTheInvariants) {
  const int scenario = GetParam();
  Tally tally;
  const auto t0 = std::chrono::steady_clock::now();
  for (int border = 0; border < 7; ++border)
    for (const OptionSet& opts : OptionSets()) {
      const std::string bad = Soak(scenario, border, opts).Run(tally);
      EXPECT_EQ(bad, "");
    }
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0)
          .count();
  std::printf(
      "scenario %d: %d runs, %lld ticks in %.1f s; merged %d, died at the "
      "border %d, stopped early %d, trail ring wrapped %d\n",
      scenario, tally.runs, tally.ticks, secs, tally.merged, tally.died,
      tally.stopped, tally.wrapped);
}

std::string ScenarioName(const ::testing::TestParamInfo<int>& p) {
  return "Scenario" + std::to_string(p.param);
}

INSTANTIATE_TEST_SUITE_P(AllScenarios, SoakTest, ::testing::Range(1, 28),
                         ScenarioName);

}  // namespace
}  // namespace tessk::testing
