// The simulated strain detector: a laser mounting on a damped spring far
// below the display, pulled by the gravity of the pair, and the wave-form
// step that moves it and records it every simulation step.
#include <cmath>

#include "form/numtext.h"
#include "wave/waveform.h"

namespace tessk::wave {

using form::Format;
using form::IntPart;

namespace {

// Back colours of the saturation lamps PicBo(0) (lower) and PicBo(1) (upper).
constexpr Color kLampOlive = RGB(128, 128, 0);
constexpr Color kLampGreen = RGB(0, 128, 0);

// The mounting is kept within -800..800 display units of its rest position.
constexpr double kMountLimit = 800;

}  // namespace

double DetectorTerm(const engine::EngineState& e, int i) {
  const double dy = 100000 - e.PosY[i];
  const double q = dy * dy / 1e8;
  // A body at the detector's own height (or so close that the square
  // underflows) would divide by zero: its pull counts as 0.
  if (q == 0) return 0;
  return e.Grav[i] / q;
}

// Wave-form step, once per simulation step (and per construct tick): clock
// and time label, then detector and graph while recording, then the reports.
void Waveform::TikTok() {
  ClockStep();
  if (c_.Check1.Value() == 1) {
    Bloop();
    if (c_.CHboth.Value() == 1) BothBinary();
    Sketch();
  }
  ReportCheck();
}

// One step of the mounting: spring, damping, the pull of the pair against
// the compensating pull times the gain, then the limits with self-tuning.
void Waveform::Bloop() {
  auto& w = w_;
  // The spring softness divides the displacement: never by less than 1.
  if (c_.TxFlex.Value() < 1) c_.TxFlex.SetText("1");
  const double flex = c_.TxFlex.Value();
  w.MountVel = w.MountVel - w.MountPos / flex;
  w.MountVel = w.MountVel * c_.TXfric.Value();

  if (c_.Ti.TimerEnabled() || c_.TiA.TimerEnabled()) {
    double t2 = DetectorTerm(e_, 2);
    double t1 = DetectorTerm(e_, 1);
    const double t0 = DetectorTerm(e_, 0);
    if (e_.Gone[1] == 1) t1 = 0;
    if (e_.Gone[2] == 1) t2 = 0;
    w.Strain = (t1 + t0 + t2 - c_.TXfine.Value()) * c_.TXtune.Value() * 10;
    // A non-finite strain (extreme fields) shows as "NaN", "Infinity" or
    // "-Infinity"; Format accepts any double.
    c_.TXmo.SetTextNumber(w.Strain / 10, "0.000");
    w.MountVel = w.MountVel + w.Strain;
  }
  w.MountPos = w.MountPos + w.MountVel;

  // Extreme field values (a gain of 1e400, a NaN pull) can leave the mounting
  // without a finite position or velocity: it is put back at rest, so the pen
  // and the graph stay usable.
  if (!std::isfinite(w.MountVel)) w.MountVel = 0;
  if (!std::isfinite(w.MountPos)) w.MountPos = 0;

  // Tuning step of 0.0001 to 0.0009, drawn every step ("integer part" is the
  // floor; the random number is in [0, 1), so the step is never 0.001).
  const double r = (IntPart(rt().rng().Next() * 9) + 1) / 10000;
  if (w.MountPos > kMountLimit) {
    w.MountPos = kMountLimit;
    c_.TXfine.SetNumber(c_.TXfine.Value() + r);
    ReTune(1);
  }
  if (w.MountPos < -kMountLimit) {
    w.MountPos = -kMountLimit;
    c_.TXfine.SetNumber(c_.TXfine.Value() - r);
    ReTune(0);
  }
  c_.LiFork.SetY2(1000 - w.MountPos);
}

// Individual pull of each pair body, as graph heights (970 - Strain).
void Waveform::BothBinary() {
  if (!(c_.Ti.TimerEnabled() || c_.TiA.TimerEnabled())) return;
  double t1 = DetectorTerm(e_, 1);
  double t2 = DetectorTerm(e_, 2);
  if (e_.Gone[1] == 1) t1 = 0;
  if (e_.Gone[2] == 1) t2 = 0;
  w_.Strain1 = t1 * 10500 - 3600;
  w_.Strain2 = t2 * 10500 - 3600;
}

// After a saturation: 2 % less gain, the lamp of that limit toggles between
// olive and green, and the graph gets the saturation marker.
void Waveform::ReTune(int limit) {
  c_.TXtune.SetNumber(IntPart(c_.TXtune.Value() * 0.98));
  if (limit == 0 || limit == 1) {
    PictureBox& lamp = c_.PicBo[static_cast<std::size_t>(limit)];
    lamp.SetBackColor(lamp.BackColor() == kLampOlive ? kLampGreen : kLampOlive);
  }
  BlackLine();
}

// "Fine Tuning": uncovers the mounting and tuning fields.
void Waveform::CDfrab_Click() {
  c_.FraB[0].SetVisible(false);
  c_.FraB[1].SetVisible(false);
}

}  // namespace tessk::wave
