// The wave-form part as an object over the main window's controls and state,
// and the events it handles. Its behaviour is in detector.cpp, graph.cpp,
// reports.cpp, construct.cpp, surface_points.cpp and step_report.cpp.
#include "wave/waveform.h"

#include <cstddef>

namespace tessk::wave {

Waveform::Waveform(WaveControls& c, WaveState& w, ConstructState& cx,
                   engine::EngineState& e, form::Form& window)
    : c_(c), w_(w), cx_(cx), e_(e), window_(window) {}

// The wave-form panel, the clock, the report panels, the construct picture
// and the construct timer.
void Waveform::Wire() {
  c_.CDfrab.Click = [this] { CDfrab_Click(); };
  for (std::size_t k = 0; k < c_.OpLIGO.size(); ++k) {
    const int index = static_cast<int>(k);
    c_.OpLIGO[k].Click = [this, index] { OpLIGO_Click(index); };
  }
  c_.LaTime.Click = [this] { LaTime_Click(); };
  for (std::size_t k = 0; k < c_.LaChirp.size(); ++k) {
    const int index = static_cast<int>(k);
    c_.LaChirp[k].Click = [this, index] { LaChirp_Click(index); };
  }
  c_.PicLigo.Click = [this] { PicLigo_Click(); };
  c_.TiA.Tick = [this] { TiA_Timer(); };
}

}  // namespace tessk::wave
