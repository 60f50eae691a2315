// Pass 2 of the step: the pull of every body on every other one, the contact
// forces of the touching pair, the pair's distance bookkeeping, the capture of
// the pair into one body and, at the end of the step, the merger completion.
#include <cmath>

#include "engine/modtessk.h"
#include "engine/step.h"
#include "math/elementary.h"

namespace tessk::engine {

namespace {

// Newton-style pull of body j at distance dist (km) with a free exponent:
// g = GConst * Grav(j) / dist^GExp, split into components through the angle
// whose sine is dx / dist. The vertical part is never negative here; the
// caller restores its sign from dy.
void Pull(const EngineState& e, double gravJ, double dx, double dist,
          double& ax, double& ay) {
  const double g = e.GConst * gravJ / math::Pow(dist, e.GExp);
  double s, c;
  math::SinCos(ArcSin(dx / dist), s, c);
  ax = s * g;
  ay = c * g;
}

}  // namespace

void Step::GravityPass() {
  e_.FuseFlag = 0;
  contact_ = 0;
  const int top = TopIndex(e_);
  for (int i = 0; i <= top; ++i) accX_[i] = accY_[i] = 0;
  accTop_ = top;
  for (int i = top; i >= 0; --i) {
    double sx = 0, sy = 0;  // km per step added to body i
    for (int j = top; j >= 0; --j) {
      // Only bodies numbered up to the "Planetoid Factor" pull. A capture in
      // this loop can switch body i off, so its state is read for every j.
      if (j != i && e_.Gone[i] != 1 && e_.Gone[j] != 1 &&
          c_.TXw[kPullersField].Value() >= j)
        PairTerm(i, j, sx, sy);
    }
    if (e_.Gone[i] == 0) {
      engine_.Bomb(PixelCoord(e_.PosX[i]), PixelCoord(e_.PosY[i]), 1, i, i);
      if (i > 0) {
        accX_[i] = sx;
        accY_[i] = sy;
      }
      if ((i == 1 || i == 2) && e_.OrbitMode == kOrbitSurfaces) wave_.RotaP(i);
    }
  }
}

// What body j adds to the momentum of body i in one step (km per step).
void Step::PairTerm(int i, int j, double& sx, double& sy) {
  const double dx = e_.PosX[j] - e_.PosX[i];
  const double dy = e_.PosY[j] - e_.PosY[i];
  const double dist = math::Pow(dx * dx + dy * dy, 0.5);  // km
  const double rj = Radius(c_, e_, j);
  const double ri = Radius(c_, e_, i);
  const double rr = ri + rj;  // distance at which the surfaces touch
  if (j == 1 && i == 2) PairBookkeeping(dist);

  double ax = 0, ay = 0;
  double signDy = dy;  // the dy whose sign orients the vertical part
  if (dist != 0) {
    if (dist > rr) {
      // 2801.4 rounded to an integer.
      e_.GConst = form::CInt<std::int32_t>(2801.4);
      if (c_.Cosmos[kGravityDelay].Value() == 1) {
        DelayedGravity(i, j, dx, dist, ax, ay, signDy);
      } else {
        Pull(e_, e_.Grav[j], dx, dist, ax, ay);
        report_.instantGravity = true;
        report_.delaySeconds.reset();
      }
    } else if (i > 2 || j > 2) {
      // A minor body touching a pulling body: contact_ forces are defined for
      // the pair only (they read the spins of bodies 0..2), so this pair adds
      // no force; the collision pass merges the two bodies.
    } else {
      if (j == 1 && i == 2) contact_ = 1;
      if (j == 2 && i == 1) contact_ = 2;
      int yield = 0;
      if (c_.TXyield.Value() > std::fabs(e_.Spin[j]) + std::fabs(e_.Spin[i]))
        yield = kYielding;
      if (contact_ == 0) {
        // Not the pair: nothing.
      } else if (yield <= kMayBounce && c_.Cosmos[kBounce].Value() != 0) {
        // Solids about to bounce (collision pass): no force here.
        wave_.SurfaceRings(1);
        wave_.GreenLine();
        report_.events.push_back({StepEvent::kTouch, i, j});
      } else {
        // Fluids binding: a push away from j, strongest when the cores just
        // touch and nothing when they coincide.
        e_.BindRate = c_.TXBrate.Value();
        const double m = c_.TXmix.Value();
        double g = -(math::Pow(dist / rr, m) * e_.BindRate * e_.Grav[j]);
        g = c_.TXmerge.Value() * g;
        double s, c;
        math::SinCos(ArcSin(dx / dist), s, c);
        ax = s * g;
        ay = c * g;
        wave_.BlueLine();
        e_.FuseFlag = kFused;
        wave_.SurfaceRings(3);
        report_.events.push_back({StepEvent::kBind, i, j});
        e_.Spin[1] = 0;
        e_.Spin[2] = 0;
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
  e_.PairDist = dist;
  if (dist < e_.PairDistMin) e_.PairDistMin = dist;
  if (dist > e_.PairDistMax) e_.PairDistMax = dist;
  report_.distances = PairDistances{dist, e_.PairDistMin, e_.PairDistMax};
  // "The pair are forced to join into a single entity when their cores are
  // this close together (in km)".
  if (c_.TXbind.Value() > dist) Capture();
}

// The heavier pair body (body 2 when they are equal) absorbs the other: it
// takes the total gravity and the gravity-weighted mean of both momenta.
void Step::Capture() {
  const int winner = e_.Grav[1] > e_.Grav[2] ? 1 : 2;
  const int loser = 3 - winner;
  Absorb(winner, loser);
  e_.Grav[loser] = 0;
  report_.captured = loser;
  report_.events.push_back({StepEvent::kCapture, winner, loser});
  survivor_ = winner;
  e_.MergeState = Merge::kCaptured;
}

void Step::Absorb(int winner, int loser) {
  // Gravities summing to 0 (possible only through edited values) have no
  // weighting; both momenta then count half.
  const double sum = e_.Grav[winner] + e_.Grav[loser];
  const double w = sum != 0 ? e_.Grav[winner] / sum : 0.5;
  e_.Grav[winner] = sum;
  e_.Gone[loser] = 1;
  e_.MomX[winner] = w * e_.MomX[winner] + (1 - w) * e_.MomX[loser];
  e_.MomY[winner] = w * e_.MomY[winner] + (1 - w) * e_.MomY[loser];
}

// Phase H: the merged body comes to rest at the pair's midpoint, and the
// energy lost at the velocity limit while the pair was fused returns as spin.
void Step::CompleteMerger() {
  e_.MomX[1] = e_.MomX[2] = e_.MomY[1] = e_.MomY[2] = 0;
  e_.PosX[0] = (e_.PosX[2] + e_.PosX[1]) / 2;
  e_.PosY[0] = (e_.PosY[2] + e_.PosY[1]) / 2;
  e_.PosX[1] = e_.PosX[2] = e_.PosX[0];
  e_.PosY[1] = e_.PosY[2] = e_.PosY[0];
  report_.recordingOff = true;
  int k = survivor_;
  // A capture whose step ended early (minor-body impact) is completed in a
  // later step that no longer knows the survivor_: it is the pair body that is
  // not gone.
  if (k == 0) k = e_.Gone[1] == 0 ? 1 : (e_.Gone[2] == 0 ? 2 : 0);
  if (k != 0) {
    // v = (LostEnergy / (Grav * 0.5))^0.5 in km per step; spin in radians per
    // step of a surface moving at v. A merged body of gravity 0 or less or of
    // radius 0 has no defined spin and gets none.
    const double r = c_.TXrad[k].Value();
    if (e_.Grav[k] > 0 && r != 0) {
      const double v = math::Pow(e_.LostEnergy / (e_.Grav[k] * 0.5), 0.5);
      const double s = v / (e_.TwoPi * r * 15 / 1000);
      if (std::isfinite(s)) e_.Spin[k] = e_.SpinSign * s + e_.Spin[k];
    }
  }
  report_.apartCleared = true;
  report_.events.push_back({StepEvent::kMerged, k});
  e_.MergeState = Merge::kMerged;
  e_.PairDistMin = 0;
}

// Delayed gravity of source body j on body i (gravity travels at gs km/s):
// the pull comes from where j was DelayTicks steps ago, with the gravity it
// had then. signDy receives the dy whose sign orients the vertical part.
void Step::DelayedGravity(int i, int j, double dx, double dist, double& ax,
                          double& ay, double& signDy) {
  if (j > 2) {
    // The trail ring records bodies 1 and 2 only: a minor source body has no
    // history and pulls instantaneously from where it is.
    Pull(e_, e_.Grav[j], dx, dist, ax, ay);
    return;
  }
  e_.DelayTicks = e_.PairDist / gs_ / (15.0 / 100000);  // steps
  report_.instantGravity = false;
  report_.delaySeconds = e_.PairDist / gs_;
  const double back = e_.TickCount - form::IntPart(e_.DelayTicks);
  report_.delaySteps = form::IntPart(e_.DelayTicks);
  if (back <= 1) {
    // Not enough history since the start or the last wrap of the ring.
    Pull(e_, e_.Grav[j], dx, dist, ax, ay);
    report_.bufferShown = true;
    report_.bufferText = "Buffering";
    return;
  }
  report_.bufferShown = false;
  // A negative velocity of gravity (edited) would look into the future; the
  // row is kept within the ring, whose unwritten rows hold no gravity.
  const int k = std::clamp(form::CInt<int>(back), 0, kTrailRows - 1);
  const double ox = e_.TrailX[k][j];
  const double oy = e_.TrailY[k][j];
  const double ddx = ox - e_.PosX[i];
  const double ddy = oy - e_.PosY[i];
  e_.GravOriginX[j] = ox;
  e_.GravOriginY[j] = oy;
  screen_.PSet(ox, oy, BodyColor(e_, j));  // trail of the gravity origin
  const double ddist = math::Pow(ddy * ddy + ddx * ddx, 0.5);
  signDy = ddy;
  // A delayed origin exactly on the pulled body has no direction: no pull.
  if (ddist == 0) return;
  Pull(e_, e_.TrailG[k][j], ddx, ddist, ax, ay);
}

}  // namespace tessk::engine
