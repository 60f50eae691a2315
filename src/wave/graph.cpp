// The wave-form graph: a strip-chart recorder drawn into the picture Pict
// (coordinates in twips, y downwards), its virtual clock and time labels, the
// event markers and the labels printed at the ringdown and at the end.
#include <charconv>
#include <cstdint>
#include <limits>

#include "form/numtext.h"
#include "ui/zenit.h"
#include "wave/wave_detail.h"

namespace tessk {

using form::FloorInt;
using form::Format;
using form::PrintForm;

namespace {

constexpr Color kPenRed = RGB(255, 0, 0);
constexpr Color kStrain2Colour = RGB(0, 127, 255);
constexpr Color kStrain1Colour = RGB(255, 127, 0);

// Cursor advance per step, twips, of the speed options OpLIGO(0)..(4).
constexpr double kGraphSpeed[5] = {1, 3, 5, 10, 15};

// One vertical segment of a marker at the cursor.
void Mark(Zenit& z, double yFrom, double yTo, Color c) {
  z.Graph().Line(z.wave.GraphX, yFrom, z.wave.GraphX, yTo, c);
}

// Prints text at (x, y) of the graph in a regular font of the given size.
void PrintAt(Zenit& z, double x, double y, double points,
             std::string_view text) {
  form::Surface& g = z.Graph();
  g.FontSize = points;
  g.FontBold = false;
  g.CurrentX = x;
  g.CurrentY = y;
  g.Print(text);
}

}  // namespace

namespace wave_detail {

void ClockStep(Zenit& z) {
  WaveState& w = z.wave;
  // One step is 15/100000 s of virtual time.
  w.ClockFrac = w.ClockFrac + 15;
  if (w.ClockFrac > 99999) {
    w.ClockFrac = w.ClockFrac - 100000;
    // The 32-bit seconds counter stops at its largest value instead of
    // overflowing (some 10^13 steps away).
    if (w.ClockSecs < std::numeric_limits<std::int32_t>::max())
      w.ClockSecs = w.ClockSecs + 1;
  }
  z.LaTime.SetCaptionNumber(w.ClockFrac, "00000");
  // Whole seconds as decimal text and a point, built on the stack: this runs
  // every step.
  char secs[16];
  auto end = std::to_chars(secs, secs + sizeof secs - 1, w.ClockSecs).ptr;
  *end++ = '.';
  z.LaTT.SetCaption(
      std::string_view(secs, static_cast<std::size_t>(end - secs)));

  // Twentieth of a second, 0..19 (floor, saturating).
  const int k = FloorInt<int>(w.ClockFrac / 5000);
  if (z.CheckTime.Value() == 1 && z.Check1.Value() == 1 && k > 0 && k < 1000 &&
      w.TimeMarks[static_cast<std::size_t>(k)] == 0) {
    w.TimeMarks[static_cast<std::size_t>(k)] = 1;
    z.GreyLine();
    PrintAt(z, w.GraphX - 150, 1500, 8, PrintForm(k / 20.0));
  }
}

}  // namespace wave_detail

// Plots one step: advance the cursor, the pen dot (thickened on request),
// the individual strains on request, and wrap at the right edge.
void Zenit::Sketch() {
  WaveState& w = wave;
  double s = 0;
  for (std::size_t i = 0; i < OpLIGO.size(); ++i)
    if (OpLIGO[i].Value()) s = kGraphSpeed[i];
  w.GraphX = w.GraphX + s;

  form::Surface& g = Graph();
  const float y2 = static_cast<float>(LiFork.Y2());
  g.PSet(w.GraphX, y2 - 60.0f, kPenRed);
  if (ChThick.Value() == 1) {
    g.PSet(w.GraphX, y2 - 75.0f, kPenRed);
    g.PSet(w.GraphX, y2 - 45.0f, kPenRed);
  }
  if (CHboth.Value() == 1) {
    g.PSet(w.GraphX, 970 - w.Strain2, kStrain2Colour);
    g.PSet(w.GraphX, 970 - w.Strain1, kStrain1Colour);
  }
  if (static_cast<float>(w.GraphX) > static_cast<float>(Pict.Width())) {
    g.Cls();
    w.GraphX = 0;
  }
}

// Ringdown label: the time and "Ringdown", then a gap in the trace. Only
// while time labels are wanted and no merger has been reported.
void Zenit::SinFin() {
  WaveState& w = wave;
  if (CheckTime.Value() == 0 || !(eng.PairStage <= 1)) return;
  PrintAt(*this, w.GraphX + 50, 100, 8,
          PrintForm(w.ClockFrac / 100000 + w.ClockSecs));
  PrintAt(*this, w.GraphX + 50, 300, 8, "Ringdown");
  w.GraphX = w.GraphX + 850;
  GrooLine();
  eng.PairStage = 2;
}

// End label; stops the simulation timer (the construct stops its own).
void Zenit::Scend() {
  form::Surface& g = Graph();
  g.FontSize = 10;
  g.FontBold = false;
  Ti.SetTimerEnabled(false);
  g.CurrentX = wave.GraphX + 60;
  g.CurrentY = 300;
  g.Print("End");
  g.CurrentX = wave.GraphX + 60;
  g.CurrentY = 500;
  g.Print("Scenario");
}

// Event markers: short vertical lines at the cursor, from the top edge, the
// bottom edge (1830) or across the graph.
void Zenit::RedLine() {  // pair bounce
  Mark(*this, 0, 60, RGB(255, 0, 0));
  Mark(*this, 1830, 1770, RGB(255, 0, 0));
}
void Zenit::GreenLine() {  // pair touching as solids
  Mark(*this, 0, 50, RGB(0, 255, 0));
  Mark(*this, 1830, 1780, RGB(0, 255, 0));
}
void Zenit::BlueLine() {  // pair binding as fluids
  Mark(*this, 0, 40, RGB(0, 0, 255));
  Mark(*this, 1830, 1790, RGB(0, 0, 255));
}
void Zenit::OraLine() { Mark(*this, 0, 75, RGB(255, 128, 0)); }  // body 1 at C
void Zenit::TurqLine() {                                         // body 2 at C
  Mark(*this, 1830, 1755, RGB(0, 255, 255));
}
void Zenit::GreyLine() { Mark(*this, 500, 1500, RGB(100, 155, 100)); }
void Zenit::BlackLine() {  // detector saturation
  Mark(*this, 0, 100, RGB(31, 0, 63));
  Mark(*this, 1830, 1730, RGB(31, 0, 63));
}
void Zenit::GrooLine() { Mark(*this, 0, 2000, RGB(100, 55, 100)); }
void Zenit::YeLine() { Mark(*this, 0, 1880, RGB(255, 255, 0)); }  // release

// A new graph speed is marked in the option's own text colour.
void Zenit::OpLIGO_Click(int Index) {
  if (Index < 0 || Index >= static_cast<int>(OpLIGO.size())) return;
  Mark(*this, 940, 1880, OpLIGO[static_cast<std::size_t>(Index)].ForeColor());
}

// Restarts the virtual clock; the labels show it at the next step.
void Zenit::LaTime_Click() {
  wave.ClockFrac = 0;
  wave.ClockSecs = 0;
}

}  // namespace tessk
