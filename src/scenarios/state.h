// The state of the scenarios part: the start-up chaser, the scenario last
// chosen and the body editor.
#pragma once

#include <cstdint>

namespace tessk::scenarios {

struct ScenarioState {
  std::int16_t TrCount = 0;    // ticks of the start-up chaser, wraps at 32000
  float ScenarioNo = 0;        // the scenario last chosen, 0..37
  bool EditorRefresh = false;  // the editor is writing a body's values
};

}  // namespace tessk::scenarios
