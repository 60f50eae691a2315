// The scenarios part as an object over the main window's controls and
// state. Its behaviour is in select.cpp, catalogue.cpp, run.cpp and
// editor.cpp.
#include "scenarios/scenarios.h"

namespace tessk::scenarios {

Scenarios::Scenarios(ScenarioControls& c, ScenarioState& s,
                     engine::EngineState& e, wave::WaveState& w,
                     wave::ConstructState& cx, form::Form& window)
    : c_(c), s_(s), e_(e), w_(w), cx_(cx), window_(window) {}

}  // namespace tessk::scenarios
