// What the step reports, put on the main window: the pair's read-outs, the
// velocity limit's labels, the distance and delay read-outs, the recording
// switch and the message boxes (engine/report.h); and the changes the step
// asks for at once because a later part of it reads them.
#include <string>

#include "form/numtext.h"
#include "wave/waveform.h"

namespace tessk::wave {

namespace {
constexpr const char* k14 = "0.00000000000000";
constexpr const char* k13 = "0.0000000000000";
}  // namespace

// Each control gets the last value the step gave it, in the order of the
// step's phases where two entries write one control (a capture's 0 over the
// mass read-out, the merger's 0 over the distance). Before the wave-form
// step, whose reports write some of the same read-outs over these.
void Waveform::StepReported(const engine::StepReport& r) {
  for (int b = engine::kBody1; b <= engine::kBody2; ++b) {
    if (!r.readouts[b]) continue;
    const engine::PairReadout& o = *r.readouts[b];
    c_.TXvolight[b].SetTextNumber(o.speed, k14);
    c_.TXmass[b].SetTextNumber(o.mass, "00.000");
    c_.TXmass[b].SetToolTipNumber(o.mass, "");
    c_.TXspin[b].SetTextNumber(o.spin, k14);
    c_.TXspinC[b].SetTextNumber(o.surface, k13);
    c_.TXspinT[b].SetTextNumber(o.edge, k13);
  }
  if (r.distances) {
    const engine::PairDistances& d = *r.distances;
    c_.TXapart.SetTextNumber(form::IntPart(d.apart), "0000");
    c_.TXapart.SetToolTipNumber(d.apart, " km");
    c_.TXmin.SetTextNumber(form::IntPart(d.min), "0000");
    c_.TXmin.SetToolTipNumber(d.min, " km");
    c_.TXmax.SetTextNumber(form::IntPart(d.max), "0000");
    c_.TXmax.SetToolTipNumber(d.max, " km");
  }
  if (r.captured == engine::kBody1 || r.captured == engine::kBody2) {
    c_.TXmass[r.captured].SetText("0");
    c_.TXmass[r.captured].SetToolTip("0");
  }
  if (r.instantGravity) {
    c_.TXdelay.SetText("0.0");
  } else if (r.delaySeconds) {
    c_.TXdelay.SetTextNumber(*r.delaySeconds, "0.000000");
  }
  if (r.delaySteps) c_.TXitd.SetTextNumber(*r.delaySteps, nullptr);
  if (r.bufferText) c_.TXbuf.SetText(r.bufferText);
  if (r.bufferShown) c_.TXbuf.SetVisible(*r.bufferShown);
  for (int b = engine::kBody1; b <= engine::kBody2; ++b)
    if (r.limitSigns[b]) c_.LaLim[b].SetCaption(r.limitSigns[b]);
  if (r.recordingOff) c_.Check1.SetValue(0);
  if (r.apartCleared) c_.TXapart.SetText("0");
  for (const engine::ReportBox& box : r.boxes) rt().MsgBox(box.text, box.title);
  if (r.verified) c_.LVLV.SetValue(0);
}

// The option's click handler (the window's) runs at once.
void Waveform::GravityDelaySwitchedOff() {
  c_.Cosmos[engine::kGravityDelay].SetValue(0);
}

void Waveform::SurfaceRings(int rings) {
  c_.Text6.SetText(std::to_string(rings));
}

void Waveform::EventHorizon(int b, double radius) {
  if (b != engine::kBody1 && b != engine::kBody2) return;
  c_.TXrad[b].SetTextNumber(radius, "0.00");
}

}  // namespace tessk::wave
