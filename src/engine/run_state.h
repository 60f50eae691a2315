// The named values of the run-state words. The words themselves live in
// EngineState; the numbers are the ones the model has always used, so traces
// and saved runs read the same as before.
//
// Why some flags are single precision: FuseFlag, PairStage, BorderDeath and
// OrbitMode are 32-bit floats in the model the program follows, and every
// value they take is a small whole number that a float holds exactly, so the
// type changes no comparison. Keeping it keeps the trace's pair_stage column
// and anything written from these words bit for bit as it was.
#pragma once

#include <cstdint>

namespace tessk::engine {

// MergeState: how far the merger of the pair has gone. The stages follow
// each other in this order, so `>= Merge::kMerged` reads "merged".
enum class Merge : std::int16_t {
  kNone = 0,         // the pair is two bodies
  kCaptured = 777,   // captured in this step
  kMerged = 999,     // merger completed
  kReported = 1111,  // merger or ringdown told
};

// PairStage: the pair's stage as the reports see it.
inline constexpr float kPairWhole = 0;     // both pair bodies present
inline constexpr float kPairBroken = 1;    // a pair body found missing
inline constexpr float kPairRingdown = 2;  // ringdown labelled on the graph
inline constexpr float kPairMerger = 3;    // "Merger Achieved." reported

// BorderDeath: a body died at the border; the next step ends the run.
inline constexpr float kBorderDied = 66;

// FuseFlag: the pair binds as fluids in this step's gravity pass.
inline constexpr float kFused = 6;

// The step's bounce flag: the pair bounced as solids in this step.
inline constexpr int kBounced = 111;

// Contact yield test of the gravity pass: above kYielding the pair's spins
// are too small for a bounce (88 yields, 77 or less may bounce).
inline constexpr int kYielding = 88;
inline constexpr int kMayBounce = 77;

// OrbitMode: how the pair is drawn.
inline constexpr float kOrbitLines = 7;     // orbit lines only
inline constexpr float kOrbitSurfaces = 8;  // with turning surface points

}  // namespace tessk::engine
