// The 27 ready-made systems behind the visible scenario buttons CDp(1) to
// CDp(27), as data: one record per scenario, written into the window by
// Scenarios::ApplyScenario.
//
// A record's list of writes is ordered. Writing a check box, an option
// button or a text box runs that control's handler at once, and some of
// those handlers fill other fields with defaults, so a later write in the
// same list may be there to overwrite such a default. Writes of a value a
// control already has are kept as listed.
#pragma once

#include <array>
#include <span>

namespace tessk::scenarios {

// What one write of a record's list does.
enum class Do {
  Check,           // check box `name(index)` gets value 0 or 1
  Text,            // text box `name(index)` gets the text
  Select,          // option button `name(index)` is selected
  Show,            // control `name` is shown
  Hide,            // control `name` is hidden
  ConstructReset,  // phase, accumulators and angle of the construct to 0
};

struct Write {
  Do what;
  const char* name = nullptr;  // control name as in the control table
  int index = -1;              // index in its control array, -1 if single
  int value = 0;               // Check: 0 or 1
  const char* text = nullptr;  // Text: the text written
};

// A body of the pair at the start: display units (km) and km per step.
struct BodyStart {
  double x, y, vx, vy;
};

// Start values of the artificial construct (the rod of scenario 27).
struct ConstructStart {
  double rate;  // turn of the rod per tick, radians
  double arm;   // distance of each body from the centre, display units
  double grow;  // change of the arm per tick
};

// The pair's gravities (solar masses) and radii (km) as a scenario writes
// them: TXg(1) and TXg(0), TXrad(1) and TXrad(2). By default the pair of the
// published event.
struct PairStart {
  const char* mass1 = "29";
  const char* mass2 = "36";
  const char* rad1 = "99";
  const char* rad2 = "99";
};

// One scenario. An entry of the catalogue names only what differs from the
// defaults below: the event's pair, minor bodies of 15 km, no spin, the
// detector's stiffness and spring left as they are.
struct Scenario {
  int number = 0;
  const char* tip = "";          // tooltip of CDp(number)
  const char* description = "";  // caption of LaChirp(0); "\r" breaks a line
  // Spin period of body 1 and of body 2 in steps (one turn per period); 0
  // for no spin.
  std::array<double, 2> periods{};
  BodyStart body1{}, body2{};
  PairStart pair{};
  bool minorRadius = true;  // Text1 = "15" (radius of the minor bodies)
  // Fine tuning of the detector, written only while "Keep Fine Tuning" is
  // unticked; nullptr where a scenario leaves the field alone.
  const char* tune = nullptr;  // TXtune
  const char* fine = nullptr;  // TXfine
  const char* fric = nullptr;  // TXfric
  const char* flex = nullptr;  // TxFlex
  // How many of the writes come before the fine tuning (the rest after).
  int writesBeforeTuning = 0;
  std::span<const Write> writes;
  // Scenario 27 only: the construct's start values.
  const ConstructStart* construct = nullptr;
};

// How many scenarios there are: buttons CDp(1)..CDp(kScenarioCount).
inline constexpr int kScenarioCount = 27;
// The scenario whose record has a construct (27): its run is the construct's
// animation on TiA rather than the simulation step on Ti.
int ConstructScenario();

// Records of scenarios 1..27, in order.
std::span<const Scenario> Catalogue();
// Record of scenario k (1..27); nullptr for any other number.
const Scenario* FindScenario(int k);
// Tooltip of scenario button CDp(k), k = 0..37 (the hidden buttons 0 and
// 28..37 carry tooltips of their own); "" outside that range.
const char* ScenarioTip(int k);

}  // namespace tessk::scenarios
