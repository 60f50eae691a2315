// The tolerant and strict readings of a text, and every conversion of a
// number to an integer: no undefined behaviour, and the results agree with
// what each conversion promises.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "form/numtext.h"
#include "fuzz_input.h"

using namespace tessk;
using fuzz::Check;

namespace {

// Formats a double both as an exact hexadecimal float and with 17 significant digits, enough to
// tell any two doubles apart, for the failure messages of Check.
std::string Show(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a (%.17g)", x, x);
  return buf;
}

template <class T>
void CheckCInt(double x) {
  // CInt<T> must equal RoundEven clamped to T's range. The bounds are widened to int64 so the
  // clamp cannot overflow; for example, for int16 a RoundEven of 40000 expects 32767.
  const T r = form::CInt<T>(x);
  const std::int64_t e = form::RoundEven(x);
  const auto lo = static_cast<std::int64_t>(std::numeric_limits<T>::min());
  const auto hi = static_cast<std::int64_t>(std::numeric_limits<T>::max());
  const std::int64_t want = e < lo ? lo : (e > hi ? hi : e);
  Check(static_cast<std::int64_t>(r) == want, "CInt saturates RoundEven",
        Show(x));
}

template <class T>
void CheckFloorInt(double x) {
  const T f = form::FloorInt<T>(x);
  // For int64 the maximum rounds up to 2^63 as a double. The strict x < hi therefore keeps values
  // that do not fit out of the in-range branch.
  const double lo = static_cast<double>(std::numeric_limits<T>::min());
  const double hi = static_cast<double>(std::numeric_limits<T>::max());
  if (std::isnan(x)) {
    Check(f == 0, "FloorInt of NaN is 0", Show(x));
  } else if (x > lo && x < hi) {
    const auto d = static_cast<double>(f);
    // Where d + 1 rounds to d, x is a whole number and must equal d.
    Check(d <= x && (x < d + 1 || x == d), "FloorInt is the floor in range",
          Show(x));
  } else {
    // Outside the open range, including the infinities and the bounds themselves, FloorInt must
    // give T's minimum for x at or below lo and T's maximum otherwise.
    Check(f == (x <= lo ? std::numeric_limits<T>::min()
                        : std::numeric_limits<T>::max()),
          "FloorInt saturates", Show(x));
  }
}

void CheckIntegers(double x) {
  const std::int64_t r = form::RoundEven(x);
  if (std::isnan(x)) {
    Check(r == 0, "RoundEven of NaN is 0", Show(x));
  } else if (std::fabs(x) < 0x1p62) {
    const double diff = std::fabs(static_cast<double>(r) - x);
    Check(diff <= 0.5, "RoundEven is nearest", Show(x));
    if (diff == 0.5) Check(r % 2 == 0, "RoundEven halves to even", Show(x));
  } else {
    Check(std::signbit(x) ? r < 0 : r > 0, "RoundEven keeps the sign", Show(x));
  }
  const double ip = form::IntPart(x);
  // IntPart must give a whole, non-NaN value for every input, NaN and infinities included. It is
  // compared with floor only below 2^62.
  Check(!std::isnan(ip) && ip == std::floor(ip), "IntPart is whole", Show(x));
  if (std::fabs(x) < 0x1p62) Check(ip == std::floor(x), "IntPart", Show(x));
  CheckCInt<std::int16_t>(x);
  CheckCInt<std::int32_t>(x);
  CheckCInt<std::int64_t>(x);
  CheckCInt<int>(x);
  CheckFloorInt<std::int16_t>(x);
  CheckFloorInt<std::int32_t>(x);
  CheckFloorInt<std::int64_t>(x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Val reads any bytes tolerantly, while StrictVal gives a value only for text that is wholly a
  // number. When StrictVal succeeds, the two must agree, down to the sign of zero.
  const double v = form::Val(text);
  Check(!std::isnan(v), "Val never gives NaN", std::string(text));
  const auto s = form::StrictVal(text);
  if (s) {
    Check(*s == v && std::signbit(*s) == std::signbit(v),
          "a strict number reads the same tolerantly", std::string(text));
    // Text after a whole number only ends the tolerant reading.
    Check(form::Val(std::string(text) + "x") == v, "Val stops at garbage",
          std::string(text));
  }
  CheckIntegers(v);
  // The same bytes also feed the integer checks through fuzz::Input's F64, giving them a second
  // double that is not limited to what Val reads.
  fuzz::Input in(data, size);
  CheckIntegers(in.F64());
  return 0;
}
