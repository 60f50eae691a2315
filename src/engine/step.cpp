// The simulation step: the tick handler of timer `Ti`. Each call advances
// every body by one step of virtual time (15/100000 s) in a fixed order of
// phases, because later phases read what earlier ones wrote in the same step:
//   A  checks, preparation, blanking of the white dots, trail recording
//   B  pass 1: movement, the pair's read-outs, border rules
//   C  pass 2: gravity and contact forces, drawing
//   D  momentum update (with pass 1 a semi-implicit Euler step of length 1)
//   E  velocity limit (while "Limit Velocity < C" is ticked)
//   F  collisions (an impact with a minor body ends the step here)
//   G  pair bounce completion
//   H  merger completion
//   I  the report, wave-form step, event horizon, gravity-delay read-out
// Every parameter is read from its control at the moment it is used. No
// control is written: the read-outs, message boxes and switches the window
// must change are gathered in the report (engine/report.h), which goes up
// after the physics, before the wave-form step.
#include "engine/step.h"

namespace tessk::engine {

void SetStartValues(EngineState& e, const EngineControls& c) {
  e.Pi = 3.14159265358979;
  e.TwoPi = 6.28318530717958;
  e.VelScale = 20000.0 / 3;
  e.WrapDiv = c.Och[kSlomo].Value() ? 2 : 1;
}

Engine::Engine(EngineControls& c, EngineState& e, form::Form& window,
               WaveformHooks& wave)
    : c_(c), e_(e), window_(window), wave_(wave) {}

void Engine::Ti_Timer() {
  report_.Clear();
  Step step(*this);
  step.Run();
  wave_.StepEnded();
}

void Engine::Wire() {
  c_.Ti.Tick = [this] { Ti_Timer(); };
  c_.CDrepair.Click = [this] { CDrepair_Click(); };
  // The recording switch and the "metallic" box only hold a value that the
  // step and the wave-form read; their clicks do nothing.
  c_.Check1.Click = [] {};
  c_.CHspinner.Click = [] {};
}

void Step::Run() {
  Prepare();
  MoveBodies();
  GravityPass();
  UpdateMomenta();
  if (c_.Cosmos[kVelocityLimit].Value() == 1) LimitPass();
  if (CollisionPass()) {  // an impact ends the step at once
    wave_.StepReported(report_);
    return;
  }
  if (bounceFlag_ == kBounced || e_.FuseFlag == kFused) CompleteBounce();
  if (e_.MergeState == Merge::kCaptured) CompleteMerger();
  wave_.StepReported(report_);
  wave_.TikTok();
  if (c_.ChBlack.Value() == 1) engine_.Horizon();
  wave_.DisCalc();
}

// ---------------------------------------------------------------- phase A

void Step::Prepare() {
  // A velocity of gravity of 0 would divide by zero in the delay: the layer
  // above switches the option off at once and the user is told; the step
  // goes on with instantaneous gravity.
  if (c_.Cosmos[kGravityDelay].Value() == 1 &&
      c_.TXGspeed.CommittedValue() == 0) {
    wave_.GravityDelaySwitchedOff();
    report_.events.push_back({StepEvent::kGravityDelayOff});
    // The message names no title of its own: the program's name stands there.
    report_.boxes.push_back({"Gravity Delay switched off", "Tessk"});
  }
  // km/s; TXGspeed counts in multiples of C, and half-typed text is not read.
  gs_ = c_.TXGspeed.CommittedValue() * kLightKmPerSecond;
  if (e_.BorderDeath == kBorderDied) wave_.Scend();
  if (c_.Cosmos[kDarkCloud].Value() == 1) e_.DarkFric = c_.TXdark.Value();
  if (e_.PairStage == kPairWhole) CheckPair();
  e_.GExp = c_.TXg[kExponent].Value();
  // The white dots of the previous step live for one step only.
  screen_.PSet(e_.DotX[1], e_.DotY[1], form::RGB(0, 0, 0));
  screen_.PSet(e_.DotX[2], e_.DotY[2], form::RGB(0, 0, 0));
  RecordTrail();
}

// A pair body without radius or gravity is switched off once; its partner is
// left at rest and the wave-form recording stops.
void Step::CheckPair() {
  for (int b = 1; b <= 2; ++b)
    if (c_.TXrad[b].Value() == 0) {
      e_.Grav[b] = 0;
      SwitchOff(b);
    }
  // A body of radius 0 has no gravity now either: it is switched off again.
  for (int b = 1; b <= 2; ++b)
    if (e_.Grav[b] == 0) {
      SwitchOff(b);
      report_.events.push_back({StepEvent::kPairBodyOff, b});
    }
}

void Step::SwitchOff(int b) {
  const int partner = 3 - b;
  e_.Gone[b] = 1;
  e_.MomX[partner] = e_.MomY[partner] = 0;
  report_.recordingOff = true;
  e_.PairStage = kPairBroken;
}

// ---------------------------------------------------------------- phase B

void Step::MoveBodies() {
  for (int i = TopIndex(e_); i >= 0; --i) {
    if (e_.Gone[i] == 0) {
      if (i > 0) {
        // The dark cloud takes the fraction DarkFric of the velocity.
        if (c_.Cosmos[kDarkCloud].Value() == 1) {
          e_.MomX[i] = (1 - e_.DarkFric) * e_.MomX[i];
          e_.MomY[i] = (1 - e_.DarkFric) * e_.MomY[i];
        }
        e_.PosX[i] = e_.PosX[i] + e_.MomX[i];
        e_.PosY[i] = e_.PosY[i] + e_.MomY[i];
      }
      if (i == 1 || i == 2) PairReadouts(i);
    }
    Border(i);  // gone or not
  }
}

// Speed, mass, spin, surface speed and edge speed of pair body b, for the
// read-outs; mass and spin as they are before the spin decay.
void Step::PairReadouts(int b) {
  PairReadout& out = report_.readouts[b].emplace();
  const double vC = SpeedOfC(e_, e_.MomX[b], e_.MomY[b]);  // proportion of C
  out.speed = vC;
  out.mass = e_.Grav[b];
  out.spin = e_.Spin[b];
  const double r = c_.TXrad[b].Value();  // km
  double sC = SurfaceSpeedOfC(e_, e_.Spin[b], r);
  double edge = vC + sC;
  if (r > 0 && c_.Cosmos[kSpinTheory].Value() == 1 && edge >= 1)
    SpinDecay(b, vC, sC, edge);
  out.surface = sC;
  out.edge = edge;
}

// ---------------------------------------------------------------- phase D

void Step::UpdateMomenta() {
  oldV_[1] = SpeedOfC(e_, e_.MomX[1], e_.MomY[1]);
  oldV_[2] = SpeedOfC(e_, e_.MomX[2], e_.MomY[2]);
  for (int i = 1; i <= TopIndex(e_); ++i) {
    // Bodies above the range pass 2 visited received no acceleration.
    if (i > accTop_) break;
    e_.MomX[i] = e_.MomX[i] + accX_[i];
    e_.MomY[i] = e_.MomY[i] + accY_[i];
  }
}

}  // namespace tessk::engine
