// One simulation step: the working values that live for one step and the
// phases that share them. Internal to the engine; its entry points are the
// members of Engine. The phases read controls but write none: what the
// window must show goes into the engine's StepReport (report_), and what a
// later phase reads at once goes up through WaveformHooks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "engine/light.h"
#include "engine/run_state.h"
#include "form/numtext.h"

namespace tessk::engine {

// Highest body number the loops visit, kept within the table (0..999) even if
// the stored count was edited out of range.
inline int TopIndex(const EngineState& e) {
  return std::clamp<int>(e.TopBody, 0, kBodies - 1);
}

// Radius in km of body b: the radius field of a pair body, the common radius
// of the minor bodies, and 0 for the centre point (body 0 has no radius field;
// 0 makes it a point that never touches anything by its own extent).
inline double Radius(const EngineControls& c, const EngineState& e, int b) {
  if (b == 1 || b == 2) return c.TXrad[b].Value();
  if (b > 2) return e.MinorRadius;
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
  explicit Step(Engine& engine)
      : engine_(engine),
        c_(engine.c_),
        e_(engine.e_),
        window_(engine.window_),
        screen_(engine.Screen()),
        rt_(engine.window_.rt()),
        wave_(engine.wave_),
        report_(engine.report_) {}

  // Runs phases A to I; returns early after a minor-body impact. Either way
  // the report goes up before the step returns.
  void Run();

 private:
  // Phase A: checks, preparation, dot blanking, trail recording.
  void Prepare();
  void CheckPair();
  void SwitchOff(int b);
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
  // Body `winner` takes the gravity of `loser` and the gravity-weighted mean
  // of both momenta; `loser` is switched off where it stands.
  void Absorb(int winner, int loser);
  void DelayedGravity(int i, int j, double dx, double dist, double& ax,
                      double& ay, double& signDy);
  // Phase D: momentum update.
  void UpdateMomenta();
  // Phase E: velocity limit and spin gain.
  void LimitPass();
  void LimitBody(int b);
  double ScaleToLimit(int b, double oldV, double ratio);
  void StartVerifyText(double oldV, double added, double vnew);
  void EndVerifyText(double added);
  void SpinFromLostSpeed(int b, double lost);
  // Phase F: collisions; true when an impact ended the step.
  bool CollisionPass();
  void Bounce(int i, int j);
  void Impact(int i, int j);
  // Phase G and H.
  void CompleteBounce();
  void CompleteMerger();

  Engine& engine_;
  EngineControls& c_;
  EngineState& e_;
  form::Form& window_;
  form::Surface& screen_;
  form::Runtime& rt_;
  WaveformHooks& wave_;
  StepReport& report_;

  double gs_ = 0;              // velocity of gravity, km/s
  double oldV_[3] = {};        // pair speeds before the momentum update, of C
  int contact_ = 0;            // pair contact flag of pass 2: 0, 1 or 2
  int survivor_ = 0;           // pair body that absorbed the other this step
  int accTop_ = -1;            // accX_/accY_ hold values for 0..accTop_
  double bounceMomX_[3] = {};  // pair momenta produced by a bounce
  double bounceMomY_[3] = {};
  double spinShare_[3] = {};  // fraction of a pair body's spin handed on
  int bounceFlag_ = 0;        // kBounced when the pair bounced this step
  // What pass 2 adds to each body's momentum; only 0..accTop_ are written.
  double accX_[kBodies];
  double accY_[kBodies];
};

}  // namespace tessk::engine
