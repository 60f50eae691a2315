// What tests, benchmarks and fuzz targets share: the names of the window and
// state types, the texts no box may choke on, and a main window of its own
// on a virtual clock with a scenario running.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "form/form.h"
#include "support/engine_rig.h"
#include "ui/about.h"
#include "ui/intro.h"
#include "ui/program.h"
#include "ui/zenit.h"

namespace tessk {

// Tests name the window, its state and its control kinds without their
// layer, as the window's own code does (engine_rig.h names the engine's).
using form::Frame;
using form::Image;
using form::LineControl;
using form::PictureBox;
using form::ScrollBar;
using form::Shape;
using scenarios::ScenarioState;
using ui::FormBrimo;
using ui::FormIntro;
using ui::Program;
using ui::Zenit;
using wave::ConstructState;
using wave::WaveState;

}  // namespace tessk

namespace tessk::support {

// Texts no box may choke on: empty, a word, lone signs, numbers beyond the
// double range, NaN and infinity spelled out, zero and minus zero, a number
// too long for any integer, ten thousand digits, and control characters with
// a NUL inside.
const std::vector<std::string>& GarbageTexts();

// A main window of its own, loaded as the program loads it, on a virtual
// clock.
struct Window {
  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  form::VirtualDriver driver{rt};
  std::unique_ptr<Zenit> zp = std::make_unique<Zenit>(rt);
  Zenit& z = *zp;

  // A person clicks scenario button k.
  void Click(int k);
  // The timer the running scenario steps with: `TiA` for the construct,
  // `Ti` otherwise.
  form::Timer& RunTimer();
  // Runs up to n ticks of the run timer; returns the ticks that ran (fewer
  // when the program stopped the timer).
  std::int64_t Run(std::int64_t n);
};

}  // namespace tessk::support
