// Inverse sine and cosine built from the arctangent, as the whole program
// uses them for headings and gravity components.
#pragma once

namespace tessk::engine {

// Angle in radians, -pi/2..pi/2, whose sine is x. For |x| = 1 exactly the
// result is sign(x) * 1.5707963267949 (that decimal constant, not the exact
// pi/2). Arguments outside [-1, 1] are clamped to it, so a ratio that rounding
// pushed just past 1 gives the limit angle instead of a square root of a
// negative number. NaN stays NaN.
double ArcSin(double x);

// Angle in radians, 0..pi, whose cosine is x: 1.5707963267949 minus the
// arctangent form of ArcSin; 3.14159265358979 for x = -1 and 0 for x = 1.
// Arguments are clamped to [-1, 1] as for ArcSin.
double ArcCos(double x);

}  // namespace tessk::engine
