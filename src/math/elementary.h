// Correctly rounded elementary functions: each returns the exact value of
// the function at its argument rounded to the nearest double (ties to even),
// so every correct implementation on every machine, compiler and C library
// returns the same bits. The special cases follow C's Annex F, as the C
// library's functions do.
//
// Each function has a fast path in double-double arithmetic with a written
// error bound and a rounding test; the rare arguments the test leaves
// undecided go to the slow path (MPFR at a precision that decides them).
#pragma once

#include <cstdint>

namespace tessk::math {

double Sin(double x);
double Cos(double x);
// Sin(x) and Cos(x), bit for bit, from one reduction and one table row:
// cheaper than the two calls where both are needed.
void SinCos(double x, double& s, double& c);
double Atan(double x);
double Pow(double x, double y);

// How many calls took the slow path since the program started (all threads);
// the benchmarks report it.
std::uint64_t SlowPathCalls();

}  // namespace tessk::math
