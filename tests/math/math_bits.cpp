// Prints a 64-bit hash of the results of Sin, Cos, SinCos, Atan and Pow
// over a fixed seeded set of arguments, one line per function. The test
// math_bits.native_same runs it built twice, once with the math sources
// compiled again with -march=native (fused multiply-add available to the
// compiler), and requires the same lines: the functions are correctly
// rounded, so any build on any machine must print the same. Plain C++ (no
// std::bit_cast), so that a WebAssembly build can print them too.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "math/elementary.h"

namespace {

using tessk::math::Atan;
using tessk::math::Cos;
using tessk::math::Pow;
using tessk::math::Sin;
using tessk::math::SinCos;

constexpr int kCount = 200000;
constexpr int kPowCount = 50000;

// FNV-1a over the bits of each result.
struct Hash {
  std::uint64_t h = 0xcbf29ce484222325u;
  void Add(double y) {
    std::uint64_t b;
    std::memcpy(&b, &y, sizeof b);
    for (int k = 0; k < 8; ++k) {
      h ^= (b >> (8 * k)) & 0xff;
      h *= 0x100000001b3u;
    }
  }
};

double Uniform(std::mt19937_64& g, double lo, double hi) {
  return lo + (hi - lo) * (static_cast<double>(g() >> 11) * 0x1p-53);
}

// Any finite double, log-uniform (random bits).
double AnyFinite(std::mt19937_64& g) {
  for (;;) {
    const std::uint64_t b = g();
    if (((b >> 52) & 0x7ff) == 0x7ff) continue;
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
  }
}

// Mostly the program's angles and ratios, one in sixteen log-uniform over
// every double (those above 2^20 take the slow path of Sin and Cos).
double Draw(std::mt19937_64& g, double range) {
  if (g() % 16 == 0) return AnyFinite(g);
  return Uniform(g, -range, range);
}

}  // namespace

int main() {
  std::mt19937_64 g(20240611);
  Hash sin, cos, sinCos, atan, pow;
  for (int k = 0; k < kCount; ++k) {
    const double x = Draw(g, 15);
    sin.Add(Sin(x));
    cos.Add(Cos(x));
    double s, c;
    SinCos(x, s, c);
    sinCos.Add(s);
    sinCos.Add(c);
    atan.Add(Atan(Draw(g, 1000)));
  }
  for (int k = 0; k < kPowCount; ++k) {
    const double x = Uniform(g, 0, 100), y = Uniform(g, -8, 8);
    pow.Add(Pow(x, y));
    pow.Add(Pow(-x, static_cast<double>(static_cast<int>(y))));
  }
  std::printf(
      "sin %016llx\ncos %016llx\nsincos %016llx\natan %016llx\n"
      "pow %016llx\n",
      static_cast<unsigned long long>(sin.h),
      static_cast<unsigned long long>(cos.h),
      static_cast<unsigned long long>(sinCos.h),
      static_cast<unsigned long long>(atan.h),
      static_cast<unsigned long long>(pow.h));
  return 0;
}
