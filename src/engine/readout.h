// Read-out writes of the step. Most read-outs change every step, but some
// (masses, distance extremes, radii, delay in whole steps) keep their value
// for long stretches; formatting a number costs more than the rest of a
// pair's physics, so an unchanged value that a box already shows is not
// formatted again.
#pragma once

#include <string_view>

#include "form/controls.h"

namespace tessk::engine {

// box.SetText(form::Format(v, pattern)), or form::Str(v) when pattern is
// nullptr; skipped when the box still shows the text this function wrote for
// the same value and pattern.
void SetFormatted(form::TextBox& box, double v, const char* pattern);

// c.SetToolTip(form::Str(v) + suffix), skipped in the same way.
void SetTipStr(form::Control& c, double v, std::string_view suffix);

}  // namespace tessk::engine
