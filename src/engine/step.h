// One simulation step of the main window: the working values that live for
// one step and the phases that share them. Internal to the engine; the
// window's public entry points (Ti_Timer, DecayBod, Newton, Bomb, Horizon,
// CDrepair_Click) are members of Zenit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "form/numtext.h"
#include "ui/zenit.h"

namespace tessk::engine {

// Speed in km per step as a proportion of the velocity of light.
inline double SpeedOfC(const EngineState& e, double momX, double momY) {
  return std::sqrt(momY * momY + momX * momX) * (e.VelScale / 300000);
}

// Highest body number the loops visit, kept within the table (0..999) even if
// the stored count was edited out of range.
inline int TopIndex(const EngineState& e) {
  return std::clamp<int>(e.TopBody, 0, kBodies - 1);
}

// Radius in km of body b: the radius field of a pair body, the common radius
// of the minor bodies, and 0 for the centre point (body 0 has no radius field;
// 0 makes it a point that never touches anything by its own extent).
inline double Radius(Zenit& z, int b) {
  if (b == 1 || b == 2) return z.TXrad[b].Value();
  if (b > 2) return z.eng.MinorRadius;
  return 0.0;
}

// Drawing colour of body b: each component rounded to an integer and clamped
// to 0..255.
form::Color BodyColor(const EngineState& e, int b);
// A colour component rounded and clamped to 0..255.
int Component(double c);

// x rounded towards minus infinity as a 16-bit pixel coordinate (twips).
inline int PixelCoord(double x) { return form::FloorInt<std::int16_t>(x); }

class Step {
 public:
  explicit Step(Zenit& zz) : z(zz), e(zz.eng) {}

  // Runs phases A to I; returns early after a minor-body impact.
  void Run();

 private:
  // Phase A: checks, preparation, dot blanking, trail recording.
  void Prepare();
  void CheckPair();
  void RecordTrail();
  // Phase B: movement, read-outs and borders.
  void MoveBodies();
  void PairReadouts(int b);
  void SpinDecay(int b, double vC, double& sC, double& edge);
  void Border(int i);
  void BorderWrap(int i);
  void BorderReflect(int i, double keep, bool chaos);
  void BorderFourDim(int i);
  void BorderDie(int i);
  // Phase C: gravity and contact.
  void GravityPass();
  void PairTerm(int i, int j, double& sx, double& sy);
  void PairBookkeeping(double dist);
  void Capture();
  void DelayedGravity(int i, int j, double dx, double dist, double& ax,
                      double& ay, double& signDy);
  // Phase D: momentum update.
  void UpdateMomenta();
  // Phase E: velocity limit and spin gain.
  void LimitPass();
  void LimitBody(int b);
  // Phase F: collisions; true when an impact ended the step.
  bool CollisionPass();
  void Bounce(int i, int j);
  void Impact(int i, int j);
  // Phase G and H.
  void CompleteBounce();
  void CompleteMerger();

  Zenit& z;
  EngineState& e;

  double gs = 0;              // velocity of gravity, km/s
  double OldV[3] = {};        // pair speeds before the momentum update, of C
  int contact = 0;            // pair contact flag of pass 2: 0, 1 or 2
  int survivor = 0;           // pair body that absorbed the other this step
  int accTop = -1;            // AccX/AccY hold values for 0..accTop
  double BounceMomX[3] = {};  // pair momenta produced by a bounce
  double BounceMomY[3] = {};
  double SpinShare[3] = {};  // fraction of a pair body's spin handed on
  int bounceFlag = 0;        // 111 when the pair bounced this step
  // What pass 2 adds to each body's momentum; only 0..accTop are written.
  double AccX[kBodies];
  double AccY[kBodies];
};

}  // namespace tessk::engine
