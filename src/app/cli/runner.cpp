#include "app/cli/runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "form/charconv.h"
#include "form/numtext.h"
#include "scenarios/catalogue.h"
#include "ui/session.h"
#include "ui/snapshot.h"

namespace tessk::cli {

Runner::Runner(const RunSpec& spec) : spec_(spec) {
  zenit_ = std::make_unique<Zenit>(rt_);
  zenit_->Screen().SetDrawing(spec.drawOrbit);
  zenit_->Graph().SetDrawing(spec.drawGraph);
}

bool Runner::Open(std::string_view snapshot, std::string* error) {
  ui::SnapshotInfo info;
  if (!ui::LoadSnapshot(snapshot, *zenit_, error, &info)) {
    // What was read so far is of no use; the run would start from scratch.
    zenit_ = std::make_unique<Zenit>(rt_);
    zenit_->Screen().SetDrawing(spec_.drawOrbit);
    zenit_->Graph().SetDrawing(spec_.drawGraph);
    return false;
  }
  opened_ = true;
  startTick_ = info.tick;
  spec_.scenario = info.scenario;
  return true;
}

namespace {

// A body that died at the border: the next step calls Scend, which stops Ti.
constexpr float kBorderDeath = engine::kBorderDied;

bool PairPresent(const Zenit& z) {
  return z.eng.Gone[1] == 0 && z.eng.Gone[2] == 0;
}

// The words that tell, by comparing them before and after a tick, what the
// tick did to the bodies.
struct TickWatch {
  explicit TickWatch(const Zenit& z)
      : gone(z.eng.Gone),
        mergeState(z.eng.MergeState),
        borderDeath(z.eng.BorderDeath) {}
  decltype(Zenit::eng.Gone) gone;
  engine::Merge mergeState;
  float borderDeath;
};

// Records the bodies that died at the border and the pair's fate, from what
// changed in one tick. A capture switches off the lighter pair body and sets
// its gravity to 0; a border death sets the run word and leaves the gravity.
void Observe(const TickWatch& before, const Zenit& z, RunResult& r) {
  const auto& e = z.eng;
  const bool captured = before.mergeState == engine::Merge::kNone &&
                        e.MergeState != engine::Merge::kNone;
  const bool died =
      before.borderDeath != kBorderDeath && e.BorderDeath == kBorderDeath;
  if (died) {
    for (std::size_t i = 0; i < e.Gone.size(); ++i) {
      if (before.gone[i] != 0 || e.Gone[i] == 0) continue;
      const bool captureVictim =
          captured && (i == 1 || i == 2) && e.Grav[i] == 0;
      if (!captureVictim) r.borderDead.push_back(static_cast<int>(i));
    }
  }
  if (r.fate == PairFate::Intact && !PairPresent(z))
    r.fate = captured ? PairFate::Merged
             : died   ? PairFate::Escaped
                      : PairFate::Gone;
}

// Why the run timer `last` (the one that ticked last) is off now.
Stop Stopped(const Zenit& z, const form::Timer* last) {
  if (last == &z.Ti && z.eng.BorderDeath == kBorderDeath)
    return Stop::BorderDeath;
  if (last == &z.TiA) return Stop::ConstructEnded;
  return Stop::TimerStopped;
}

}  // namespace

std::string RunResult::StopReason() const {
  switch (stop) {
    case Stop::Steps: return "steps";
    case Stop::BorderDeath: {
      // Bodies that died in the same tick are joined with '+'; the reason
      // stays one CSV field.
      std::string s = "border death";
      for (std::size_t k = 0; k < borderDead.size(); ++k)
        s += (k == 0 ? ' ' : '+') + std::to_string(borderDead[k]);
      return s;
    }
    case Stop::ConstructEnded: return "construct ended";
    case Stop::TimerNeverTicks: return "timer never ticks";
    case Stop::TimerStopped: return "timer stopped";
  }
  return "";
}

std::string RunResult::Spiral() const {
  switch (fate) {
    case PairFate::Merged: return "merged";
    case PairFate::Escaped: return "escaped";
    case PairFate::Gone: return "gone";
    case PairFate::Intact: break;
  }
  // A distance that did not grow counts as an in-spiral.
  return finalDistance && *finalDistance > startDistance ? "out" : "in";
}

RunResult Runner::Run(
    const std::function<void(std::int64_t, const Zenit&)>& onRow,
    const std::function<void(std::int64_t)>& onProgress) {
  Zenit& z = *zenit_;
  ui::RunSession& session = z.session;
  if (opened_)
    session.Apply(spec_.set);
  else
    session.Start({spec_.scenario, spec_.seed, spec_.before, spec_.set});

  RunResult r;
  // A run opened from a snapshot is told from there: its extremes and
  // spiral against the distance as opened (the smallest distance seen is
  // the starting one only right after a click).
  r.startDistance = opened_ ? z.eng.PairDist : z.eng.PairDistMin;
  r.minDistance = r.maxDistance = r.startDistance;
  const bool pairAtStart = PairPresent(z);
  if (!pairAtStart)
    r.fate = opened_ && z.eng.MergeState != engine::Merge::kNone
                 ? PairFate::Merged
             : opened_ && z.eng.BorderDeath == kBorderDeath ? PairFate::Escaped
                                                            : PairFate::Gone;
  if (onRow) onRow(startTick_, z);

  // The run timer that ticked last; an opened run's was ticking before.
  const form::Timer* last = nullptr;
  if (opened_)
    last = z.scen.ScenarioNo == scenarios::ConstructScenario() ? &z.TiA : &z.Ti;
  for (std::int64_t tick = 1; tick <= spec_.steps; ++tick) {
    const TickWatch before(z);
    const ui::RunSession::Tick t = session.TickOnce();
    if (!t.timer) {
      r.stop = Stopped(z, last);
      break;
    }
    if (!t.ran) {
      r.stop =
          t.timer->TimerEnabled() ? Stop::TimerNeverTicks : Stopped(z, last);
      break;
    }
    last = t.timer;
    r.ticks = tick;
    Observe(before, z, r);
    if (PairPresent(z)) {
      r.minDistance = std::min(r.minDistance, z.eng.PairDist);
      r.maxDistance = std::max(r.maxDistance, z.eng.PairDist);
    }
    if (!r.captureTick && pairAtStart &&
        (z.eng.MergeState != engine::Merge::kNone ||
         z.eng.PairStage >= engine::kPairBroken))
      r.captureTick = startTick_ + tick;
    if (onRow) onRow(startTick_ + tick, z);
    if (onProgress && (tick & 4095) == 0) onProgress(tick);
  }
  // The last tick may itself have stopped the run timer.
  if (r.stop == Stop::Steps && last && !last->TimerEnabled())
    r.stop = Stopped(z, last);
  r.boxes = platform_.boxes;
  if (z.LaChirp[3].Visible()) r.report = z.LaChirp[3].Caption();
  if (PairPresent(z)) r.finalDistance = z.eng.PairDist;
  r.massLost = z.eng.MassLost;
  r.gw150914 = z.waveform.Gw150914Match();
  if (spec_.strain)
    r.snr =
        wave::CompareRecord(*spec_.strain, spec_.eventGps, z.waveform.Record());
  return r;
}

const char* const kTraceHeader =
    "tick,x1,y1,vx1,vy1,spin1,grav1,gone1,x2,y2,vx2,vy2,spin2,grav2,gone2,"
    "grav0,"
    "mount_pos,mount_vel,graph_x,tx_fine,tx_tune,merge_state,pair_stage,"
    "clock_secs,clock_frac,tick_count";

std::string Num(double v) {
  char buf[32];
  auto [p, ec] = form::ToChars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "nan";
  return std::string(buf, p);
}

void WriteTraceRow(std::ostream& out, std::int64_t tick, const Zenit& z) {
  const auto& e = z.eng;
  std::string row = std::to_string(tick);
  auto add = [&](const std::string& s) {
    row += ',';
    row += s;
  };
  for (int b = 1; b <= 2; ++b) {
    add(Num(e.PosX[b]));
    add(Num(e.PosY[b]));
    add(Num(e.MomX[b]));
    add(Num(e.MomY[b]));
    add(Num(e.Spin[b]));
    add(Num(e.Grav[b]));
    add(std::to_string(e.Gone[b]));
  }
  add(Num(e.Grav[0]));
  add(Num(z.wave.MountPos));
  add(Num(z.wave.MountVel));
  add(Num(z.wave.GraphX));
  add(Num(z.TXfine.Value()));
  add(Num(z.TXtune.Value()));
  add(std::to_string(static_cast<int>(e.MergeState)));
  add(Num(e.PairStage));
  add(std::to_string(z.wave.ClockSecs));
  add(Num(z.wave.ClockFrac));
  add(Num(e.TickCount));
  row += '\n';
  out << row;
}

std::string ReportKind(const std::string& text) {
  if (text.rfind("Ringdown", 0) == 0) return "ringdown";
  if (text.rfind("Merger", 0) == 0) return "merger";
  return "none";
}

}  // namespace tessk::cli
