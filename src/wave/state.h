// The state of the wave-form part: the detector, the graph with its virtual
// clock, the surface points of the pair, and the construct animation of
// scenario 27. The main window owns them next to the engine's state.
//
// Units: graph and display coordinates in twips; the mounting's displacement
// in display units (positive is upwards on the graph); time in steps of
// 15/100000 s.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tessk::wave {

// Steps of the record kept at most: a longer run keeps its last 2^21.
inline constexpr std::int64_t kRecordSteps = std::int64_t{1} << 21;
// Ticks whose dots the pen trail remembers: more than the graph shows at its
// slowest speed (one twip a step across 11895 twips).
inline constexpr std::int64_t kPenTrailSteps = 16384;

// Detector, graph, clock and surface points.
struct WaveState {
  // ---- Detector: a laser mounting on a damped spring far below the display.
  double MountPos = 0;  // displacement, display units, within -800..800
  double MountVel = 0;  // display units per step
  double Strain = 0;    // force on the mounting in the last recorded step
  double Strain1 = 0;   // body 1's own strain, as a graph height (twips)
  double Strain2 = 0;   // body 2's own strain, as a graph height (twips)

  // ---- Graph and virtual clock.
  double GraphX = 0;           // graph cursor, twips from the left edge
  std::int32_t ClockSecs = 0;  // virtual seconds
  double ClockFrac = 0;        // and 1/100000 s, 0..99999
  std::array<float, 1001> TimeMarks{};  // 1 once the k-th 1/20 s is labelled

  // ---- Surface points of the pair: [body 1..2][point 1..32][ring 0..5],
  // where each point was last drawn (twips).
  double SpotX[3][33][7] = {};
  double SpotY[3][33][7] = {};
  std::array<double, 3> SpinAngle{};  // turn of each pair body, radians
  double SpotCount = 0;               // points per ring (Text3, at most 32)
  double SpotRad = 0;                 // radius of the body drawn last, km

  // ---- The run's record, for the likeness to the published event: MountPos
  // after each tick of the run timer since the scenario started. Once it
  // holds kRecordSteps values it is a ring whose oldest value stands at
  // RecordTicks % kRecordSteps.
  std::vector<double> MountRecord;
  std::int64_t RecordTicks = 0;  // ticks recorded since the scenario started

  // ---- Where the pen drew in each of the last kPenTrailSteps ticks, so a
  // line can be laid over the trace at the ticks it belongs to. A ring like
  // the record: the x of the tick's dot (twips) and the sweep of the graph it
  // was drawn in (GraphClears + 1 then; 0 for a tick that drew no dot or
  // whose dot a wrap of the graph wiped at once).
  std::vector<double> PenTrailX;
  std::vector<std::uint64_t> PenTrailSweep;
  std::uint64_t GraphClears = 0;  // times the graph was wiped
  double PenX = 0;       // the x of this tick's dot, until the tick ends
  bool PenDrew = false;  // this tick drew a dot that still stands
};

// The construct of scenario 27: the pair swung on a rod around body 0.
struct ConstructState {
  std::int16_t CxPhase = 0;  // 0 or less: rod; else the picture slides
  double CxAngle = 0;        // angle of the rod, radians, 0..2 pi
  double CxRate = 0;         // turn of the rod per tick, radians
  double CxArm = 0;          // each body's distance from the centre, km
  double CxGrow = 0;         // change of the arm per tick, km
  double CxRateMul = 1;      // 2 in the tick of the release, else 1
  // The chain of accumulators through which the rate rises.
  double CxAcc1 = 0, CxAcc2 = 0, CxAcc3 = 0, CxAcc4 = 0;
  std::array<double, 21> RodX{};  // the rod's dots, 1..19, for erasing (km)
  std::array<double, 21> RodY{};
  std::array<double, 3> ProbeDX{};  // flight of probes 1 and 2, twips per tick
  std::array<double, 3> ProbeDY{};
};

}  // namespace tessk::wave
