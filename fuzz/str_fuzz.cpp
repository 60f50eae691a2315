// The plain decimal form and the printed form of any number: the text reads
// back strictly as the number to 15 significant digits, uses the exponent
// form exactly outside 1e-4 .. 1e15, and the printed form is the same number.
#include <cmath>
#include <cstdint>
#include <string>

#include "form/numtext.h"
#include "fuzz_input.h"

using namespace tessk;
using fuzz::Check;

namespace {

std::string Detail(double x, const std::string& s) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a (%.17g)", x, x);
  return std::string(buf) + " -> \"" + s + "\"";
}

void CheckNumber(double x) {
  const std::string s = form::Str(x);
  const std::string p = form::PrintForm(x);
  const std::string d = Detail(x, s) + " / \"" + p + "\"";
  Check(!p.empty() && (p[0] == ' ' || p[0] == '-'), "sign place", d);
  if (!std::isfinite(x)) {
    Check(s == (std::isnan(x) ? "NaN" : (x > 0 ? "Infinity" : "-Infinity")),
          "non-finite words", d);
    return;
  }
  const auto back = form::StrictVal(s);
  Check(back.has_value(), "plain form reads back strictly", d);
  // 15 digits of the largest numbers round beyond the range of double.
  if (std::isinf(*back) && std::fabs(x) > 1.797693134862315e308) return;
  // Half a unit of the 15th digit, plus the rounding of the text to double.
  Check(std::fabs(*back - x) <= std::fabs(x) * 5.3e-15 + 0x1p-1074,
        "15 significant digits", d);
  const bool expForm = s.find('E') != std::string::npos;
  const double m = std::fabs(*back);
  Check(expForm == (m != 0 && (m < 1e-4 || m >= 1e15)), "exponent form", d);
  if (!expForm && s.find('.') != std::string::npos)
    Check(s.back() != '0' && s.back() != '.', "no trailing zeros", d);
  Check(form::Val(p) == *back, "printed form is the same number", d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::Input in(data, size);
  CheckNumber(in.F64());
  // The number a text box would hold after reading the rest as text.
  CheckNumber(form::Val(in.Bytes(64)));
  return 0;
}
