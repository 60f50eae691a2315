// The wave-form graph: a strip-chart recorder drawn into the picture Pict
// (coordinates in twips, y downwards), its virtual clock and time labels, the
// event markers and the labels printed at the ringdown and at the end.
#include <charconv>
#include <cstdint>
#include <limits>

#include "form/numtext.h"
#include "wave/waveform.h"

namespace tessk::wave {

using form::FloorInt;
using form::Format;
using form::PrintForm;

namespace {

constexpr Color kPenRed = RGB(255, 0, 0);
constexpr Color kStrain2Colour = RGB(0, 127, 255);
constexpr Color kStrain1Colour = RGB(255, 127, 0);

// Cursor advance per step, twips, of the speed options OpLIGO(0)..(4).
constexpr double kGraphSpeed[5] = {1, 3, 5, 10, 15};

}  // namespace

// One vertical segment of a marker at the cursor.
void Waveform::Mark(double yFrom, double yTo, Color c) {
  Graph().Line(w_.GraphX, yFrom, w_.GraphX, yTo, c);
}

// Prints text at (x, y) of the graph in a regular font of the given size.
void Waveform::PrintAt(double x, double y, double points,
                       std::string_view text) {
  form::Surface& g = Graph();
  g.FontSize = points;
  g.FontBold = false;
  g.CurrentX = x;
  g.CurrentY = y;
  g.Print(text);
}

void Waveform::ClockStep() {
  WaveState& w = w_;
  // One step is 15/100000 s of virtual time.
  w.ClockFrac = w.ClockFrac + 15;
  if (w.ClockFrac > 99999) {
    w.ClockFrac = w.ClockFrac - 100000;
    // The 32-bit seconds counter stops at its largest value instead of
    // overflowing (some 10^13 steps away).
    if (w.ClockSecs < std::numeric_limits<std::int32_t>::max())
      w.ClockSecs = w.ClockSecs + 1;
  }
  c_.LaTime.SetCaptionNumber(w.ClockFrac, "00000");
  // Whole seconds as decimal text and a point, built on the stack: this runs
  // every step.
  char secs[16];
  auto end = std::to_chars(secs, secs + sizeof secs - 1, w.ClockSecs).ptr;
  *end++ = '.';
  c_.LaTT.SetCaption(
      std::string_view(secs, static_cast<std::size_t>(end - secs)));

  // Twentieth of a second, 0..19 (floor, saturating).
  const int k = FloorInt<int>(w.ClockFrac / 5000);
  if (c_.CheckTime.Value() == 1 && c_.Check1.Value() == 1 && k > 0 &&
      k < 1000 && w.TimeMarks[static_cast<std::size_t>(k)] == 0) {
    w.TimeMarks[static_cast<std::size_t>(k)] = 1;
    GreyLine();
    PrintAt(w.GraphX - 150, 1500, 8, PrintForm(k / 20.0));
  }
}

// Plots one step: advance the cursor, the pen dot (thickened on request),
// the individual strains on request, and wrap at the right edge.
void Waveform::Sketch() {
  WaveState& w = w_;
  double s = 0;
  for (std::size_t i = 0; i < c_.OpLIGO.size(); ++i)
    if (c_.OpLIGO[i].Value()) s = kGraphSpeed[i];
  w.GraphX = w.GraphX + s;

  form::Surface& g = Graph();
  const float y2 = static_cast<float>(c_.LiFork.Y2());
  g.PSet(w.GraphX, y2 - 60.0f, kPenRed);
  if (c_.ChThick.Value() == 1) {
    g.PSet(w.GraphX, y2 - 75.0f, kPenRed);
    g.PSet(w.GraphX, y2 - 45.0f, kPenRed);
  }
  if (c_.CHboth.Value() == 1) {
    g.PSet(w.GraphX, 970 - w.Strain2, kStrain2Colour);
    g.PSet(w.GraphX, 970 - w.Strain1, kStrain1Colour);
  }
  w.PenX = w.GraphX;
  w.PenDrew = true;
  if (static_cast<float>(w.GraphX) > static_cast<float>(c_.Pict.Width())) {
    ClearGraph();
    w.GraphX = 0;
  }
}

void Waveform::ClearGraph() {
  Graph().Cls();
  ++w_.GraphClears;
  w_.PenDrew = false;  // a dot of this tick went with the rest
  HideGw150914();
}

// Ringdown label: the time and "Ringdown", then a gap in the trace. Only
// while time labels are wanted and no merger has been reported.
void Waveform::SinFin() {
  WaveState& w = w_;
  if (c_.CheckTime.Value() == 0 || !(e_.PairStage <= engine::kPairBroken))
    return;
  PrintAt(w.GraphX + 50, 100, 8, PrintForm(w.ClockFrac / 100000 + w.ClockSecs));
  PrintAt(w.GraphX + 50, 300, 8, "Ringdown");
  w.GraphX = w.GraphX + 850;
  GrooLine();
  e_.PairStage = engine::kPairRingdown;
}

// End label; stops the simulation timer (the construct stops its own).
void Waveform::Scend() {
  form::Surface& g = Graph();
  g.FontSize = 10;
  g.FontBold = false;
  c_.Ti.SetTimerEnabled(false);
  g.CurrentX = w_.GraphX + 60;
  g.CurrentY = 300;
  g.Print("End");
  g.CurrentX = w_.GraphX + 60;
  g.CurrentY = 500;
  g.Print("Scenario");
}

// Event markers: short vertical lines at the cursor, from the top edge, the
// bottom edge (1830) or across the graph.
void Waveform::RedLine() {  // pair bounce
  Mark(0, 60, RGB(255, 0, 0));
  Mark(1830, 1770, RGB(255, 0, 0));
}
void Waveform::GreenLine() {  // pair touching as solids
  Mark(0, 50, RGB(0, 255, 0));
  Mark(1830, 1780, RGB(0, 255, 0));
}
void Waveform::BlueLine() {  // pair binding as fluids
  Mark(0, 40, RGB(0, 0, 255));
  Mark(1830, 1790, RGB(0, 0, 255));
}
void Waveform::OraLine() { Mark(0, 75, RGB(255, 128, 0)); }  // body 1 at C
void Waveform::TurqLine() {                                  // body 2 at C
  Mark(1830, 1755, RGB(0, 255, 255));
}
void Waveform::GreyLine() { Mark(500, 1500, RGB(100, 155, 100)); }
void Waveform::BlackLine() {  // detector saturation
  Mark(0, 100, RGB(31, 0, 63));
  Mark(1830, 1730, RGB(31, 0, 63));
}
void Waveform::GrooLine() { Mark(0, 2000, RGB(100, 55, 100)); }
void Waveform::YeLine() { Mark(0, 1880, RGB(255, 255, 0)); }  // release

// A new graph speed is marked in the option's own text colour.
void Waveform::OpLIGO_Click(int Index) {
  if (Index < 0 || Index >= static_cast<int>(c_.OpLIGO.size())) return;
  Mark(940, 1880, c_.OpLIGO[static_cast<std::size_t>(Index)].ForeColor());
}

// Restarts the virtual clock; the labels show it at the next step.
void Waveform::LaTime_Click() {
  w_.ClockFrac = 0;
  w_.ClockSecs = 0;
}

}  // namespace tessk::wave
