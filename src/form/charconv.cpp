#include "form/charconv.h"

#include <dragonbox/dragonbox.h>
#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

// The standard library's own conversions, where it has them (libstdc++
// since GCC 11; libc++ 13 has only the integer ones).
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TESSK_STD_FLOAT_CHARCONV 1
#else
#define TESSK_STD_FLOAT_CHARCONV 0
#endif

namespace tessk::form {

namespace {

int DigitCount(std::uint64_t n) {
  int d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

// Writes text if it fits in [first, last).
std::to_chars_result Put(char* first, char* last, const char* text,
                         std::size_t n) {
  if (static_cast<std::size_t>(last - first) < n)
    return {last, std::errc::value_too_large};
  std::memcpy(first, text, n);
  return {first + n, std::errc()};
}

// The digits of n, most significant first, into out; returns their count.
int Digits(std::uint64_t n, char* out) {
  char tmp[20];
  int k = 0;
  do {
    tmp[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  for (int i = 0; i < k; ++i) out[i] = tmp[k - 1 - i];
  return k;
}

// A whole double that fixed notation writes is below 10^23 < 2^77.
__extension__ typedef unsigned __int128 Whole;

// The exact value of a finite, whole, non-negative double below 2^128.
int WholeDigits(double v, char* out) {
  int e2 = 0;
  const double m = std::frexp(v, &e2);  // v = m * 2^e2, 0.5 <= m < 1
  const auto mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
  Whole n = mant;
  n = e2 >= 53 ? n << (e2 - 53) : n >> (53 - e2);
  char tmp[40];
  int k = 0;
  do {
    tmp[k++] = static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  } while (n);
  for (int i = 0; i < k; ++i) out[i] = tmp[k - 1 - i];
  return k;
}

}  // namespace

namespace fallback {

std::to_chars_result ToChars(char* first, char* last, double v) {
  char buf[64];
  char* p = buf;
  if (std::signbit(v)) *p++ = '-';
  if (std::isnan(v) || std::isinf(v)) {
    std::memcpy(p, std::isnan(v) ? "nan" : "inf", 3);
    p += 3;
    return Put(first, last, buf, static_cast<std::size_t>(p - buf));
  }
  if (v == 0) {
    *p++ = '0';
    return Put(first, last, buf, static_cast<std::size_t>(p - buf));
  }
  // value = significand * 10^exponent, the fewest digits that read back as
  // v, the nearest to v among those.
  const auto dec = jkj::dragonbox::to_decimal(std::fabs(v));
  char digits[20];
  const int n = Digits(dec.significand, digits);
  const int e = dec.exponent;
  const int sciExp = e + n - 1;
  const int expDigits = std::max(
      2, DigitCount(static_cast<std::uint64_t>(sciExp < 0 ? -sciExp : sciExp)));
  const int sciLength = n + (n > 1 ? 1 : 0) + 2 + expDigits;
  int fixedLength = 0;
  if (e >= 0)
    fixedLength = n + e;  // DDDD000
  else if (-e >= n)
    fixedLength = -e + 2;  // 0.000DDDD
  else
    fixedLength = n + 1;  // DD.DD
  if (fixedLength <= sciLength) {
    if (e >= 0) {
      // A whole number: printed exactly, as printf's %f would, which can
      // take more digits of the double than the shortest form's.
      p += WholeDigits(std::fabs(v), p);
    } else if (-e >= n) {
      *p++ = '0';
      *p++ = '.';
      for (int i = 0; i < -e - n; ++i) *p++ = '0';
      std::memcpy(p, digits, static_cast<std::size_t>(n));
      p += n;
    } else {
      const int whole = n + e;
      std::memcpy(p, digits, static_cast<std::size_t>(whole));
      p += whole;
      *p++ = '.';
      std::memcpy(p, digits + whole, static_cast<std::size_t>(-e));
      p += -e;
    }
  } else {
    *p++ = digits[0];
    if (n > 1) {
      *p++ = '.';
      std::memcpy(p, digits + 1, static_cast<std::size_t>(n - 1));
      p += n - 1;
    }
    *p++ = 'e';
    *p++ = sciExp < 0 ? '-' : '+';
    const int a = sciExp < 0 ? -sciExp : sciExp;
    if (a < 10) *p++ = '0';
    p += Digits(static_cast<std::uint64_t>(a), p);
  }
  return Put(first, last, buf, static_cast<std::size_t>(p - buf));
}

std::to_chars_result ToCharsScientific(char* first, char* last, double v,
                                       int precision) {
  // printf's %e is exact in glibc and in musl (emscripten's C library):
  // both expand the double's binary value to all its decimal digits and
  // round that to nearest, ties to even.
  char buf[80];
  const int n =
      std::snprintf(buf, sizeof buf, "%.*e", std::clamp(precision, 0, 40), v);
  if (n < 0) return {last, std::errc::value_too_large};
  return Put(first, last, buf, static_cast<std::size_t>(n));
}

std::from_chars_result FromChars(const char* first, const char* last,
                                 double& v) {
  double x = 0;
  const auto r =
      fast_float::from_chars(first, last, x, fast_float::chars_format::general);
  if (r.ec != std::errc()) return {r.ptr, r.ec};
  // fast_float rounds a number beyond the range to an infinity and one
  // below it to zero; the standard calls both out of range.
  bool word = false;  // "inf", "infinity" or "nan"
  bool nonZero = false;
  for (const char* p = first; p != r.ptr; ++p) {
    if (*p == 'e' || *p == 'E') break;
    if (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N') word = true;
    if (*p >= '1' && *p <= '9') nonZero = true;
  }
  if (!word && (std::isinf(x) || (x == 0 && nonZero)))
    return {r.ptr, std::errc::result_out_of_range};
  v = x;
  return {r.ptr, std::errc()};
}

}  // namespace fallback

#if TESSK_STD_FLOAT_CHARCONV
std::to_chars_result ToChars(char* first, char* last, double v) {
  return std::to_chars(first, last, v);
}

std::to_chars_result ToCharsScientific(char* first, char* last, double v,
                                       int precision) {
  return std::to_chars(first, last, v, std::chars_format::scientific,
                       precision);
}

std::from_chars_result FromChars(const char* first, const char* last,
                                 double& v) {
  return std::from_chars(first, last, v, std::chars_format::general);
}
#else
std::to_chars_result ToChars(char* first, char* last, double v) {
  return fallback::ToChars(first, last, v);
}

std::to_chars_result ToCharsScientific(char* first, char* last, double v,
                                       int precision) {
  return fallback::ToCharsScientific(first, last, v, precision);
}

std::from_chars_result FromChars(const char* first, const char* last,
                                 double& v) {
  return fallback::FromChars(first, last, v);
}
#endif

}  // namespace tessk::form
