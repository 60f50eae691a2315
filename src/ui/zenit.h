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
#include "ui/session.h"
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

  // ---------------------------------------------------------- run session
  // Starts runs, ticks them on virtual time and gives their link
  // (ui/session.h); made after every control, whose input it hears.
  RunSession session{*this};

  // ------------------------------------------------------------- behaviour
  // The load handler: constants, start values, the default border option,
  // panel places.
  void Form_Load();
  // Physics options, gravity velocity, black hole, borders, "More Variables".
  // An option ticked or unticked: marks the graph, shows its explanation and
  // the boxes it needs (Newton's box goes greyed, never unticked).
  void Cosmos_Click(int Index);
  // The gravity-velocity bar: its whole multiple of C into TXGspeed.
  void HSgrav_Change();
  // TXGspeed left: the text made a number, the bar shown or hidden for it.
  void TXGspeed_LostFocus();
  // The black-hole box: shows or hides TXschwarz and recolours itself.
  void ChBlack_Click();
  // A border option: "Slomo" re-enters with half the momentum (WrapDiv).
  void Och_Click(int Index);
  // "More Variables": uncovers the friction, merge and gravity rows.
  void Command6_Click();
  // Surface-point fields and the clickable labels.
  // Points per ring changed: a blank display, at least three points.
  void Text3_Change();
  // A random count of points per ring, 3..32.
  void Text3_DblClick();
  // Steps the number of rings 1, 2, ..., 6, 1, ...
  void Text6_DblClick();
  // La(3): the major radius becomes the minor bodies'; La(0): the editor
  // shows the selected body again.
  void La_Click(int Index);
  // Display housekeeping and links.
  // "Clear": wipes the orbit display and the GW150914 line over the graph.
  void Command4_Click();
  // "Reset": wipes the graph; the next sample is drawn at its left edge.
  void CDpaper_Click();
  // Bodies drawn with their radius (surfaces) or as orbit lines.
  void Chboo_Click();
  // Switches the body TXTOden names on or off.
  void Chon_Click();
  // The about window replaces this one.
  void Command1_Click();
  // "www Help" and the picture behind the orbit display open the help page.
  void Command3_Click();
  void ImMoon_Click();
  // The links under the explanations open their pages.
  void CDwww_Click(int Index);
  // Opens the help page.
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
