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
#include "ui/snapshot.h"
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

// Colours of the window's design that the wave-form tests look for: the
// graph speed options' text colours, the lamps at rest, the pair's colours.
inline constexpr Color kSpeedColours[5] = {RGB(64, 128, 255), RGB(0, 255, 255),
                                           RGB(0, 255, 0), RGB(160, 255, 0),
                                           RGB(192, 192, 0)};
inline constexpr Color kLampStart = RGB(0, 64, 0);
inline constexpr Color kBody1Colour = RGB(255, 160, 0);
inline constexpr Color kBody2Colour = RGB(64, 192, 255);

// Selects graph speed option k (-1: none). The option buttons of the window
// form one group; this deselects the others explicitly so it also holds for
// buttons that belong to no container.
void SelectSpeed(Zenit& z, int k);

// The controls and state the wave-form subsystem reads, at the values of the
// window's design (and of a scenario just chosen: clock, cursor, detector
// and run-state at 0, recording on, timers off).
void SetDesignValues(Zenit& z);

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

// A loaded main window used again and again, as fuzz targets use it: each
// Restore() puts it back as it was loaded (every control, the state, the
// surfaces, the random generator, when each timer ticks next, the
// platform's records) by applying a document captured once, instead of
// building a window anew. A window that was closed for good (unloaded) is
// taken back (Form::Reload) and put back the same way. Whatever ran in it
// before, the window Restore() gives behaves as a freshly loaded one.
struct ReusedWindow {
  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  form::VirtualDriver driver{rt};
  std::unique_ptr<Zenit> zp = std::make_unique<Zenit>(rt);
  const ui::SnapshotDocument loaded = ui::CaptureSnapshot(*zp);
  // Not in the document, which holds no form's visibility.
  const bool loadedVisible = zp->Visible();

  Zenit& Restore();
};

// The whole program on a recorded platform and a virtual clock, as the
// desktop runs it without a view.
struct HeadlessProgram {
  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  form::VirtualDriver driver{rt};
  Program program{rt};

  // Shows the intro and presses START there, as a person does: the main
  // window that opens.
  Zenit& StartMain();
};

}  // namespace tessk::support
