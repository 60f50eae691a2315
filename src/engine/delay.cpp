// The trail ring: where bodies 1 and 2 were, step by step, for delayed
// gravity and for redrawing the orbit lines.
#include "engine/step.h"

namespace tessk::engine {

namespace {
constexpr const char* kWrapNotice = "Gravity Velocity Buffer";
}  // namespace

// Every step, before any body moves: advance the cursor (1..9999, then 0) and
// store the pair as it is at the start of this step in that row.
void Step::RecordTrail() {
  e_.TickCount = e_.TickCount + 1;
  if (e_.TickCount == kTrailWrap) {
    e_.TickCount = 0;
    e_.TickWraps = e_.TickWraps + 1;
    report_.bufferText = kWrapNotice;
    report_.bufferShown = true;
  }
  // The wrap notice stays for the first 120 steps after a wrap. The box is
  // read as the window shows it: the report of the step before is on it.
  if (e_.TickCount > 120 && c_.TXbuf.Text() == kWrapNotice)
    report_.bufferShown = false;
  // An edited cursor outside the ring is kept at its nearest row.
  const int k = std::clamp(form::CInt<int>(e_.TickCount), 0, kTrailRows - 1);
  for (int b = 1; b <= 2; ++b) {
    e_.TrailX[k][b] = e_.PosX[b];
    e_.TrailY[k][b] = e_.PosY[b];
    e_.TrailG[k][b] = e_.Grav[b];
  }
}

// "Repair orbit line": redraws every recorded point of each pair body in its
// colour. Rows never written lie at (0, 0).
void Engine::CDrepair_Click() {
  for (int b = 1; b <= 2; ++b) {
    const form::Color c = BodyColor(e_, b);
    for (int row = 0; row < kTrailRows; ++row)
      Screen().PSet(e_.TrailX[row][b], e_.TrailY[row][b], c);
  }
}

}  // namespace tessk::engine
