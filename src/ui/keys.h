// The keyboard of the main window: its shortcuts, fast-forward, the control
// that has the focus when the window opens, and the close button that never
// takes the focus (so no single key press closes the window).
#pragma once

#include <string>

namespace tessk::form {
class Form;
}

namespace tessk::ui {

class Zenit;

// The zoom keys every window has: Ctrl++ and Ctrl+- a step of the scale in
// and out (form/zoom.h), Ctrl+0 back to the scale that fits the screen.
void AddZoomKeys(form::Form& f);

// Milliseconds of steps that one tick of the run timer runs while
// fast-forward is on.
inline constexpr int kFastForwardMs = 10;

// Adds the keys of the main window (Space, F1, Ctrl+Q, F, F12, G, D, Ctrl+S,
// Ctrl+O, L and the zoom keys) and, unless the window keeps a focus of its own
// (one opened from a file), sets up its focus; called once, before a view is
// made for it.
void WireKeys(Zenit& z, bool initialFocus = true);

// Fast-forward on or off: each tick of the run timers runs as many steps as
// fit in kFastForwardMs (at least one), with the same numbers as at the
// normal pace; the sign LaFast shows it.
void ToggleFastForward(Zenit& z);
bool FastForward(const Zenit& z);

// The file name proposed for a picture of the window:
// "tessk-<scenario>-<tick>.png", the ticks counted from the scenario click.
std::string PictureName(const Zenit& z);
// "tessk-<scenario>-<tick>", the stem of the names proposed for files.
std::string FileStem(const Zenit& z);

}  // namespace tessk::ui
