// The controls of the main window that the scenarios part reads and writes,
// on top of those of the engine and the wave-form part: the scenario
// buttons, run control and pace, the body editor, the panels a scenario
// shows or hides, and the hidden parameter fields.
#pragma once

#include "form/controls.h"
#include "wave/controls.h"

namespace tessk::scenarios {

using form::CheckBox;
using form::Color;
using form::CommandButton;
using form::Ctl;
using form::Frame;
using form::Image;
using form::Label;
using form::OptionButton;
using form::RGB;
using form::ScrollBar;
using form::Shape;
using form::TextBox;
using form::Timer;

struct ScenarioControls : wave::WaveControls {
  // Scenario buttons CDp(0)..(37) (1..27 have an entry); Label1's colour
  // highlights the chosen one.
  Ctl<CommandButton, 38> CDp;
  Label Label1;
  // Run control: "X" (its colour is a resting colour), Go, Pause, the rate
  // presets and the time-rate box.
  CommandButton Command1, Command2, Command5;
  Ctl<OptionButton, 4> Optim;
  TextBox TXt;
  // Body editor.
  Ctl<Label, 17> La;  // 0, 16 in the editor; 3 the orbit-mode label
  TextBox TxTyp, TXTOden;
  ScrollBar Qui;
  Ctl<Label, 5> Label6;
  Ctl<TextBox, 5> TXTp;  // X, Y, momentum X and Y, gravity
  Frame Frame2;
  Ctl<OptionButton, 2> Opadd;  // "num" and "visual"
  Ctl<ScrollBar, 4> Hsp;
  Label LabTab;
  CheckBox Chon;  // the chosen body on or off
  Shape Shark;    // the blinking marker
  Timer TiF;
  // Pictures and panels a scenario shows or hides.
  Image ImMoon, ImScale;
  Frame FrameRing, FrAlien;
  CheckBox Chboo, CHkeep;
  ScrollBar HSgrav;  // velocity of gravity in whole multiples of C
  // Hidden parameter fields: radius of the minor bodies, body count, seed,
  // and a colour store.
  TextBox Text1, TXn, TXran, TXora;
  Timer Tr;  // the start-up chaser
};

}  // namespace tessk::scenarios
