// Numbers as text: tolerant and strict reading, rounding to integers, digit
// patterns, the plain decimal form and the printed form.
//
// Nothing here depends on the locale or allocates while reading: the number's
// characters are located in place and handed to std::from_chars. Writing uses
// std::to_chars into a stack buffer and builds the result in one string.
#include "form/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "form/charconv.h"

namespace tessk::form {

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters of a decimal number found at the start of a text.
struct NumberSpan {
  const char* begin;  // first character after the sign
  const char* end;    // one past the number; equal to begin when there is none
  bool negative;
};

// Locates [sign] digits [. digits] [e [sign] digits] at p (at least one
// mantissa digit). An "e" without exponent digits is not part of the number,
// so "1e" and "1e+" read as 1.
NumberSpan ScanNumber(const char* p, const char* last) {
  NumberSpan s{p, p, false};
  if (p != last && (*p == '+' || *p == '-')) {
    s.negative = *p == '-';
    ++p;
  }
  s.begin = p;
  s.end = p;
  bool digits = false;
  while (p != last && IsDigit(*p)) {
    ++p;
    digits = true;
  }
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) {
      ++p;
      digits = true;
    }
  }
  if (!digits) return s;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  s.end = p;
  return s;
}

// Decides, for a number std::from_chars found out of range, whether it is
// too large (true) or too small (false). Only the position of the first
// non-zero mantissa digit and the exponent matter: an out-of-range value is
// either above 1e308 or below 1e-323, so the sign of its decimal exponent
// tells which.
bool IsOverflow(const char* p, const char* last) {
  long long pos = 0;  // decimal exponent of the first non-zero digit
  bool found = false;
  bool afterPoint = false;
  long long intDigits = 0;
  long long leadingFractionZeros = 0;
  for (; p != last && (IsDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      afterPoint = true;
    } else if (!found) {
      if (*p != '0') {
        found = true;
        pos = afterPoint ? -(leadingFractionZeros + 1) : 0;
        if (!afterPoint) intDigits = 1;
      } else if (afterPoint) {
        ++leadingFractionZeros;
      }
    } else if (!afterPoint) {
      ++intDigits;
    }
  }
  if (found && intDigits > 0) pos = intDigits - 1;
  long long exponent = 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    // Saturate: any exponent beyond a billion decides the direction alone.
    for (; p != last && IsDigit(*p); ++p)
      exponent = std::min(exponent * 10 + (*p - '0'), 1000000000LL);
    if (negative) exponent = -exponent;
  }
  return pos + exponent > 0;
}

// Value of a located number; from_chars rounds correctly. Results beyond the
// range of double become an infinity, results below the smallest subnormal a
// signed zero.
double SpanValue(const NumberSpan& s) {
  double v = 0.0;
  const auto r = FromChars(s.begin, s.end, v);
  if (r.ec == std::errc::result_out_of_range) {
    v = IsOverflow(s.begin, s.end) ? std::numeric_limits<double>::infinity()
                                   : 0.0;
  } else if (r.ec != std::errc()) {
    v = 0.0;  // cannot happen for a span found by ScanNumber
  }
  return s.negative ? -v : v;
}

// A finite non-negative number with 15 significant digits:
// d[0].d[1]...d[14] x 10^exp, d[0] != '0' unless the number is 0.
struct Digits15 {
  char d[15];
  int exp;
};

Digits15 ToDigits15(double magnitude) {
  // "d.dddddddddddddde+ddd" needs at most 21 characters.
  char buf[32];
  const auto r = ToCharsScientific(buf, buf + sizeof buf, magnitude, 14);
  Digits15 out{};
  out.d[0] = buf[0];
  std::memcpy(out.d + 1, buf + 2, 14);
  const char* p = buf + 16;  // the 'e' after "d." and 14 digits
  const bool negative = p[1] == '-';
  int e = 0;
  for (p += 2; p != r.ptr; ++p) e = e * 10 + (*p - '0');
  out.exp = negative ? -e : e;
  return out;
}

const char* NonFiniteText(double x) {
  if (std::isnan(x)) return "NaN";
  return x > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

double Val(std::string_view text) {
  const char* p = text.data();
  const char* last = p + text.size();
  while (p != last && IsBlank(*p)) ++p;
  const NumberSpan s = ScanNumber(p, last);
  if (s.begin == s.end) return 0.0;
  return SpanValue(s);
}

// A well-formed number whose value overflows ("1e400") is accepted and gives
// the same infinity as Val, so that both readings of one text agree.
std::optional<double> StrictVal(std::string_view text) {
  const char* p = text.data();
  const char* last = p + text.size();
  while (p != last && IsBlank(*p)) ++p;
  while (last != p && IsBlank(last[-1])) --last;
  const NumberSpan s = ScanNumber(p, last);
  if (s.begin == s.end || s.end != last) return std::nullopt;
  return SpanValue(s);
}

std::int64_t RoundEven(double x) {
  if (std::isnan(x)) return 0;
  // 2^63 is the first double above the int64 range; -2^63 is its minimum.
  if (x >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
  if (x <= -0x1p63) return std::numeric_limits<std::int64_t>::min();
  // From 2^52 on every double is a whole number.
  if (std::fabs(x) >= 0x1p52) return static_cast<std::int64_t>(x);
  // Done by hand so that the result does not depend on the FPU rounding mode.
  const double f = std::floor(x);
  const double frac = x - f;  // exact: the bits of x below the units place
  auto r = static_cast<std::int64_t>(f);
  if (frac > 0.5 || (frac == 0.5 && (r & 1) != 0)) ++r;
  return r;
}

double IntPart(double x) {
  if (std::isnan(x)) return 0.0;
  // As doubles, the int64 limits are -2^63 and 2^63.
  return std::clamp(std::floor(x), -0x1p63, 0x1p63);
}

// Pattern: the count of '0' before the point is the least number of integer
// digits, the count after it the number of decimals. Other characters are
// ignored. A pattern that ends in a point ("0.") shows the point; one with no
// digit at all shows at least one integer digit.
std::string Format(double x, std::string_view pattern) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  int intDigits = 0;
  int decimals = 0;
  bool point = false;
  for (const char c : pattern) {
    if (c == '.') {
      point = true;
    } else if (c == '0') {
      ++(point ? decimals : intDigits);
    }
  }

  // The shown digits: digits[0..len) with digits[0] at the decimal place
  // 10^top; len == 0 when every shown digit is 0.
  char digits[16];
  int len = 0;
  int top = 0;
  if (x != 0.0) {
    const Digits15 s = ToDigits15(std::fabs(x));
    top = s.exp;
    const int keep = s.exp + decimals + 1;  // digits at places >= -decimals
    if (keep >= 15) {
      std::memcpy(digits, s.d, 15);
      len = 15;
    } else if (keep >= 0) {
      std::memcpy(digits, s.d, static_cast<std::size_t>(keep));
      len = keep;
      if (s.d[keep] >= '5') {  // half away from zero on the decimal digits
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
          ++digits[i];
        } else {  // 9.99 -> 10.00: one more digit in front
          std::memmove(digits + 1, digits, static_cast<std::size_t>(len));
          digits[0] = '1';
          ++len;
          ++top;
        }
      }
    }
  }

  const bool negative = std::signbit(x) && len > 0;
  int topInt = len > 0 ? std::max(top, intDigits - 1) : intDigits - 1;
  if (topInt < 0 && decimals == 0) topInt = 0;
  std::string out;
  out.reserve(
      static_cast<std::size_t>(negative + (topInt + 1) + point + decimals));
  if (negative) out += '-';
  auto digitAt = [&](int place) {
    const int k = top - place;
    return (k >= 0 && k < len) ? digits[k] : '0';
  };
  for (int place = topInt; place >= 0; --place) out += digitAt(place);
  if (point) out += '.';
  for (int place = -1; place >= -decimals; --place) out += digitAt(place);
  return out;
}

std::string Str(double x) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  if (x == 0.0) return "0";
  const Digits15 s = ToDigits15(std::fabs(x));
  int sig = 15;
  while (sig > 1 && s.d[sig - 1] == '0') --sig;

  std::string out;
  out.reserve(24);
  if (x < 0) out += '-';
  if (s.exp < -4 || s.exp >= 15) {
    out += s.d[0];
    if (sig > 1) {
      out += '.';
      out.append(s.d + 1, static_cast<std::size_t>(sig - 1));
    }
    out += 'E';
    out += s.exp < 0 ? '-' : '+';
    const int e = s.exp < 0 ? -s.exp : s.exp;
    if (e < 10) out += '0';
    char buf[8];
    const auto r = std::to_chars(buf, buf + sizeof buf, e);
    out.append(buf, r.ptr);
  } else if (s.exp >= 0) {
    const int intLen = s.exp + 1;  // at most 15
    for (int k = 0; k < intLen; ++k) out += k < sig ? s.d[k] : '0';
    if (sig > intLen) {
      out += '.';
      out.append(s.d + intLen, static_cast<std::size_t>(sig - intLen));
    }
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-s.exp - 1), '0');
    out.append(s.d, static_cast<std::size_t>(sig));
  }
  return out;
}

// Every text without a minus sign (NaN and "Infinity" included) gets the
// blank of the sign place.
std::string PrintForm(double x) {
  std::string s = Str(x);
  const bool negative = !s.empty() && s[0] == '-';
  if (!negative) s.insert(s.begin(), ' ');
  // s[0] is now the sign place: drop a "0" that stands before a leading point.
  if (s.size() > 2 && s[1] == '0' && s[2] == '.') s.erase(1, 1);
  return s;
}

}  // namespace tessk::form
