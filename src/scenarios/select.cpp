// Scenario selection: the scenario buttons CDp, the procedure that a click
// runs (reset the run, write the defaults and the scenario's entry, derive
// the pair's geometry, press Go), the resting colours of the buttons and the
// start-up chaser that runs over them until the first choice.
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/engine.h"
#include "form/numtext.h"
#include "scenarios/catalogue.h"
#include "scenarios/scenarios.h"

namespace tessk::scenarios {

namespace {

constexpr int kButtons = 38;     // CDp(0)..CDp(37)
constexpr int kColouredTo = 33;  // KlikBut never touches CDp(34)..(37)

// Colour of the line that marks the start of a scenario on the graph.
constexpr Color kScenarioMark = RGB(255, 127, 0);

std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// Resting colours; each is read from another control at the moment of use,
// so changing that control's colour changes the scheme.
void Scenarios::KlikBut() {
  for (int i = 0; i <= kColouredTo; ++i) {
    Color c = c_.La[0].ForeColor();
    if (i >= 23 && i <= 25) c = c_.Command4.BackColor();
    if (i == 26) c = c_.Command1.BackColor();
    if (i == 27) c = c_.TXora.BackColor();
    c_.CDp[At(i)].SetBackColor(c);
  }
}

void Scenarios::Tr_Timer() {
  // 1-2. Count the ticks (16 bits, wrapping early at 32000) and keep the
  // count as the seed of the next scenario click.
  s_.TrCount = static_cast<std::int16_t>(s_.TrCount + 1);
  if (s_.TrCount > 32000) s_.TrCount = -32000;
  const int n = s_.TrCount;
  c_.TXran.SetText(std::to_string(n));

  // 3. Still no physics chosen after 30 s: show Newton's box greyed.
  if (n == 2000) {
    const int newton = c_.Cosmos[engine::kNewton].Value();
    if ((newton == 0 || newton == 2) &&
        c_.Cosmos[engine::kVelocityLimit].Value() == 0 &&
        c_.Cosmos[engine::kSpinTheory].Value() == 0 &&
        c_.Cosmos[engine::kGravityDelay].Value() == 0 &&
        c_.Cosmos[engine::kDarkCloud].Value() == 0)
      c_.Cosmos[engine::kNewton].SetValue(2);
  }

  // 4. Phase within the 500-tick cycle (tests in this order, last one wins).
  double b = n;
  if (n > 500) b = n - 500;
  if (n > 1000) b = n - 1000;
  if (n > 1500) b = n - 1500;
  if (n > 2000) b = n - 2000;

  // 5-6. Every 10 ticks the highlight moves on to the next button. Past
  // button 33 all colours rest until the cycle restarts. After the fifth
  // cycle b exceeds 500 and k can no longer equal b / 10: the chaser stops.
  double k = form::IntPart(b / 10);
  if (b > 500) k = form::IntPart(b / 25);
  if (b / 10 != k || k <= 0) return;
  if (k < 34) {
    KlikBut();
    c_.CDp[At(static_cast<int>(k))].SetBackColor(c_.Label1.ForeColor());
  } else {
    c_.CDp[24].SetBackColor(c_.Command4.BackColor());
    c_.CDp[25].SetBackColor(c_.Command4.BackColor());
    c_.CDp[23].SetBackColor(c_.Command4.BackColor());
    c_.CDp[26].SetBackColor(c_.Command1.BackColor());
    c_.CDp[27].SetBackColor(c_.TXora.BackColor());
  }
  if (k == 34) c_.CDp[33].SetBackColor(c_.La[0].ForeColor());
}

// A click on scenario button k: the phases run in this order, and within
// each the writes keep their order, because a write runs its control's
// handler at once and later writes read what earlier ones left.
void Scenarios::CDp_Click(int Index) {
  // Only the button array calls this; any other number has no button.
  if (Index < 0 || Index >= kButtons) return;
  ResetRun(Index);
  ResetDisplay(Index);
  WriteDefaults();
  MarkStart(Index);
  ApplyEntry(Index);
  DeriveGeometry(Index);
  ShowPanels();
  Command2_Click();  // 41. Go.
  if (onChosen) onChosen(Index);
}

// Steps 1-9: what the last run left on the graph, the detector, the
// construct and the trail ring.
void Scenarios::ResetRun(int Index) {
  engine::EngineState& e = e_;
  // 1-3. Construct probes, time labels, option explanations.
  c_.CDprobe[1].SetVisible(false);
  c_.CDprobe[2].SetVisible(false);
  w_.TimeMarks.fill(0);
  for (int k = 0; k <= 4; ++k) c_.LaCosmo[At(k)].SetVisible(false);

  // 4-5. The new trace starts clear of the old one: after a body died at the
  // border, 999 twips further on; for the construct, on a clean graph.
  if (e.BorderDeath == engine::kBorderDied) w_.GraphX = w_.GraphX + 999;
  e.BorderDeath = 0;
  if (Index == ConstructScenario()) {
    Graph().Cls();
    ++w_.GraphClears;
    w_.GraphX = 1;
  }
  // The published wave-form laid over the last run's trace goes with it.
  c_.Pict.ClearOverlay();
  c_.Pict.SetToolTip("");

  // 6-9. Detector stiffness, construct frame, trail history, pictures.
  if (c_.CHkeep.Value() == 0) c_.TXfric.SetText("0.8");
  c_.FrAlien.Move(12720, 720);
  for (int j = 0; j < engine::kTrailRows; ++j)
    for (int b = 1; b <= 2; ++b) {
      e.TrailX[At(j)][At(b)] = 0;
      e.TrailY[At(j)][At(b)] = 0;
    }
  c_.PicLigo.SetLeft(12240);
  c_.ImScale.SetVisible(true);
  c_.Chboo.SetValue(0);
  c_.Chboo.SetValue(1);
  c_.Chboo.SetVisible(true);
  c_.PicLigo.SetVisible(true);
}

// Steps 10-18: the window, the scenario number, the seed, an open editor.
void Scenarios::ResetDisplay(int Index) {
  // 10-15.
  Screen().Cls();
  c_.ChDist.SetValue(0);
  e_.TickWraps = 0;
  c_.LaChirp[0].SetVisible(true);
  s_.ScenarioNo = static_cast<float>(Index);
  c_.TXschwarz.SetText("2.94");
  c_.Text3.SetText("12");
  c_.PicBo[0].SetBackColor(c_.CHboth.BackColor());
  c_.PicBo[1].SetBackColor(c_.CHboth.BackColor());
  c_.Tr.SetTimerEnabled(false);

  // 16. The same seed for every scenario from the first click on.
  rt().rng().Seed(c_.TXran.Value());

  // 17-18. A paused run is continued first, which closes the editing panel
  // before the new values are written.
  c_.CHspinner.SetValue(1);
  if (c_.TxTyp.Visible()) Command5_Click();
}

// Steps 19-24: the defaults every scenario starts from, the run state, the
// clock and recording.
void Scenarios::WriteDefaults() {
  engine::EngineState& e = e_;
  // 19-22. Common defaults.
  e.PairStage = engine::kPairWhole;
  e.BindRate = 0;
  c_.TXmix.SetText("1");
  c_.TXfricSurf.SetText("1");
  c_.TXdelay.SetText("0.0");
  c_.OpLIGO[1].SetValue(true);
  if (c_.Text6.Value() == 3) c_.Text6.SetText("1");
  // A greyed box (2) counts as set; the "Bounce" box is not a law of motion.
  bool anyPhysics = false;
  for (int k = engine::kNewton; k <= engine::kDarkCloud; ++k)
    anyPhysics |= c_.Cosmos[At(k)].Value() != 0;
  if (!anyPhysics) c_.Cosmos[engine::kNewton].SetValue(1);

  // 23-24. Run state, clock and recording.
  e.MergeState = engine::Merge::kNone;
  e.MassLost = 0;
  w_.ClockSecs = 0;
  w_.ClockFrac = 0;
  w_.MountRecord.clear();
  w_.PenTrailX.clear();
  w_.PenTrailSweep.clear();
  w_.RecordTicks = 0;
  e.TickCount = 0;
  e.LostEnergy = 0;
  engine::SetStartValues(e, c_);
  c_.Check1.SetValue(1);
  c_.ChThick.SetValue(0);
}

// Steps 25-30: the start of the scenario marked on the graph, its button
// highlighted, the pair present, the detector at rest.
void Scenarios::MarkStart(int Index) {
  engine::EngineState& e = e_;
  // 25. Mark the start of the scenario on the graph with its number.
  form::Surface& g = Graph();
  g.Line(w_.GraphX, 0, w_.GraphX, 1880, kScenarioMark);
  g.CurrentX = w_.GraphX;
  g.CurrentY = 200;
  g.FontBold = true;
  g.FontSize = 14;
  g.Print(form::PrintForm(Index));

  // 26-27. Report labels; only the chosen button is highlighted.
  for (int k = 1; k <= 3; ++k) c_.LaChirp[At(k)].SetVisible(false);
  KlikBut();
  c_.CDp[At(Index)].SetBackColor(c_.Label1.ForeColor());

  // 28-30. The pair is present; every minor body is absent until it is
  // switched on in the editing panel. Detector at rest.
  e.BodyType[1] = 1;
  e.BodyType[2] = 2;
  e.Gone[1] = 0;
  e.Gone[2] = 0;
  c_.TxFlex.SetText("50");
  for (int i = 3; i < engine::kBodies; ++i) e.BodyType[At(i)] = 3;
  w_.MountVel = 0;
  w_.MountPos = 0;
  c_.LiFork.SetY2(c_.LiFork.Y1());
  for (int i = 3; i < engine::kBodies; ++i) e.Gone[At(i)] = 1;
}

// Step 31: the scenario's entry. The black-hole rule stands between the
// entries of scenarios 22 and 23, so it follows the entries 1..22 and
// precedes the entries 23..27; white dwarfs (24..27) get more points per
// ring.
void Scenarios::ApplyEntry(int Index) {
  const auto blackHoleRule = [this, Index] {
    if (Index >= 24 && Index <= 27) {
      c_.ChBlack.SetValue(0);
      c_.Text3.SetText("32");
    } else {
      c_.ChBlack.SetValue(1);
    }
  };
  const Scenario* entry = FindScenario(Index);
  if (Index >= 23) blackHoleRule();
  if (entry != nullptr) ApplyScenario(*entry);
  if (Index <= 22) blackHoleRule();
}

// Steps 32-37: panels and time labels, then the pair's derived geometry.
void Scenarios::DeriveGeometry(int Index) {
  engine::EngineState& e = e_;
  // 32-33. Panels and time labels.
  if (Index != ConstructScenario()) {
    c_.FrAlien.SetVisible(false);
    c_.FrameRing.SetVisible(true);
  }
  c_.CheckTime.SetValue(c_.OpLIGO[0].Value() ? 0 : 1);
  if (Index == 4 || Index == 10 || Index == 11 || Index == 14)
    c_.CheckTime.SetValue(0);

  // 34-37. Derived geometry of the pair.
  e.PosX[0] = (e.PosX[1] + e.PosX[2]) / 2;
  e.PosY[0] = (e.PosY[1] + e.PosY[2]) / 2;
  e.Grav[0] = 0;
  e.Gone[0] = 1;  // the centre point is never simulated
  const double dx = e.PosX[1] - e.PosX[2];
  const double dy = e.PosY[1] - e.PosY[2];
  const double d = std::sqrt(dx * dx + dy * dy);
  e.PairDistMin = d;
  e.PairDistMax = d;
  e.SpinSign = e.Spin[1] >= 0 ? 1 : -1;
  for (int b = 1; b <= 2; ++b) {
    e.GravOriginX[At(b)] = e.PosX[At(b)];
    e.GravOriginY[At(b)] = e.PosY[At(b)];
  }
}

// Steps 38-40: the panels that follow the options.
void Scenarios::ShowPanels() {
  c_.TXschwarz.SetVisible(c_.ChBlack.Value() == 1);
  if (c_.ChDist.Value() == 0) c_.FrameGD.SetVisible(false);
  if (c_.Cosmos[engine::kGravityDelay].Value() == 1) {
    const double v = form::Val(c_.TXGspeed.Text());
    if (std::floor(v) == v) {  // the bar shows whole multiples of C only
      if (v <= 10)
        c_.HSgrav.SetValue(form::CInt<int>(v));
      else
        c_.HSgrav.SetVisible(false);
    }
  }
}

void Scenarios::Wire() {
  for (int k = 0; k < kButtons; ++k)
    c_.CDp[At(k)].Click = [this, k] { CDp_Click(k); };
  c_.Tr.Tick = [this] { Tr_Timer(); };
  WireRunEdit();
}

}  // namespace tessk::scenarios
