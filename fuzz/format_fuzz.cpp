// Digit-pattern formats: the program's own patterns and arbitrary ones, with
// any number. The text has the pattern's shape and reads back as the number
// rounded to the pattern's decimals.
#include <cmath>
#include <cstdint>
#include <string>

#include "form/numtext.h"
#include "fuzz_input.h"

using namespace tessk;
using fuzz::Check;

namespace {

// Every pattern the program formats with.
constexpr const char* kPatterns[] = {
    "0",
    "0.",
    "0.0",
    "0.00",
    "0.000",
    "0.000000",
    "0.000000000000",
    "0.0000000000000",
    "0.00000000000000",
    "00.000",
    "00.0000000000000",
    "000",
    "0000",
    "0000.000",
    "00000",
    "00000000000000",
};
constexpr std::size_t kCount = sizeof kPatterns / sizeof kPatterns[0];

std::string Detail(double x, std::string_view pattern, const std::string& o) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a (%.17g)", x, x);
  return std::string(buf) + " pattern \"" + std::string(pattern) + "\" -> \"" +
         o + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t pick = in.U8();
  const double x = in.F64();
  std::string_view pattern =
      pick < 2 * kCount ? kPatterns[pick % kCount] : in.Bytes(64);
  const std::string out = form::Format(x, pattern);
  const std::string d = Detail(x, pattern, out);

  if (!std::isfinite(x)) {
    Check(out == (std::isnan(x) ? "NaN" : (x > 0 ? "Infinity" : "-Infinity")),
          "non-finite words", d);
    return 0;
  }
  int intDigits = 0, decimals = 0;
  bool point = false;
  for (char c : pattern) {
    if (c == '.') point = true;
    if (c == '0') ++(point ? decimals : intDigits);
  }
  // Shape: [-] digits [. decimals digits]
  std::size_t k = 0;
  const bool minus = !out.empty() && out[0] == '-';
  if (minus) ++k;
  std::size_t ints = 0;
  bool nonZero = false;
  for (; k < out.size() && out[k] >= '0' && out[k] <= '9'; ++k, ++ints)
    nonZero |= out[k] != '0';
  Check(ints >= static_cast<std::size_t>(intDigits), "integer digits", d);
  if (point) {
    Check(k < out.size() && out[k] == '.', "point shown", d);
    ++k;
    std::size_t decs = 0;
    for (; k < out.size() && out[k] >= '0' && out[k] <= '9'; ++k, ++decs)
      nonZero |= out[k] != '0';
    Check(decs == static_cast<std::size_t>(decimals), "decimals", d);
  }
  Check(k == out.size(), "nothing else in the text", d);
  Check(minus == (nonZero && std::signbit(x)), "minus only on shown digits", d);
  // Value: rounded to the decimals after 15 significant digits.
  const double back = form::Val(out);
  // Near the top of the range the 15-digit rounding goes beyond it.
  if (std::isinf(back) && std::fabs(x) > 1.797693134862315e308) return 0;
  const double tol =
      (0.5 * std::pow(10.0, -decimals) + std::fabs(x) * 1e-14) * (1 + 1e-9);
  Check(std::fabs(back - x) <= tol, "reads back as the rounded number", d);
  return 0;
}
