// What a saved value may hold when a window is read back from a file: the
// bounds that the window's properties and state fields name next to
// themselves.
#pragma once

#include <limits>

namespace tessk::form {

// A number outside lo..hi is refused, and so are NaN and the infinities
// where `finite` is set, and a fraction where `whole` is. Members of an
// integer type also stay within their type, whatever the bounds say.
struct Bounds {
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  bool finite = false;
  bool whole = false;
};
inline constexpr Bounds kAnyValue{};
inline constexpr Bounds kSizeBounds{0, std::numeric_limits<double>::infinity(),
                                    true};
inline constexpr Bounds kColourBounds{0, 0xFFFFFF, true};

}  // namespace tessk::form
