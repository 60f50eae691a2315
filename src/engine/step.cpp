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
//   I  wave-form step, event horizon, gravity-delay read-out
// Every parameter is read from its control at the moment it is used.
#include "engine/step.h"

#include <cmath>

namespace tessk {

using engine::Step;

void Zenit::Ti_Timer() {
  Step step(*this);
  step.Run();
}

void Zenit::WireEngine() {
  Ti.Tick = [this] { Ti_Timer(); };
  CDrepair.Click = [this] { CDrepair_Click(); };
  // The recording switch and the "metallic" box only hold a value that the
  // step and the wave-form read; their clicks do nothing.
  Check1.Click = [] {};
  CHspinner.Click = [] {};
}

namespace engine {

namespace {
constexpr const char* k14 = "0.00000000000000";
constexpr const char* k13 = "0.0000000000000";
}  // namespace

void Step::Run() {
  Prepare();
  MoveBodies();
  GravityPass();
  UpdateMomenta();
  if (z.Cosmos[1].Value() == 1) LimitPass();
  if (CollisionPass()) return;  // an impact ends the step at once
  if (bounceFlag == 111 || e.FuseFlag == 6) CompleteBounce();
  if (e.MergeState == 777) CompleteMerger();
  z.TikTok();
  if (z.ChBlack.Value() == 1) z.Horizon();
  z.DisCalc();
}

// ---------------------------------------------------------------- phase A

void Step::Prepare() {
  // A velocity of gravity of 0 would divide by zero in the delay: switch the
  // option off (its click handler runs) and tell the user; the step goes on
  // with instantaneous gravity.
  if (z.Cosmos[3].Value() == 1 && z.TXGspeed.CommittedValue() == 0) {
    z.Cosmos[3].SetValue(0);
    // The message names no title of its own: the program's name stands there.
    z.rt().MsgBox("Gravity Delay switched off", "Tessk");
  }
  gs = z.TXGspeed.CommittedValue() * 300000;  // km/s; not half-typed text
  if (e.BorderDeath == 66) z.Scend();
  if (z.Cosmos[4].Value() == 1) e.DarkFric = z.TXdark.Value();
  if (e.PairStage == 0) CheckPair();
  e.GExp = z.TXg[2].Value();
  // The white dots of the previous step live for one step only.
  z.Screen().PSet(e.DotX[1], e.DotY[1], form::RGB(0, 0, 0));
  z.Screen().PSet(e.DotX[2], e.DotY[2], form::RGB(0, 0, 0));
  RecordTrail();
}

// A pair body without radius or gravity is switched off once; its partner is
// left at rest and the wave-form recording stops.
void Step::CheckPair() {
  if (z.TXrad[1].Value() == 0) {
    e.Gone[1] = 1;
    e.Grav[1] = 0;
    e.MomX[2] = e.MomY[2] = 0;
    z.Check1.SetValue(0);
    e.PairStage = 1;
  }
  if (z.TXrad[2].Value() == 0) {
    e.Gone[2] = 1;
    e.Grav[2] = 0;
    e.MomX[1] = e.MomY[1] = 0;
    z.Check1.SetValue(0);
    e.PairStage = 1;
  }
  if (e.Grav[1] == 0) {
    e.Gone[1] = 1;
    e.MomX[2] = e.MomY[2] = 0;
    z.Check1.SetValue(0);
    e.PairStage = 1;
  }
  if (e.Grav[2] == 0) {
    e.Gone[2] = 1;
    e.MomX[1] = e.MomY[1] = 0;
    z.Check1.SetValue(0);
    e.PairStage = 1;
  }
}

// ---------------------------------------------------------------- phase B

void Step::MoveBodies() {
  for (int i = TopIndex(e); i >= 0; --i) {
    if (e.Gone[i] == 0) {
      if (i > 0) {
        // The dark cloud takes the fraction DarkFric of the velocity.
        if (z.Cosmos[4].Value() == 1) {
          e.MomX[i] = (1 - e.DarkFric) * e.MomX[i];
          e.MomY[i] = (1 - e.DarkFric) * e.MomY[i];
        }
        e.PosX[i] = e.PosX[i] + e.MomX[i];
        e.PosY[i] = e.PosY[i] + e.MomY[i];
      }
      if (i == 1 || i == 2) PairReadouts(i);
    }
    Border(i);  // gone or not
  }
}

// Speed, mass, spin, surface speed and edge speed of pair body b.
void Step::PairReadouts(int b) {
  const double vC = SpeedOfC(e, e.MomX[b], e.MomY[b]);  // proportion of C
  z.TXvolight[b].SetTextNumber(vC, k14);
  z.TXmass[b].SetTextNumber(e.Grav[b], "00.000");
  z.TXmass[b].SetToolTipNumber(e.Grav[b], "");
  z.TXspin[b].SetTextNumber(e.Spin[b], k14);
  const double r = z.TXrad[b].Value();  // km
  // Surface speed of the spinning body as a proportion of C.
  double sC = std::fabs(e.TwoPi * e.Spin[b] * r * e.VelScale / 300000);
  double edge = vC + sC;
  if (r > 0 && z.Cosmos[2].Value() == 1 && edge >= 1)
    SpinDecay(b, vC, sC, edge);
  z.TXspinC[b].SetTextNumber(sC, k13);
  z.TXspinT[b].SetTextNumber(edge, k13);
}

// ---------------------------------------------------------------- phase D

void Step::UpdateMomenta() {
  OldV[1] = SpeedOfC(e, e.MomX[1], e.MomY[1]);
  OldV[2] = SpeedOfC(e, e.MomX[2], e.MomY[2]);
  for (int i = 1; i <= TopIndex(e); ++i) {
    // Bodies above the range pass 2 visited received no acceleration.
    if (i > accTop) break;
    e.MomX[i] = e.MomX[i] + AccX[i];
    e.MomY[i] = e.MomY[i] + AccY[i];
  }
}

}  // namespace engine
}  // namespace tessk
