// The artificial construct of scenario 27: the pair swung on a rod around
// its centre point, turning ever faster and lengthening until it releases two
// probes and retracts; then the published wave-form picture slides in.
#include <cmath>
#include <cstddef>

#include "form/numtext.h"
#include "ui/zenit.h"
#include "wave/wave_detail.h"

namespace tessk {

using form::CInt;
using form::Format;

namespace {

constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kRodColour = RGB(94, 127, 0);

// Arm length (display units) at which the probes are released, and below
// which the retracting rod ends the construct phase.
constexpr double kReleaseArm = 1500;
constexpr double kEndArm = 100;
// Where the picture of the published wave-form stands, and where its slide
// to the left stops (twips).
constexpr double kPicLigoHome = 12240;
constexpr double kSlideEnd = 3650;
constexpr double kSlideStep = 75;

// Probe p moves by (ProbeDX, ProbeDY) per tick while inside the display area.
void FlyProbes(Zenit& z) {
  WaveState& w = z.wave;
  z.CDprobe[1].SetVisible(false);
  z.CDprobe[2].SetVisible(false);
  for (std::size_t p = 1; p <= 2; ++p) {
    PictureBox& probe = z.CDprobe[p];
    if (probe.Left() > 2640 && probe.Left() < 12600)
      probe.SetLeft(probe.Left() + w.ProbeDX[p]);
  }
  for (std::size_t p = 1; p <= 2; ++p) {
    PictureBox& probe = z.CDprobe[p];
    if (probe.Top() > 480 && probe.Top() < 9000)
      probe.SetTop(probe.Top() + w.ProbeDY[p]);
  }
  z.CDprobe[1].SetVisible(true);
  z.CDprobe[2].SetVisible(true);
}

// The release: the rate doubles in this tick and the probes leave from the
// pair's places, probe 1 down and right, probe 2 up and left.
void Release(Zenit& z) {
  WaveState& w = z.wave;
  w.CxGrow = -10;
  z.YeLine();
  w.CxRateMul = 2;
  z.CDprobe[1].Move(z.eng.PosX[1] - 45, z.eng.PosY[1] - 45);
  z.CDprobe[2].Move(z.eng.PosX[2] - 45, z.eng.PosY[2] - 45);
  z.CDprobe[1].SetVisible(true);
  z.CDprobe[2].SetVisible(true);
  w.ProbeDX[1] = 120;
  w.ProbeDX[2] = -120;
  w.ProbeDY[1] = 120;
  w.ProbeDY[2] = -120;
}

void ConstructTick(Zenit& z) {
  WaveState& w = z.wave;
  EngineState& e = z.eng;
  form::Surface& screen = z.Screen();

  for (std::size_t k = 1; k <= 19; ++k)
    screen.PSet(w.RodX[k], w.RodY[k], kBlack);

  w.CxAngle = w.CxAngle + w.CxRate;
  if (w.CxAngle > e.TwoPi) w.CxAngle = w.CxAngle - e.TwoPi;
  w.CxAngle = wave_detail::KeepWithinTurn(w.CxAngle, e.TwoPi);

  // The pair at the two ends of the rod; angle 0 puts body 1 below the
  // centre.
  const double s = std::sin(w.CxAngle);
  const double c = std::cos(w.CxAngle);
  e.PosX[1] = e.PosX[0] + w.CxArm * s;
  e.PosY[1] = e.PosY[0] + w.CxArm * c;
  e.PosX[2] = e.PosX[0] - w.CxArm * s;
  e.PosY[2] = e.PosY[0] - w.CxArm * c;

  // Nineteen dots from end to end, remembered for the next erasure.
  for (int i = -9; i <= 9; ++i) {
    const double d = i / 9.0 * w.CxArm;
    const double x = s * d + e.PosX[0];
    const double y = c * d + e.PosY[0];
    w.RodX[static_cast<std::size_t>(i + 10)] = x;
    w.RodY[static_cast<std::size_t>(i + 10)] = y;
    screen.PSet(x, y, kRodColour);
  }

  z.RotaP(1);
  z.RotaP(2);
  z.TikTok();

  if (w.CxGrow >= 0) w.CxGrow = w.CxGrow + 0.0016;
  if (w.CxArm >= kReleaseArm && w.CxGrow > 0) {
    Release(z);
  } else {
    w.CxRateMul = 1;
  }
  if (w.CxArm < kEndArm && w.CxGrow < 0) {
    // The slide phase starts at the picture's current place, rounded half to
    // even into the 16-bit phase word (saturating; NaN would give 0).
    w.CxPhase = CInt<std::int16_t>(z.PicLigo.Left());
  }
  w.CxArm = w.CxArm + w.CxGrow;
  if (w.CxGrow < 0) FlyProbes(z);

  // The rate rises through a chain of four accumulators, never below one
  // turn per 340 ticks.
  w.CxAcc1 = w.CxAcc1 + e.TwoPi / (0.9 * 1e15);
  w.CxAcc2 = w.CxAcc2 + w.CxAcc1;
  w.CxAcc3 = w.CxAcc3 + w.CxAcc2;
  w.CxAcc4 = w.CxAcc4 + w.CxAcc3;
  w.CxRate = (w.CxRate + w.CxAcc4) * w.CxRateMul;
  if (e.TwoPi / 340 > w.CxRate) w.CxRate = e.TwoPi / 340;

  z.TXelev.SetTextNumber(w.CxArm, "0.000");
  z.TXboat.SetTextNumber(w.CxRate, "0.000000000000");
  e.Spin[1] = w.CxRate;
  e.Spin[2] = w.CxRate;
}

}  // namespace

// One frame of the construct: the rod phase while CxPhase <= 0, then the
// slide of the picture until it reaches the graph's left end.
void Zenit::TiA_Timer() {
  if (wave.CxPhase <= 0) {
    ConstructTick(*this);
    return;
  }
  if (PicLigo.Left() > kSlideEnd) {
    PicLigo.SetLeft(PicLigo.Left() - kSlideStep);
  } else {
    Scend();
    TiA.SetTimerEnabled(false);
  }
}

// A click on the picture ends the animation at any stage.
void Zenit::PicLigo_Click() {
  TiA.SetTimerEnabled(false);
  PicLigo.SetLeft(kPicLigoHome);
}

}  // namespace tessk
