// The merger and ringdown reports at the end of the pair, the final refresh
// of the pair's read-outs and the clicks on the explanation panels.
#include <string>

#include "engine/light.h"
#include "form/numtext.h"
#include "wave/waveform.h"

namespace tessk::wave {

using form::Format;

namespace {

// The report text: headline, then, when the pair lost mass to spin-off, the
// mass in solar masses and a pointer to the explanation. '\r' is the line
// break of the panel.
std::string ReportText(const char* headline, double massLost,
                       const char* reference) {
  std::string text = headline;
  text += '\r';
  if (massLost > 0) {
    text += Format(massLost, "0.000");
    text += " solar masses dispersed as spinning hydrogen. ";
    text += '\r';
    text += reference;
  }
  return text;
}

}  // namespace

// Both reports end alike: recording off, the ringdown label (only if no
// merger report came first), the final read-outs of the pair.
void Waveform::CloseReport() {
  c_.Check1.SetValue(0);
  SinFin();
  AlbertE(1);
  AlbertE(2);
}

void Waveform::ReportCheck() {
  engine::EngineState& e = e_;
  if (e.MergeState == engine::Merge::kMerged) {  // the pair fused in this step
    c_.LaChirp[3].SetVisible(true);
    c_.LaChirp[3].SetCaption(ReportText("Ringdown Achieved.", e.MassLost,
                                        "See 'Orrin Theory' for more info "
                                        "about why."));
    e.MergeState = engine::Merge::kReported;
    CloseReport();
  }
  // One pair body vanished without a fusion (radius or gravity 0).
  if (e.PairStage == engine::kPairBroken &&
      (e.MergeState == engine::Merge::kNone ||
       e.MergeState == engine::Merge::kCaptured) &&
      (e.Grav[1] == 0 || e.Grav[2] == 0)) {
    c_.LaChirp[3].SetVisible(true);
    c_.LaChirp[3].SetCaption(ReportText("Merger Achieved.", e.MassLost,
                                        "See 'Orrin Theory' for more info."));
    e.MergeState = engine::Merge::kReported;
    e.PairStage = engine::kPairMerger;
    CloseReport();
  }
}

// Final read-outs of pair body i: speed, mass, spin, edge spin speed and
// total edge speed, speeds as proportions of C.
void Waveform::AlbertE(int i) {
  if (i < 1 || i > 2) return;
  const auto b = static_cast<std::size_t>(i);
  const double v = engine::SpeedOfC(e_, e_.MomX[b], e_.MomY[b]);
  c_.TXvolight[b].SetText(Format(v, "0.00000000000000"));
  c_.TXmass[b].SetText(Format(e_.Grav[b], "00.0000000000000"));
  c_.TXspin[b].SetText(Format(e_.Spin[b], "0.0000000000000"));
  const double r = c_.TXrad[b].Value();
  const double e = engine::SurfaceSpeedOfC(e_, e_.Spin[b], r);
  c_.TXspinC[b].SetText(Format(e, "0.0000000000000"));
  c_.TXspinT[b].SetText(Format(v + e, "0.0000000000000"));
}

// The start-up hint goes away; the disclaimer and the introduction take
// turns; the report panel does nothing.
void Waveform::LaChirp_Click(int Index) {
  switch (Index) {
    case 0: c_.LaChirp[0].SetVisible(false); break;
    case 1:
      c_.LaChirp[1].SetVisible(false);
      c_.LaChirp[2].SetVisible(true);
      break;
    case 2:
      c_.LaChirp[2].SetVisible(false);
      c_.LaChirp[1].SetVisible(true);
      break;
    default: break;
  }
}

}  // namespace tessk::wave
