// Shared by run control and the body editor: how they read the time-rate
// box, the body count and the chosen body.
#pragma once

#include "ui/zenit.h"

namespace tessk::runedit {

// The pace a run timer can keep, in ms per tick: from the fastest a timer
// ticks at to a bit over a minute per step.
constexpr int kFastestMs = 1;
constexpr int kSlowestMs = 65535;

// Interval of the run timers from the time-rate box, held within the pace
// above (text that is no number reads as 0 and gives the fastest).
int RateMs(const TextBox& t);

// Highest body number from the body-count box, held within the body table.
int LastBody(const TextBox& t);

// The body the editor shows (the number in TXTOden), within the body table.
int ChosenBody(const Zenit& z);

}  // namespace tessk::runedit
