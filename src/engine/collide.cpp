// Phase F and G of the step: overlapping pair bodies bounce (velocity
// reflected about the line between the centres, spin pushed sideways,
// friction), an overlap with a minor body is an impact that ends the step.
//
// Angle convention: a heading h is the velocity (sin h, cos h) * speed.
#include <cmath>

#include "engine/modtessk.h"
#include "engine/step.h"
#include "math/elementary.h"

namespace tessk::engine {

namespace {

// One turn added or taken away to bring an angle back into 0..2 pi.
double Wrap(double h, double twoPi) {
  if (h > twoPi) h = h - twoPi;
  if (h < 0) h = h + twoPi;
  return h;
}

}  // namespace

bool Step::CollisionPass() {
  for (int i = TopIndex(e_); i >= 0; --i) {
    for (int j = TopIndex(e_); j >= 0; --j) {
      if (e_.Gone[j] == 1 || e_.Gone[i] == 1 || j == i) continue;
      const double dx = e_.PosX[i] - e_.PosX[j];
      const double dy = e_.PosY[i] - e_.PosY[j];
      const double dist = math::Pow(dx * dx + dy * dy, 0.5);  // km
      // Body 0 never collides: its contact_ distance is 0.
      const double reach =
          (i == 0 || j == 0) ? 0.0 : Radius(c_, e_, i) + Radius(c_, e_, j);
      if (dist == 0 || dist >= reach) continue;
      if (i > 2 || j > 2) {
        Impact(i, j);
        return true;
      }
      Bounce(i, j);
    }
  }
  return false;
}

// Body i (1 or 2) bounces off body j (2 or 1). The momenta read here are the
// ones after the momentum update and the velocity limit; the bounce writes
// only BounceMomX/Y, applied in phase G.
void Step::Bounce(int i, int j) {
  const double Pi = e_.Pi, TwoPi = e_.TwoPi;
  double vi = std::sqrt(e_.MomX[i] * e_.MomX[i] + e_.MomY[i] * e_.MomY[i]);

  // Tangent heading, perpendicular to the line of centres.
  const double cx = e_.PosX[i] - e_.PosX[j];
  const double cy = e_.PosY[i] - e_.PosY[j];
  const double cd = std::sqrt(cy * cy + cx * cx);
  double hn = ArcCos(cx / cd) + Pi / 2 + Pi / 2;
  if (cy > 0) hn = Pi - hn;
  hn = Wrap(hn, TwoPi);

  // Heading of body i. A body at rest has none: it is taken along the
  // tangent, so the reflected heading is the tangent itself and the bounce
  // leaves it at rest before the spin push and friction, which still apply.
  double hi = hn;
  if (vi != 0) {
    hi = ArcCos(e_.MomX[i] / vi) + Pi / 2;
    if (e_.MomY[i] > 0) hi = Pi - hi;
    hi = Wrap(hi, TwoPi);
  }

  // Mirror image of hi about the tangent.
  double hr = hn + (hn - hi);
  if (hr < 0) hr = hr + TwoPi;
  if (hr > TwoPi) hr = hr - TwoPi;

  if (e_.FuseFlag == kFused) vi = c_.TXmerge.Value() * vi;  // bound in pass 2
  double sinR, cosR;
  math::SinCos(hr, sinR, cosR);
  bounceMomX_[i] = sinR * vi;
  bounceMomY_[i] = cosR * vi;

  // Spin of body j turned into a sideways push on body i ("Collision
  // ricochets spin into linear velocity"). Gravities summing to 0 (edited)
  // have no share: no spin is handed on.
  const double gsum = e_.Grav[i] + e_.Grav[j];
  const double share =
      gsum != 0 ? c_.TXSpinTransfer.Value() * e_.Grav[i] / gsum : 0.0;
  const double rim = c_.TXrad[j].Value() * e_.Spin[j] * TwoPi * 15 / 1000;
  const double push = rim * rim * e_.Grav[j] * 0.5 * share;
  spinShare_[j] = share;

  double hs = e_.Spin[j] >= 0 ? hr + Pi / 2 : hr - Pi / 2;
  hs = Wrap(hs, TwoPi);
  double sinS, cosS;
  math::SinCos(hs, sinS, cosS);
  if (c_.CHspinner.Value() == 1) {  // "Ticked is metallic."
    bounceMomX_[i] = bounceMomX_[i] + sinS * push;
    bounceMomY_[i] = bounceMomY_[i] + cosS * push;
  } else {
    bounceMomX_[i] = bounceMomX_[i] - sinS * push;
    bounceMomY_[i] = bounceMomY_[i] - cosS * push;
  }

  const double f = c_.TXfricSurf.Value();  // kinetic energy kept
  bounceMomX_[i] = f * bounceMomX_[i];
  bounceMomY_[i] = f * bounceMomY_[i];
  bounceFlag_ = kBounced;
  if (e_.BindRate == 0) wave_.RedLine();
  report_.events.push_back({StepEvent::kBounce, i, j});
}

// Phase G: the bounce momenta become the pair's momenta (never at or above C)
// and each body keeps the part of its spin it did not hand on.
void Step::CompleteBounce() {
  for (int b = 1; b <= 2; ++b) {
    const double fb = 0.001 + SpeedOfC(e_, bounceMomX_[b], bounceMomY_[b]);
    if (fb >= 1) {
      bounceMomX_[b] = bounceMomX_[b] / fb;
      bounceMomY_[b] = bounceMomY_[b] / fb;
    }
  }
  e_.MomX[1] = bounceMomX_[1];
  e_.MomY[1] = bounceMomY_[1];
  e_.MomX[2] = bounceMomX_[2];
  e_.MomY[2] = bounceMomY_[2];
  e_.Spin[1] = (1 - spinShare_[1]) * e_.Spin[1];
  e_.Spin[2] = (1 - spinShare_[2]) * e_.Spin[2];
}

// An impact with a minor body: a burst of dots, and the heavier body (body i
// when they are equal) absorbs the other with the gravity-weighted mean of
// both momenta. The absorbed body keeps its gravity and place, switched off.
void Step::Impact(int i, int j) {
  engine_.Bomb(PixelCoord(e_.PosX[i]), PixelCoord(e_.PosY[i]), 3, j, i);
  const bool jWins = e_.Grav[j] > e_.Grav[i];
  if (jWins)
    Absorb(j, i);
  else
    Absorb(i, j);
  report_.events.push_back({StepEvent::kImpact, jWins ? j : i, jWins ? i : j});
}

}  // namespace tessk::engine
