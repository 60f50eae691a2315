// The main window `Zenit`: it owns every control of the window and all state
// that lives as long as the window (body table, run-state words, detector,
// graph, construct, editor). The subsystems are behaviour over this one
// aggregate, implemented in src/engine, src/wave, src/scenarios and src/ui.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "form/controls.h"
#include "form/form.h"
#include "form/numtext.h"

namespace tessk {

class Program;

using form::CheckBox;
using form::Color;
using form::CommandButton;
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

// A control array: slots that the layout does not attach stay unregistered
// and unused (for example `La` uses only some of its indices).
template <class T, std::size_t N>
using Ctl = std::array<T, N>;

constexpr int kBodies = 1000;      // bodies 0..999
constexpr int kTrailRows = 30001;  // trail ring rows 0..30000
constexpr int kTrailWrap = 10000;  // the step counter wraps here

// The body table, the pair arrays, the trail ring and the engine's scalars.
struct EngineState {
  // Per body, 0..999.
  std::array<double, kBodies> PosX{};      // km from the left edge
  std::array<double, kBodies> PosY{};      // km from the top
  std::array<double, kBodies> MomX{};      // km per step
  std::array<double, kBodies> MomY{};      // km per step, positive downwards
  std::array<double, kBodies> Grav{};      // solar masses
  std::array<double, kBodies> BodyType{};  // 1, 2 or 3
  std::array<float, kBodies> ColR{};       // drawing colour, 0..255
  std::array<float, kBodies> ColG{};
  std::array<float, kBodies> ColB{};
  std::array<std::int16_t, kBodies> Gone{};  // 0 present, 1 absent

  // Pair arrays, entries 1 and 2.
  std::array<double, 3> Spin{};  // radians per step
  std::array<double, 3> GravOriginX{};
  std::array<double, 3> GravOriginY{};
  std::array<double, 3> DotX{};
  std::array<double, 3> DotY{};

  // Trail ring: row 0..30000, body column 0..2.
  std::vector<std::array<double, 3>> TrailX =
      std::vector<std::array<double, 3>>(kTrailRows);
  std::vector<std::array<double, 3>> TrailY =
      std::vector<std::array<double, 3>>(kTrailRows);
  std::vector<std::array<double, 3>> TrailG =
      std::vector<std::array<double, 3>>(kTrailRows);

  std::int16_t TopBody = 0;
  std::int16_t MinorRadius = 0;
  double GExp = 0;
  std::int32_t GConst = 0;
  double Pi = 0;
  double TwoPi = 0;
  double VelScale = 0;
  std::int16_t WrapDiv = 0;
  double DarkFric = 0;
  double BindRate = 0;
  double TickCount = 0;
  std::int32_t TickWraps = 0;
  double DelayTicks = 0;
  double PairDist = 0;
  double PairDistMin = 0;
  double PairDistMax = 0;
  float FuseFlag = 0;
  double LostEnergy = 0;
  double MassLost = 0;
  std::int16_t MergeState = 0;
  float PairStage = 0;
  std::int16_t SpinSign = 0;
  float BorderDeath = 0;
  float OrbitMode = 0;
  double EinsteinV = 0;
  std::array<std::string, 5> VerifyText{};
};

// Detector, graph, construct animation and surface points.
struct WaveState {
  // Detector.
  double MountPos = 0;
  double MountVel = 0;
  double Strain = 0;
  double Strain1 = 0;
  double Strain2 = 0;
  // Graph and virtual clock.
  double GraphX = 0;
  std::int32_t ClockSecs = 0;
  double ClockFrac = 0;
  std::array<float, 1001> TimeMarks{};
  // Construct animation.
  std::int16_t CxPhase = 0;
  double CxAngle = 0;
  double CxRate = 0;
  double CxArm = 0;
  double CxGrow = 0;
  double CxRateMul = 1;
  double CxAcc1 = 0, CxAcc2 = 0, CxAcc3 = 0, CxAcc4 = 0;
  std::array<double, 21> RodX{};
  std::array<double, 21> RodY{};
  std::array<double, 3> ProbeDX{};
  std::array<double, 3> ProbeDY{};
  // Surface points: [body 0..2][point 0..32][ring 0..6].
  double SpotX[3][33][7] = {};
  double SpotY[3][33][7] = {};
  std::array<double, 3> SpinAngle{};
  double SpotCount = 0;
  double SpotRad = 0;
};

// Scenario selection and the start-up chaser.
struct ScenarioState {
  std::int16_t TrCount = 0;
  float ScenarioNo = 0;
  bool EditorRefresh = false;  // the editor is showing a body's values
};

class Zenit : public form::Form {
 public:
  // Builds the controls, connects their handlers and runs Form_Load.
  explicit Zenit(form::Runtime& rt, Program* program = nullptr);
  ~Zenit() override;

  EngineState eng;
  WaveState wave;
  ScenarioState scen;
  Program* program = nullptr;

  form::Surface& Screen() { return *surface(); }
  form::Surface& Graph() { return *Pict.surface(); }

  // ---------------------------------------------------------------- controls
  // Top row and left column.
  CommandButton Command1, Command2, Command5, Command4, CDrepair, Command3;
  Label Label1, Label7, Label2, LaTT, LaTime, LabScale;
  Label LaFast;  // fast-forward sign (ui/keys.h)
  Ctl<Label, 2> Label4;
  Frame FraTi;
  Ctl<OptionButton, 4> Optim;
  TextBox TXt;

  // Body editor.
  Ctl<Label, 17> La;  // indices 0, 1, 3, 5, 13, 16
  TextBox TxTyp, TXTOden;
  ScrollBar Qui;
  Ctl<Label, 5> Label6;
  Ctl<TextBox, 5> TXTp;
  Frame Frame2;
  Ctl<OptionButton, 2> Opadd;
  Ctl<ScrollBar, 4> Hsp;
  Label LabTab;
  CheckBox Chon;

  // Scenario buttons.
  Ctl<CommandButton, 38> CDp;
  Label Label20;

  // Pictures and overlays of the display area.
  Ctl<Label, 4> LaChirp;
  Image ImMoon, ImScale, ImLigo;
  PictureBox PicLigo;
  Ctl<PictureBox, 3> CDprobe;  // 1 and 2
  Shape Shark;

  // Panel FrameRing: read-outs of the pair and collision parameters.
  Frame FrameRing;
  Ctl<Label, 21> Label5;  // 0..6, 9..20
  Ctl<Label, 4> LabWH;
  Ctl<TextBox, 3> TXvolight, TXspin, TXspinC, TXspinT, TXmass, TXrad;  // 1, 2
  TextBox TXapart, TXmax, TXmin, TXbind, TXmerge, TXfricSurf, TXBrate, TXmix;
  CommandButton Command6;

  // Panel Frame1: border behaviour.
  Frame Frame1;
  Ctl<OptionButton, 7> Och;

  // Panel Frame4: details.
  Frame Frame4;
  CheckBox ChBlack, Chboo, LVLV;
  TextBox TXschwarz, Text6, Text3, Text1, Text5;
  Ctl<Label, 3> LaLim;  // 1, 2
  Ctl<TextBox, 3> TXg;  // 0, 1 on the window; 2 in Frame4
  Ctl<TextBox, 3> TXw;  // all three in Frame4, never shown

  // Panel FraSpin: physics options.
  Frame FraSpin;
  Label Label3;
  Ctl<CheckBox, 6> Cosmos;
  CheckBox ChDist, CHspinner;
  TextBox TXdelay, TXSpinTransfer, TXyield, TXdark;

  // Panel FraCosmo: explanations and links.
  Frame FraCosmo;
  Ctl<CommandButton, 6> CDwww;  // 0, 1, 2, 5
  Label Label18;
  Ctl<Label, 6> LaCosmo;

  // Panel FrameGD: gravity delay.
  Frame FrameGD;
  TextBox TXitd, TXGspeed, TXbuf;
  Ctl<Label, 4> Label8;
  Ctl<TextBox, 3> TXgd;  // 1, 2
  Label Label9;
  ScrollBar HSgrav;

  // Panel FraReading: wave-form graph and detector.
  Frame FraReading;
  Label Label15, Label14, Label10, Label13, Label19;
  Ctl<PictureBox, 2> PicBo;
  PictureBox Pict;
  TextBox TxFlex, TXfric, TXmo;
  CheckBox CHboth, ChThick, Check1, CheckTime;
  Ctl<OptionButton, 5> OpLIGO;
  CommandButton CDpaper;
  Frame Frame3;
  TextBox TXfine, TXtune;
  CheckBox CHkeep;
  Label Label11, Label12;
  Ctl<Frame, 2> FraB;
  CommandButton CDfrab;
  LineControl LiFork;

  // Panel FrAlien: artificial construct.
  Frame FrAlien;
  Label Label16;
  Ctl<Label, 2> Label17;
  TextBox TXelev, TXboat;

  // Hidden parameter fields.
  TextBox TXn, Text7, TXran, TXora;

  // Timers.
  Timer Tr, Ti, TiA, TiF;

  // ------------------------------------------------------------- behaviour
  // Window (src/ui).
  void Form_Load();
  void Cosmos_Click(int Index);
  void HSgrav_Change();
  void TXGspeed_LostFocus();
  void ChBlack_Click();
  void Och_Click(int Index);
  void Command6_Click();
  void Text3_Change();
  void Text3_DblClick();
  void Text6_DblClick();
  void La_Click(int Index);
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

  // Simulation engine (src/engine).
  void Ti_Timer();
  void CDrepair_Click();
  double DecayBod(int b, double vC, double sC);
  void Newton(int i);
  void Bomb(int x, int y, int mode, int b1, int b2);
  void Horizon();

  // Wave-form analysis (src/wave).
  void TikTok();
  void Bloop();
  void BothBinary();
  void ReTune(int limit);
  void CDfrab_Click();
  void Sketch();
  void SinFin();
  void Scend();
  void RedLine();
  void GreenLine();
  void BlueLine();
  void OraLine();
  void TurqLine();
  void GreyLine();
  void BlackLine();
  void GrooLine();
  void YeLine();
  void OpLIGO_Click(int Index);
  void LaTime_Click();
  void AlbertE(int i);
  void LaChirp_Click(int Index);
  void TiA_Timer();
  void PicLigo_Click();
  void DisCalc();
  void RotaP(int i);

  // Scenarios and run control (src/scenarios).
  void CDp_Click(int Index);
  void KlikBut();
  void Tr_Timer();
  void Command2_Click();
  void Command5_Click();
  void Optim_Click(int Index);
  void TXt_LostFocus();
  void Asgard();
  void SetBody(int b);
  void Ocean(int b);
  void Bifrost();
  void Qui_Change();
  void Hsp_Change(int Index);
  void TXTp_LostFocus(int Index);
  void Opadd_Click(int Index);
  void TiF_Timer();

 private:
  // Control table (src/ui/zenit_layout.cpp).
  void BuildLayout();
  // Each subsystem connects the events of the controls it handles.
  void WireEngine();
  void WireWave();
  void WireScenarios();  // scenario buttons and the chaser; calls WireRunEdit
  void WireRunEdit();    // Go, Pause, rate presets and the body editor
  void WireUi();
};

}  // namespace tessk
