#include "app/cli/runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "form/numtext.h"

namespace tessk::cli {

namespace {

bool ParseInt(const std::string& s, long long& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (b != e && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && b != e;
}

}  // namespace

std::optional<Write> ParseWrite(const std::string& arg) {
  const auto eq = arg.find('=');
  if (eq == std::string::npos || eq == 0) return std::nullopt;
  Write w;
  w.spelled = arg.substr(0, eq);
  w.value = arg.substr(eq + 1);
  std::string name = w.spelled;
  const auto open = name.find('(');
  if (open != std::string::npos) {
    if (name.back() != ')' || open == 0) return std::nullopt;
    long long idx = 0;
    if (!ParseInt(name.substr(open + 1, name.size() - open - 2), idx) ||
        idx < 0 || idx > 9999)
      return std::nullopt;
    w.index = static_cast<int>(idx);
    name = name.substr(0, open);
  }
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      return std::nullopt;
  w.name = name;
  return w;
}

std::string CheckWrite(const Zenit& z, const Write& w) {
  const form::Control* c = z.Find(w.name, w.index);
  if (!c) return "unknown control '" + w.spelled + "'";
  long long v = 0;
  switch (c->kind()) {
    case form::Kind::TextBox: return "";
    case form::Kind::CheckBox:
      if (!ParseInt(w.value, v) || v < 0 || v > 2)
        return "check box '" + w.spelled + "' takes 0, 1 or 2, not '" +
               w.value + "'";
      return "";
    case form::Kind::OptionButton:
      if (w.value != "1")
        return "option button '" + w.spelled + "' takes 1 (select), not '" +
               w.value + "'";
      return "";
    case form::Kind::ScrollBar:
      if (!ParseInt(w.value, v) || v < -2147483647LL || v > 2147483647LL)
        return "scroll bar '" + w.spelled + "' takes an integer, not '" +
               w.value + "'";
      return "";
    default:
      return "control '" + w.spelled + "' (" + form::KindName(c->kind()) +
             ") cannot be written";
  }
}

void ApplyWrite(Zenit& z, const Write& w) {
  form::Control* c = z.Find(w.name, w.index);
  if (!c) return;
  long long v = 0;
  switch (c->kind()) {
    case form::Kind::TextBox:
      static_cast<form::TextBox*>(c)->SetText(w.value);
      break;
    case form::Kind::CheckBox:
      if (ParseInt(w.value, v))
        static_cast<form::CheckBox*>(c)->SetValue(static_cast<int>(v));
      break;
    case form::Kind::OptionButton:
      static_cast<form::OptionButton*>(c)->SetValue(true);
      break;
    case form::Kind::ScrollBar:
      if (ParseInt(w.value, v))
        static_cast<form::ScrollBar*>(c)->SetValue(static_cast<int>(v));
      break;
    default: break;
  }
}

Runner::Runner(const RunSpec& spec) : spec_(spec) {
  zenit_ = std::make_unique<Zenit>(rt_);
  zenit_->Screen().SetDrawing(spec.drawOrbit);
  zenit_->Graph().SetDrawing(spec.drawGraph);
}

RunResult Runner::Run(
    const std::function<void(std::int64_t, const Zenit&)>& onRow,
    const std::function<void(std::int64_t)>& onProgress) {
  Zenit& z = *zenit_;
  for (const Write& w : spec_.before) ApplyWrite(z, w);
  if (spec_.seed) z.TXran.SetText(*spec_.seed);
  if (spec_.scenario >= 1 && spec_.scenario <= 27)
    z.CDp[spec_.scenario].UserClick();
  for (const Write& w : spec_.set) ApplyWrite(z, w);

  RunResult r;
  r.startDistance = z.eng.PairDistMin;
  r.minDistance = r.maxDistance = r.startDistance;
  if (onRow) onRow(0, z);

  form::VirtualDriver drv(rt_);
  r.stopReason = "steps";
  const bool pairAtStart = z.eng.Gone[1] == 0 && z.eng.Gone[2] == 0;
  for (std::int64_t tick = 1; tick <= spec_.steps; ++tick) {
    form::Timer* t = z.Ti.TimerEnabled()    ? &z.Ti
                     : z.TiA.TimerEnabled() ? &z.TiA
                                            : nullptr;
    if (!t) {
      r.stopReason = "timer stopped";
      break;
    }
    if (drv.RunTicks(*t, 1) == 0) {
      r.stopReason = "timer never ticks";
      break;
    }
    r.ticks = tick;
    if (z.eng.Gone[1] == 0 && z.eng.Gone[2] == 0) {
      r.minDistance = std::min(r.minDistance, z.eng.PairDist);
      r.maxDistance = std::max(r.maxDistance, z.eng.PairDist);
    }
    if (!r.captureTick && pairAtStart &&
        (z.eng.MergeState != engine::kMergeNone ||
         z.eng.PairStage >= engine::kPairBroken))
      r.captureTick = tick;
    if (onRow) onRow(tick, z);
    if (onProgress && (tick & 4095) == 0) onProgress(tick);
  }
  r.boxes = platform_.boxes;
  if (z.LaChirp[3].Visible()) r.report = z.LaChirp[3].Caption();
  r.finalDistance =
      (z.eng.Gone[1] == 0 && z.eng.Gone[2] == 0) ? z.eng.PairDist : 0.0;
  r.massLost = z.eng.MassLost;
  return r;
}

const char* const kTraceHeader =
    "tick,x1,y1,vx1,vy1,spin1,grav1,gone1,x2,y2,vx2,vy2,spin2,grav2,gone2,"
    "grav0,"
    "mount_pos,mount_vel,graph_x,tx_fine,tx_tune,merge_state,pair_stage,"
    "clock_secs,clock_frac,tick_count";

std::string Num(double v) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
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
  add(std::to_string(e.MergeState));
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
