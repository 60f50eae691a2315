// The artificial construct of scenario 27: the pair swung on a rod around
// its centre point, turning ever faster and lengthening until it releases two
// probes and retracts; then the published wave-form picture slides in.
#include <cmath>
#include <cstddef>

#include "form/numtext.h"
#include "math/elementary.h"
#include "wave/waveform.h"

namespace tessk::wave {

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

}  // namespace

// Probe p moves by (ProbeDX, ProbeDY) per tick while inside the display area.
void Waveform::FlyProbes() {
  c_.CDprobe[1].SetVisible(false);
  c_.CDprobe[2].SetVisible(false);
  for (std::size_t p = 1; p <= 2; ++p) {
    PictureBox& probe = c_.CDprobe[p];
    if (probe.Left() > 2640 && probe.Left() < 12600)
      probe.SetLeft(probe.Left() + cx_.ProbeDX[p]);
  }
  for (std::size_t p = 1; p <= 2; ++p) {
    PictureBox& probe = c_.CDprobe[p];
    if (probe.Top() > 480 && probe.Top() < 9000)
      probe.SetTop(probe.Top() + cx_.ProbeDY[p]);
  }
  c_.CDprobe[1].SetVisible(true);
  c_.CDprobe[2].SetVisible(true);
}

// The release: the rate doubles in this tick and the probes leave from the
// pair's places, probe 1 down and right, probe 2 up and left.
void Waveform::Release() {
  cx_.CxGrow = -10;
  YeLine();
  cx_.CxRateMul = 2;
  c_.CDprobe[1].Move(e_.PosX[1] - 45, e_.PosY[1] - 45);
  c_.CDprobe[2].Move(e_.PosX[2] - 45, e_.PosY[2] - 45);
  c_.CDprobe[1].SetVisible(true);
  c_.CDprobe[2].SetVisible(true);
  cx_.ProbeDX[1] = 120;
  cx_.ProbeDX[2] = -120;
  cx_.ProbeDY[1] = 120;
  cx_.ProbeDY[2] = -120;
}

void Waveform::ConstructTick() {
  engine::EngineState& e = e_;
  form::Surface& screen = Screen();

  for (std::size_t k = 1; k <= 19; ++k)
    screen.PSet(cx_.RodX[k], cx_.RodY[k], kBlack);

  cx_.CxAngle = cx_.CxAngle + cx_.CxRate;
  if (cx_.CxAngle > e.TwoPi) cx_.CxAngle = cx_.CxAngle - e.TwoPi;
  cx_.CxAngle = KeepWithinTurn(cx_.CxAngle, e.TwoPi);

  // The pair at the two ends of the rod; angle 0 puts body 1 below the
  // centre.
  double s, c;
  math::SinCos(cx_.CxAngle, s, c);
  e.PosX[1] = e.PosX[0] + cx_.CxArm * s;
  e.PosY[1] = e.PosY[0] + cx_.CxArm * c;
  e.PosX[2] = e.PosX[0] - cx_.CxArm * s;
  e.PosY[2] = e.PosY[0] - cx_.CxArm * c;

  // Nineteen dots from end to end, remembered for the next erasure.
  for (int i = -9; i <= 9; ++i) {
    const double d = i / 9.0 * cx_.CxArm;
    const double x = s * d + e.PosX[0];
    const double y = c * d + e.PosY[0];
    cx_.RodX[static_cast<std::size_t>(i + 10)] = x;
    cx_.RodY[static_cast<std::size_t>(i + 10)] = y;
    screen.PSet(x, y, kRodColour);
  }

  RotaP(1);
  RotaP(2);
  TikTok();

  if (cx_.CxGrow >= 0) cx_.CxGrow = cx_.CxGrow + 0.0016;
  if (cx_.CxArm >= kReleaseArm && cx_.CxGrow > 0) {
    Release();
  } else {
    cx_.CxRateMul = 1;
  }
  if (cx_.CxArm < kEndArm && cx_.CxGrow < 0) {
    // The slide phase starts at the picture's current place, rounded half to
    // even into the 16-bit phase word (saturating; NaN would give 0).
    cx_.CxPhase = CInt<std::int16_t>(c_.PicLigo.Left());
  }
  cx_.CxArm = cx_.CxArm + cx_.CxGrow;
  if (cx_.CxGrow < 0) FlyProbes();

  // The rate rises through a chain of four accumulators, never below one
  // turn per 340 ticks.
  cx_.CxAcc1 = cx_.CxAcc1 + e.TwoPi / (0.9 * 1e15);
  cx_.CxAcc2 = cx_.CxAcc2 + cx_.CxAcc1;
  cx_.CxAcc3 = cx_.CxAcc3 + cx_.CxAcc2;
  cx_.CxAcc4 = cx_.CxAcc4 + cx_.CxAcc3;
  cx_.CxRate = (cx_.CxRate + cx_.CxAcc4) * cx_.CxRateMul;
  if (e.TwoPi / 340 > cx_.CxRate) cx_.CxRate = e.TwoPi / 340;

  c_.TXelev.SetTextNumber(cx_.CxArm, "0.000");
  c_.TXboat.SetTextNumber(cx_.CxRate, "0.000000000000");
  e.Spin[1] = cx_.CxRate;
  e.Spin[2] = cx_.CxRate;
}

// One frame of the construct: the rod phase while CxPhase <= 0, then the
// slide of the picture until it reaches the graph's left end.
void Waveform::TiA_Timer() {
  if (cx_.CxPhase <= 0) {
    ConstructTick();
  } else if (c_.PicLigo.Left() > kSlideEnd) {
    c_.PicLigo.SetLeft(c_.PicLigo.Left() - kSlideStep);
  } else {
    Scend();
    c_.TiA.SetTimerEnabled(false);
  }
  StepEnded();
}

// A click on the picture ends the animation at any stage.
void Waveform::PicLigo_Click() {
  c_.TiA.SetTimerEnabled(false);
  c_.PicLigo.SetLeft(kPicLigoHome);
}

}  // namespace tessk::wave
