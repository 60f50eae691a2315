// "Border Math": what happens to a body that leaves the simulation field.
// The field is a fixed rectangle in km (twips): x 2520..12600, y 500..9000
// ("die" and "4-dim" test the top at y < 0). A body put back lands 30 km
// inside a limit so the next test does not catch it again.
#include "engine/step.h"

namespace tessk::engine {

namespace {
constexpr double kLeft = 2520, kRight = 12600, kTop = 500, kBottom = 9000;
constexpr double kInLeft = 2550, kInRight = 12570, kInTop = 530,
                 kInBottom = 8970;
}  // namespace

// Applied in pass 1 right after body i moved, present or not. Only the chosen
// option acts; within it the limits are tested left, right, top, bottom, each
// on the position the tests before it left.
void Step::Border(int i) {
  if (c_.Och[kWrap].Value() || c_.Och[kSlomo].Value()) {
    BorderWrap(i);  // "Wrap" / "Slomo"
  } else if (c_.Och[kWall].Value()) {
    BorderReflect(i, 1, false);  // "Wall"
  } else if (c_.Och[kComet].Value()) {
    BorderReflect(i, 2, false);  // "Comet"
  } else if (c_.Och[kChaos].Value()) {
    BorderReflect(i, 2, true);  // "Chaos"
  } else if (c_.Och[kFourD].Value()) {
    BorderFourDim(i);  // "4-dim"
  } else if (c_.Och[kDie].Value()) {
    BorderDie(i);  // "die"
  }
}

// To the opposite side, the momentum across the limit divided by WrapDiv
// (2 for "Slomo", 1 for "Wrap").
void Step::BorderWrap(int i) {
  // WrapDiv is 1 or 2 once the window has loaded; a 0 would divide by zero
  // and leaves the momentum as it is.
  const double div = e_.WrapDiv != 0 ? e_.WrapDiv : 1;
  if (e_.PosX[i] < kLeft) {
    e_.PosX[i] = kInRight;
    e_.MomX[i] = e_.MomX[i] / div;
  }
  if (e_.PosX[i] > kRight) {
    e_.PosX[i] = kInLeft;
    e_.MomX[i] = e_.MomX[i] / div;
  }
  if (e_.PosY[i] < kTop) {
    e_.PosY[i] = kInBottom;
    e_.MomY[i] = e_.MomY[i] / div;
  }
  if (e_.PosY[i] > kBottom) {
    e_.PosY[i] = kInTop;
    e_.MomY[i] = e_.MomY[i] / div;
  }
}

// Back inside the same side with the momentum across the limit reversed and
// divided by `keep` ("Wall" 1, "Comet" and "Chaos" 2). "Chaos" then draws a
// fresh random number for the other coordinate at every crossed limit; as the
// horizontal tests come first, a body that crossed the top or bottom may get
// an x beyond the right limit, caught by the next step.
void Step::BorderReflect(int i, double keep, bool chaos) {
  auto reverse = [keep](double m) { return keep == 1 ? -m : -m / keep; };
  auto& rng = rt_.rng();
  if (e_.PosX[i] < kLeft) {
    e_.MomX[i] = reverse(e_.MomX[i]);
    e_.PosX[i] = kInLeft;
    if (chaos) e_.PosY[i] = form::IntPart(rng.Next() * 8195) + 530;
  }
  if (e_.PosX[i] > kRight) {
    e_.MomX[i] = reverse(e_.MomX[i]);
    e_.PosX[i] = kInRight;
    if (chaos) e_.PosY[i] = form::IntPart(rng.Next() * 8195) + 530;
  }
  if (e_.PosY[i] < kTop) {
    e_.MomY[i] = reverse(e_.MomY[i]);
    e_.PosY[i] = kInTop;
    if (chaos) e_.PosX[i] = form::IntPart(rng.Next() * 11000) + 2550;
  }
  if (e_.PosY[i] > kBottom) {
    e_.MomY[i] = reverse(e_.MomY[i]);
    e_.PosY[i] = kInBottom;
    if (chaos) e_.PosX[i] = form::IntPart(rng.Next() * 11000) + 2550;
  }
}

// A new random place; the right limit is the window's width here.
void Step::BorderFourDim(int i) {
  if (e_.PosX[i] < kLeft) engine_.Newton(i);
  if (e_.PosX[i] > window_.WidthTwips()) engine_.Newton(i);
  if (e_.PosY[i] < 0) engine_.Newton(i);
  if (e_.PosY[i] > kBottom) engine_.Newton(i);
}

// The body is switched off inside the crossed limit and the run ends after
// the next step begins (Scend).
void Step::BorderDie(int i) {
  const bool dies = e_.PosX[i] < kLeft || e_.PosX[i] > kRight ||
                    e_.PosY[i] < 0 || e_.PosY[i] > kBottom;
  if (dies) report_.events.push_back({StepEvent::kBorderDeath, i});
  if (e_.PosX[i] < kLeft) {
    e_.Gone[i] = 1;
    e_.PosX[i] = kInLeft;
    e_.BorderDeath = kBorderDied;
  }
  if (e_.PosX[i] > kRight) {
    e_.Gone[i] = 1;
    e_.PosX[i] = kInRight;
    e_.BorderDeath = kBorderDied;
  }
  if (e_.PosY[i] < 0) {
    e_.Gone[i] = 1;
    e_.PosY[i] = kInTop;
    e_.BorderDeath = kBorderDied;
  }
  if (e_.PosY[i] > kBottom) {
    e_.Gone[i] = 1;
    e_.PosY[i] = kInBottom;
    e_.BorderDeath = kBorderDied;
  }
}

// "4-dim" re-entry: a new random place in the field; the momentum stays. The
// x range is taken from the window's height, so re-entering bodies land in
// the left part of the field.
void Engine::Newton(int i) {
  if (i < 0 || i >= kBodies) return;
  const double H = window_.HeightTwips();
  const double r1 = window_.rt().rng().Next();
  const double r2 = window_.rt().rng().Next();
  e_.PosX[i] = form::IntPart((H - 900) * r1) + 900;
  e_.PosY[i] = form::IntPart((H - 300) * r2);
}

}  // namespace tessk::engine
