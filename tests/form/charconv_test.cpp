// Numbers as text through the conversions every build shares: hard cases
// pinned as the C++ standard spells them, and a few hundred thousand
// seeded doubles whose texts hash to a pinned value. Where the standard
// library has its own floating-point to_chars/from_chars (the native
// builds), the fallback (dragonbox, fast_float, printf) is also held
// against it text for text; the WebAssembly build, whose libc++ has none,
// runs the fallback and must reach the same pinned hash.
#include "form/charconv.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace tessk::form {
namespace {

using Fn = std::to_chars_result (*)(char*, char*, double);

std::string Shortest(double v, Fn fn = &ToChars) {
  char buf[64];
  const auto r = fn(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

std::string Scientific(double v, int precision,
                       decltype(&ToCharsScientific) fn = &ToCharsScientific) {
  char buf[80];
  const auto r = fn(buf, buf + sizeof buf, v, precision);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

struct TextCase {
  double v;
  const char* shortest;
  const char* scientific14;
};

// The shortest text chooses fixed notation when it is not longer than the
// scientific one, and then writes a whole number exactly (more digits of
// the double than the shortest scientific form has).
const TextCase kTexts[] = {
    {0.0, "0", "0.00000000000000e+00"},
    {-0.0, "-0", "-0.00000000000000e+00"},
    {1.0, "1", "1.00000000000000e+00"},
    {0.1, "0.1", "1.00000000000000e-01"},
    {2.0 / 3, "0.6666666666666666", "6.66666666666667e-01"},
    {1e22, "1e+22", "1.00000000000000e+22"},
    {1e23, "1e+23", "1.00000000000000e+23"},
    {1e20, "1e+20", "1.00000000000000e+20"},
    {1e16, "1e+16", "1.00000000000000e+16"},
    {100000.0, "1e+05", "1.00000000000000e+05"},
    {123456.0, "123456", "1.23456000000000e+05"},
    {0.0001, "1e-04", "1.00000000000000e-04"},
    {0.001, "0.001", "1.00000000000000e-03"},
    {1.5e-7, "1.5e-07", "1.50000000000000e-07"},
    {1234567890123456789.0, "1234567890123456768", "1.23456789012346e+18"},
    {0x1p+70, "1180591620717411303424", "1.18059162071741e+21"},
    {123456789012345678901.0, "123456789012345683968", "1.23456789012346e+20"},
    {12345678901234567.0, "12345678901234568", "1.23456789012346e+16"},
    {299792.458, "299792.458", "2.99792458000000e+05"},
    {6.02214076e23, "6.02214076e+23", "6.02214076000000e+23"},
    {1e100, "1e+100", "1.00000000000000e+100"},
    {4.35, "4.35", "4.35000000000000e+00"},
    {DBL_MAX, "1.7976931348623157e+308", "1.79769313486232e+308"},
    {-DBL_MAX, "-1.7976931348623157e+308", "-1.79769313486232e+308"},
    {DBL_MIN, "2.2250738585072014e-308", "2.22507385850720e-308"},
    {std::numeric_limits<double>::denorm_min(), "5e-324",
     "4.94065645841247e-324"},
    {std::numeric_limits<double>::infinity(), "inf", "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
};

TEST(Charconv, PinnedTexts) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.shortest);
    EXPECT_EQ(Shortest(c.v), c.shortest);
    EXPECT_EQ(Shortest(c.v, &fallback::ToChars), c.shortest);
    EXPECT_EQ(Scientific(c.v, 14), c.scientific14);
    EXPECT_EQ(Scientific(c.v, 14, &fallback::ToCharsScientific),
              c.scientific14);
  }
  EXPECT_EQ(Shortest(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(
      Shortest(std::numeric_limits<double>::quiet_NaN(), &fallback::ToChars),
      "nan");
  // Too little room: an error, nothing written past the end.
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(ToChars(small, small + 3, 0.125).ec, std::errc::value_too_large);
  EXPECT_EQ(fallback::ToChars(small, small + 3, 0.125).ec,
            std::errc::value_too_large);
  EXPECT_EQ(small[3], 'x');
}

struct ReadCase {
  const char* text;
  std::errc ec;
  double v;  // -7 where the value is left as it was
  int used;
};

const ReadCase kReads[] = {
    {"0.1", std::errc(), 0.1, 3},
    {"1e400", std::errc::result_out_of_range, -7, 5},
    {"-1e400", std::errc::result_out_of_range, -7, 6},
    {"1e-400", std::errc::result_out_of_range, -7, 6},
    {"1.7976931348623159e308", std::errc::result_out_of_range, -7, 22},
    {"1.7976931348623157e308", std::errc(), DBL_MAX, 22},
    // Half the smallest subnormal and just above it.
    {"2.4703282292062328e-324", std::errc(), 0x1p-1074, 23},
    {"2.4703282292062327e-324", std::errc::result_out_of_range, -7, 23},
    {"4.9e-324", std::errc(), 0x1p-1074, 8},
    {"0e-999", std::errc(), 0.0, 6},
    {"-0", std::errc(), -0.0, 2},
    {".5", std::errc(), 0.5, 2},
    {"5.", std::errc(), 5.0, 2},
    {"1e", std::errc(), 1.0, 1},
    {"12abc", std::errc(), 12.0, 2},
    {"inf", std::errc(), std::numeric_limits<double>::infinity(), 3},
    {"+1", std::errc::invalid_argument, -7, 0},
    {" 1", std::errc::invalid_argument, -7, 0},
};

TEST(Charconv, PinnedReads) {
  for (auto read : {&FromChars, &fallback::FromChars})
    for (const ReadCase& c : kReads) {
      SCOPED_TRACE(c.text);
      double v = -7;
      const char* end = c.text + std::char_traits<char>::length(c.text);
      const auto r = read(c.text, end, v);
      if (c.ec != std::errc::invalid_argument) {
        EXPECT_EQ(r.ptr - c.text, c.used);
      }
      EXPECT_EQ(r.ec, c.ec);
      EXPECT_EQ(BitCast<std::uint64_t>(v), BitCast<std::uint64_t>(c.v));
    }
}

TEST(Charconv, BitCastKeepsEveryBit) {
  const std::uint64_t bits = 0xFFF8000000000123ULL;  // a NaN with a payload
  EXPECT_EQ(BitCast<std::uint64_t>(BitCast<double>(bits)), bits);
  EXPECT_EQ(BitCast<std::uint64_t>(-0.0), 0x8000000000000000ULL);
  EXPECT_EQ(BitCast<std::uint32_t>(1.0f), 0x3F800000u);
}

// SplitMix64, for seeded doubles.
struct Mix {
  std::uint64_t s;
  std::uint64_t Next() {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
};

struct Fnv {
  std::uint64_t h = 14695981039346656037ULL;
  void Add(const std::string& s) {
    for (char c : s) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ULL;
    }
    h ^= '\n';
    h *= 1099511628211ULL;
  }
};

// Doubles of every kind: any bit pattern (every exponent, subnormals,
// infinities, NaNs), whole numbers beyond 2^53 (exact fixed text), and
// numbers of the sizes a run shows (short decimals, read-outs).
double Sample(Mix& m, int kind) {
  const std::uint64_t r = m.Next();
  switch (kind) {
    case 0: return BitCast<double>(r);
    case 1: return std::ldexp(static_cast<double>(r >> 11), 1 + (r & 31));
    case 2: return static_cast<double>(r % 2000001) / 1000.0 - 1000.0;
    default: return std::ldexp(static_cast<double>(r >> 11), -53) * 1e6;
  }
}

// A decimal text to read: up to 25 digits, maybe a point, maybe an
// exponent of up to three digits.
std::string DecimalText(Mix& m) {
  std::string s;
  std::uint64_t r = m.Next();
  if (r & 1) s += '-';
  const int digits = 1 + static_cast<int>((r >> 1) % 25);
  const int point = static_cast<int>((r >> 8) % 30);
  for (int i = 0; i < digits; ++i) {
    if (i == point) s += '.';
    s += static_cast<char>('0' + m.Next() % 10);
  }
  if ((r >> 16) & 1) {
    s += 'e';
    s += ((r >> 17) & 1) ? '-' : '+';
    s += std::to_string((r >> 18) % 400);
  }
  return s;
}

TEST(Charconv, SeededDoublesHashAsPinned) {
  constexpr int kPerKind = 50000;
  Fnv shortest, scientific, read;
  Mix m{20240613};
  for (int kind = 0; kind < 4; ++kind)
    for (int i = 0; i < kPerKind; ++i) {
      const double v = Sample(m, kind);
      const std::string s = Shortest(v);
      shortest.Add(s);
      ASSERT_EQ(Shortest(v, &fallback::ToChars), s) << std::hexfloat << v;
      // Fifteen significant digits, as the plain decimal form uses them.
      const std::string e = Scientific(v, 14);
      scientific.Add(e);
      ASSERT_EQ(Scientific(v, 14, &fallback::ToCharsScientific), e)
          << std::hexfloat << v;
      if (std::isnan(v)) continue;
      double back = 0;
      FromChars(s.data(), s.data() + s.size(), back);
      ASSERT_EQ(BitCast<std::uint64_t>(back), BitCast<std::uint64_t>(v)) << s;
    }
  for (int i = 0; i < kPerKind; ++i) {
    const std::string t = DecimalText(m);
    double a = -7, b = -7;
    const auto ra = FromChars(t.data(), t.data() + t.size(), a);
    const auto rb = fallback::FromChars(t.data(), t.data() + t.size(), b);
    ASSERT_EQ(ra.ec, rb.ec) << t;
    ASSERT_EQ(ra.ptr, rb.ptr) << t;
    ASSERT_EQ(BitCast<std::uint64_t>(a), BitCast<std::uint64_t>(b)) << t;
    read.Add(Shortest(a) + (ra.ec == std::errc() ? "" : " out of range"));
  }
  EXPECT_EQ(shortest.h, 0x045c7af607a67575ULL);
  EXPECT_EQ(scientific.h, 0xc9e25c7e12dab5efULL);
  EXPECT_EQ(read.h, 0xe454dd56626b202cULL);
}

}  // namespace
}  // namespace tessk::form
