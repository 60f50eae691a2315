// The controls of the main window that the wave-form part reads and writes,
// on top of the engine's: the detector's fields and lamps, the graph, the
// clock, the report panels, the construct's pictures and timer.
#pragma once

#include "engine/controls.h"
#include "form/controls.h"

namespace tessk::wave {

using form::CheckBox;
using form::Color;
using form::CommandButton;
using form::Ctl;
using form::Frame;
using form::Label;
using form::LineControl;
using form::OptionButton;
using form::PictureBox;
using form::RGB;
using form::TextBox;
using form::Timer;

struct WaveControls : engine::EngineControls {
  // Detector: spring softness, stiffness, compensation, gain, strain shown.
  TextBox TxFlex, TXfric, TXfine, TXtune, TXmo;
  LineControl LiFork;        // the pen arm; its Y2 follows the mounting
  Ctl<PictureBox, 2> PicBo;  // saturation lamps, lower (0) and upper (1)
  Ctl<Frame, 2> FraB;        // covers of the fine-tuning fields
  CommandButton CDfrab;      // "Fine Tuning"
  // Graph: the picture drawn on, speed options, individual strains, thick
  // pen, time labels.
  PictureBox Pict;
  Ctl<OptionButton, 5> OpLIGO;
  CheckBox CHboth, ChThick, CheckTime;
  Label LaTT, LaTime;  // the virtual clock: seconds, fraction
  // Reports, explanations and the published wave-form's picture.
  Ctl<Label, 4> LaChirp;  // 0 description .. 3 the report
  Ctl<Label, 6> LaCosmo;  // explanations of the physics options
  PictureBox PicLigo;
  // Gravity-delay read-out.
  Frame FrameGD;
  Ctl<TextBox, 3> TXgd;  // 1, 2
  CheckBox ChDist;
  TextBox Text3;  // surface points per ring
  // Construct: probes, arm and rate read-outs, its timer.
  Ctl<PictureBox, 3> CDprobe;  // 1, 2
  TextBox TXelev, TXboat;
  Timer TiA;
};

}  // namespace tessk::wave
