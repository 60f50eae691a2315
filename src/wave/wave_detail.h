// Pieces of the wave-form subsystem shared between its files: the parts of
// the wave-form step that have no method of their own, and small numeric
// helpers. Not for use outside src/wave.
#pragma once

namespace tessk {

class Zenit;
struct EngineState;

namespace wave_detail {

// Advances the virtual clock by 15/100000 s, shows it in LaTT/LaTime and
// prints the time label of the current twentieth of a second when one is due.
void ClockStep(Zenit& z);

// Announces a ringdown or a merger of the pair when the step reports one.
void ReportCheck(Zenit& z);

// Pull of body i felt by the detector, which hangs at height 100000 (display
// units), far below the display: gravity over the squared vertical distance
// in units of 10^4 km.
double DetectorTerm(const EngineState& e, int i);

// Brings an angle (radians) that one correction step left outside 0..2 pi
// back into that range; a non-finite angle becomes 0.
double KeepWithinTurn(double a, double twoPi);

}  // namespace wave_detail
}  // namespace tessk
