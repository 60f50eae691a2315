// Pinned bits: a few runs covering every kind of physics, border and the
// construct, each reduced to 64-bit hashes of its trace (every row, as the
// command-line runner writes it) and of both drawing surfaces' pixels, with
// a few readable facts of the run beside them (why it stopped, the tick of
// the pair's capture, which way the pair went), so a failure also says what
// moved. The same values must come out of every compiler, machine and the
// WebAssembly build; a mismatch prints the new row so a deliberate change
// can update the table.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/runner.h"

namespace {

using tessk::cli::RunSpec;

// FNV-1a, 64 bits.
struct Fnv {
  std::uint64_t h = 14695981039346656037ULL;
  void Byte(unsigned char b) {
    h ^= b;
    h *= 1099511628211ULL;
  }
  void Bytes(const std::string& s) {
    for (char c : s) Byte(static_cast<unsigned char>(c));
  }
  void Pixels(const std::vector<std::uint32_t>& px) {
    for (std::uint32_t p : px)
      for (int k = 0; k < 4; ++k)
        Byte(static_cast<unsigned char>(p >> (8 * k)));
  }
};

struct Row {
  const char* name;
  int scenario;
  std::vector<std::string> set;
  std::int64_t ticks;
  const char* facts;
  std::uint64_t trace, screen, graph;
};

// "<stop reason>, capture at <tick>|no capture, <pair's way>".
std::string Facts(const tessk::cli::RunResult& r) {
  std::string f = r.StopReason() + ", ";
  f += r.captureTick ? "capture at " + std::to_string(*r.captureTick)
                     : std::string("no capture");
  return f + ", " + r.Spiral();
}

std::vector<tessk::cli::Write> Writes(const std::vector<std::string>& v) {
  std::vector<tessk::cli::Write> w;
  for (const auto& s : v) w.push_back(*tessk::cli::ParseWrite(s));
  return w;
}

TEST(Determinism, TraceAndSurfaceHashesArePinned) {
  // clang-format off
  const Row rows[] = {
      {"newton orbit", 1, {}, 6000,
       "steps, no capture, out",
       0x4f2359cb860434b5ULL, 0xd251f42fbad0d219ULL, 0x203933d62fdbd969ULL},
      {"velocity limit", 5, {"Cosmos(1)=1"}, 20000,
       "steps, capture at 1824, merged",
       0xe095e7a300a6fd97ULL, 0x94d3a8e0f106b18fULL, 0x5e4cf201b85530ddULL},
      {"spin merger ringdown", 12, {}, 15000,
       "steps, capture at 14586, merged",
       0x06457aed0f2433a5ULL, 0xed07b6e79c9b4a04ULL, 0x5059ec48cce9c909ULL},
      {"all physics, border death", 17, {}, 3000,
       "border death 1, no capture, escaped",
       0x52e600c652fed6deULL, 0x092b47e038bb4a9aULL, 0xd69a3b68f999c5dfULL},
      {"gravity delay, ring wraps, comet", 20, {"Och(3)=1"}, 20000,
       "steps, no capture, in",
       0x0e42f41be3152cccULL, 0x2dcf1247009ecc32ULL, 0x8f39cfe48ec02357ULL},
      {"construct", 27, {}, 1500,
       "construct ended, no capture, in",
       0xbacf34511eb732cfULL, 0xdefda65d156e603aULL, 0x0fc9768b0ad4bfc5ULL},
      {"bounce, black hole, wall", 16, {"ChBlack=1", "Och(1)=1"}, 12000,
       "steps, no capture, out",
       0x04b15fbb9e2b2dc0ULL, 0x954a895de5ab5a49ULL, 0x9ea15ea0c05480afULL},
      {"every option, chaos", 3,
       {"Cosmos(1)=1", "Cosmos(2)=1", "Cosmos(3)=1", "Cosmos(4)=1",
        "Cosmos(5)=1", "Och(4)=1"}, 10000,
       "steps, no capture, out",
       0xed5caa8be81cf6dbULL, 0xf261f8431cc75e30ULL, 0x1787aee3f68cccc5ULL},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RunSpec spec;
    spec.scenario = r.scenario;
    spec.steps = r.ticks;
    spec.set = Writes(r.set);
    tessk::cli::Runner runner(spec);
    std::ostringstream trace;
    trace << tessk::cli::kTraceHeader << '\n';
    const tessk::cli::RunResult result =
        runner.Run([&](std::int64_t tick, const tessk::ui::Zenit& z) {
          tessk::cli::WriteTraceRow(trace, tick, z);
        });
    Fnv t, s, g;
    t.Bytes(trace.str());
    s.Pixels(runner.zenit().Screen().Pixels());
    g.Pixels(runner.zenit().Graph().Pixels());
    const std::string facts = Facts(result);
    EXPECT_EQ(facts, r.facts);
    EXPECT_EQ(t.h, r.trace);
    EXPECT_EQ(s.h, r.screen);
    EXPECT_EQ(g.h, r.graph);
    if (facts != r.facts || t.h != r.trace || s.h != r.screen || g.h != r.graph)
      std::printf("  {\"%s\", ..., \"%s\",\n   0x%016" PRIx64
                  "ULL, 0x%016" PRIx64 "ULL, 0x%016" PRIx64 "ULL},\n",
                  r.name, facts.c_str(), t.h, s.h, g.h);
  }
}

}  // namespace
