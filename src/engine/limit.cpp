// Speeds as a proportion of the velocity of light C: the velocity limit
// ("Limit Velocity < C"), the spin it gives the pair bodies and, under the
// Orrin Theory, the spin and mass a body loses when its edge would pass C.
#include <cmath>
#include <string>

#include "engine/step.h"
#include "math/elementary.h"

namespace tessk::engine {

namespace {
constexpr const char* k14 = "0.00000000000000";
}  // namespace

// Pass 1, pair body b whose edge speed vC + sC reached C: cut the spin so the
// edge moves at exactly C; DecayBod takes the matching mass.
void Step::SpinDecay(int b, double vC, double& sC, double& edge) {
  if (b == 1) wave_.OraLine();
  if (b == 2) wave_.TurqLine();
  report_.events.push_back({StepEvent::kEdgeAtC, b});
  const double d = engine_.DecayBod(b, vC, sC);  // excess over C
  const double sgn = e_.Spin[b] >= 0 ? 1 : -1;
  double r = c_.TXrad[b].Value();
  // Spin (radians per step) whose surface speed is the excess d of C. A
  // radius of 0 here (edited in between) leaves the spin alone.
  const double den = e_.TwoPi * r * e_.VelScale;
  const double d2 = den != 0 ? sgn * d * kLightKmPerSecond / den : 0.0;
  e_.Spin[b] = e_.Spin[b] - d2;
  r = c_.TXrad[b].Value();
  sC = SurfaceSpeedOfC(e_, e_.Spin[b], r);
  edge = vC + sC;
}

// Phase E: for every present body, top down to 1.
void Step::LimitPass() {
  for (int b = TopIndex(e_); b >= 1; --b)
    if (e_.Gone[b] == 0) LimitBody(b);
}

namespace {

// The factor that brings a momentum of speed vnew to the speed that the
// speed before the step, oldV, and the speed the step added compose to by
// the relativistic rule (proportions of C): (added + oldV) / (added * oldV +
// 1), over vnew. Without a composed speed (at rest, or a denominator of 0 or
// less: speeds of C and more pulling apart) the factor is 1.
double LimitRatio(double oldV, double vnew, double added) {
  double ratio = 1;
  if (vnew > 0) {
    const double den = added * oldV + 1;
    if (den > 0) {
      const double w = (added + oldV) / den;
      ratio = w / vnew;
    }
  }
  return ratio;
}

// The caption of a pair body's LaLim: whether the step added speed (the
// verification box tells the same for body 1).
const char* LimitSign(double added, double vnew) {
  if (vnew == 0) return "0";
  return added > 0 ? ">0" : (added < 0 ? "<0" : "~");
}

}  // namespace

// Composes the speed before the step with the speed the step added by the
// relativistic rule and scales the momentum down to the composed speed.
// Minor bodies have no old speed (0), so their ratio is 1; they have no
// read-out label and no spin, so those parts apply to bodies 1 and 2 only.
void Step::LimitBody(int b) {
  const bool pair = b == 1 || b == 2;
  const double oldV = pair ? oldV_[b] : 0.0;
  const double vnew = SpeedOfC(e_, e_.MomX[b], e_.MomY[b]);
  const double added = vnew - oldV;
  const bool verify = b == 1 && c_.LVLV.Value() == 1;
  if (verify) StartVerifyText(oldV, added, vnew);
  const double lost = ScaleToLimit(b, oldV, LimitRatio(oldV, vnew, added));
  if (pair) report_.limitSigns[b] = LimitSign(added, vnew);
  if (verify) EndVerifyText(added);
  if (pair && c_.Cosmos[kSpinTheory].Value() == 1 && c_.TXrad[b].Value() > 0)
    SpinFromLostSpeed(b, lost);
}

// Scales the momentum of body b by `ratio`, unless that would not slow it (a
// body that slows down keeps its momentum); EinsteinV gets the scaled speed.
// Returns the velocity the scaling takes away, km per step, measured from
// the momentum before this pass even where the momentum is kept.
double Step::ScaleToLimit(int b, double oldV, double ratio) {
  const double nx = ratio * e_.MomX[b];
  const double ny = ratio * e_.MomY[b];
  e_.EinsteinV =
      std::sqrt(nx * nx + ny * ny) * (e_.VelScale / kLightKmPerSecond);
  const double lost = std::sqrt((e_.MomY[b] - ny) * (e_.MomY[b] - ny) +
                                (e_.MomX[b] - nx) * (e_.MomX[b] - nx));
  if (!(oldV > e_.EinsteinV)) {
    e_.MomX[b] = ratio * e_.MomX[b];
    e_.MomY[b] = ratio * e_.MomY[b];
  }
  return lost;
}

// The first lines of "Verify Einstein:" for body 1: its speed before the
// step, the speed the step added and the sum (proportions of C).
void Step::StartVerifyText(double oldV, double added, double vnew) {
  auto& vt = e_.VerifyText;
  vt[0].clear();
  vt[4] = form::Format(oldV, k14);
  vt[0] += vt[4] + "=old VELOCITY before movement" + "\r";
  vt[2] = form::Format(added, k14);
  vt[0] += vt[2] + "=amount of VELOCITY that has been added" + "\r";
  vt[1] = form::Format(vnew, k14);
  vt[0] += vt[1] + "=new total VELOCITY added as Newton" + "\r";
}

// The composed speed as the last line and the heading above them; a body
// that slows down gets a note instead (it is not limited). The message is
// shown once: LVLV goes unticked after it (StepReport::verified).
void Step::EndVerifyText(double added) {
  auto& vt = e_.VerifyText;
  vt[3] = form::Format(e_.EinsteinV, k14);
  vt[0] += vt[3] + "=new VELOCITY for Einstein" + "\r";
  vt[0] = std::string(
              "Use these VELOCITIES to verify limit on VELOCITY as body #1 ") +
          "\r" +
          "approaches the velocity of light. (Expressed as a proportion of "
          "C)" +
          "\r\r" + vt[0];
  if (added < 0)
    vt[0] = std::string(
                "Body 1 is decelerating, therefore no velocity limit "
                "adjustment.") +
            "\r" + "(See directly below)";
  report_.boxes.push_back({vt[0], "Verify Einstein:"});
  report_.verified = true;
}

// Orrin Theory: the velocity `lost` at the limit becomes axial spin of pair
// body b in the sense it turns, or, while the pair is fused, energy kept for
// the merged body.
void Step::SpinFromLostSpeed(int b, double lost) {
  const double sgn = e_.Spin[b] >= 0 ? 1 : -1;
  const double E = std::fabs(lost * e_.Grav[b]);
  const double r = c_.TXrad[b].Value();
  const double s = math::Pow(lost * 2 * 15 / 1000, 0.5) / (e_.TwoPi * r) * sgn;
  if (e_.FuseFlag != 0) {
    e_.LostEnergy = e_.LostEnergy + E;
  } else {
    e_.Spin[b] = e_.Spin[b] + s;
  }
}

// Excess of the edge speed over C (proportions of C). Under the Orrin Theory,
// and unless the pair is fused, the body loses gravity in proportion
// (excess / 30 of its gravity); the mass is parked on body 0, so the total
// gravity of bodies 0, 1 and 2 stays the same, and never more than the body
// has is taken.
double Engine::DecayBod(int b, double vC, double sC) {
  const double d = vC + sC - 1;
  if (b < 0 || b >= kBodies) return d;
  const double loss = std::fabs(d / 30) * e_.Grav[b];
  if (c_.Cosmos[kSpinTheory].Value() == 1 && e_.FuseFlag == 0 &&
      e_.Grav[b] > 0) {
    e_.Grav[b] = e_.Grav[b] - loss;
    e_.MassLost = e_.MassLost + loss;
    e_.Grav[0] = e_.Grav[0] + loss;
    if (e_.Grav[b] < 0) {
      e_.Grav[0] = e_.Grav[0] + e_.Grav[b];
      e_.MassLost = e_.MassLost + e_.Grav[b];
      e_.Grav[b] = 0;
    }
  }
  return d;
}

}  // namespace tessk::engine
