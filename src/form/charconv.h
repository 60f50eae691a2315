// Conversions between doubles and their text, and between a value's bits
// and its type, that every standard library the program builds with gives
// alike. Where the standard library has std::to_chars and std::from_chars
// for doubles and std::bit_cast, these are those; where it lacks them (the
// WebAssembly build's libc++), they come from Debian's packaged
// libraries: dragonbox for the shortest digits, fast_float for reading.
// Both are exact, so the text is the same byte for byte either way, which
// the tests check against the standard library on a few million doubles.
#pragma once

#include <charconv>
#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace tessk::form {

// std::bit_cast where the library has it.
template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
#endif
}

// std::to_chars(first, last, v): the shortest text that reads back as v,
// in fixed or scientific notation, whichever is shorter (fixed on a tie),
// as printf would write those digits ("1e+22", "1.5e-07", "nan", "-inf").
std::to_chars_result ToChars(char* first, char* last, double v);

// std::to_chars(first, last, v, std::chars_format::scientific, precision):
// v rounded to nearest (ties to even) with `precision` digits after the
// point, as printf's "%.*e" writes it. precision is 0..40.
std::to_chars_result ToCharsScientific(char* first, char* last, double v,
                                       int precision);

// std::from_chars(first, last, v, std::chars_format::general): reads the
// longest decimal number (or "inf", "infinity", "nan") at first, rounded
// to nearest. A number beyond the doubles' range, or a non-zero one below
// the smallest subnormal, gives std::errc::result_out_of_range and leaves v
// as it was.
std::from_chars_result FromChars(const char* first, const char* last,
                                 double& v);

// The conversions this file falls back on, compiled in every build so the
// tests can hold them against the standard library's.
namespace fallback {
std::to_chars_result ToChars(char* first, char* last, double v);
std::to_chars_result ToCharsScientific(char* first, char* last, double v,
                                       int precision);
std::from_chars_result FromChars(const char* first, const char* last,
                                 double& v);
}  // namespace fallback

}  // namespace tessk::form
