// Scenario selection: the scenario buttons CDp, the procedure that a click
// runs (reset the run, write the defaults and the scenario's entry, derive
// the pair's geometry, press Go), the resting colours of the buttons and the
// start-up chaser that runs over them until the first choice.
#include <cmath>
#include <cstddef>
#include <string>

#include "form/numtext.h"
#include "scenarios/catalogue.h"
#include "ui/zenit.h"

namespace tessk {

namespace {

constexpr int kButtons = 38;       // CDp(0)..CDp(37)
constexpr int kColouredTo = 33;    // KlikBut never touches CDp(34)..(37)
constexpr int kLastScenario = 27;  // CDp(1)..CDp(27) have an entry

// Colour of the line that marks the start of a scenario on the graph.
constexpr Color kScenarioMark = RGB(255, 127, 0);

std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// Resting colours; each is read from another control at the moment of use,
// so changing that control's colour changes the scheme.
void Zenit::KlikBut() {
  for (int i = 0; i <= kColouredTo; ++i) {
    Color c = La[0].ForeColor();
    if (i >= 23 && i <= 25) c = Command4.BackColor();
    if (i == 26) c = Command1.BackColor();
    if (i == 27) c = TXora.BackColor();
    CDp[At(i)].SetBackColor(c);
  }
}

void Zenit::Tr_Timer() {
  // 1-2. Count the ticks (16 bits, wrapping early at 32000) and keep the
  // count as the seed of the next scenario click.
  scen.TrCount = static_cast<std::int16_t>(scen.TrCount + 1);
  if (scen.TrCount > 32000) scen.TrCount = -32000;
  const int n = scen.TrCount;
  TXran.SetText(std::to_string(n));

  // 3. Still no physics chosen after 30 s: show Newton's box greyed.
  if (n == 2000) {
    const int newton = Cosmos[0].Value();
    if ((newton == 0 || newton == 2) && Cosmos[1].Value() == 0 &&
        Cosmos[2].Value() == 0 && Cosmos[3].Value() == 0 &&
        Cosmos[4].Value() == 0)
      Cosmos[0].SetValue(2);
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
    CDp[At(static_cast<int>(k))].SetBackColor(Label1.ForeColor());
  } else {
    CDp[24].SetBackColor(Command4.BackColor());
    CDp[25].SetBackColor(Command4.BackColor());
    CDp[23].SetBackColor(Command4.BackColor());
    CDp[26].SetBackColor(Command1.BackColor());
    CDp[27].SetBackColor(TXora.BackColor());
  }
  if (k == 34) CDp[33].SetBackColor(La[0].ForeColor());
}

void Zenit::CDp_Click(int Index) {
  // Only the button array calls this; any other number has no button.
  if (Index < 0 || Index >= kButtons) return;
  EngineState& e = eng;

  // 1-3. Construct probes, time labels, option explanations.
  CDprobe[1].SetVisible(false);
  CDprobe[2].SetVisible(false);
  wave.TimeMarks.fill(0);
  for (int k = 0; k <= 4; ++k) LaCosmo[At(k)].SetVisible(false);

  // 4-5. The new trace starts clear of the old one: after a body died at the
  // border, 999 twips further on; for the construct, on a clean graph.
  if (e.BorderDeath == 66) wave.GraphX = wave.GraphX + 999;
  e.BorderDeath = 0;
  if (Index == kLastScenario) {
    Graph().Cls();
    wave.GraphX = 1;
  }

  // 6-9. Detector stiffness, construct frame, trail history, pictures.
  if (CHkeep.Value() == 0) TXfric.SetText("0.8");
  FrAlien.Move(12720, 720);
  for (int j = 0; j < kTrailRows; ++j)
    for (int b = 1; b <= 2; ++b) {
      e.TrailX[At(j)][At(b)] = 0;
      e.TrailY[At(j)][At(b)] = 0;
    }
  PicLigo.SetLeft(12240);
  ImScale.SetVisible(true);
  Chboo.SetValue(0);
  Chboo.SetValue(1);
  Chboo.SetVisible(true);
  PicLigo.SetVisible(true);

  // 10-15.
  ClearWindow();
  ChDist.SetValue(0);
  e.TickWraps = 0;
  LaChirp[0].SetVisible(true);
  scen.ScenarioNo = static_cast<float>(Index);
  TXschwarz.SetText("2.94");
  Text3.SetText("12");
  PicBo[0].SetBackColor(CHboth.BackColor());
  PicBo[1].SetBackColor(CHboth.BackColor());
  Tr.SetTimerEnabled(false);

  // 16. The same seed for every scenario from the first click on.
  rt().rng().Seed(TXran.Value());

  // 17-18. A paused run is continued first, which closes the editing panel
  // before the new values are written.
  CHspinner.SetValue(1);
  if (TxTyp.Visible()) Command5_Click();

  // 19-22. Common defaults.
  e.PairStage = 0;
  e.BindRate = 0;
  TXmix.SetText("1");
  TXfricSurf.SetText("1");
  TXdelay.SetText("0.0");
  OpLIGO[1].SetValue(true);
  if (Text6.Value() == 3) Text6.SetText("1");
  // A greyed box (2) counts as set; the "Bounce" box is not a law of motion.
  bool anyPhysics = false;
  for (int k = 0; k <= 4; ++k) anyPhysics |= Cosmos[At(k)].Value() != 0;
  if (!anyPhysics) Cosmos[0].SetValue(1);

  // 23-24. Run state, clock and recording.
  e.MergeState = 0;
  e.MassLost = 0;
  wave.ClockSecs = 0;
  wave.ClockFrac = 0;
  e.TickCount = 0;
  e.LostEnergy = 0;
  e.VelScale = 20000.0 / 3;
  Check1.SetValue(1);
  ChThick.SetValue(0);

  // 25. Mark the start of the scenario on the graph with its number.
  form::Surface& g = Graph();
  g.Line(wave.GraphX, 0, wave.GraphX, 1880, kScenarioMark);
  g.CurrentX = wave.GraphX;
  g.CurrentY = 200;
  g.FontBold = true;
  g.FontSize = 14;
  g.Print(form::PrintForm(Index));

  // 26-27. Report labels; only the chosen button is highlighted.
  for (int k = 1; k <= 3; ++k) LaChirp[At(k)].SetVisible(false);
  KlikBut();
  CDp[At(Index)].SetBackColor(Label1.ForeColor());

  // 28-30. The pair is present; every minor body is absent until it is
  // switched on in the editing panel. Detector at rest.
  e.BodyType[1] = 1;
  e.BodyType[2] = 2;
  e.Gone[1] = 0;
  e.Gone[2] = 0;
  TxFlex.SetText("50");
  for (int i = 3; i < kBodies; ++i) e.BodyType[At(i)] = 3;
  wave.MountVel = 0;
  wave.MountPos = 0;
  LiFork.SetY2(LiFork.Y1());
  for (int i = 3; i < kBodies; ++i) e.Gone[At(i)] = 1;

  // 31. The scenario's entry. The black-hole rule stands between the entries
  // of scenarios 22 and 23, so it follows the entries 1..22 and precedes the
  // entries 23..27; white dwarfs (24..27) get more points per ring.
  const auto blackHoleRule = [this, Index] {
    if (Index >= 24 && Index <= 27) {
      ChBlack.SetValue(0);
      Text3.SetText("32");
    } else {
      ChBlack.SetValue(1);
    }
  };
  const scenarios::Scenario* entry = scenarios::FindScenario(Index);
  if (Index >= 23) blackHoleRule();
  if (entry != nullptr) scenarios::ApplyScenario(*this, *entry);
  if (Index <= 22) blackHoleRule();

  // 32-33. Panels and time labels.
  if (Index != kLastScenario) {
    FrAlien.SetVisible(false);
    FrameRing.SetVisible(true);
  }
  CheckTime.SetValue(OpLIGO[0].Value() ? 0 : 1);
  if (Index == 4 || Index == 10 || Index == 11 || Index == 14)
    CheckTime.SetValue(0);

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

  // 38-40. Panels that follow the options.
  TXschwarz.SetVisible(ChBlack.Value() == 1);
  if (ChDist.Value() == 0) FrameGD.SetVisible(false);
  if (Cosmos[3].Value() == 1) {
    const double v = form::Val(TXGspeed.Text());
    if (std::floor(v) == v) {  // the bar shows whole multiples of C only
      if (v <= 10)
        HSgrav.SetValue(form::CInt<int>(v));
      else
        HSgrav.SetVisible(false);
    }
  }

  // 41. Go.
  Command2_Click();
}

void Zenit::WireScenarios() {
  for (int k = 0; k < kButtons; ++k)
    CDp[At(k)].Click = [this, k] { CDp_Click(k); };
  Tr.Tick = [this] { Tr_Timer(); };
  WireRunEdit();
}

}  // namespace tessk
