#include "ui/intro.h"

#include "ui/keys.h"
#include "ui/links.h"
#include "ui/program.h"

namespace tessk::ui {

using form::RGB;

FormIntro::FormIntro(form::Runtime& rt, Program* p)
    : Form(rt, "FormIntro", 15360, 11520, RGB(32, 48, 64)), program(p) {
  SetCaption("Tessk");
  BuildLayout();
  TimIntro.Tick = [this] { TimIntro_Timer(); };
  CDstart.Click = [this] { CDstart_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  WireKeys();
}

FormIntro::~FormIntro() = default;

// Positions in twips: left, top, width, height.
void FormIntro::BuildLayout() {
  constexpr double kBars[4][4] = {{360, 0, 15015, 360},
                                  {0, 11160, 15375, 360},
                                  {0, 0, 375, 11160},
                                  {15000, 0, 375, 11160}};
  for (int k = 0; k < 4; ++k) {
    form::Label& bar = Label1[k];
    bar.Attach(*this, "Label1", k, nullptr);
    bar.SetGeometry(kBars[k][0], kBars[k][1], kBars[k][2], kBars[k][3]);
    bar.SetBackColor(RGB(16, 24, 32));
  }

  Picture1.Attach(*this, "Picture1", -1, nullptr);
  Picture1.SetGeometry(480, 480, 14175, 6015);
  Picture1.SetPicture("banner");  // 946 x 402 pixels

  Text1.Attach(*this, "Text1", -1, nullptr);
  Text1.SetGeometry(4440, 6600, 6375, 1695);
  Text1.SetMultiLine(true);
  Text1.SetLocked(true);
  Text1.SetAlignment(form::Align::Center);
  Text1.SetFont("Times New Roman", 14.25, true);
  Text1.SetForeColor(RGB(112, 176, 224));
  Text1.SetBackColor(RGB(32, 64, 96));
  Text1.SetText(
      "A Computational Analysis of Einstein's Theories of Relativity. Set to "
      "the scale of the LIGO gravitational wave experiment GW150914.\n");

  CDstart.Attach(*this, "CDstart", -1, nullptr);
  CDstart.SetGeometry(4440, 8760, 6375, 1935);
  CDstart.SetGraphical(true);
  CDstart.SetBackColor(RGB(32, 48, 0));
  CDstart.SetPicture("start");  // 384 x 117 pixels

  // Attached after the left bar, which it overlaps, so it lies on top.
  Command1.Attach(*this, "Command1", -1, nullptr);
  Command1.SetGeometry(0, 0, 375, 375);
  Command1.SetCaption("X");
  Command1.SetBackColor(RGB(204, 255, 0));
  Command1.SetFontBold(true);

  TimIntro.Attach(*this, "TimIntro", -1, nullptr);
  TimIntro.SetInterval(500);
  TimIntro.SetTimerEnabled(true);
}

// Enter (either key) presses START wherever the focus is; F1 opens the help
// page that the banner points to. START has the focus, and "X" never takes
// it, so no key ends the program here.
void FormIntro::WireKeys() {
  Command1.SetFocusable(false);
  CDstart.SetFocus();
  for (const char* key : {"Return", "Enter"})
    AddShortcut(
        {key, form::StandardKey::None, "START", [this] { CDstart_Click(); }});
  AddShortcut({"F1", form::StandardKey::HelpContents, "the help page",
               [this] { OpenPage(rt(), LinkUrl(Link::Help)); }});
  AddZoomKeys(*this);
}

void FormIntro::TimIntro_Timer() {
  ++IntroTicks;
  // The 60th tick, 30 seconds after start-up, opens the main window.
  if (IntroTicks > 59) CDstart_Click();
}

void FormIntro::CDstart_Click() {
  // Whichever comes first, the button or the timer, stops the timer, so the
  // main window is opened once (a press that arrives after the intro has
  // closed does nothing).
  if (Unloaded()) return;
  TimIntro.SetTimerEnabled(false);
  if (program) program->ShowMain();
  Unload();
}

void FormIntro::Command1_Click() {
  // Ends the program without ever creating the main window.
  EndProgramFrom(*this, program);
}

}  // namespace tessk::ui
