// Body drawing on the main window (single pixels that are never erased, so
// every body leaves its orbit line), the burst of an impact, and the event
// horizon radius of the pair bodies.
#include "engine/step.h"

namespace tessk::engine {

int Component(double c) {
  int v = form::CInt<int>(c);
  if (v > 255) v = 255;
  if (v < 0) v = 0;
  return v;
}

form::Color BodyColor(const EngineState& e, int b) {
  return RGB(Component(e.ColR[b]), Component(e.ColG[b]), Component(e.ColB[b]));
}

// Mode 1 draws body b1 at pixel (x, y) in twips; mode 3 is the burst of an
// impact of b1 and b2: 30 dots over a square of 400 by 400 km around (x, y).
void Engine::Bomb(int x, int y, int mode, int b1, int b2) {
  if (b1 < 0 || b1 >= kBodies || b2 < 0 || b2 >= kBodies) return;
  int R = 0, G = 0, B = 0;
  if (mode == 1) {
    R = form::CInt<int>(e_.ColR[b1]);
    G = form::CInt<int>(e_.ColG[b1]);
    B = form::CInt<int>(e_.ColB[b1]);
  } else if (mode == 3) {
    R = 128;
    G = form::CInt<int>((static_cast<double>(e_.ColG[b2]) + e_.ColG[b1]) / 2);
    B = form::CInt<int>((static_cast<double>(e_.ColB[b2]) + e_.ColB[b1]) / 2);
  }
  R = std::clamp(R, 0, 255);
  G = std::clamp(G, 0, 255);
  B = std::clamp(B, 0, 255);
  if (mode == 1) {
    // Under delayed gravity the pair shows as white dots (the back colour of
    // "Clear") without a trail; the next step blanks them, and the delayed
    // gravity origins draw the pair's orbit lines. Minor bodies, whose dots
    // nothing blanks, keep drawing their orbit lines in their own colours.
    if (c_.Cosmos[kGravityDelay].Value() == 1 && (b1 == 1 || b1 == 2)) {
      Screen().PSet(x, y, c_.Command4.BackColor());
      e_.DotY[b1] = y;
      e_.DotX[b1] = x;
    } else {
      Screen().PSet(x, y, RGB(R, G, B));
    }
  } else if (mode == 3) {
    auto& rng = window_.rt().rng();
    for (int k = 0; k < 30; ++k) {
      const double r1 = rng.Next();
      const double r2 = rng.Next();
      const double r3 = rng.Next();
      const double dx = form::IntPart(r1 * 200 * 2) - 200;
      const double dy = form::IntPart(r2 * 200 * 2) - 200;
      Screen().PSet(x + dx, y + dy, RGB(R, form::CInt<int>(G * r3), B));
    }
  }
}

// "Black Hole": a pair body above 2.6 solar masses gets the Schwarzschild
// radius, TXschwarz km per solar mass, through the layer above (it shows in
// TXrad). The new radius is read at the next use of TXrad, one step later.
void Engine::Horizon() {
  for (int b = 1; b <= 2; ++b) {
    if (e_.Grav[b] > 2.6) {
      const double rs = c_.TXschwarz.Value() * e_.Grav[b];  // km
      wave_.EventHorizon(b, rs);
    }
  }
}

}  // namespace tessk::engine
