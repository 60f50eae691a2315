// Numbers as text: the conversions every text box, read-out and label uses.
//
// All conversions are total: any input (empty, garbage, NaN, infinities, huge
// values) gives a defined result, never undefined behaviour.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tessk::form {

// Tolerant conversion: the leading decimal number of the text (optional
// leading blanks, optional sign, digits with an optional point, optional
// exponent "e"/"E" with optional sign); 0 when there is none. "5x" -> 5,
// ".5" -> 0.5, "-" -> 0, "1e400" -> +infinity, "abc" -> 0. The words "nan"
// and "inf" are not numbers here (they read as 0).
double Val(std::string_view text);

// Strict conversion: the whole text (blanks around it allowed) must be one
// number in the form above; otherwise no value.
std::optional<double> StrictVal(std::string_view text);

// Nearest integer, halves to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2).
// NaN -> 0; saturates at the range of the 64-bit integer.
std::int64_t RoundEven(double x);

// Float-to-integer conversion of the program: round half to even, NaN -> 0,
// saturate at the range of T.
template <class T>
T CInt(double x) {
  static_assert(std::numeric_limits<T>::is_integer);
  if (x != x) return 0;
  const std::int64_t r = RoundEven(x);
  if (r < static_cast<std::int64_t>(std::numeric_limits<T>::min()))
    return std::numeric_limits<T>::min();
  if (r > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
    return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

// "Integer part": floor. NaN -> 0; saturates at the 64-bit integer range.
// Returned as double so it can stand in formulas; the value is a whole number.
double IntPart(double x);

// Floor converted to an integer type, saturating, NaN -> 0.
template <class T>
T FloorInt(double x) {
  static_assert(std::numeric_limits<T>::is_integer);
  const double f = IntPart(x);
  if (f <= static_cast<double>(std::numeric_limits<T>::min()))
    return std::numeric_limits<T>::min();
  if (f >= static_cast<double>(std::numeric_limits<T>::max()))
    return std::numeric_limits<T>::max();
  return static_cast<T>(f);
}

// Digit-pattern format: pattern is made of '0' digits with at most one '.'
// ("0.000", "00.000", "0000", "0.00000000000000"). Each 0 is a digit always
// shown; the integer part grows as needed. The number is first written with
// 15 significant digits, then rounded half away from zero to the pattern's
// decimals. A minus sign is shown only when the shown digits are not all zero.
// NaN -> "NaN", +inf -> "Infinity", -inf -> "-Infinity".
std::string Format(double x, std::string_view pattern);

// Plain decimal text (the form of a number written into a text box or used as
// a tooltip): up to 15 significant digits, no trailing zeros, no trailing
// point, a zero before a leading point ("0.5", "-0.25", "2801", "1.7254").
// Values whose magnitude is below 1e-4 or at least 1e15 use the exponent form:
// mantissa with up to 15 significant digits, "E", sign, at least two exponent
// digits ("7E-10", "1E-08", "1.5E+15"). 0 -> "0". NaN -> "NaN",
// infinities -> "Infinity" / "-Infinity".
std::string Str(double x);

// A number as printed on a picture: as Str, but with a leading blank in
// place of the sign of a non-negative number and without the zero before a
// leading decimal point (0.05 -> " .05", -0.5 -> "-.5", 3 -> " 3").
std::string PrintForm(double x);

}  // namespace tessk::form
