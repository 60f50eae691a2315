// Headless runs of the main window model on the virtual-time driver: the
// very model the desktop program shows, so a run here is the run the window
// would show.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "form/form.h"
#include "ui/writes.h"
#include "ui/zenit.h"
#include "wave/match.h"

namespace tessk::cli {

using ui::Zenit;

// Writes to controls, as --before and --set give them (ui/writes.h).
using ui::ApplyWrite;
using ui::CheckWrite;
using ui::ParseWrite;
using ui::Write;

struct RunSpec {
  int scenario = 1;
  std::int64_t steps = 20000;
  std::optional<std::string> seed;  // written into TXran when given
  std::vector<Write> before;
  std::vector<Write> set;
  // Pictures nobody saves need not be drawn; the run is the same either way.
  bool drawOrbit = true;
  bool drawGraph = true;
};

// Why a run ended.
enum class Stop {
  Steps,            // all the asked ticks ran
  BorderDeath,      // a body crossed the border under "die"; Scend stopped Ti
  ConstructEnded,   // the construct's slide reached its end and stopped TiA
  TimerNeverTicks,  // the run timer is on but has no interval to tick at
  TimerStopped,     // the run timer was off with none of the causes above
};

// What became of the pair (bodies 1 and 2), by the first event that took one
// of them away.
enum class PairFate {
  Intact,   // both bodies are there at the end
  Merged,   // captured into one body
  Escaped,  // died at the border
  Gone,     // switched off (no radius or gravity) or taken by a minor body
};

struct RunResult {
  std::int64_t ticks = 0;
  Stop stop = Stop::Steps;
  std::vector<int> borderDead;  // bodies that died at the border (one tick)
  PairFate fate = PairFate::Intact;
  std::vector<form::HeadlessPlatform::Box> boxes;
  std::string report;  // text of the report panel when it shows
  double startDistance = 0;
  double minDistance = 0;
  double maxDistance = 0;
  std::optional<double> finalDistance;  // none when a pair body is gone
  std::optional<std::int64_t>
      captureTick;  // first tick with a capture or merger
  double massLost = 0;
  // The likeness of the run's record to the published GW150914 wave-form;
  // none when the run was shorter than the template at every stretch.
  std::optional<wave::TemplateMatch> gw150914;

  // "steps", "border death 2", "construct ended", "timer never ticks" or
  // "timer stopped".
  std::string StopReason() const;
  // "merged", "escaped", "gone", else "out" or "in" by the final against the
  // starting pair distance.
  std::string Spiral() const;
};

// One run. onRow (if set) is called for row 0 (after the click and the
// writes) and after every tick; onProgress with the ticks done.
class Runner {
 public:
  explicit Runner(const RunSpec& spec);
  Zenit& zenit() { return *zenit_; }
  // Opens a snapshot in place of the scenario click (the RunSpec's scenario,
  // seed and --before writes then have no use): the run goes on
  // from it, and its rows and capture tick count on from its tick. Call
  // before Run; false with `error` set when the snapshot is refused.
  bool Open(std::string_view snapshot, std::string* error);
  // The tick the run starts from: the snapshot's, else 0.
  std::int64_t StartTick() const { return startTick_; }
  RunResult Run(
      const std::function<void(std::int64_t tick, const Zenit&)>& onRow = {},
      const std::function<void(std::int64_t done)>& onProgress = {});

 private:
  RunSpec spec_;
  bool opened_ = false;
  std::int64_t startTick_ = 0;
  form::HeadlessPlatform platform_;
  form::Runtime rt_{platform_};
  std::unique_ptr<Zenit> zenit_;
};

// The trace's CSV header and one row.
extern const char* const kTraceHeader;
void WriteTraceRow(std::ostream& out, std::int64_t tick, const Zenit& z);

// Shortest round-trip text of a double.
std::string Num(double v);

// "ringdown", "merger" or "none", from the report panel's text.
std::string ReportKind(const std::string& reportText);

}  // namespace tessk::cli
