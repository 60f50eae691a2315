// The trail ring: where bodies 1 and 2 were, step by step, for delayed
// gravity and for redrawing the orbit lines.
#include "engine/step.h"

namespace tessk {

namespace engine {

// Every step, before any body moves: advance the cursor (1..9999, then 0) and
// store the pair as it is at the start of this step in that row.
void Step::RecordTrail() {
  e.TickCount = e.TickCount + 1;
  if (e.TickCount == kTrailWrap) {
    e.TickCount = 0;
    e.TickWraps = e.TickWraps + 1;
    z.TXbuf.SetText("Gravity Velocity Buffer");
    z.TXbuf.SetVisible(true);
  }
  // The wrap notice stays for the first 120 steps after a wrap.
  if (e.TickCount > 120 && z.TXbuf.Text() == "Gravity Velocity Buffer")
    z.TXbuf.SetVisible(false);
  // An edited cursor outside the ring is kept at its nearest row.
  const int k = std::clamp(form::CInt<int>(e.TickCount), 0, kTrailRows - 1);
  for (int b = 1; b <= 2; ++b) {
    e.TrailX[k][b] = e.PosX[b];
    e.TrailY[k][b] = e.PosY[b];
    e.TrailG[k][b] = e.Grav[b];
  }
}

}  // namespace engine

// "Repair orbit line": redraws every recorded point of each pair body in its
// colour. Rows never written lie at (0, 0).
void Zenit::CDrepair_Click() {
  for (int b = 1; b <= 2; ++b) {
    const Color c = engine::BodyColor(eng, b);
    for (int row = 0; row < kTrailRows; ++row)
      Screen().PSet(eng.TrailX[row][b], eng.TrailY[row][b], c);
  }
}

}  // namespace tessk
