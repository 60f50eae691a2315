#include "ui/keys.h"

#include "form/form.h"
#include "form/numtext.h"
#include "ui/files.h"
#include "ui/program.h"
#include "ui/session.h"
#include "ui/strain_window.h"
#include "ui/zenit.h"

namespace tessk::ui {

namespace {

using form::StandardKey;

// Space: Pause or continue, once a run has shown the Pause button.
void PauseKey(Zenit& z) {
  if (z.Command5.Visible()) z.Command5.Press();
}

void PictureKey(Zenit& z) { z.rt().SaveWindowPicture(z, PictureName(z)); }

}  // namespace

void WireKeys(Zenit& z, bool initialFocus) {
  z.Command1.SetFocusable(false);  // "X": clicked, never pressed by a key
  // The repair button is harmless to press, and Space and Enter never press
  // it: Space is the Pause key, Enter presses no button outside dialogs.
  if (initialFocus) z.CDrepair.SetFocus();
  z.AddShortcut(
      {"Space", StandardKey::None, "Pause / continue", [&z] { PauseKey(z); }});
  z.AddShortcut(
      {"F1", StandardKey::HelpContents, "the help page", [&z] { z.WebBit(); }});
  z.AddShortcut({"Ctrl+Q", StandardKey::Quit, "end the program",
                 [&z] { EndProgramFrom(z, z.program); }});
  z.AddShortcut({"F", StandardKey::None, "fast-forward on / off",
                 [&z] { ToggleFastForward(z); }});
  z.AddShortcut({"F12", StandardKey::None, "save a picture of the window",
                 [&z] { PictureKey(z); }});
  z.AddShortcut({"G", StandardKey::None, "GW150914 over the graph",
                 [&z] { ShowGw150914WithSnr(z); }});
  z.AddShortcut({"D", StandardKey::None,
                 "GW150914 in the detectors' data (H1 and L1)",
                 [&z] { ShowStrainComparison(z); }});
  z.AddShortcut({"Ctrl+S", StandardKey::Save, "save a snapshot of the run",
                 [&z] { SaveSnapshotAs(z); }});
  z.AddShortcut({"Ctrl+O", StandardKey::Open, "open a snapshot",
                 [&z] { OpenSnapshotAsked(z); }});
  z.AddShortcut({"L", StandardKey::None, "copy the link of the run",
                 [&z] { CopyRunLink(z); }});
  AddZoomKeys(z);
}

void AddZoomKeys(form::Form& f) {
  f.AddShortcut({"Ctrl++", StandardKey::ZoomIn, "a larger scale",
                 [&f] { f.ZoomInStep(); }});
  f.AddShortcut({"Ctrl+-", StandardKey::ZoomOut, "a smaller scale",
                 [&f] { f.ZoomOutStep(); }});
  f.AddShortcut({"Ctrl+0", StandardKey::None, "the scale that fits the screen",
                 [&f] { f.ZoomToFit(); }});
}

void ToggleFastForward(Zenit& z) {
  const int batch = FastForward(z) ? 0 : kFastForwardMs;
  z.Ti.SetBatchMs(batch);
  z.TiA.SetBatchMs(batch);
  z.LaFast.SetVisible(batch > 0);
}

bool FastForward(const Zenit& z) { return z.Ti.BatchMs() > 0; }

std::string PictureName(const Zenit& z) { return FileStem(z) + ".png"; }

std::string FileStem(const Zenit& z) {
  // The run's own count of ticks: the step counter wraps, and a click on
  // "Gravity Velocity" starts it again.
  return "tessk-" + std::to_string(form::CInt<int>(z.scen.ScenarioNo)) + "-" +
         std::to_string(z.wave.RecordTicks);
}

}  // namespace tessk::ui
