#include "wave/match.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

#include "form/numtext.h"
#include "wave/fft.h"
#include "wave/gw150914.h"

namespace tessk::wave {

namespace {

// Windows whose centred sum of squares is below this have no overlap: the
// record is flat there.
constexpr double kMinSpread = 1e-9;

// The forward (real to half spectrum) and inverse transforms of one length,
// over buffers of their own; the plans are made once per length and kept
// (FftPlans: FFTW_ESTIMATE, so the same length always gets the same plan
// and the same numbers).
class Transforms {
 public:
  explicit Transforms(int length)
      : length_(length),
        plans_(FftPlans::Of(length)),
        real_(AllocReal(length)),
        spectrum_(AllocComplex(Bins())) {}

  int Length() const { return length_; }
  int Bins() const { return length_ / 2 + 1; }
  double* Real() { return real_.get(); }
  // re, im, re, im, ...
  double* Spectrum() { return reinterpret_cast<double*>(spectrum_.get()); }
  void Forward() { plans_.Forward(real_.get(), spectrum_.get()); }
  // Unnormalised: the result is Length() times the inverse transform.
  // Overwrites the spectrum.
  void Inverse() { plans_.Inverse(spectrum_.get(), real_.get()); }

 private:
  int length_;
  const FftPlans& plans_;
  RealBuffer real_;
  ComplexBuffer spectrum_;
};

// One stretch of the template, ready to slide along the record.
struct Stretched {
  double stretch = 0;
  std::vector<double> g;    // mean-free template samples, one per step
  double energy = 0;        // sum of g^2
  std::int64_t peakAt = 0;  // first m with the largest |g[m]|
};

Stretched MakeStretched(std::span<const double> time,
                        std::span<const double> value, double stretch,
                        std::int64_t maxSamples) {
  Stretched s;
  s.stretch = stretch;
  s.g = StretchTemplate(time, value, stretch, maxSamples);
  double top = -1;
  for (std::size_t m = 0; m < s.g.size(); ++m) {
    s.energy += s.g[m] * s.g[m];
    if (std::abs(s.g[m]) > top) {
      top = std::abs(s.g[m]);
      s.peakAt = static_cast<std::int64_t>(m);
    }
  }
  return s;
}

// The running sums behind the centred sums of squares of the windows of
// length M: for k0 <= k < k1 (index i = k - k0), with ref the mean of the
// window the sums were last started from,
//   sum[i] = sum over m < M of (s[k+m] - ref),
//   squares[i] = sum over m < M of (s[k+m] - ref)^2,
// so that the window's centred sum of squares is
//   squares[i] - sum[i]^2 / M   (Spread below).
// Running sums slide the window one step at a time. They are kept about a
// reference level near the window's mean, so a record far from zero loses
// no digits, and they are started afresh from direct sums every M shifts,
// so rounding cannot build up along a long record. The runs of M shifts
// between two fresh starts do not depend on each other: kLanes of them go
// side by side, each with its own sums in the very order of one run alone.
constexpr int kLanes = 4;

void WindowSums(const double* s, std::int64_t M, std::int64_t k0,
                std::int64_t k1, double* sum, double* squares) {
  const double count = static_cast<double>(M);
  std::int64_t start = k0;
  for (; start + kLanes * M <= k1; start += kLanes * M) {
    const double* w[kLanes];
    for (int l = 0; l < kLanes; ++l) w[l] = s + start + l * M;
    double total[kLanes] = {}, ref[kLanes], a[kLanes] = {}, q[kLanes] = {};
    for (std::int64_t m = 0; m < M; ++m)
      for (int l = 0; l < kLanes; ++l) total[l] += w[l][m];
    for (int l = 0; l < kLanes; ++l) ref[l] = total[l] / count;
    for (std::int64_t m = 0; m < M; ++m)
      for (int l = 0; l < kLanes; ++l) {
        const double d = w[l][m] - ref[l];
        a[l] += d;
        q[l] += d * d;
      }
    for (int l = 0; l < kLanes; ++l) {
      const std::int64_t i = start + l * M - k0;
      sum[i] = a[l];
      squares[i] = q[l];
    }
    for (std::int64_t o = 1; o < M; ++o)
      for (int l = 0; l < kLanes; ++l) {
        const double in = w[l][o + M - 1] - ref[l];
        const double gone = w[l][o - 1] - ref[l];
        a[l] += in - gone;
        q[l] += in * in - gone * gone;
        const std::int64_t i = start + l * M + o - k0;
        sum[i] = a[l];
        squares[i] = q[l];
      }
  }
  for (; start < k1; start += M) {
    const std::int64_t end = std::min(k1, start + M);
    double total = 0;
    for (std::int64_t m = 0; m < M; ++m) total += s[start + m];
    const double ref = total / count;
    double a = 0;  // sum of (s - ref) over the window
    double q = 0;  // sum of (s - ref)^2 over the window
    for (std::int64_t m = 0; m < M; ++m) {
      const double d = s[start + m] - ref;
      a += d;
      q += d * d;
    }
    sum[start - k0] = a;
    squares[start - k0] = q;
    for (std::int64_t k = start + 1; k < end; ++k) {
      const double in = s[k + M - 1] - ref;
      const double gone = s[k - 1] - ref;
      a += in - gone;
      q += in * in - gone * gone;
      sum[k - k0] = a;
      squares[k - k0] = q;
    }
  }
}

// The centred sum of squares V of a window from its running sums.
inline double Spread(double sum, double squares, double count) {
  return squares - sum * sum / count;
}

// How the record is cut for the correlation: blocks of `length` samples
// starting every `hop` samples; each block gives the correlations of the
// shifts it holds whole for the longest stretch, so one transform of each
// block serves every stretch.
struct Blocks {
  std::int64_t length = 0;
  std::int64_t hop = 0;
  std::int64_t count = 0;
};

Blocks PlanBlocks(std::int64_t n, std::int64_t longest, std::int64_t forced) {
  auto cut = [&](std::int64_t length) {
    Blocks b;
    b.length = length;
    b.hop = length - longest + 1;
    b.count = n <= length ? 1 : 1 + (n - length + b.hop - 1) / b.hop;
    return b;
  };
  if (forced > 0) return cut(std::max(forced, longest));
  // Either one block over the whole record, or blocks of a power of two at
  // least four times the longest stretch (three quarters of each block
  // new); whichever costs fewer operations (length * log2 length each).
  const Blocks whole = cut(FastFftLength(n));
  std::int64_t part = 4096;
  while (part < 4 * longest) part *= 2;
  if (part >= whole.length) return whole;
  const Blocks parts = cut(part);
  auto cost = [](const Blocks& b) {
    return static_cast<double>(b.count) * static_cast<double>(b.length) *
           std::log2(static_cast<double>(b.length));
  };
  return cost(parts) < cost(whole) ? parts : whole;
}

// Spectra of the record's blocks, each block less its own mean. Taking the
// mean out keeps the transform's rounding at the scale of the record's
// swings instead of its level; it leaves every correlation with a mean-free
// template unchanged.
std::vector<double> BlockSpectra(std::span<const double> s, const Blocks& b,
                                 Transforms& fft) {
  const std::int64_t n = static_cast<std::int64_t>(s.size());
  const std::size_t bins = static_cast<std::size_t>(fft.Bins());
  std::vector<double> spectra(static_cast<std::size_t>(b.count) * 2 * bins);
  for (std::int64_t j = 0; j < b.count; ++j) {
    const std::int64_t start = j * b.hop;
    const std::int64_t len = std::min(b.length, n - start);
    double total = 0;
    for (std::int64_t i = 0; i < len; ++i) total += s[start + i];
    const double mean = total / static_cast<double>(len);
    double* x = fft.Real();
    for (std::int64_t i = 0; i < len; ++i) x[i] = s[start + i] - mean;
    std::fill(x + len, x + b.length, 0.0);
    fft.Forward();
    std::memcpy(spectra.data() + static_cast<std::size_t>(j) * 2 * bins,
                fft.Spectrum(), 2 * bins * sizeof(double));
  }
  return spectra;
}

struct Best {
  double score = -1;  // O^2, compared without a square root per shift
  double corr = 0;    // sum of w * g
  double spread = 0;  // V
  std::int64_t shift = 0;
  const Stretched* at = nullptr;
};

// Slides one stretch along the record: the correlation of every shift from
// the blocks' spectra, the overlap from it and the window's spread.
//
// Most shifts cannot beat the best overlap so far, and the division that
// makes an overlap is left out for them: a shift is scored in full only
// where corr^2 may exceed best * E * V, judged with V and the product
// taken a little low (so rounding never hides a shift that would win).
// The shifts scored in full are scored exactly as the definition's order
// of operations has it, so the result is the same as scoring them all.
void Slide(std::span<const double> s, const Blocks& b,
           const std::vector<double>& spectra, const Stretched& t,
           Transforms& fft, std::vector<double>& sums,
           std::vector<double>& squares, Best& best) {
  const std::int64_t n = static_cast<std::int64_t>(s.size());
  const std::int64_t M = static_cast<std::int64_t>(t.g.size());
  const std::int64_t shifts = n - M + 1;
  if (!(t.energy > 0)) {
    // A flat template overlaps nothing.
    if (best.score < 0) best = Best{0, 0, 0, 0, &t};
    return;
  }
  // The template's spectrum, conjugated below: correlation, not convolution.
  double* x = fft.Real();
  std::copy(t.g.begin(), t.g.end(), x);
  std::fill(x + M, x + b.length, 0.0);
  fft.Forward();
  const std::size_t bins = static_cast<std::size_t>(fft.Bins());
  const std::vector<double> tmpl(fft.Spectrum(), fft.Spectrum() + 2 * bins);
  const double scale = 1.0 / static_cast<double>(b.length);
  const double count = static_cast<double>(M);
  const double inverseCount = 1.0 / count;
  for (std::int64_t j = 0; j < b.count; ++j) {
    const std::int64_t k0 = j * b.hop;
    if (k0 >= shifts) break;
    // The last block needed holds every remaining shift whole.
    const std::int64_t k1 =
        k0 + b.length >= n ? shifts : std::min(shifts, k0 + b.hop);
    const double* blk = spectra.data() + static_cast<std::size_t>(j) * 2 * bins;
    double* y = fft.Spectrum();
    for (std::size_t f = 0; f < bins; ++f) {
      const double ar = blk[2 * f], ai = blk[2 * f + 1];
      const double br = tmpl[2 * f], bi = tmpl[2 * f + 1];
      y[2 * f] = ar * br + ai * bi;
      y[2 * f + 1] = ai * br - ar * bi;
    }
    fft.Inverse();
    WindowSums(s.data(), M, k0, k1, sums.data(), squares.data());
    const double* c = fft.Real();
    // best * E, the bar corr^2 / V must clear; below 0 before the first
    // shift, which every shift clears.
    double bar = best.score * t.energy;
    for (std::int64_t k = k0; k < k1; ++k) {
      const std::size_t i = static_cast<std::size_t>(k - k0);
      const double corr = c[k - k0] * scale;
      const double t2 = corr * corr;
      // V within a few units in the last place of the sums, taken low.
      const double a = sums[i], q = squares[i];
      const double approx = q - a * a * inverseCount;
      const double low = approx - 1e-13 * (std::abs(q) + std::abs(approx));
      if (bar >= 0 && low > kMinSpread && !(t2 > bar * low * (1 - 1e-12)))
        continue;
      const double v = Spread(a, q, count);
      double score = v < kMinSpread ? 0.0 : t2 / (t.energy * v);
      if (!(score >= 0)) score = 0;  // NaN from values near overflow
      if (score > best.score) {
        best = Best{score, corr, v, k, &t};
        bar = best.score * t.energy;
      }
    }
  }
}

}  // namespace

double StretchOf(int i) { return std::exp2(i / 20.0 - 2.0); }

std::vector<double> StretchTemplate(std::span<const double> time,
                                    std::span<const double> value,
                                    double stretch, std::int64_t maxSamples) {
  const std::size_t n = time.size();
  if (n < 2 || value.size() != n || !(time[n - 1] > time[0]) || !(stretch > 0))
    return {};
  // M - 1 whole steps of D / stretch fit into the template's duration.
  const std::int64_t steps = form::FloorInt<std::int64_t>(
      (time[n - 1] - time[0]) * stretch / kStepSeconds);
  if (steps >= maxSamples) return {};
  std::vector<double> g(static_cast<std::size_t>(steps + 1));
  std::size_t j = 0;  // segment [j, j + 1] of the template holds the time
  for (std::size_t m = 0; m < g.size(); ++m) {
    const double t = time[0] + static_cast<double>(m) * kStepSeconds / stretch;
    while (j + 2 < n && time[j + 1] < t) ++j;
    const double f = (t - time[j]) / (time[j + 1] - time[j]);
    g[m] = value[j] + (value[j + 1] - value[j]) * f;
  }
  double total = 0;
  for (double v : g) total += v;
  const double mean = total / static_cast<double>(g.size());
  for (double& v : g) v -= mean;
  return g;
}

std::optional<TemplateMatch> MatchTemplate(std::span<const double> record,
                                           std::span<const double> time,
                                           std::span<const double> value,
                                           const MatchOptions& options) {
  // Non-finite values would spoil every correlation of their block: they
  // count as 0, a detector at rest.
  std::vector<double> clean;
  if (!std::all_of(record.begin(), record.end(),
                   [](double v) { return std::isfinite(v); })) {
    clean.assign(record.begin(), record.end());
    for (double& v : clean)
      if (!std::isfinite(v)) v = 0;
    record = clean;
  }
  const std::int64_t n = static_cast<std::int64_t>(record.size());
  std::vector<Stretched> stretches;
  std::int64_t longest = 0;
  for (int i = 0; i < kStretchCount; ++i) {
    Stretched s = MakeStretched(time, value, StretchOf(i), n);
    if (s.g.empty()) continue;  // longer than the record: skipped
    longest = std::max(longest, static_cast<std::int64_t>(s.g.size()));
    stretches.push_back(std::move(s));
  }
  if (stretches.empty()) return std::nullopt;
  const Blocks blocks = PlanBlocks(n, longest, options.blockLength);
  if (blocks.length > std::numeric_limits<int>::max()) return std::nullopt;
  Transforms fft(static_cast<int>(blocks.length));
  const std::vector<double> spectra = BlockSpectra(record, blocks, fft);
  std::vector<double> sums(static_cast<std::size_t>(blocks.length));
  std::vector<double> squares(static_cast<std::size_t>(blocks.length));
  // Ties keep the smaller stretch, then the earlier shift.
  Best best;
  for (const Stretched& s : stretches)
    Slide(record, blocks, spectra, s, fft, sums, squares, best);

  const Stretched& t = *best.at;
  TemplateMatch m;
  m.match = best.score > 0
                ? std::abs(best.corr) / std::sqrt(t.energy * best.spread)
                : 0.0;
  m.stretch = t.stretch;
  m.firstTick = best.shift + 1;
  m.peakTick = best.shift + 1 + t.peakAt;
  m.gain = t.energy > 0 ? best.corr / t.energy : 0.0;
  double total = 0;
  for (std::size_t i = 0; i < t.g.size(); ++i)
    total += record[static_cast<std::size_t>(best.shift) + i];
  m.offset = total / static_cast<double>(t.g.size());
  return m;
}

std::optional<TemplateMatch> MatchGw150914(std::span<const double> record) {
  const gw150914::Series h = gw150914::WaveformH();
  return MatchTemplate(record, h.time, h.strain);
}

std::string MatchLine(const std::optional<TemplateMatch>& m) {
  if (!m) return "GW150914 match n/a";
  return "GW150914 match " + form::Format(m->match, "0.000") + " (stretch " +
         form::Format(m->stretch, "0.000") + ", peak at tick " +
         std::to_string(m->peakTick) + ")";
}

}  // namespace tessk::wave
