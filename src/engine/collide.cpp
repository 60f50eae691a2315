// Phase F and G of the step: overlapping pair bodies bounce (velocity
// reflected about the line between the centres, spin pushed sideways,
// friction), an overlap with a minor body is an impact that ends the step.
//
// Angle convention: a heading h is the velocity (sin h, cos h) * speed.
#include <cmath>

#include "engine/modtessk.h"
#include "engine/step.h"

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
  for (int i = TopIndex(e); i >= 0; --i) {
    for (int j = TopIndex(e); j >= 0; --j) {
      if (e.Gone[j] == 1 || e.Gone[i] == 1 || j == i) continue;
      const double dx = e.PosX[i] - e.PosX[j];
      const double dy = e.PosY[i] - e.PosY[j];
      const double dist = std::pow(dx * dx + dy * dy, 0.5);  // km
      // Body 0 never collides: its contact distance is 0.
      const double reach =
          (i == 0 || j == 0) ? 0.0 : Radius(z, i) + Radius(z, j);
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
  const double Pi = e.Pi, TwoPi = e.TwoPi;
  double vi = std::sqrt(e.MomX[i] * e.MomX[i] + e.MomY[i] * e.MomY[i]);

  // Tangent heading, perpendicular to the line of centres.
  const double cx = e.PosX[i] - e.PosX[j];
  const double cy = e.PosY[i] - e.PosY[j];
  const double cd = std::sqrt(cy * cy + cx * cx);
  double hn = ArcCos(cx / cd) + Pi / 2 + Pi / 2;
  if (cy > 0) hn = Pi - hn;
  hn = Wrap(hn, TwoPi);

  // Heading of body i. A body at rest has none: it is taken along the
  // tangent, so the reflected heading is the tangent itself and the bounce
  // leaves it at rest before the spin push and friction, which still apply.
  double hi = hn;
  if (vi != 0) {
    hi = ArcCos(e.MomX[i] / vi) + Pi / 2;
    if (e.MomY[i] > 0) hi = Pi - hi;
    hi = Wrap(hi, TwoPi);
  }

  // Mirror image of hi about the tangent.
  double hr = hn + (hn - hi);
  if (hr < 0) hr = hr + TwoPi;
  if (hr > TwoPi) hr = hr - TwoPi;

  if (e.FuseFlag == 6) vi = z.TXmerge.Value() * vi;  // bound in pass 2
  BounceMomX[i] = std::sin(hr) * vi;
  BounceMomY[i] = std::cos(hr) * vi;

  // Spin of body j turned into a sideways push on body i ("Collision
  // ricochets spin into linear velocity"). Gravities summing to 0 (edited)
  // have no share: no spin is handed on.
  const double gsum = e.Grav[i] + e.Grav[j];
  const double share =
      gsum != 0 ? z.TXSpinTransfer.Value() * e.Grav[i] / gsum : 0.0;
  const double rim = z.TXrad[j].Value() * e.Spin[j] * TwoPi * 15 / 1000;
  const double push = rim * rim * e.Grav[j] * 0.5 * share;
  SpinShare[j] = share;

  double hs = e.Spin[j] >= 0 ? hr + Pi / 2 : hr - Pi / 2;
  hs = Wrap(hs, TwoPi);
  if (z.CHspinner.Value() == 1) {  // "Ticked is metallic."
    BounceMomX[i] = BounceMomX[i] + std::sin(hs) * push;
    BounceMomY[i] = BounceMomY[i] + std::cos(hs) * push;
  } else {
    BounceMomX[i] = BounceMomX[i] - std::sin(hs) * push;
    BounceMomY[i] = BounceMomY[i] - std::cos(hs) * push;
  }

  const double f = z.TXfricSurf.Value();  // kinetic energy kept
  BounceMomX[i] = f * BounceMomX[i];
  BounceMomY[i] = f * BounceMomY[i];
  bounceFlag = 111;
  if (e.BindRate == 0) z.RedLine();
}

// Phase G: the bounce momenta become the pair's momenta (never at or above C)
// and each body keeps the part of its spin it did not hand on.
void Step::CompleteBounce() {
  for (int b = 1; b <= 2; ++b) {
    const double fb = 0.001 + SpeedOfC(e, BounceMomX[b], BounceMomY[b]);
    if (fb >= 1) {
      BounceMomX[b] = BounceMomX[b] / fb;
      BounceMomY[b] = BounceMomY[b] / fb;
    }
  }
  e.MomX[1] = BounceMomX[1];
  e.MomY[1] = BounceMomY[1];
  e.MomX[2] = BounceMomX[2];
  e.MomY[2] = BounceMomY[2];
  e.Spin[1] = (1 - SpinShare[1]) * e.Spin[1];
  e.Spin[2] = (1 - SpinShare[2]) * e.Spin[2];
}

// An impact with a minor body: a burst of dots, and the heavier body (body i
// when they are equal) absorbs the other with the gravity-weighted mean of
// both momenta. The absorbed body keeps its gravity and place, switched off.
void Step::Impact(int i, int j) {
  z.Bomb(PixelCoord(e.PosX[i]), PixelCoord(e.PosY[i]), 3, j, i);
  // Gravities summing to 0 (edited) have no weighting: both count half.
  auto weight = [](double own, double sum) {
    return sum != 0 ? own / sum : 0.5;
  };
  if (e.Grav[j] > e.Grav[i]) {
    const double w = weight(e.Grav[j], e.Grav[j] + e.Grav[i]);
    e.Grav[j] = e.Grav[i] + e.Grav[j];
    e.Gone[i] = 1;
    e.MomX[j] = w * e.MomX[j] + (1 - w) * e.MomX[i];
    e.MomY[j] = w * e.MomY[j] + (1 - w) * e.MomY[i];
  } else {
    const double w = weight(e.Grav[i], e.Grav[j] + e.Grav[i]);
    e.Grav[i] = e.Grav[j] + e.Grav[i];
    e.Gone[j] = 1;
    e.MomX[i] = w * e.MomX[i] + (1 - w) * e.MomX[j];
    e.MomY[i] = w * e.MomY[i] + (1 - w) * e.MomY[j];
  }
}

}  // namespace tessk::engine
