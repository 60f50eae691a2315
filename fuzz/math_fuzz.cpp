// Sin, Cos, Atan and Pow against MPFR, bit for bit. The reference is
// computed here, independently of the slow path (src/math/slow.cpp): MPFR
// at 53 bits in the exponent range of doubles, rounded to nearest, brought
// into range and rounded again for subnormals (mpfr_subnormalize), which
// gives the correctly rounded double. Any difference aborts.
//
// The input is a sequence of records: a mode byte, then the arguments as
// raw doubles or small integers. Modes: 0 any x and y; 1 y a small integer;
// 2 x near 1; 3 y chosen so that x^y lands anywhere from below the smallest
// subnormal to beyond the largest double; 4 y one of the exponents the
// program uses most.
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "math/elementary.h"

using tessk::fuzz::Check;

namespace {

std::uint64_t Bits(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || Bits(a) == Bits(b);
}

bool IsSignaling(double x) {
  return std::isnan(x) && (Bits(x) & 0x0008000000000000) == 0;
}

std::string Show(const char* f, double x, double y, double got, double want) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%s(%a, %a) = %a, MPFR %a", f, x, y, got,
                want);
  return buf;
}

// The double nearest to the exact value that fn computes into a 53-bit
// number: the exponent range of doubles (emin -1073, emax 1024 in MPFR's
// convention) is set around the call, the result brought into it with
// mpfr_check_range and rounded to the subnormal precision with
// mpfr_subnormalize, each from the ternary value of the step before.
template <class Fn>
double Reference(Fn fn) {
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t r;
  mpfr_init2(r, 53);
  int t = fn(r);
  t = mpfr_check_range(r, t, MPFR_RNDN);
  t = mpfr_subnormalize(r, t, MPFR_RNDN);
  const double d = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return d;
}

double Unary(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
  return Reference([&](mpfr_ptr r) {
    mpfr_t a;
    mpfr_init2(a, 53);
    mpfr_set_d(a, x, MPFR_RNDN);
    const int t = f(r, a, MPFR_RNDN);
    mpfr_clear(a);
    return t;
  });
}

double PowReference(double x, double y) {
  // The C library's rule for signaling NaNs, which MPFR does not have:
  // pow(sNaN, 0) and pow(1, sNaN) are NaN where quiet NaNs give 1.
  if ((y == 0 && IsSignaling(x)) || (x == 1 && IsSignaling(y)))
    return std::nan("");
  return Reference([&](mpfr_ptr r) {
    mpfr_t a, b;
    mpfr_init2(a, 53);
    mpfr_init2(b, 53);
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    const int t = mpfr_pow(r, a, b, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(b);
    return t;
  });
}

void CheckUnary(double x) {
  const double s = tessk::math::Sin(x), c = tessk::math::Cos(x),
               a = tessk::math::Atan(x);
  const double rs = Unary(mpfr_sin, x), rc = Unary(mpfr_cos, x),
               ra = Unary(mpfr_atan, x);
  Check(Same(s, rs), "Sin", Show("Sin", x, 0, s, rs));
  Check(Same(c, rc), "Cos", Show("Cos", x, 0, c, rc));
  Check(Same(a, ra), "Atan", Show("Atan", x, 0, a, ra));
}

void CheckPow(double x, double y) {
  const double got = tessk::math::Pow(x, y), want = PowReference(x, y);
  Check(Same(got, want), "Pow", Show("Pow", x, y, got, want));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  tessk::fuzz::Input in(data, size);
  while (!in.Empty()) {
    const int mode = in.U8() % 5;
    double x = in.F64(), y = 0;
    switch (mode) {
      case 0: y = in.F64(); break;
      case 1: y = static_cast<std::int8_t>(in.U8()); break;
      case 2: {
        // 1 + d with |d| from 2^-60 to 2^-1 and any exponent y.
        const double d = std::ldexp(1.0 + in.U16() * 0x1p-16, -(in.U8() % 60));
        x = in.U8() % 2 != 0 ? 1 + d : 1 - d;
        y = in.F64();
        break;
      }
      case 3: {
        // log2(x^y) from -1100 to 1050.
        x = std::fabs(x);
        const double l = std::log2(x);
        const double target = -1100 + 2150 * (in.U16() / 65535.0);
        y = std::isfinite(l) && l != 0 ? target / l : in.F64();
        break;
      }
      default: {
        const double ys[] = {0.5, 2, 1, -1, 1.5, -0.5, 3, -2};
        y = ys[in.U8() % 8];
        break;
      }
    }
    CheckPow(x, y);
    CheckUnary(x);
  }
  return 0;
}
