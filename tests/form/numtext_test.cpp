// Tests of the number/text conversions: reading (tolerant and strict),
// rounding to integers with saturation, digit patterns, the plain decimal
// form and the printed form.
#include "form/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace tessk::form {
namespace {

// Positive infinity, the value the tests expect when an overflowing text is read or when rounding
// and formatting get an out-of-range input.
constexpr double kInf = std::numeric_limits<double>::infinity();
// A quiet NaN; the integer conversions are expected to map it to 0, and the text writers to the
// word NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The largest finite double, about 1.7976931348623157e308, used as the upper edge for reading and
// for the full-length Format and Str cases.
constexpr double kMax = std::numeric_limits<double>::max();
// The smallest positive subnormal, about 4.9e-324; texts below half of it are expected to read as
// zero, as the "2e-324" case shows.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

// Same value, and the same sign for zeros.
::testing::AssertionResult SameDouble(double expected, double actual) {
  // Plain == treats -0.0 and 0.0 as equal, so the sign bits are compared too; a NaN never equals
  // itself, so no case may expect NaN through this helper.
  if (expected == actual && std::signbit(expected) == std::signbit(actual))
    return ::testing::AssertionSuccess();
  // The message marks a set sign bit on each side, so a failure that differs only in the sign of
  // zero is still visible.
  return ::testing::AssertionFailure()
         << "expected " << expected
         << (std::signbit(expected) ? " (sign set)" : "") << ", got " << actual
         << (std::signbit(actual) ? " (sign set)" : "");
}

// ---------------------------------------------------------------- reading

struct ValCase {
  // Input text, read as a C string up to its terminator.
  const char* text;
  // The exact double expected, with the sign of zero checked by SameDouble.
  double expected;
};

// Val reads the longest decimal number at the start of the text after blanks and returns 0 when
// there is none; it never fails and ignores whatever follows the number.
TEST(Val, ReadsTheLeadingDecimalNumber) {
  // Hex prefixes, nan and inf words give 0, and an exponent marker without digits is left out, so
  // "1e+" reads as 1.
  const ValCase cases[] = {
      // no number at all
      {"", 0.0},
      {"   ", 0.0},
      {"abc", 0.0},
      {"x5", 0.0},
      {".", 0.0},
      {"-", 0.0},
      {"+", 0.0},
      {"-.", 0.0},
      {"- 5", 0.0},
      {"e5", 0.0},
      {"&H10", 0.0},
      {"nan", 0.0},
      {"inf", 0.0},
      {"Infinity", 0.0},
      // plain numbers, signs, points
      {"5", 5.0},
      {"007", 7.0},
      {"33333", 33333.0},
      {"+7", 7.0},
      {"-3.25", -3.25},
      {".5", 0.5},
      {"-.5", -0.5},
      {"+.25", 0.25},
      {"5.", 5.0},
      {"0.1", 0.1},
      {"-0", -0.0},
      // leading blanks, trailing text
      {"  \t42.5kg", 42.5},
      {"5x", 5.0},
      {"1 2", 1.0},
      {"3.5.6", 3.5},
      {"12,5", 12.0},
      // exponents
      {"1e3", 1000.0},
      {"1E3", 1000.0},
      {"2.5e-3", 0.0025},
      {"1e+2", 100.0},
      {".5e1", 5.0},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"1e-x", 1.0},
      {"1.5e2.5", 150.0},
      {"0e99999", 0.0},
      // correctly rounded long mantissa
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"0.30000000000000004", 0.30000000000000004},
      // range limits
      {"1.7976931348623157e308", kMax},
      {"4.9e-324", kTiny},
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1.8e308", kInf},
      {"1e99999999999999999999", kInf},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"2e-324", 0.0},
      {"1e-99999999999999999999", 0.0},
  };
  // Each case is checked on its own; EXPECT lets the loop go on after a failure so that every
  // wrong case is reported.
  for (const ValCase& c : cases) {
    // The trace puts the offending text in any failure message, since the loop line alone cannot
    // tell the cases apart.
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_TRUE(SameDouble(c.expected, Val(c.text)));
  }
}

// Overflow or underflow is decided by the magnitude, not by the exponent's
// sign: many mantissa digits can outweigh the exponent.
TEST(Val, OutOfRangeDirectionFollowsTheWholeNumber) {
  // Four hundred zeros push the mantissa far outside the double range, so only the combined
  // magnitude decides; for example "1" + zeros + "e-100" is 1e400 × 1e-100 = 1e300, which is in
  // range even though the mantissa alone would overflow.
  const std::string zeros(400, '0');
  // Texts are built at run time, so this table holds std::string instead of the const char* used
  // elsewhere.
  const struct {
    std::string text;
    double expected;
  } cases[] = {
      {"1" + zeros + "e-50", kInf},     // 1e350
      {"-1" + zeros + "e-50", -kInf},   // -1e350
      {"0." + zeros + "1e50", 0.0},     // 1e-351
      {"-0." + zeros + "1e50", -0.0},   // -1e-351
      {"1" + zeros + "e-100", 1e300},   // in range
      {"0." + zeros + "1e380", 1e-21},  // in range
      {zeros + "1e-330", 0.0},          // leading zeros do not count
  };
  // The same check as the plain table, run over the long constructed texts.
  for (const auto& c : cases) {
    // Only the first 12 characters and the length go into the trace, which keeps the 400-digit
    // texts out of the failure output.
    SCOPED_TRACE(c.text.substr(0, 12) + "... (" +
                 std::to_string(c.text.size()) + " chars)");
    EXPECT_TRUE(SameDouble(c.expected, Val(c.text)));
  }
}

// Val takes a string_view and must read only within its length; here "12345" viewed as 3
// characters gives 123, not 12345.
TEST(Val, StopsAtTheEndOfTheViewNotAtATerminator) {
  const char text[] = "12345";
  // The array still holds "45" and a terminator past the view, so reading on to the terminator
  // would give a different result.
  EXPECT_EQ(123.0, Val(std::string_view(text, 3)));
  // "1e": an exponent without digits is not part of the number
  EXPECT_EQ(1.0, Val(std::string_view("1e5", 2)));
}

// An empty optional means the text is rejected.
struct StrictCase {
  // Text handed to StrictVal.
  const char* text;
  // The value for an accepted text, or nullopt when StrictVal must refuse it.
  std::optional<double> expected;
};

// StrictVal accepts a text only when the whole of it, apart from surrounding blanks, is one
// number: " 42 " and "\t-7.5\t" pass, while "5 5", "1,5" and "5x" are refused.
TEST(StrictVal, AcceptsOnlyAWholeNumber) {
  // Overflow is not a rejection: "1e400" is well formed and gives infinity, the same value Val
  // returns.
  const StrictCase cases[] = {
      {"", std::nullopt},     {"   ", std::nullopt},
      {"abc", std::nullopt},  {"5x", std::nullopt},
      {"x5", std::nullopt},   {"-", std::nullopt},
      {".", std::nullopt},    {"+", std::nullopt},
      {"1e", std::nullopt},   {"1e+", std::nullopt},
      {"5 5", std::nullopt},  {"1,5", std::nullopt},
      {"nan", std::nullopt},  {"inf", std::nullopt},
      {"&H10", std::nullopt}, {"0", 0.0},
      {"0.001", 0.001},       {"1e-3", 0.001},
      {"2.5E+2", 250.0},      {"5.", 5.0},
      {"+.5", 0.5},           {"-7", -7.0},
      {" 42 ", 42.0},         {"\t-7.5\t", -7.5},
      {"1e400", kInf},  // well formed; same value as the tolerant reading
  };
  // The loop runs every case in order; a failed ASSERT below ends the whole test at that case.
  for (const StrictCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    // The result is kept so that it is looked at both for presence and for value.
    const std::optional<double> v = StrictVal(c.text);
    // Presence must match before the value is read; ASSERT returns from the test body, so *v is
    // never dereferenced on a mismatch.
    ASSERT_EQ(c.expected.has_value(), v.has_value());
    // When both sides hold a value, it is compared with the sign of zero included.
    if (v) {
      EXPECT_TRUE(SameDouble(*c.expected, *v));
    }
  }
}

// ---------------------------------------------------------------- integers

struct RoundCase {
  // The double to be rounded.
  double x;
  // The result expected from RoundEven.
  std::int64_t expected;
};

// RoundEven rounds to the nearest integer with ties to even, for example 2.5 → 2 and 3.5 → 4;
// out-of-range values clamp to the int64 limits, and NaN gives 0.
TEST(RoundEven, HalvesGoToEvenAndTheRangeSaturates) {
  // 2^63 − 1 cannot be held by a double, so 0x1p63 (2^63) and anything larger must saturate to
  // this value.
  constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
  // -2^63 is exactly representable and is int64's minimum, so -0x1p63 converts without saturating.
  constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();
  // Near 2^52 the doubles step by 0.5, so x.5 is still exact there and the tie rule is visible:
  // 4503599627370495.5 goes to the even 4503599627370496.
  const RoundCase cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {0.49999999999999994, 0},  // just below a half
      {2.4999999999999996, 2},
      {2.5000000000000004, 3},
      {3.2, 3},
      {-3.7, -4},
      {33333.0, 33333},
      // near 2^52, where the fraction bits run out
      {4503599627370494.5, 4503599627370494},
      {4503599627370495.5, 4503599627370496},
      {-4503599627370495.5, -4503599627370496},
      {4503599627370497.0, 4503599627370497},
      // the int64 boundary: 2^63 itself is out of range, -2^63 is not
      {9223372036854774784.0,
       9223372036854774784},  // largest double below 2^63
      {0x1p63, kI64Max},
      {-0x1p63, kI64Min},
      {1e30, kI64Max},
      {-1e30, kI64Min},
      {kInf, kI64Max},
      {-kInf, kI64Min},
      {kNaN, 0},
  };
  // Every case is checked in turn, as in the reading tests.
  for (const RoundCase& c : cases) {
    // Hex-float output shows the exact bits; the default six digits would print
    // 0.49999999999999994 as 0.5 and hide why it rounds down.
    SCOPED_TRACE(testing::Message() << "x = " << std::hexfloat << c.x);
    // Expected value first, as in the other loops.
    EXPECT_EQ(c.expected, RoundEven(c.x));
  }
}

// CInt<T> rounds half to even like RoundEven and then saturates at T's own range, for example
// 40000.0 → 32767 for int16.
TEST(CInt, RoundsHalfToEvenAndSaturatesAtTheType) {
  const struct {
    // The input double.
    double x;
    // The int16 result expected.
    std::int16_t expected;
  } i16[] = {
      {2.5, 2},           {3.5, 4},           {-2.5, -2},
      {40000.0, 32767},   {-40000.0, -32768}, {32767.5, 32767},
      {-32768.5, -32768}, {32766.5, 32766},   {kNaN, 0},
      {kInf, 32767},      {-kInf, -32768},
  };
  // Each case is an int16 conversion.
  for (const auto& c : i16) {
    // The trace names the input that failed.
    SCOPED_TRACE(testing::Message() << "int16 from " << c.x);
    EXPECT_EQ(c.expected, CInt<std::int16_t>(c.x));
  }
  // The same rules, now at the int32 limits.
  const struct {
    double x;
    // The int32 result expected.
    std::int32_t expected;
  } i32[] = {
      {-1e20, INT32_MIN},
      {1e20, INT32_MAX},
      {2147483647.4, INT32_MAX},
      {2147483646.5, 2147483646},
      {-2147483648.5, INT32_MIN},
      {kNaN, 0},
      {-0.5, 0},
  };
  // Each case is an int32 conversion.
  for (const auto& c : i32) {
    SCOPED_TRACE(testing::Message() << "int32 from " << c.x);
    // 2147483646.5 is a tie and goes to the even 2147483646; -0.5 goes to 0.
    EXPECT_EQ(c.expected, CInt<std::int32_t>(c.x));
  }
  // Unsigned targets clamp at 0 below and at their maximum above: -5 gives 0 and 300 gives 255.
  EXPECT_EQ(0, CInt<std::uint8_t>(-5.0));
  EXPECT_EQ(255, CInt<std::uint8_t>(300.0));
  // At 64 bits the saturation matches RoundEven's.
  EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), CInt<std::int64_t>(1e30));
}

// IntPart returns a double holding the floor, so -2.1 → -3 and -0.5 → -1; the result is clamped to
// ±2^63 and NaN gives 0.
TEST(IntPart, IsTheFloorWithinTheInt64Range) {
  const struct {
    // The input double.
    double x;
    // The floor expected, as a double.
    double expected;
  } cases[] = {
      {2.7, 2.0},        {-2.1, -3.0},       {-0.5, -1.0},     {5.0, 5.0},
      {0.0, 0.0},        {1e15 + 0.5, 1e15}, {kNaN, 0.0},      {1e300, 0x1p63},
      {-1e300, -0x1p63}, {kInf, 0x1p63},     {-kInf, -0x1p63},
  };
  // Each case is compared exactly; all the expected values are integers held exactly in a double.
  for (const auto& c : cases) {
    // The trace names the input that failed.
    SCOPED_TRACE(testing::Message() << "x = " << c.x);
    // Expected value first.
    EXPECT_EQ(c.expected, IntPart(c.x));
  }
}

// FloorInt<T> rounds toward negative infinity, not half to even, and then saturates at T's range;
// NaN gives 0.
TEST(FloorInt, FloorsAndSaturatesAtTheType) {
  const struct {
    // The input double.
    double x;
    // The int16 result expected.
    std::int16_t expected;
  } i16[] = {
      {2.9, 2},         {-2.5, -3},       {40000.0, 32767}, {-40000.0, -32768},
      {32767.9, 32767}, {-1e300, -32768}, {kNaN, 0},
  };
  // Each case is an int16 floor.
  for (const auto& c : i16) {
    // The trace names the input that failed.
    SCOPED_TRACE(testing::Message() << "int16 from " << c.x);
    // Expected value first.
    EXPECT_EQ(c.expected, FloorInt<std::int16_t>(c.x));
  }
  // At int32 and int64 the floor clamps at the type limits in the same way.
  EXPECT_EQ(INT32_MIN, FloorInt<std::int32_t>(-1e20));
  EXPECT_EQ(INT32_MAX, FloorInt<std::int32_t>(2147483647.9));
  // The floor of -2147483646.5 is -2147483647, still inside the int32 range, so no clamping
  // happens.
  EXPECT_EQ(-2147483647, FloorInt<std::int32_t>(-2147483646.5));
  // 1e19 is above int64's maximum.
  EXPECT_EQ(std::numeric_limits<std::int64_t>::max(),
            FloorInt<std::int64_t>(1e19));
  // -1e19 is below int64's minimum.
  EXPECT_EQ(std::numeric_limits<std::int64_t>::min(),
            FloorInt<std::int64_t>(-1e19));
  // NaN gives 0 at 64 bits too.
  EXPECT_EQ(0, FloorInt<std::int64_t>(kNaN));
}

// ---------------------------------------------------------------- patterns

struct FormatCase {
  // The value to format.
  double x;
  // Digit pattern: 0s and an optional point.
  const char* pattern;
  // The exact text Format must produce.
  const char* expected;
};

// Each 0 in the pattern is a digit that is always written; more integer digits appear when the
// value needs them; a minus sign appears only when the rounded result is non-zero; NaN and
// infinities come out as words.
TEST(Format, FillsEveryDigitOfThePattern) {
  // Rounding works on the value's 15-significant-digit decimal text, so 1.0005 rounds up to 1.001
  // even though its binary value lies below the half.
  const FormatCase cases[] = {
      // "0.000": rounding at the third decimal, the minus only for non-zero
      {0.0004, "0.000", "0.000"},
      {0.0005, "0.000", "0.001"},
      {-0.0004, "0.000", "0.000"},
      {-0.0005, "0.000", "-0.001"},
      {0.0, "0.000", "0.000"},
      {-0.0, "0.000", "0.000"},
      {1.23456, "0.000", "1.235"},
      {1234.5678, "0.000", "1234.568"},
      {-2.5, "0.000", "-2.500"},
      // the 15-digit text decides, not the binary value (1.0005 is stored as
      // 1.000499999...; 9.9995 as 9.999499999...)
      {1.0005, "0.000", "1.001"},
      {9.9995, "0.000", "10.000"},
      {0.9995, "0.000", "1.000"},
      // "00.000"
      {1.5, "00.000", "01.500"},
      {12.3456, "00.000", "12.346"},
      {123.4, "00.000", "123.400"},
      {-1.5, "00.000", "-01.500"},
      {0.0, "00.000", "00.000"},
      // "0000"
      {2.5, "0000", "0003"},
      {12.0, "0000", "0012"},
      {12345.0, "0000", "12345"},
      {-0.4, "0000", "0000"},
      {-0.5, "0000", "-0001"},
      {123456789012345678.0, "0000", "123456789012346000"},
      // "00000"
      {4500.0, "00000", "04500"},
      {0.5, "00000", "00001"},
      {99999.5, "00000", "100000"},
      // "0000.000"
      {12345.6, "0000.000", "12345.600"},
      {12.3456, "0000.000", "0012.346"},
      {0.0, "0000.000", "0000.000"},
      {-999.9995, "0000.000", "-1000.000"},
      // "0.00"
      {2.675, "0.00", "2.68"},
      {0.005, "0.00", "0.01"},
      {0.004999, "0.00", "0.00"},
      {1e-300, "0.00", "0.00"},
      {-1e-300, "0.00", "0.00"},
      {kTiny, "0.00", "0.00"},
      // "0.000000"
      {0.0000005, "0.000000", "0.000001"},
      {0.0000004999, "0.000000", "0.000000"},
      {1.2345678, "0.000000", "1.234568"},
      {0.001, "0.000000", "0.001000"},
      // "0.000000000000"
      {0.1 + 0.2, "0.000000000000", "0.300000000000"},
      {1.0 / 3.0, "0.000000000000", "0.333333333333"},
      {0.0000000000005, "0.000000000000", "0.000000000001"},
      // "0.0000000000000"
      {2.0 / 3.0, "0.0000000000000", "0.6666666666667"},
      {-0.00000000000005, "0.0000000000000", "-0.0000000000001"},
      {-0.00000000000004, "0.0000000000000", "0.0000000000000"},
      // "0.00000000000000": 15 significant digits, then zeros
      {2.0 / 3.0, "0.00000000000000", "0.66666666666667"},
      {0.1, "0.00000000000000", "0.10000000000000"},
      {12.3456789012345678, "0.00000000000000", "12.34567890123460"},
      {0.12345678901234567, "0.00000000000000", "0.12345678901235"},
      {1e-20, "0.00000000000000", "0.00000000000000"},
      // "00.0000000000000"
      {1.5, "00.0000000000000", "01.5000000000000"},
      {12.345678901234567, "00.0000000000000", "12.3456789012346"},
      {45.123, "00.0000000000000", "45.1230000000000"},
      // no integer digit asked for; a pattern ending in a point
      {0.5, ".00", ".50"},
      {12.5, ".00", "12.50"},
      {0.0, ".00", ".00"},
      {5.4, "0.", "5."},
      // not a number, infinities
      {kNaN, "0.000", "NaN"},
      {kInf, "0000", "Infinity"},
      {-kInf, "0.00000000000000", "-Infinity"},
  };
  // Each case is a value and a pattern.
  for (const FormatCase& c : cases) {
    // The trace gives the exact bits of x and the pattern.
    SCOPED_TRACE(testing::Message()
                 << std::hexfloat << c.x << " with \"" << c.pattern << "\"");
    // Expected text first.
    EXPECT_EQ(c.expected, Format(c.x, c.pattern));
  }
}

// Format never switches to an exponent: 1e300 with "0.000" is a 1, then 300 zeros, then ".000".
TEST(Format, WritesHugeValuesInFull) {
  // A 1, 300 zeros and the pattern's three decimals.
  EXPECT_EQ("1" + std::string(300, '0') + ".000", Format(1e300, "0.000"));
  // A negative value keeps its minus sign over the full-length digits.
  EXPECT_EQ("-1" + std::string(300, '0'), Format(-1e300, "0000"));
  // 15 significant digits of the largest double, then zeros to the units
  EXPECT_EQ("179769313486232" + std::string(294, '0') + ".00000000000000",
            Format(kMax, "0.00000000000000"));
}

// ---------------------------------------------------------------- plain text

struct TextCase {
  // The value to write.
  double x;
  // The text expected from the writer.
  const char* expected;
};

// Str writes at most 15 significant digits with trailing zeros dropped, in plain form from 1e-4 up
// to below 1e15 and in exponent form, with at least two exponent digits, outside that range.
TEST(Str, WritesUpToFifteenSignificantDigits) {
  // Rounding to 15 digits comes first and the form is picked afterwards, so 999999999999999.9
  // becomes 1E+15.
  const TextCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.7254, "1.7254"},
      {0.1 + 0.2, "0.3"},
      {2801.0, "2801"},
      {-3.0, "-3"},
      {100.0, "100"},
      {0.5, "0.5"},
      {-0.25, "-0.25"},
      {0.1, "0.1"},
      {123456.789, "123456.789"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {-2.0 / 3.0, "-0.666666666666667"},
      {3.141592653589793, "3.14159265358979"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {9.999999999999999e-5, "0.0001"},  // rounds up into the plain range
      {1e14, "100000000000000"},
      {999999999999999.0, "999999999999999"},
      // exponent form below 1e-4 and from 1e15 on
      {0.00001, "1E-05"},
      {7e-10, "7E-10"},
      {1e-8, "1E-08"},
      {-2.5e-7, "-2.5E-07"},
      {1.5e15, "1.5E+15"},
      {1e15, "1E+15"},
      {999999999999999.9, "1E+15"},  // 15 digits round it up to 1e15
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e100, "1E+100"},
      {1e-100, "1E-100"},
      {kMax, "1.79769313486232E+308"},
      {kTiny, "4.94065645841247E-324"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  // Each case is a value and its expected text.
  for (const TextCase& c : cases) {
    // The trace gives the exact bits of the value.
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.x);
    // Expected text first.
    EXPECT_EQ(c.expected, Str(c.x));
  }
}

// Reading back what Str wrote gives the number to 15 significant digits, and
// writing that again gives the same text (a double holds any 15-digit decimal).
TEST(Str, ReadsBackThroughStrictVal) {
  // A fixed seed makes the 20000 values the same on every run, so any failure can be repeated.
  std::mt19937_64 bits(20240601);
  // Each pass tries one random bit pattern.
  for (int i = 0; i < 20000; ++i) {
    // Sixty-four random bits.
    const std::uint64_t b = bits();
    // Will hold the same bits read as a double.
    double x;
    // Copying the raw bits into a double covers every sign and exponent evenly, which a uniform
    // draw over a range would not.
    std::memcpy(&x, &b, sizeof x);
    // std::isnormal is also false for zero, infinities and NaN, so all of those are skipped as
    // well.
    if (!std::isnormal(x)) continue;  // subnormals have fewer than 15 digits
    // The text under test.
    const std::string text = Str(x);
    // The trace gives both the value and its text.
    SCOPED_TRACE(testing::Message() << std::hexfloat << x << " -> " << text);
    // Str's output must always be text that the strict reader accepts.
    const std::optional<double> back = StrictVal(text);
    // ASSERT ends the test before *back is read if the text was rejected.
    ASSERT_TRUE(back.has_value());
    // Rounding to 15 significant digits can move a value by at most 5e-15 of its size; 6e-15
    // leaves a small margin for the conversion back.
    EXPECT_LE(std::fabs(*back - x), std::fabs(x) * 6e-15);
    // Writing the read-back value again must give the same text.
    EXPECT_EQ(text, Str(*back));
  }
}

// PrintForm writes a blank in place of the sign for non-negative values, a minus otherwise, and
// drops the 0 before the point, so 0.05 → " .05" and -0.5 → "-.5".
TEST(PrintForm, BlankForTheSignAndNoZeroBeforeThePoint) {
  // Zero of either sign prints as " 0", with a blank and no minus.
  const TextCase cases[] = {
      {0.05, " .05"},      {0.95, " .95"},       {-0.5, "-.5"},
      {3.0, " 3"},         {0.0, " 0"},          {-0.0, " 0"},
      {1.5, " 1.5"},       {-12.5, "-12.5"},     {7e-10, " 7E-10"},
      {-7e-10, "-7E-10"},  {10.25, " 10.25"},    {kNaN, " NaN"},
      {kInf, " Infinity"}, {-kInf, "-Infinity"},
  };
  // Each case is a value and its expected text.
  for (const TextCase& c : cases) {
    // The trace names the value that failed.
    SCOPED_TRACE(testing::Message() << c.x);
    // Expected text first.
    EXPECT_EQ(c.expected, PrintForm(c.x));
  }
}

// The fractions of a second printed along the wave-form graph, k / 20.
TEST(PrintForm, TwentiethsOfASecond) {
  // Entry k-1 is the expected text for k/20.
  const char* const expected[] = {
      " .05", " .1", " .15", " .2", " .25", " .3", " .35", " .4", " .45", " .5",
      " .55", " .6", " .65", " .7", " .75", " .8", " .85", " .9", " .95"};
  // k from 1 to 19 covers every step below a whole second.
  for (int k = 1; k <= 19; ++k) {
    // The trace names the step that failed.
    SCOPED_TRACE(testing::Message() << "k = " << k);
    // k / 20.0 divides in floating point; 0.1, for example, is not exact in binary, yet it must
    // still print as " .1".
    EXPECT_EQ(expected[k - 1], PrintForm(k / 20.0));
  }
}

}  // namespace
}  // namespace tessk::form
