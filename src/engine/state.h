// The state of the simulation engine: the body table, the pair arrays, the
// trail ring and the run words. The main window owns one EngineState for its
// whole life; the engine, the wave-form part and the scenarios read and write
// it directly. Values a person edits are not copied here: the physics reads
// them from the controls at the moment of use.
//
// Units: lengths in km (one twip of the window is one km, 15 to a pixel; x to
// the right, y downwards), time in steps of 15/100000 s, velocities in km per
// step (45 km per step is the velocity of light C), gravity in solar masses,
// spin in radians per step.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/run_state.h"

namespace tessk::engine {

inline constexpr int kBodies = 1000;      // bodies 0..999
inline constexpr int kTrailRows = 30001;  // trail ring rows 0..30000
inline constexpr int kTrailWrap = 10000;  // the step counter wraps here

struct EngineState {
  // ---- Body table, bodies 0..999. Body 0 is the pair's centre point (never
  // moved by the step), 1 and 2 the pair, 3 and up minor bodies.
  std::array<double, kBodies> PosX{};      // km from the left edge
  std::array<double, kBodies> PosY{};      // km from the top
  std::array<double, kBodies> MomX{};      // km per step
  std::array<double, kBodies> MomY{};      // km per step, positive downwards
  std::array<double, kBodies> Grav{};      // solar masses (also the pull)
  std::array<double, kBodies> BodyType{};  // 1, 2 (the pair) or 3 (minor)
  std::array<float, kBodies> ColR{};       // drawing colour, 0..255 each
  std::array<float, kBodies> ColG{};
  std::array<float, kBodies> ColB{};
  std::array<std::int16_t, kBodies> Gone{};  // 0 present, 1 absent

  // ---- Pair arrays, entries 1 and 2 (0 unused).
  std::array<double, 3> Spin{};         // radians per step, sign = sense
  std::array<double, 3> GravOriginX{};  // delayed origin of the pull, km
  std::array<double, 3> GravOriginY{};
  std::array<double, 3> DotX{};  // last white dot under delayed gravity, km
  std::array<double, 3> DotY{};

  // ---- Trail ring: where bodies 1 and 2 were, row TickCount (0..9999 in
  // use), body column 1 and 2.
  std::vector<std::array<double, 3>> TrailX =
      std::vector<std::array<double, 3>>(kTrailRows);  // PosX, km
  std::vector<std::array<double, 3>> TrailY =
      std::vector<std::array<double, 3>>(kTrailRows);  // PosY, km
  std::vector<std::array<double, 3>> TrailG =
      std::vector<std::array<double, 3>>(kTrailRows);  // Grav, solar masses

  // ---- Scalars.
  std::int16_t TopBody = 0;      // highest body number simulated (from TXn)
  std::int16_t MinorRadius = 0;  // radius of every minor body, km (Text1)
  double GExp = 0;               // exponent of distance in the gravity law
  std::int32_t GConst = 0;       // gravity constant, 2801
  double Pi = 0;                 // 3.14159265358979, set at window load
  double TwoPi = 0;              // 6.28318530717958, set at window load
  double VelScale = 0;           // steps per virtual second, 20000/3
  std::int16_t WrapDiv = 0;      // momentum divisor at re-entry: 2 "Slomo"
  double DarkFric = 0;           // fraction of velocity the dark cloud takes
  double BindRate = 0;           // rate of binding of touching fluid bodies
  double TickCount = 0;          // step counter = trail ring row, 0..9999
  std::int32_t TickWraps = 0;    // times TickCount wrapped to 0
  double DelayTicks = 0;         // gravity propagation delay, steps
  double PairDist = 0;           // distance between bodies 1 and 2, km
  double PairDistMin = 0;        // smallest pair distance seen, km
  double PairDistMax = 0;        // largest pair distance seen, km
  float FuseFlag = 0;            // kFused while the pair binds as fluids
  double LostEnergy = 0;  // velocity lost at the limit while fused (energy)
  double MassLost = 0;    // gravity spun off the pair, solar masses
  Merge MergeState = Merge::kNone;  // how far the merger has gone
  float PairStage = 0;              // kPairWhole .. kPairMerger
  std::int16_t SpinSign = 0;        // +1 or -1: sense of the merged body's spin
  float BorderDeath = 0;  // kBorderDied once a body died at the border
  float OrbitMode = 0;    // kOrbitLines or kOrbitSurfaces
  double EinsteinV = 0;   // speed after the velocity limit, proportion of C
  std::array<std::string, 5> VerifyText{};  // lines of "Verify Einstein:"
};

}  // namespace tessk::engine
