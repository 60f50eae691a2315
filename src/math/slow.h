// The slow path of the elementary functions: MPFR evaluates the function at
// a working precision it raises until the rounding to a double is decided
// (Ziv's strategy), then the result is rounded once to nearest in the
// double's exponent range, subnormals included. Correct for every argument;
// about a microsecond a call, so the fast paths call it only where their
// rounding test fails. The tests use it as their oracle.
#pragma once

namespace tessk::math {

double SlowSin(double x);
double SlowCos(double x);
double SlowAtan(double x);
double SlowPow(double x, double y);

// Counts one slow-path call (relaxed atomic, for SlowPathCalls).
void CountSlowPath();

}  // namespace tessk::math
