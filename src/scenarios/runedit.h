// Shared by run control and the body editor: how they read the time-rate
// box, the body count and the chosen body.
#pragma once

#include "form/controls.h"

namespace tessk::scenarios {

// Interval of the run timers from the time-rate box: its value rounded to a
// 32-bit integer, saturating beyond that range (text that is no number reads
// as 0). An interval of 0 or less leaves the timer on without ticking, as a
// person who typed 0 asked for; the box is not corrected.
int RateMs(const form::TextBox& t);

// The body number a box holds, held within the body table: the highest
// body from the body-count box TXn, the body the editor shows from TXTOden.
int BodyNumber(const form::TextBox& t);

}  // namespace tessk::scenarios
