// The run's record (the mounting's place after every tick of the run timer)
// with the pen's trail over the graph, and the likeness of the record to the
// published GW150914 wave-form, laid over the graph on request.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "form/numtext.h"
#include "wave/gw150914.h"
#include "wave/waveform.h"

namespace tessk::wave {

namespace {

// The published wave-form's colour over the trace.
constexpr Color kTemplateColour = RGB(160, 0, 255);

// Slot of tick t (0 from the run's start) in a ring of n, a power of two.
std::size_t Slot(std::int64_t t, std::int64_t n) {
  return static_cast<std::size_t>(t) & static_cast<std::size_t>(n - 1);
}
static_assert((kRecordSteps & (kRecordSteps - 1)) == 0);
static_assert((kPenTrailSteps & (kPenTrailSteps - 1)) == 0);

// Puts v into the ring's slot for tick t; the ring grows until it holds n.
// This runs every step: the common cases come first and cost a store.
template <class T>
void Keep(std::vector<T>& ring, std::int64_t t, std::int64_t n, T v) {
  if (t < n && static_cast<std::int64_t>(ring.size()) == t) {
    ring.push_back(v);
    return;
  }
  const std::size_t k = Slot(t, n);
  if (ring.size() <= k) ring.resize(k + 1);
  ring[k] = v;
}

}  // namespace

// Every tick of the run timer adds the mounting's place to the run's record
// and the place of its dot on the graph to the pen's trail.
void Waveform::StepEnded() {
  const std::int64_t t = w_.RecordTicks;
  Keep(w_.MountRecord, t, kRecordSteps, w_.MountPos);
  Keep(w_.PenTrailX, t, kPenTrailSteps, w_.PenDrew ? w_.PenX : 0.0);
  Keep(w_.PenTrailSweep, t, kPenTrailSteps,
       w_.PenDrew ? w_.GraphClears + 1 : std::uint64_t{0});
  w_.PenDrew = false;
  ++w_.RecordTicks;
}

std::vector<double> Waveform::Record() const {
  const auto& r = w_.MountRecord;
  if (static_cast<std::int64_t>(r.size()) < kRecordSteps) return r;
  const auto oldest =
      static_cast<std::ptrdiff_t>(Slot(w_.RecordTicks, kRecordSteps));
  std::vector<double> ordered(r.begin() + oldest, r.end());
  ordered.insert(ordered.end(), r.begin(), r.begin() + oldest);
  return ordered;
}

std::optional<TemplateMatch> Waveform::Gw150914Match() const {
  const std::vector<double> record = Record();
  std::optional<TemplateMatch> m = MatchGw150914(record);
  if (m) {
    // Ticks of a record that lost its oldest values count from the run's
    // start.
    const auto dropped =
        w_.RecordTicks - static_cast<std::int64_t>(record.size());
    m->peakTick += dropped;
    m->firstTick += dropped;
  }
  return m;
}

// The template at its best alignment, where the pen drew the ticks it spans
// in the graph's present sweep; ticks the graph no longer shows (wiped, or
// longer ago than the trail reaches) break the line.
void Waveform::ShowGw150914() {
  const std::optional<TemplateMatch> m = Gw150914Match();
  c_.Pict.ClearOverlay();
  if (!m) {
    c_.Pict.SetToolTip("GW150914 match n/a");
    return;
  }
  const gw150914::Series h = gw150914::WaveformH();
  const std::vector<double> g =
      StretchTemplate(h.time, h.strain, m->stretch,
                      static_cast<std::int64_t>(w_.MountRecord.size()));
  const auto held = static_cast<std::int64_t>(w_.PenTrailSweep.size());
  const double nan = std::nan("");
  form::PictureBox::Overlay line;
  line.color = kTemplateColour;
  for (std::size_t i = 0; i < g.size(); ++i) {
    const std::int64_t t = m->firstTick - 1 + static_cast<std::int64_t>(i);
    const std::size_t k = Slot(t, kPenTrailSteps);
    if (t >= w_.RecordTicks - held && t < w_.RecordTicks &&
        w_.PenTrailSweep[k] == w_.GraphClears + 1) {
      // The pen's dot stands 940 - MountPos twips from the top.
      line.x.push_back(w_.PenTrailX[k]);
      line.y.push_back(940 - (m->offset + m->gain * g[i]));
    } else if (!line.x.empty() && !std::isnan(line.x.back())) {
      line.x.push_back(nan);
      line.y.push_back(nan);
    }
  }
  if (!line.x.empty() && std::isnan(line.x.back())) {
    line.x.pop_back();
    line.y.pop_back();
  }
  c_.Pict.SetOverlay(std::move(line));
  c_.Pict.SetToolTip("GW150914 match " + form::Format(m->match, "0.000") +
                     ", time stretch " + form::Format(m->stretch, "0.000"));
}

void Waveform::HideGw150914() {
  c_.Pict.ClearOverlay();
  c_.Pict.SetToolTip("");
}

}  // namespace tessk::wave
