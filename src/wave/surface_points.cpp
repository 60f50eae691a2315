// The gravity-delay read-out and the turning surface points of the pair.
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
constexpr std::int16_t kMaxRings = 6;
constexpr double kMaxPoints = 32;

}  // namespace

double KeepWithinTurn(double a, double twoPi) {
  // A spin or rate far beyond one turn per step (typed into the editor)
  // leaves the angle outside 0..2 pi after the single correction step; it is
  // reduced by whole turns, so the points and the rod keep turning sensibly.
  if (!std::isfinite(a)) return 0;
  if (a >= 0 && a <= twoPi) return a;
  a = std::fmod(a, twoPi);
  if (a < 0) a = a + twoPi;
  return a;
}

// Distance of each pair body from its delayed gravity origin (display
// units), shown in the "Gravity Delay" frame while ChDist is ticked.
void Waveform::DisCalc() {
  if (c_.ChDist.Value() == 0) {
    c_.FrameGD.SetVisible(false);
    return;
  }
  for (std::size_t i = 1; i <= 2; ++i) {
    const double dy = e_.PosY[i] - e_.GravOriginY[i];
    const double dx = e_.PosX[i] - e_.GravOriginX[i];
    c_.TXgd[i].SetTextNumber(std::sqrt(dy * dy + dx * dx), "0000.000");
  }
  if (c_.Cosmos[3].Value() == 0) c_.TXgd[1].SetText("Zero.");
  if (c_.Cosmos[3].Value() == 0) c_.TXgd[2].SetText("Zero.");
  c_.FrameGD.SetVisible(true);
  for (std::size_t k = 1; k <= 4; ++k) c_.LaCosmo[k].SetVisible(false);
}

// Erases the surface points of pair body i drawn at the last call, turns
// them by the body's spin and draws them again: Text6 rings of Text3 points,
// ring t at (1 - 0.1 t) of the radius, in the body's colour.
void Waveform::RotaP(int i) {
  if (i < 1 || i > 2) return;
  const auto b = static_cast<std::size_t>(i);
  WaveState& w = w_;
  form::Surface& screen = Screen();

  w.SpotRad = c_.TXrad[b].Value();
  // Counts are rounded half to even into 16-bit integers; CInt saturates, so
  // a huge count is simply above the limit (and NaN would count as 0).
  std::int16_t n = CInt<std::int16_t>(c_.Text6.Value());
  if (n > kMaxRings) {
    c_.Text6.SetText("6");
    n = kMaxRings;
  }
  w.SpotCount = c_.Text3.Value();
  if (w.SpotCount > kMaxPoints) {
    w.SpotCount = kMaxPoints;
    c_.Text3.SetText("32");
  }
  // At most 32 points; a count of 0 or less draws none.
  const std::int16_t p = CInt<std::int16_t>(w.SpotCount);

  // The points exist only to be drawn: with drawing off (set once for a
  // whole run) only the spin angle moves on.
  const bool drawing = screen.Drawing();
  if (drawing)
    for (std::int16_t t = 0; t < n; ++t)
      for (std::int16_t m = 1; m <= p; ++m)
        screen.PSet(w.SpotX[b][m][t], w.SpotY[b][m][t], kBlack);

  w.SpinAngle[b] = w.SpinAngle[b] + e_.Spin[b];
  if (w.SpinAngle[b] > e_.TwoPi) w.SpinAngle[b] = w.SpinAngle[b] - e_.TwoPi;
  if (w.SpinAngle[b] < 0) w.SpinAngle[b] = w.SpinAngle[b] + e_.TwoPi;
  w.SpinAngle[b] = KeepWithinTurn(w.SpinAngle[b], e_.TwoPi);

  if (!drawing) return;

  const Color colour = c_.TXvolight[b].ForeColor();
  // The angle of point m is the same on every ring: take its sine and cosine
  // once (p is at most 32 here).
  double sinA[33], cosA[33];
  for (std::int16_t m = 1; m <= p; ++m) {
    const double a = m / w.SpotCount * e_.TwoPi + w.SpinAngle[b];
    math::SinCos(a, sinA[m], cosA[m]);
  }
  for (std::int16_t t = 0; t < n; ++t) {
    const double f = 1 - 0.1 * t;
    for (std::int16_t m = 1; m <= p; ++m) {
      w.SpotX[b][m][t] = w.SpotRad * sinA[m] * f + e_.PosX[b];
      w.SpotY[b][m][t] = w.SpotRad * cosA[m] * f + e_.PosY[b];
      screen.PSet(w.SpotX[b][m][t], w.SpotY[b][m][t], colour);
    }
  }
}

}  // namespace tessk::wave
