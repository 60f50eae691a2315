// The main window `Zenit`: the owner of every control of the window and of
// the state that lives as long as the window. The behaviour lives in three
// subsystem objects it owns, each built over the controls and the state it
// reads and writes:
//   engine     the simulation step and its physics (src/engine)
//   waveform   detector, graph, reports, construct, surface points (src/wave)
//   scenarios  selection, catalogue, run control, body editor (src/scenarios)
// The window itself keeps the handlers of the options, the parameter fields
// and the display housekeeping, the control table and the load handler.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/state.h"
#include "form/controls.h"
#include "form/form.h"
#include "form/numtext.h"
#include "scenarios/controls.h"
#include "scenarios/scenarios.h"
#include "scenarios/state.h"
#include "wave/state.h"
#include "wave/waveform.h"

namespace tessk::ui {

class Program;

using form::CheckBox;
using form::Color;
using form::CommandButton;
using form::Ctl;
using form::Frame;
using form::Image;
using form::Label;
using form::LineControl;
using form::OptionButton;
using form::PictureBox;
using form::RGB;
using form::ScrollBar;
using form::Shape;
using form::TextBox;
using form::Timer;

// The controls of the subsystems come from scenarios::ScenarioControls (which
// holds the wave-form part's, which hold the engine's); the window adds those
// only its own handlers and the layout use.
class Zenit : public form::Form, public tessk::scenarios::ScenarioControls {
 public:
  // Builds the controls, connects their handlers and runs Form_Load.
  explicit Zenit(form::Runtime& rt, Program* program = nullptr);
  ~Zenit() override;

  // ---------------------------------------------------------------- state
  tessk::engine::EngineState eng;        // body table and run words
  tessk::wave::WaveState wave;           // detector, graph, surface points
  tessk::wave::ConstructState cx;        // the construct of scenario 27
  tessk::scenarios::ScenarioState scen;  // chaser, scenario number, editor
  Program* program = nullptr;

  form::Surface& Screen() { return *surface(); }
  form::Surface& Graph() { return *Pict.surface(); }

  // ---------------------------------------------------------- subsystems
  tessk::wave::Waveform waveform{*this, wave, cx, eng, *this};
  tessk::engine::Engine engine{*this, eng, *this, waveform};
  tessk::scenarios::Scenarios scenarios{*this, scen, eng, wave, cx, *this};

  // --------------------------------------------------- the window's controls
  // Top row and left column.
  CommandButton Command3;
  Label Label7, Label2, LabScale;
  Label LaFast;  // fast-forward sign (ui/keys.h)
  Ctl<Label, 2> Label4;
  Frame FraTi;
  Label Label20;
  Image ImLigo;

  // Panel FrameRing: captions of the pair and collision read-outs.
  Ctl<Label, 21> Label5;  // 0..6, 9..20
  Ctl<Label, 4> LabWH;
  CommandButton Command6;

  // Panels Frame1 (border behaviour) and Frame4 (details).
  Frame Frame1, Frame4;
  TextBox Text5, Text7;

  // Panel FraSpin: physics options.
  Frame FraSpin;
  Label Label3;

  // Panel FraCosmo: explanations and links.
  Frame FraCosmo;
  Ctl<CommandButton, 6> CDwww;  // 0, 1, 2, 5
  Label Label18;

  // Panel FrameGD: gravity delay.
  Ctl<Label, 4> Label8;
  Label Label9;

  // Panel FraReading: wave-form graph and detector.
  Frame FraReading;
  Label Label15, Label14, Label10, Label13, Label19;
  CommandButton CDpaper;
  Frame Frame3;
  Label Label11, Label12;

  // Panel FrAlien: artificial construct.
  Label Label16;
  Ctl<Label, 2> Label17;

  // ------------------------------------------------------------- behaviour
  void Form_Load();
  // Physics options, gravity velocity, black hole, borders, "More Variables".
  void Cosmos_Click(int Index);
  void HSgrav_Change();
  void TXGspeed_LostFocus();
  void ChBlack_Click();
  void Och_Click(int Index);
  void Command6_Click();
  // Surface-point fields and the clickable labels.
  void Text3_Change();
  void Text3_DblClick();
  void Text6_DblClick();
  void La_Click(int Index);
  // Display housekeeping and links.
  void Command4_Click();
  void CDpaper_Click();
  void Chboo_Click();
  void Chon_Click();
  void Command1_Click();
  void Command3_Click();
  void ImMoon_Click();
  void CDwww_Click(int Index);
  void WebBit();
  // Clears the orbit display to its background colour.
  void ClearWindow();

  // ---- The title: "Tessk", or "<file> - Tessk" (ui/files.h) while the
  // window shows the run saved to or opened from that file.
  static constexpr const char* kTitle = "Tessk";
  void ShowFileTitle(const std::string& path);
  // The window no longer shows the file's run: a scenario click starts
  // another one, Reset and Clear wipe what it drew.
  void ForgetFile();

 private:
  // Control table (zenit_layout.cpp).
  void BuildLayout();
  // Connects the events of the controls whose handlers are the window's.
  void Wire();
};

}  // namespace tessk::ui
