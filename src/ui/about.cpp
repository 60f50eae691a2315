#include "ui/about.h"

#include "ui/keys.h"
#include "ui/links.h"
#include "ui/program.h"

namespace tessk::ui {

using form::RGB;

FormBrimo::FormBrimo(form::Runtime& rt, Program* p)
    : Form(rt, "FormBrimo", 6975, 10290, RGB(0, 0, 0)), program(p) {
  SetCaption("About Tessk");
  SetPicture("collage");  // 465 x 645 pixels: help hint and credits
  BuildLayout();
  for (int k = 0; k < 2; ++k)
    Command2[k].Click = [this, k] { Command2_Click(k); };
  Command1.Click = [this] { Command1_Click(); };
  Click = [this] { Form_Click(); };
  // The "x" buttons end the program when clicked, never by a key; F1 opens
  // the help page, as the web button says.
  for (auto& b : Command2) b.SetFocusable(false);
  Command1.SetFocus();
  AddShortcut({"F1", form::StandardKey::HelpContents, "the help page",
               [this] { Command1_Click(); }});
  AddZoomKeys(*this);
}

FormBrimo::~FormBrimo() = default;

void FormBrimo::BuildLayout() {
  // The three buttons share one style: graphical, light green, bold 12-point
  // sans-serif.
  auto style = [](form::CommandButton& b) {
    b.SetGraphical(true);
    b.SetBackColor(RGB(192, 255, 128));
    b.SetFont("Arial", 12, true);
  };
  constexpr double kCloseLeft[2] = {0, 6600};
  for (int k = 0; k < 2; ++k) {
    form::CommandButton& b = Command2[k];
    b.Attach(*this, "Command2", k, nullptr);
    b.SetGeometry(kCloseLeft[k], 0, 375, 495);
    b.SetCaption("x");
    style(b);
  }
  Command1.Attach(*this, "Command1", -1, nullptr);
  Command1.SetGeometry(120, 9720, 6735, 495);
  Command1.SetCaption(kVisitCaption);
  style(Command1);
}

void FormBrimo::Command1_Click() { OpenPage(rt(), LinkUrl(Link::Help)); }

void FormBrimo::Command2_Click(int) { EndProgram(); }

void FormBrimo::Form_Click() { EndProgram(); }

void FormBrimo::EndProgram() { EndProgramFrom(*this, program); }

}  // namespace tessk::ui
