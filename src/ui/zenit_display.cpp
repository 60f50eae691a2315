// Display housekeeping of the main window ("Clear", "Reset", "Horizon", the
// body on/off box, "X") and its web links.
#include <algorithm>

#include "ui/files.h"
#include "ui/links.h"
#include "ui/program.h"
#include "ui/zenit.h"

namespace tessk::ui {

void Zenit::Command4_Click() {
  // Orbit lines, bodies, points and dots vanish; the bodies come back at the
  // next step.
  ClearWindow();
  PicLigo.SetLeft(12240);  // the construct animation may have moved it
  waveform.HideGw150914();
  ForgetFile();
}

void Zenit::CDpaper_Click() {
  waveform.ClearGraph();
  wave.GraphX = 0;  // the next sample is drawn at the graph's left edge
  ForgetFile();
}

void Zenit::ShowFileTitle(const std::string& path) {
  SetCaption(TitleFor(path));
}

void Zenit::ForgetFile() { SetCaption(kTitle); }

void Zenit::Chboo_Click() {
  if (Chboo.Value() != 0) {
    eng.OrbitMode = tessk::engine::kOrbitSurfaces;
    La[3].SetCaption(":-8");
    La[3].SetToolTip("Bodies with radius");
  } else {
    eng.OrbitMode = tessk::engine::kOrbitLines;
    La[3].SetCaption(":-o");
    La[3].SetToolTip("Orbit line only, no body");
    ClearWindow();  // no surface drawing is left behind
  }
}

void Zenit::Chon_Click() {
  // The body chooser keeps the number within 0..bodies; it is held within
  // the body table here as well, since the box is only read-only to a user.
  const int b = std::clamp(form::CInt<int>(form::Val(TXTOden.Text())), 0,
                           tessk::engine::kBodies - 1);
  // The caption states the body's state, not the box's.
  if (Chon.Value() == 0) {
    eng.Gone[b] = 0;
    Chon.SetForeColor(RGB(128, 255, 191));
    Chon.SetCaption("Object ON");
  } else if (Chon.Value() == 1) {
    eng.Gone[b] = 1;
    Chon.SetForeColor(RGB(191, 96, 0));
    Chon.SetCaption("Object OFF");
  }
  // Greyed (2): nothing.
}

void Zenit::Command1_Click() {
  // The about window replaces this one; the program keeps running until the
  // about window ends it. A window made without a program (a test) is only
  // unloaded.
  if (program) program->ShowAbout();
  Unload();
}

void Zenit::Command3_Click() { WebBit(); }

void Zenit::ImMoon_Click() { WebBit(); }

void Zenit::CDwww_Click(int Index) {
  OpenPage(rt(), LinkUrl(CDwwwLink(Index)));
}

void Zenit::WebBit() { OpenPage(rt(), LinkUrl(Link::Help)); }

}  // namespace tessk::ui
