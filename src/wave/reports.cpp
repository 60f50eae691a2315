// The merger and ringdown reports at the end of the pair, the final refresh
// of the pair's read-outs and the clicks on the explanation panels.
#include <cmath>
#include <string>

#include "form/numtext.h"
#include "ui/zenit.h"
#include "wave/wave_detail.h"

namespace tessk {

using form::Format;

namespace {

// MergeState values: captured this step, merger completed this step, report
// made.
constexpr std::int16_t kCaptured = 777;
constexpr std::int16_t kMerged = 999;
constexpr std::int16_t kReported = 1111;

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

// Both reports end alike: recording off, the ringdown label (only if no
// merger report came first), the final read-outs of the pair.
void CloseReport(Zenit& z) {
  z.Check1.SetValue(0);
  z.SinFin();
  z.AlbertE(1);
  z.AlbertE(2);
}

}  // namespace

namespace wave_detail {

void ReportCheck(Zenit& z) {
  EngineState& e = z.eng;
  if (e.MergeState == kMerged) {  // the pair fused in this step
    z.LaChirp[3].SetVisible(true);
    z.LaChirp[3].SetCaption(ReportText("Ringdown Achieved.", e.MassLost,
                                       "See 'Orrin Theory' for more info "
                                       "about why."));
    e.MergeState = kReported;
    CloseReport(z);
  }
  // One pair body vanished without a fusion (radius or gravity 0).
  if (e.PairStage == 1 && (e.MergeState == 0 || e.MergeState == kCaptured) &&
      (e.Grav[1] == 0 || e.Grav[2] == 0)) {
    z.LaChirp[3].SetVisible(true);
    z.LaChirp[3].SetCaption(ReportText("Merger Achieved.", e.MassLost,
                                       "See 'Orrin Theory' for more info."));
    e.MergeState = kReported;
    e.PairStage = 3;
    CloseReport(z);
  }
}

}  // namespace wave_detail

// Final read-outs of pair body i: speed, mass, spin, edge spin speed and
// total edge speed, speeds as proportions of C (300000 km/s).
void Zenit::AlbertE(int i) {
  if (i < 1 || i > 2) return;
  const auto b = static_cast<std::size_t>(i);
  const double v =
      std::sqrt(eng.MomY[b] * eng.MomY[b] + eng.MomX[b] * eng.MomX[b]) *
      (eng.VelScale / 300000);
  TXvolight[b].SetText(Format(v, "0.00000000000000"));
  TXmass[b].SetText(Format(eng.Grav[b], "00.0000000000000"));
  TXspin[b].SetText(Format(eng.Spin[b], "0.0000000000000"));
  const double r = TXrad[b].Value();
  const double e =
      std::fabs(eng.TwoPi * eng.Spin[b] * r * eng.VelScale / 300000);
  TXspinC[b].SetText(Format(e, "0.0000000000000"));
  TXspinT[b].SetText(Format(v + e, "0.0000000000000"));
}

// The start-up hint goes away; the disclaimer and the introduction take
// turns; the report panel does nothing.
void Zenit::LaChirp_Click(int Index) {
  switch (Index) {
    case 0: LaChirp[0].SetVisible(false); break;
    case 1:
      LaChirp[1].SetVisible(false);
      LaChirp[2].SetVisible(true);
      break;
    case 2:
      LaChirp[2].SetVisible(false);
      LaChirp[1].SetVisible(true);
      break;
    default: break;
  }
}

}  // namespace tessk
