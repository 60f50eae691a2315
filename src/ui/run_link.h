// A run as the text of a link, so a run can be shared by its address:
//
//   #scenario=12&seed=7&set=TXGspeed:3,Cosmos(3):1&tick=4000&pause
//
// clicks scenario 12 with "7" in the seed box TXran, then makes the writes
// (as `tessk-cli run --seed 7 --set TXGspeed=3 --set 'Cosmos(3)=1'` does)
// and runs to tick 4000, paused there when `pause` is given. Writes made
// before the click, as `--before` makes them, are `before=NAME:VALUE,...`.
// Only `scenario` is needed. Names and values are percent-encoded where
// they hold one of "%&=,:#" or a byte outside printable ASCII.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/writes.h"

namespace tessk::ui {

struct RunLink {
  int scenario = 0;                  // 1..27
  std::optional<std::string> seed;   // the text written into TXran
  std::vector<Write> before;         // made before the click, in order
  std::vector<Write> set;            // made after the click, in order
  std::optional<std::int64_t> tick;  // run to this tick of the run timer
  bool pause = false;                // and stay paused there
};

// Reads a link: a whole address (what follows its '#'), or the text after
// the '#' with or without it. nullopt with `error` naming the problem.
std::optional<RunLink> ParseRunLink(std::string_view text, std::string* error);

// The link's text, starting with '#'.
std::string FormatRunLink(const RunLink& link);

// The text is meant as a run's link rather than a file's path: it starts
// with '#' or holds "#scenario=".
bool LooksLikeRunLink(std::string_view text);

}  // namespace tessk::ui
