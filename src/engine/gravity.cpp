// Pass 2 of the step: the pull of every body on every other one, the contact
// forces of the touching pair, the pair's distance bookkeeping, the capture of
// the pair into one body and, at the end of the step, the merger completion.
#include <cmath>

#include "engine/modtessk.h"
#include "engine/step.h"

namespace tessk::engine {

namespace {

// Newton-style pull of body j at distance dist (km) with a free exponent:
// g = GConst * Grav(j) / dist^GExp, split into components through the angle
// whose sine is dx / dist. The vertical part is never negative here; the
// caller restores its sign from dy.
void Pull(const EngineState& e, double gravJ, double dx, double dist,
          double& ax, double& ay) {
  const double g = e.GConst * gravJ / std::pow(dist, e.GExp);
  const double a = ArcSin(dx / dist);
  ax = std::sin(a) * g;
  ay = std::cos(a) * g;
}

}  // namespace

void Step::GravityPass() {
  e.FuseFlag = 0;
  contact = 0;
  const int top = TopIndex(e);
  for (int i = 0; i <= top; ++i) AccX[i] = AccY[i] = 0;
  accTop = top;
  for (int i = top; i >= 0; --i) {
    double sx = 0, sy = 0;  // km per step added to body i
    for (int j = top; j >= 0; --j) {
      // Only bodies numbered up to the "Planetoid Factor" pull. A capture in
      // this loop can switch body i off, so its state is read for every j.
      if (j != i && e.Gone[i] != 1 && e.Gone[j] != 1 && z.TXw[2].Value() >= j)
        PairTerm(i, j, sx, sy);
    }
    if (e.Gone[i] == 0) {
      z.Bomb(PixelCoord(e.PosX[i]), PixelCoord(e.PosY[i]), 1, i, i);
      if (i > 0) {
        AccX[i] = sx;
        AccY[i] = sy;
      }
      if ((i == 1 || i == 2) && e.OrbitMode == 8) z.RotaP(i);
    }
  }
}

// What body j adds to the momentum of body i in one step (km per step).
void Step::PairTerm(int i, int j, double& sx, double& sy) {
  const double dx = e.PosX[j] - e.PosX[i];
  const double dy = e.PosY[j] - e.PosY[i];
  const double dist = std::pow(dx * dx + dy * dy, 0.5);  // km
  const double rj = Radius(z, j);
  const double ri = Radius(z, i);
  const double rr = ri + rj;  // distance at which the surfaces touch
  if (j == 1 && i == 2) PairBookkeeping(dist);

  double ax = 0, ay = 0;
  double signDy = dy;  // the dy whose sign orients the vertical part
  if (dist != 0) {
    if (dist > rr) {
      // 2801.4 rounded to an integer.
      e.GConst = form::CInt<std::int32_t>(2801.4);
      if (z.Cosmos[3].Value() == 1) {
        DelayedGravity(i, j, dx, dist, ax, ay, signDy);
      } else {
        Pull(e, e.Grav[j], dx, dist, ax, ay);
        z.TXdelay.SetText("0.0");
      }
    } else if (i > 2 || j > 2) {
      // A minor body touching a pulling body: contact forces are defined for
      // the pair only (they read the spins of bodies 0..2), so this pair adds
      // no force; the collision pass merges the two bodies.
    } else {
      if (j == 1 && i == 2) contact = 1;
      if (j == 2 && i == 1) contact = 2;
      int yield = 0;
      if (z.TXyield.Value() > std::fabs(e.Spin[j]) + std::fabs(e.Spin[i]))
        yield = 88;
      if (contact == 0) {
        // Not the pair: nothing.
      } else if (yield <= 77 && z.Cosmos[5].Value() != 0) {
        // Solids about to bounce (collision pass): no force here.
        z.Text6.SetText("1");
        z.GreenLine();
      } else {
        // Fluids binding: a push away from j, strongest when the cores just
        // touch and nothing when they coincide.
        e.BindRate = z.TXBrate.Value();
        const double m = z.TXmix.Value();
        double g = -(std::pow(dist / rr, m) * e.BindRate * e.Grav[j]);
        g = z.TXmerge.Value() * g;
        const double a = ArcSin(dx / dist);
        ax = std::sin(a) * g;
        ay = std::cos(a) * g;
        z.BlueLine();
        e.FuseFlag = 6.0f;
        z.Text6.SetText("3");
        e.Spin[1] = 0;
        e.Spin[2] = 0;
      }
    }
  }
  if (signDy < 0) ay = -ay;
  sx = sx + ax;
  sy = sy + ay;
}

// Distance read-outs of the pair and the capture test (once per step, when
// body 1 acts on body 2).
void Step::PairBookkeeping(double dist) {
  z.TXapart.SetTextNumber(form::IntPart(dist), "0000");
  e.PairDist = dist;
  z.TXapart.SetToolTipNumber(dist, " km");
  if (dist < e.PairDistMin) e.PairDistMin = dist;
  if (dist > e.PairDistMax) e.PairDistMax = dist;
  z.TXmin.SetTextNumber(form::IntPart(e.PairDistMin), "0000");
  z.TXmin.SetToolTipNumber(e.PairDistMin, " km");
  z.TXmax.SetTextNumber(form::IntPart(e.PairDistMax), "0000");
  z.TXmax.SetToolTipNumber(e.PairDistMax, " km");
  // "The pair are forced to join into a single entity when their cores are
  // this close together (in km)".
  if (z.TXbind.Value() > dist) Capture();
}

// The heavier pair body (body 2 when they are equal) absorbs the other: it
// takes the total gravity and the gravity-weighted mean of both momenta.
void Step::Capture() {
  // Gravities summing to 0 (possible only through edited values) have no
  // weighting; both momenta then count half.
  auto weight = [](double own, double sum) {
    return sum != 0 ? own / sum : 0.5;
  };
  if (e.Grav[1] > e.Grav[2]) {
    const double w = weight(e.Grav[1], e.Grav[1] + e.Grav[2]);
    e.Grav[1] = e.Grav[2] + e.Grav[1];
    e.Gone[2] = 1;
    e.MomX[1] = w * e.MomX[1] + (1 - w) * e.MomX[2];
    e.MomY[1] = w * e.MomY[1] + (1 - w) * e.MomY[2];
    e.Grav[2] = 0;
    z.TXmass[2].SetText("0");
    z.TXmass[2].SetToolTip("0");
    survivor = 1;
  } else {
    const double w = weight(e.Grav[2], e.Grav[2] + e.Grav[1]);
    e.Grav[2] = e.Grav[2] + e.Grav[1];
    e.Gone[1] = 1;
    e.MomX[2] = w * e.MomX[2] + (1 - w) * e.MomX[1];
    e.MomY[2] = w * e.MomY[2] + (1 - w) * e.MomY[1];
    e.Grav[1] = 0;
    z.TXmass[1].SetText("0");
    z.TXmass[1].SetToolTip("0");
    survivor = 2;
  }
  e.MergeState = 777;
}

// Phase H: the merged body comes to rest at the pair's midpoint, and the
// energy lost at the velocity limit while the pair was fused returns as spin.
void Step::CompleteMerger() {
  e.MomX[1] = e.MomX[2] = e.MomY[1] = e.MomY[2] = 0;
  e.PosX[0] = (e.PosX[2] + e.PosX[1]) / 2;
  e.PosY[0] = (e.PosY[2] + e.PosY[1]) / 2;
  e.PosX[1] = e.PosX[2] = e.PosX[0];
  e.PosY[1] = e.PosY[2] = e.PosY[0];
  z.Check1.SetValue(0);
  int k = survivor;
  // A capture whose step ended early (minor-body impact) is completed in a
  // later step that no longer knows the survivor: it is the pair body that is
  // not gone.
  if (k == 0) k = e.Gone[1] == 0 ? 1 : (e.Gone[2] == 0 ? 2 : 0);
  if (k != 0) {
    // v = (LostEnergy / (Grav * 0.5))^0.5 in km per step; spin in radians per
    // step of a surface moving at v. A merged body of gravity 0 or less or of
    // radius 0 has no defined spin and gets none.
    const double r = z.TXrad[k].Value();
    if (e.Grav[k] > 0 && r != 0) {
      const double v = std::pow(e.LostEnergy / (e.Grav[k] * 0.5), 0.5);
      const double s = v / (e.TwoPi * r * 15 / 1000);
      if (std::isfinite(s)) e.Spin[k] = e.SpinSign * s + e.Spin[k];
    }
  }
  z.TXapart.SetText("0");
  e.MergeState = 999;
  e.PairDistMin = 0;
}

// Delayed gravity of source body j on body i (gravity travels at gs km/s):
// the pull comes from where j was DelayTicks steps ago, with the gravity it
// had then. signDy receives the dy whose sign orients the vertical part.
void Step::DelayedGravity(int i, int j, double dx, double dist, double& ax,
                          double& ay, double& signDy) {
  if (j > 2) {
    // The trail ring records bodies 1 and 2 only: a minor source body has no
    // history and pulls instantaneously from where it is.
    Pull(e, e.Grav[j], dx, dist, ax, ay);
    return;
  }
  e.DelayTicks = e.PairDist / gs / (15.0 / 100000);      // steps
  z.TXdelay.SetTextNumber(e.PairDist / gs, "0.000000");  // seconds
  const double back = e.TickCount - form::IntPart(e.DelayTicks);
  z.TXitd.SetTextNumber(form::IntPart(e.DelayTicks), nullptr);
  if (back <= 1) {
    // Not enough history since the start or the last wrap of the ring.
    Pull(e, e.Grav[j], dx, dist, ax, ay);
    z.TXbuf.SetVisible(true);
    z.TXbuf.SetText("Buffering");
    return;
  }
  z.TXbuf.SetVisible(false);
  // A negative velocity of gravity (edited) would look into the future; the
  // row is kept within the ring, whose unwritten rows hold no gravity.
  const int k = std::clamp(form::CInt<int>(back), 0, kTrailRows - 1);
  const double ox = e.TrailX[k][j];
  const double oy = e.TrailY[k][j];
  const double ddx = ox - e.PosX[i];
  const double ddy = oy - e.PosY[i];
  e.GravOriginX[j] = ox;
  e.GravOriginY[j] = oy;
  z.Screen().PSet(ox, oy, BodyColor(e, j));  // trail of the gravity origin
  const double ddist = std::pow(ddy * ddy + ddx * ddx, 0.5);
  signDy = ddy;
  // A delayed origin exactly on the pulled body has no direction: no pull.
  if (ddist == 0) return;
  Pull(e, e.TrailG[k][j], ddx, ddist, ax, ay);
}

}  // namespace tessk::engine
