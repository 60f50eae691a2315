// Speeds as proportions of the velocity of light C. The step, its read-outs
// and the final reports compute them here, with the same operations in the
// same order, so they agree to the bit.
#pragma once

#include <cmath>

#include "engine/state.h"

namespace tessk::engine {

// The velocity of light, km/s.
inline constexpr double kLightKmPerSecond = 300000;

// Speed (momX, momY) in km per step as a proportion of C.
inline double SpeedOfC(const EngineState& e, double momX, double momY) {
  return std::sqrt(momY * momY + momX * momX) *
         (e.VelScale / kLightKmPerSecond);
}

// Surface speed of a body of radius r km turning at `spin` radians per step,
// as a proportion of C, whatever the sense of the spin. Added to the body's
// speed it gives the speed of its fastest edge.
inline double SurfaceSpeedOfC(const EngineState& e, double spin, double r) {
  return std::fabs(e.TwoPi * spin * r * e.VelScale / kLightKmPerSecond);
}

}  // namespace tessk::engine
