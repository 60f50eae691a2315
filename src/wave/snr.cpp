#include "wave/snr.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <map>
#include <mutex>
#include <numbers>

#include "form/numtext.h"
#include "wave/fft.h"
#include "wave/gw150914.h"
#include "wave/match.h"

namespace tessk::wave {

using Complex = std::complex<double>;

namespace {

constexpr double kPi = std::numbers::pi;

// FFTW's complex numbers are laid out as std::complex's.
Complex* C(fftw_complex* c) { return reinterpret_cast<Complex*>(c); }

// A ceiling and a floor as integers, saturating (NaN gives 0).
std::int64_t Ceil(double x) { return -form::FloorInt<std::int64_t>(-x); }
std::int64_t Floor(double x) { return form::FloorInt<std::int64_t>(x); }

// i mod n in 0..n-1 for any sign of i.
std::int64_t Wrap(std::int64_t i, std::int64_t n) {
  const std::int64_t r = i % n;
  return r < 0 ? r + n : r;
}

// The symmetric Tukey window of m samples: a cosine rise over alpha/2 of
// the samples at each end, flat between (the window of scipy.signal's
// tukey, which the definition names).
std::vector<double> Tukey(std::int64_t m, double alpha) {
  std::vector<double> w(static_cast<std::size_t>(std::max<std::int64_t>(m, 0)),
                        1.0);
  if (m <= 1 || alpha <= 0) return w;
  const double last = static_cast<double>(m - 1);
  const std::int64_t width = Floor(alpha * last / 2.0);
  for (std::int64_t n = 0; n <= width && n < m; ++n)
    w[static_cast<std::size_t>(n)] =
        0.5 * (1 + std::cos(kPi * (-1 + 2.0 * static_cast<double>(n) / alpha /
                                            last)));
  for (std::int64_t n = std::max<std::int64_t>(m - width - 1, 0); n < m; ++n)
    w[static_cast<std::size_t>(n)] =
        0.5 *
        (1 + std::cos(kPi * (-2.0 / alpha + 1 +
                             2.0 * static_cast<double>(n) / alpha / last)));
  return w;
}

// Mean-free and tapered: a template as the filter takes it.
void Finish(std::vector<double>& h) {
  if (h.empty()) return;
  double total = 0;
  for (double v : h) total += v;
  const double mean = total / static_cast<double>(h.size());
  const std::vector<double> w = Tukey(static_cast<std::int64_t>(h.size()), 0.1);
  for (std::size_t j = 0; j < h.size(); ++j) h[j] = (h[j] - mean) * w[j];
}

std::int64_t PeakOf(const std::vector<double>& h) {
  std::size_t at = 0;
  for (std::size_t j = 1; j < h.size(); ++j)
    if (std::abs(h[j]) > std::abs(h[at])) at = j;
  return static_cast<std::int64_t>(at);
}

}  // namespace

// ---------------------------------------------------------------- the data

class DetectorData {
 public:
  std::string file;
  double start = 0;
  int rate = 0;
  std::int64_t length = 0;         // J
  double df = 0;                   // rate / J, Hz
  std::int64_t kLo = 0, kHi = -1;  // the band's bins
  std::vector<double> psd;         // P at bins 0..J/2
  std::vector<Complex> x;          // X at bins 0..J/2
  // y[m] = (2/J) sum over the band of X/P e^{2 pi i k m / J}: the filter's
  // output is then z(tau) = sum_j h_j y[tau + j] (cyclic).
  ComplexBuffer y;
  // c[d] = (1/fs^2) sum over the band of cos(2 pi k d / J) / P, d = 0..J/2:
  // then sigma^2 = 4 df sum_{j,j'} h_j h_j' c[j - j'].
  std::vector<double> c;

  double Frequency(std::int64_t k) const {
    return static_cast<double>(k) * rate / static_cast<double>(length);
  }
};

namespace {

StrainFault Fault(const std::string& file, const std::string& what) {
  return {file, what};
}

// Welch's estimate of the one-sided noise spectrum: segments of 4 s, half
// overlapping, each less its mean, under the periodic Blackman window.
std::vector<double> Welch(const std::vector<double>& x, int fs) {
  const std::int64_t per = 4 * static_cast<std::int64_t>(fs);
  const std::int64_t step = per / 2;
  const std::int64_t count =
      (static_cast<std::int64_t>(x.size()) - per) / step + 1;
  std::vector<double> w(static_cast<std::size_t>(per));
  double w2 = 0;
  for (std::int64_t n = 0; n < per; ++n) {
    const double a =
        2 * kPi * static_cast<double>(n) / static_cast<double>(per);
    const double v = 0.42 - 0.5 * std::cos(a) + 0.08 * std::cos(2 * a);
    w[static_cast<std::size_t>(n)] = v;
    w2 += v * v;
  }
  const FftPlans& fft = FftPlans::Of(static_cast<int>(per));
  RealBuffer seg = AllocReal(per);
  const std::int64_t bins = per / 2 + 1;
  ComplexBuffer spec = AllocComplex(bins);
  std::vector<double> sum(static_cast<std::size_t>(bins), 0.0);
  for (std::int64_t s = 0; s < count; ++s) {
    const double* in = x.data() + s * step;
    double total = 0;
    for (std::int64_t n = 0; n < per; ++n) total += in[n];
    const double mean = total / static_cast<double>(per);
    for (std::int64_t n = 0; n < per; ++n)
      seg[n] = (in[n] - mean) * w[static_cast<std::size_t>(n)];
    fft.Forward(seg.get(), spec.get());
    for (std::int64_t k = 0; k < bins; ++k)
      sum[static_cast<std::size_t>(k)] +=
          spec[k][0] * spec[k][0] + spec[k][1] * spec[k][1];
  }
  // One-sided density: every bin but 0 and the highest counts twice.
  const double scale = 1.0 / (fs * w2);
  for (std::int64_t k = 0; k < bins; ++k) {
    const double both = k == 0 || k == bins - 1 ? 1.0 : 2.0;
    sum[static_cast<std::size_t>(k)] = sum[static_cast<std::size_t>(k)] *
                                       scale * both /
                                       static_cast<double>(count);
  }
  return sum;
}

// The band's bins: those whose frequencies (k fs / J, as the definition
// computes them) lie between kBandLowHz and kBandHighHz. False when none do.
bool FindBand(DetectorData& d) {
  d.kLo = Ceil(kBandLowHz / d.df);
  d.kHi = std::min(Floor(kBandHighHz / d.df), d.length / 2);
  while (d.kLo <= d.kHi && d.Frequency(d.kLo) < kBandLowHz) ++d.kLo;
  while (d.kHi >= d.kLo && d.Frequency(d.kHi) > kBandHighHz) --d.kHi;
  return d.kLo <= d.kHi;
}

// The noise spectrum at the data's bins, from Welch's estimate by linear
// interpolation; false when it is not positive and finite over the band.
bool NoiseSpectrum(DetectorData& d, const StrainSeries& s, StrainFault* fault) {
  const std::int64_t per = 4 * static_cast<std::int64_t>(s.rate);
  const std::vector<double> welch = Welch(s.samples, s.rate);
  const std::int64_t bins = d.length / 2 + 1;
  const std::int64_t top = static_cast<std::int64_t>(welch.size()) - 1;
  d.psd.resize(static_cast<std::size_t>(bins));
  for (std::int64_t k = 0; k < bins; ++k) {
    const double at = d.Frequency(k) * static_cast<double>(per) / s.rate;
    const std::int64_t i = std::clamp<std::int64_t>(Floor(at), 0, top);
    const double p0 = welch[static_cast<std::size_t>(i)];
    d.psd[static_cast<std::size_t>(k)] =
        i >= top ? p0
                 : (welch[static_cast<std::size_t>(i + 1)] - p0) *
                           (at - static_cast<double>(i)) +
                       p0;
  }
  for (std::int64_t k = d.kLo; k <= d.kHi; ++k) {
    const double p = d.psd[static_cast<std::size_t>(k)];
    if (!(p > 0) || !std::isfinite(p)) {
      *fault = Fault(s.file, "no noise at " + form::Str(d.Frequency(k)) +
                                 " Hz (are all samples alike?)");
      return false;
    }
  }
  return true;
}

// X: the tapered data's transform, per sample rate.
void DataTransform(DetectorData& d, const StrainSeries& s) {
  const std::int64_t J = d.length, bins = J / 2 + 1;
  RealBuffer real = AllocReal(J);
  const std::vector<double> taper = Tukey(J, 1.0 / 8);
  for (std::int64_t n = 0; n < J; ++n)
    real[n] = s.samples[static_cast<std::size_t>(n)] *
              taper[static_cast<std::size_t>(n)];
  ComplexBuffer spec = AllocComplex(bins);
  FftPlans::Of(static_cast<int>(J)).Forward(real.get(), spec.get());
  d.x.resize(static_cast<std::size_t>(bins));
  for (std::int64_t k = 0; k < bins; ++k)
    d.x[static_cast<std::size_t>(k)] =
        Complex(spec[k][0], spec[k][1]) / static_cast<double>(s.rate);
}

// y: X / P over the band, back in time.
void FilterSeries(DetectorData& d) {
  const std::int64_t J = d.length;
  ComplexBuffer in = AllocComplex(J);
  for (std::int64_t k = d.kLo; k <= d.kHi; ++k) {
    const Complex v =
        d.x[static_cast<std::size_t>(k)] / d.psd[static_cast<std::size_t>(k)];
    in[k][0] = v.real();
    in[k][1] = v.imag();
  }
  d.y = AllocComplex(J);
  FftPlans::Of(static_cast<int>(J)).InverseComplex(in.get(), d.y.get());
  const double scale = 2.0 / static_cast<double>(J);
  for (std::int64_t m = 0; m < J; ++m) {
    d.y[m][0] *= scale;
    d.y[m][1] *= scale;
  }
}

// c: 1 / P over the band, back in time (a real, even series). The inverse
// counts every bin twice (k and -k) but the highest once (it is its own
// mirror): that bin, when the band holds it, goes in twice.
void NormSeries(DetectorData& d) {
  const std::int64_t J = d.length, bins = J / 2 + 1;
  ComplexBuffer half = AllocComplex(bins);
  for (std::int64_t k = d.kLo; k <= d.kHi; ++k)
    half[k][0] = (2 * k == J ? 2.0 : 1.0) / d.psd[static_cast<std::size_t>(k)];
  RealBuffer out = AllocReal(J);
  FftPlans::Of(static_cast<int>(J)).Inverse(half.get(), out.get());
  const double scale = 1.0 / (2.0 * d.rate * d.rate);
  d.c.resize(static_cast<std::size_t>(bins));
  for (std::int64_t m = 0; m < bins; ++m)
    d.c[static_cast<std::size_t>(m)] = out[m] * scale;
}

// Samples near the ends of the doubles' range overflow on the way (a
// spectrum of 1e300 squared, its inverse of 1e-300): such data cannot be
// filtered.
bool Filterable(const DetectorData& d) {
  bool finite = std::all_of(d.c.begin(), d.c.end(),
                            [](double v) { return std::isfinite(v); });
  for (std::int64_t m = 0; m < d.length && finite; ++m)
    finite = std::isfinite(d.y[m][0]) && std::isfinite(d.y[m][1]);
  return finite;
}

// One detector's series made ready for the matched filter: its band, its
// noise spectrum, its transform and the filter's two series; nullptr with
// `fault` set when the data cannot be used.
std::unique_ptr<DetectorData> Prepare(StrainSeries s, StrainFault* fault) {
  auto d = std::make_unique<DetectorData>();
  d->file = s.file;
  d->start = s.start;
  d->rate = s.rate;
  const std::int64_t J = static_cast<std::int64_t>(s.samples.size());
  d->length = J;
  d->df = static_cast<double>(s.rate) / static_cast<double>(J);
  if (J < 4 * static_cast<std::int64_t>(s.rate)) {
    *fault = Fault(s.file, "shorter than the 4 s the noise spectrum needs");
    return nullptr;
  }
  if (J > std::numeric_limits<int>::max() / 2) {
    *fault = Fault(s.file, "too long for the transforms");
    return nullptr;
  }
  if (!FindBand(*d)) {
    *fault =
        Fault(s.file, "its rate leaves no frequency between 20 and 1000 Hz");
    return nullptr;
  }
  if (!NoiseSpectrum(*d, s, fault)) return nullptr;
  DataTransform(*d, s);
  s.samples.clear();
  s.samples.shrink_to_fit();
  FilterSeries(*d);
  NormSeries(*d);
  if (!Filterable(*d)) {
    *fault = Fault(s.file, "its values are too large or too small to filter");
    return nullptr;
  }
  return d;
}

}  // namespace

// The reference's result per event time, computed on first use.
struct StrainData::Cache {
  std::mutex lock;
  std::map<double, std::optional<SnrResult>> reference;
};

StrainData::StrainData(std::unique_ptr<DetectorData> h1,
                       std::unique_ptr<DetectorData> l1)
    : h1_(std::move(h1)),
      l1_(std::move(l1)),
      cache_(std::make_unique<Cache>()) {}

StrainData::~StrainData() = default;

std::shared_ptr<const StrainData> StrainData::Make(StrainSeries h1,
                                                   StrainSeries l1,
                                                   StrainFault* fault) {
  StrainFault local;
  if (!fault) fault = &local;
  if (l1.rate != h1.rate) {
    *fault =
        Fault(l1.file, std::to_string(l1.rate) + " samples per second, but '" +
                           h1.file + "' has " + std::to_string(h1.rate));
    return nullptr;
  }
  if (l1.samples.size() != h1.samples.size()) {
    *fault = Fault(l1.file, std::to_string(l1.samples.size()) +
                                " samples, but '" + h1.file + "' has " +
                                std::to_string(h1.samples.size()));
    return nullptr;
  }
  if (std::abs(l1.start - h1.start) > 0.5 * h1.spacing) {
    *fault = Fault(l1.file, "starts at GPS " + form::Str(l1.start) + ", but '" +
                                h1.file + "' at " + form::Str(h1.start));
    return nullptr;
  }
  auto dh = Prepare(std::move(h1), fault);
  if (!dh) return nullptr;
  auto dl = Prepare(std::move(l1), fault);
  if (!dl) return nullptr;
  return std::shared_ptr<const StrainData>(
      new StrainData(std::move(dh), std::move(dl)));
}

int StrainData::Rate() const { return h1_->rate; }
std::int64_t StrainData::Length() const { return h1_->length; }
double StrainData::Start() const { return h1_->start; }
double StrainData::End() const {
  return h1_->start + static_cast<double>(h1_->length) / h1_->rate;
}
const std::string& StrainData::H1File() const { return h1_->file; }

std::optional<double> StrainData::DefaultEvent() const {
  if (!CheckEvent(kGw150914Gps)) return kGw150914Gps;
  return std::nullopt;
}

std::optional<StrainFault> StrainData::CheckEvent(double gps) const {
  if (gps >= Start() && gps < End()) return std::nullopt;
  return Fault(H1File(), "the event time GPS " + form::Str(gps) +
                             " lies outside its GPS " + form::Str(Start()) +
                             " to " + form::Str(End()));
}

std::shared_ptr<const StrainData> LoadStrainFolder(const std::string& folder,
                                                   StrainFault* fault) {
  // Kept for the life of the program (never destroyed, so no worker still
  // running at exit finds it gone).
  static std::mutex& lock = *new std::mutex;
  static auto& loaded =
      *new std::map<std::string, std::shared_ptr<const StrainData>>;
  std::error_code ec;
  std::string key = std::filesystem::weakly_canonical(folder, ec).string();
  if (ec) key = folder;
  // Held while loading: a second caller waits for the first's data.
  const std::lock_guard<std::mutex> hold(lock);
  if (auto it = loaded.find(key); it != loaded.end()) return it->second;
  StrainFault local;
  if (!fault) fault = &local;
  const std::optional<StrainFiles> files = FindStrainFiles(folder, fault);
  if (!files) return nullptr;
  auto h1 = ReadStrainFile(files->h1, fault);
  if (!h1) return nullptr;
  auto l1 = ReadStrainFile(files->l1, fault);
  if (!l1) return nullptr;
  auto data = StrainData::Make(std::move(*h1), std::move(*l1), fault);
  if (data) loaded[key] = data;
  return data;
}

// ----------------------------------------------------------- the templates

std::vector<double> RecordTemplate(std::span<const double> record,
                                   double stretch, int rate,
                                   std::int64_t length) {
  const auto n = static_cast<std::int64_t>(record.size());
  if (n < 1 || !(stretch > 0) || rate <= 0 || length < 2) return {};
  const double perSample = kStepSeconds * rate;  // D fs
  const std::int64_t m =
      Floor(static_cast<double>(n - 1) * kStepSeconds * rate / stretch) + 1;
  // The end of a long run: at most half the data's length.
  const std::int64_t first = std::max<std::int64_t>(m - length / 2, 0);
  auto at = [&](std::int64_t i) {
    const double v = record[static_cast<std::size_t>(i)];
    return std::isfinite(v) ? v : 0.0;
  };
  std::vector<double> h(static_cast<std::size_t>(m - first));
  for (std::int64_t j = first; j < m; ++j) {
    const double pos = static_cast<double>(j) * stretch / perSample;
    const std::int64_t i = std::clamp<std::int64_t>(Floor(pos), 0, n - 1);
    h[static_cast<std::size_t>(j - first)] =
        i >= n - 1
            ? at(n - 1)
            : (at(i + 1) - at(i)) * (pos - static_cast<double>(i)) + at(i);
  }
  Finish(h);
  return h;
}

namespace {

// A wave-form at the data's rate: its own samples when they are spaced so,
// else linearly interpolated; as filtered.
std::vector<double> WaveformTemplate(std::span<const double> time,
                                     std::span<const double> value, int rate,
                                     std::int64_t length) {
  const std::size_t n = time.size();
  if (n < 2 || value.size() != n || !(time[n - 1] > time[0])) return {};
  bool onRate = true;
  for (std::size_t i = 1; i < n && onRate; ++i)
    onRate = std::abs((time[i] - time[i - 1]) * rate - 1) < 1e-6;
  std::vector<double> h;
  if (onRate) {
    h.assign(value.begin(), value.end());
  } else {
    const std::int64_t m = Floor((time[n - 1] - time[0]) * rate) + 1;
    std::size_t j = 0;
    for (std::int64_t i = 0; i < m; ++i) {
      const double t = time[0] + static_cast<double>(i) / rate;
      while (j + 2 < n && time[j + 1] < t) ++j;
      const double f = (t - time[j]) / (time[j + 1] - time[j]);
      h.push_back(value[j] + (value[j + 1] - value[j]) * f);
    }
  }
  for (double& v : h)
    if (!std::isfinite(v)) v = 0;
  if (static_cast<std::int64_t>(h.size()) > length / 2)
    h.erase(h.begin(), h.end() - length / 2);
  Finish(h);
  return h;
}

// ------------------------------------------------------------- the filter

// Where the filter is read for one template: H1's taus (a window of
// consecutive samples, cyclic) and L1's, wider by the largest lag each side.
struct Windows {
  std::int64_t qLo = 0;     // first allowed peak sample
  std::int64_t count = 0;   // allowed peak samples (H1's taus)
  std::int64_t maxLag = 0;  // samples
  std::int64_t tauH = 0;    // H1's first tau
  std::int64_t TauL() const { return tauH - maxLag; }
  std::int64_t CountL() const { return count + 2 * maxLag; }
};

std::optional<Windows> AllowedWindows(const DetectorData& d, double eventGps,
                                      std::int64_t peak) {
  Windows w;
  const double fs = d.rate;
  const std::int64_t lo = std::max<std::int64_t>(
      Ceil((eventGps - kPeakWindowSeconds - d.start) * fs), 0);
  const std::int64_t hi = std::min<std::int64_t>(
      Floor((eventGps + kPeakWindowSeconds - d.start) * fs), d.length - 1);
  if (lo > hi) return std::nullopt;
  w.qLo = lo;
  w.count = hi - lo + 1;
  w.maxLag = Floor(kLagWindowSeconds * fs);
  w.tauH = Wrap(lo - peak, d.length);
  return w;
}

// The filter's output z at `count` taus from `tau0` for one detector, and
// its sigma.
struct Output {
  std::vector<Complex> z;
  double sigma = 0;
};

// FullData: as defined, with transforms of the data's length.
class FullFilter {
 public:
  FullFilter(const std::vector<double>& h, std::int64_t length)
      : length_(length), fft_(FftPlans::Of(static_cast<int>(length))) {
    RealBuffer real = AllocReal(length);
    std::copy(h.begin(), h.end(), real.get());
    spec_ = AllocComplex(length / 2 + 1);
    fft_.Forward(real.get(), spec_.get());
  }
  Output Run(const DetectorData& d, std::int64_t tau0,
             std::int64_t count) const {
    const double fs = d.rate;
    ComplexBuffer q = AllocComplex(length_);
    double energy = 0;
    for (std::int64_t k = d.kLo; k <= d.kHi; ++k) {
      const Complex hk = Complex(spec_[k][0], spec_[k][1]) / fs;
      const double p = d.psd[static_cast<std::size_t>(k)];
      energy += std::norm(hk) / p;
      const Complex v = d.x[static_cast<std::size_t>(k)] * std::conj(hk) / p;
      q[k][0] = v.real();
      q[k][1] = v.imag();
    }
    ComplexBuffer z = AllocComplex(length_);
    fft_.InverseComplex(q.get(), z.get());
    Output out;
    out.sigma = std::sqrt(4 * d.df * energy);
    const double scale = 2 * fs / static_cast<double>(length_);
    out.z.resize(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
      const std::int64_t t = Wrap(tau0 + i, length_);
      out.z[static_cast<std::size_t>(i)] = Complex(z[t][0], z[t][1]) * scale;
    }
    return out;
  }

 private:
  std::int64_t length_;
  const FftPlans& fft_;
  ComplexBuffer spec_;
};

// Windowed: z(tau) = sum_j h_j y[tau + j] for the taus wanted only, by a
// correlation of length nC >= count + M - 1; sigma from the template's
// autocorrelation A[d] = sum_j h_j h_{j+d} (by transforms of length
// nA >= 2M - 1) and the detector's c[d].
class WindowedFilter {
 public:
  WindowedFilter(const std::vector<double>& h, std::int64_t countL)
      : m_(static_cast<std::int64_t>(h.size())),
        nC_(CorrelationLength(m_, countL)),
        fft_(FftPlans::Of(static_cast<int>(nC_))) {
    // The whole spectrum of h at nC, conjugated (a correlation, not a
    // convolution).
    RealBuffer real = AllocReal(nC_);
    std::copy(h.begin(), h.end(), real.get());
    ComplexBuffer half = AllocComplex(nC_ / 2 + 1);
    fft_.Forward(real.get(), half.get());
    conj_ = AllocComplex(nC_);
    for (std::int64_t k = 0; k <= nC_ / 2; ++k) {
      conj_[k][0] = half[k][0];
      conj_[k][1] = -half[k][1];
      if (k > 0 && k < nC_ - k) {
        conj_[nC_ - k][0] = half[k][0];
        conj_[nC_ - k][1] = half[k][1];
      }
    }
    // The autocorrelation, at a length where no lag wraps around.
    const std::int64_t nA = AutocorrelationLength(m_);
    const FftPlans& fa = FftPlans::Of(static_cast<int>(nA));
    RealBuffer padded = AllocReal(nA);
    std::copy(h.begin(), h.end(), padded.get());
    ComplexBuffer spec = AllocComplex(nA / 2 + 1);
    fa.Forward(padded.get(), spec.get());
    for (std::int64_t k = 0; k <= nA / 2; ++k) {
      spec[k][0] = spec[k][0] * spec[k][0] + spec[k][1] * spec[k][1];
      spec[k][1] = 0;
    }
    fa.Inverse(spec.get(), padded.get());
    autocorr_.resize(static_cast<std::size_t>(m_));
    for (std::int64_t d = 0; d < m_; ++d)
      autocorr_[static_cast<std::size_t>(d)] =
          padded[d] / static_cast<double>(nA);
  }
  static std::int64_t CorrelationLength(std::int64_t m, std::int64_t count) {
    return FewFftLength(count + m - 1);
  }
  static std::int64_t AutocorrelationLength(std::int64_t m) {
    return FewFftLength(2 * m - 1);
  }
  Output Run(const DetectorData& d, std::int64_t tau0,
             std::int64_t count) const {
    Output out;
    double tail = 0;
    for (std::int64_t k = 1; k < m_; ++k)
      tail += d.c[static_cast<std::size_t>(k)] *
              autocorr_[static_cast<std::size_t>(k)];
    const double s = d.c[0] * autocorr_[0] + 2 * tail;
    out.sigma = s > 0 ? std::sqrt(4 * d.df * s) : 0.0;
    ComplexBuffer seg = AllocComplex(nC_);
    const std::int64_t used = std::min(nC_, count + m_ - 1);
    for (std::int64_t i = 0; i < used; ++i) {
      const std::int64_t t = Wrap(tau0 + i, d.length);
      seg[i][0] = d.y[t][0];
      seg[i][1] = d.y[t][1];
    }
    ComplexBuffer spec = AllocComplex(nC_);
    fft_.ForwardComplex(seg.get(), spec.get());
    Complex* sp = C(spec.get());
    const Complex* g = C(conj_.get());
    for (std::int64_t k = 0; k < nC_; ++k) sp[k] *= g[k];
    fft_.InverseComplex(spec.get(), seg.get());
    out.z.resize(static_cast<std::size_t>(count));
    const double scale = 1.0 / static_cast<double>(nC_);
    for (std::int64_t i = 0; i < count; ++i)
      out.z[static_cast<std::size_t>(i)] =
          Complex(seg[i][0], seg[i][1]) * scale;
    return out;
  }

 private:
  std::int64_t m_, nC_;
  const FftPlans& fft_;
  ComplexBuffer conj_;
  std::vector<double> autocorr_;
};

double Cost(std::int64_t n) {
  return static_cast<double>(n) * std::log2(static_cast<double>(n));
}

// The best alignment of one template; `score` (network SNR squared) must
// beat `best`'s to replace it.
struct Candidate {
  double score = -1;
  SnrResult result;
};

void Search(const StrainData& data, double eventGps,
            const std::vector<double>& h, double stretch, SnrMethod method,
            Candidate& best) {
  const DetectorData& dh = data.H1();
  const DetectorData& dl = data.L1();
  const auto m = static_cast<std::int64_t>(h.size());
  if (m < 1) return;
  const std::int64_t peak = PeakOf(h);
  const std::optional<Windows> w = AllowedWindows(dh, eventGps, peak);
  if (!w) return;
  const std::int64_t J = data.Length();
  if (method == SnrMethod::Fastest) {
    // In complex transforms of the length: a real one counts half.
    const double windowed =
        Cost(WindowedFilter::AutocorrelationLength(m)) +
        4.5 * Cost(WindowedFilter::CorrelationLength(m, w->CountL()));
    const double full = 2.5 * Cost(J);
    method = windowed < full ? SnrMethod::Windowed : SnrMethod::FullData;
  }
  Output oh, ol;
  if (method == SnrMethod::Windowed) {
    const WindowedFilter f(h, w->CountL());
    oh = f.Run(dh, w->tauH, w->count);
    ol = f.Run(dl, w->TauL(), w->CountL());
  } else {
    const FullFilter f(h, J);
    oh = f.Run(dh, w->tauH, w->count);
    ol = f.Run(dl, w->TauL(), w->CountL());
  }
  if (!(oh.sigma > 0) || !(ol.sigma > 0) || !std::isfinite(oh.sigma) ||
      !std::isfinite(ol.sigma))
    return;
  const std::int64_t lags = 2 * w->maxLag + 1;
  for (std::int64_t i = 0; i < w->count; ++i) {
    const double rh = std::abs(oh.z[static_cast<std::size_t>(i)]) / oh.sigma;
    std::int64_t at = i;
    double top = -1;
    for (std::int64_t l = i; l < i + lags; ++l) {
      const double a = std::abs(ol.z[static_cast<std::size_t>(l)]);
      if (a > top) top = a, at = l;
    }
    const double rl = top / ol.sigma;
    const double score = rh * rh + rl * rl;
    if (!(score > best.score) || !std::isfinite(score)) continue;
    best.score = score;
    SnrResult& r = best.result;
    r.network = std::sqrt(score);
    r.h1 = rh;
    r.l1 = rl;
    r.stretch = stretch;
    r.peakSample = w->qLo + i;
    r.peakGps = dh.start + static_cast<double>(r.peakSample) / dh.rate;
    r.lagSamples = at - i - w->maxLag;
    r.lagMs = static_cast<double>(r.lagSamples) * 1000.0 / dh.rate;
    r.tauH = Wrap(w->tauH + i, J);
    r.tauL = Wrap(r.tauH + r.lagSamples, J);
    const Complex zh = oh.z[static_cast<std::size_t>(i)];
    const Complex zl = ol.z[static_cast<std::size_t>(at)];
    r.zReH = zh.real();
    r.zImH = zh.imag();
    r.zReL = zl.real();
    r.zImL = zl.imag();
    r.sigmaH = oh.sigma;
    r.sigmaL = ol.sigma;
    r.l1Inverted = (zl * std::conj(zh)).real() < 0;
  }
}

}  // namespace

std::optional<SnrResult> CompareRecord(const StrainData& data, double eventGps,
                                       std::span<const double> record,
                                       SnrMethod method) {
  if (data.CheckEvent(eventGps)) return std::nullopt;
  Candidate best;
  for (int i = 0; i < kStretchCount; ++i) {
    const double stretch = StretchOf(i);
    const std::vector<double> h =
        RecordTemplate(record, stretch, data.Rate(), data.Length());
    Search(data, eventGps, h, stretch, method, best);
  }
  if (best.score < 0) return std::nullopt;
  return best.result;
}

std::optional<SnrResult> CompareWaveform(const StrainData& data,
                                         double eventGps,
                                         std::span<const double> time,
                                         std::span<const double> value,
                                         SnrMethod method) {
  if (data.CheckEvent(eventGps)) return std::nullopt;
  Candidate best;
  Search(data, eventGps,
         WaveformTemplate(time, value, data.Rate(), data.Length()), 0, method,
         best);
  if (best.score < 0) return std::nullopt;
  return best.result;
}

std::vector<double> ReferenceTemplate(const StrainData& data) {
  const gw150914::Series nr = gw150914::NrWaveform();
  return WaveformTemplate(nr.time, nr.strain, data.Rate(), data.Length());
}

std::optional<SnrResult> ReferenceSnr(const StrainData& data, double eventGps) {
  StrainData::Cache& cache = *data.cache_;
  // Held while computing: a second caller waits for the first's result.
  const std::lock_guard<std::mutex> hold(cache.lock);
  if (auto it = cache.reference.find(eventGps); it != cache.reference.end())
    return it->second;
  const gw150914::Series nr = gw150914::NrWaveform();
  const std::optional<SnrResult> r =
      CompareWaveform(data, eventGps, nr.time, nr.strain);
  cache.reference[eventGps] = r;
  return r;
}

std::string EventName(double eventGps) {
  if (eventGps == kGw150914Gps) return "GW150914";
  return "GPS " + form::Str(eventGps);
}

std::string SnrLine(const std::string& eventName,
                    const std::optional<SnrResult>& run,
                    const std::optional<SnrResult>& reference) {
  std::string s = eventName + " in H1+L1: SNR ";
  if (!run) return s + "n/a";
  s += form::Format(run->network, "0.00") + " (H1 " +
       form::Format(run->h1, "0.00") + ", L1 " + form::Format(run->l1, "0.00") +
       ", L1 " + form::Format(run->lagMs, "0.0") + " ms, stretch " +
       form::Format(run->stretch, "0.000") + ")";
  if (reference && reference->network > 0)
    s += ", " +
         std::to_string(
             form::CInt<int>(100 * run->network / reference->network)) +
         " % of the NR wave-form's " + form::Format(reference->network, "0.00");
  return s;
}

// ------------------------------------------------------------ the picture

namespace {

// The picture's band: 35 to 350 Hz, the band of the published figure, with
// a cosine shoulder of 10 Hz below and 50 Hz above so the edges do not ring.
double PictureBand(double f) {
  auto rise = [](double t) { return 0.5 - 0.5 * std::cos(kPi * t); };
  if (f <= 25 || f >= 400) return 0;
  if (f < 35) return rise((f - 25) / 10);
  if (f > 350) return rise((400 - f) / 50);
  return 1;
}

// Whitened, band-passed series: the spectrum (at the data's bins, in the
// units of X) divided by the noise's amplitude, back in time; white noise
// of the detector's spectrum comes out with variance 1 over the full band.
std::vector<double> Whiten(const DetectorData& d,
                           const std::vector<Complex>& spectrum) {
  const std::int64_t J = d.length;
  const std::int64_t bins = J / 2 + 1;
  ComplexBuffer half = AllocComplex(bins);
  const double fs = d.rate;
  for (std::int64_t k = 1; k < bins; ++k) {
    const double band = PictureBand(d.Frequency(k));
    if (band == 0) continue;
    const Complex v = spectrum[static_cast<std::size_t>(k)] * fs * band /
                      std::sqrt(d.psd[static_cast<std::size_t>(k)] * fs / 2);
    half[k][0] = v.real();
    half[k][1] = v.imag();
  }
  RealBuffer out = AllocReal(J);
  FftPlans::Of(static_cast<int>(J)).Inverse(half.get(), out.get());
  std::vector<double> w(static_cast<std::size_t>(J));
  for (std::int64_t n = 0; n < J; ++n)
    w[static_cast<std::size_t>(n)] = out[n] / static_cast<double>(J);
  return w;
}

// The template as it fits one detector's data: (2 z / sigma^2) times its
// spectrum, moved to start at tau; in the units of X.
std::vector<Complex> FittedTemplate(const DetectorData& d,
                                    const std::vector<Complex>& hSpec,
                                    std::int64_t tau, Complex z, double sigma) {
  const std::int64_t J = d.length;
  std::vector<Complex> t(hSpec.size());
  const Complex gain = 2.0 * z / (sigma * sigma);
  for (std::size_t k = 0; k < hSpec.size(); ++k) {
    if (PictureBand(d.Frequency(static_cast<std::int64_t>(k))) == 0) continue;
    // The phase of the move, exactly reduced: k tau mod J.
    // (k < J / 2 + 1 and tau < J <= 2^27: the product fits.)
    const std::int64_t turn = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(tau)) %
        static_cast<std::uint64_t>(J));
    const double a =
        -2 * kPi * static_cast<double>(turn) / static_cast<double>(J);
    t[k] = gain * hSpec[k] * Complex(std::cos(a), std::sin(a));
  }
  return t;
}

}  // namespace

StrainPicture MakeStrainPicture(const StrainData& data,
                                std::span<const double> h, const SnrResult& r,
                                const std::string& eventName,
                                const std::string& title,
                                const std::string& numbers) {
  const DetectorData& dh = data.H1();
  const DetectorData& dl = data.L1();
  const std::int64_t J = data.Length();
  const int fs = data.Rate();
  std::vector<Complex> hSpec;
  {
    RealBuffer real = AllocReal(J);
    std::copy(h.begin(),
              h.begin() + std::min<std::int64_t>(
                              static_cast<std::int64_t>(h.size()), J),
              real.get());
    ComplexBuffer half = AllocComplex(J / 2 + 1);
    FftPlans::Of(static_cast<int>(J)).Forward(real.get(), half.get());
    hSpec.resize(static_cast<std::size_t>(J / 2 + 1));
    for (std::int64_t k = 0; k <= J / 2; ++k)
      hSpec[static_cast<std::size_t>(k)] =
          Complex(half[k][0], half[k][1]) / static_cast<double>(fs);
  }
  const std::vector<double> wh = Whiten(dh, dh.x);
  const std::vector<double> wl = Whiten(dl, dl.x);
  const std::vector<double> th = Whiten(
      dh, FittedTemplate(dh, hSpec, r.tauH, Complex(r.zReH, r.zImH), r.sigmaH));
  const std::vector<double> tl = Whiten(
      dl, FittedTemplate(dl, hSpec, r.tauL, Complex(r.zReL, r.zImL), r.sigmaL));

  StrainPicture p;
  p.eventName = eventName;
  p.peakGps = r.peakGps;
  p.title = title;
  p.numbers = numbers;
  const double sign = r.l1Inverted ? -1 : 1;
  const std::int64_t from = r.peakSample - Floor(0.2 * fs);
  const std::int64_t to = r.peakSample + Floor(0.05 * fs);
  for (std::int64_t n = from; n <= to; ++n) {
    const std::int64_t a = Wrap(n, J);
    const std::int64_t b = Wrap(n + r.lagSamples, J);
    p.time.push_back(static_cast<double>(n - r.peakSample) / fs);
    p.h1.push_back(wh[static_cast<std::size_t>(a)]);
    p.h1Template.push_back(th[static_cast<std::size_t>(a)]);
    p.l1.push_back(sign * wl[static_cast<std::size_t>(b)]);
    p.l1Template.push_back(sign * tl[static_cast<std::size_t>(b)]);
  }
  const std::string lag = form::Format(std::abs(r.lagMs), "0.0") + " ms";
  p.l1Label = "L1, " +
              (r.lagSamples < 0   ? lag + " ahead, moved back onto H1"
               : r.lagSamples > 0 ? lag + " behind, moved forward onto H1"
                                  : std::string("not moved")) +
              (r.l1Inverted ? ", inverted" : "");
  p.subtitle =
      "whitened strain, band 35-350 Hz; time from the template's "
      "peak in H1 at GPS " +
      form::Format(r.peakGps, "0.0000");
  return p;
}

}  // namespace tessk::wave
