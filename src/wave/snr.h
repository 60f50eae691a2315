// How much of a real event in the detectors' own data a run explains: the
// matched filter of gravitational-wave analysis, the run's record used as a
// template against the raw strain of Hanford (H1) and Livingston (L1),
// weighted by each detector's noise spectrum, both detectors at once. Its
// answer is a signal-to-noise ratio (SNR); over the SNR of the
// numerical-relativity wave-form in the same procedure it is a fitting
// factor.
//
// Definition (so that any two implementations agree to a few parts in a
// thousand; fs the data's rate, J its length, df = fs / J):
//   Noise spectrum of each detector: Welch's method over the whole file,
//     segments of 4 s with 50 % overlap, the periodic Blackman window, each
//     segment's mean removed, one-sided power spectral density, the mean
//     over segments; P(f) at the data's bins k * df by linear
//     interpolation of it.
//   Data: X = rfft(x * Tukey(J, alpha 1/8)) / fs.
//   Run template at stretch L (the match's 101 stretches, D = 15/100000 s):
//     one step lasts D / L s; h_j = the record s (rows 1..N) linearly
//     interpolated at step position j L / (D fs), j = 0..M-1,
//     M = floor((N - 1) D fs / L) + 1; when M exceeds J / 2 only the last
//     J / 2 samples are kept (the end of the run); less its mean; times
//     Tukey(alpha 0.1); zero-padded to J; H = rfft(h) / fs. Non-finite
//     record values count as 0.
//   Filter, in the band 20 Hz..1000 Hz (bins outside it are 0):
//     z = 2 fs ifft(Q) (ifft with its 1/J), Q[k] = X H* / P on the
//     non-negative frequency bins and 0 on the negative ones, so z is
//     complex and |z| takes every phase; sigma = sqrt(4 df sum |H|^2 / P);
//     rho(tau) = |z(tau)| / sigma, cyclic, tau the template's start sample.
//   Allowed alignments: the template's peak sample (the first largest |h_j|
//     of the template as filtered) within 0.1 s of the event time; L1's tau
//     within 10 ms (floor(0.01 fs) samples) of H1's.
//   Network SNR = the largest over L and the allowed tau of
//     sqrt(rho_H(tau)^2 + max over the lag of rho_L(tau + lag)^2).
//     Where values tie, the smaller stretch, then the earlier tau, then the
//     earlier lag win.
//   The numerical-relativity wave-form as template (no stretch; sampled at
//   the data's rate) gives the reference SNR; the fitting factor is a run's
//   network SNR over the reference's.
//
// An SNR says how strongly the detectors' data hold a signal of the
// template's shape, weighed against their noise; it does not make a run a
// measurement of masses or distance.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wave/strain_file.h"

namespace tessk::wave {

// GPS time of GW150914's merger, s.
inline constexpr double kGw150914Gps = 1126259462.4;
// Half the span around the event time in which a template's peak may fall,
// and the largest lag between the detectors, s.
inline constexpr double kPeakWindowSeconds = 0.1;
inline constexpr double kLagWindowSeconds = 0.01;
// The filter's band, Hz.
inline constexpr double kBandLowHz = 20;
inline constexpr double kBandHighHz = 1000;

class DetectorData;  // one detector's data made ready for the filter
struct SnrResult;

// Both detectors' data of one event, ready for the filter: each detector's
// noise spectrum and transformed data, computed once.
class StrainData {
 public:
  // Checks that the two records agree (rate, length, start) and prepares
  // them; a fault names the file that disagrees or is unusable.
  static std::shared_ptr<const StrainData> Make(StrainSeries h1,
                                                StrainSeries l1,
                                                StrainFault* fault);
  ~StrainData();
  StrainData(const StrainData&) = delete;
  StrainData& operator=(const StrainData&) = delete;

  int Rate() const;
  std::int64_t Length() const;  // J
  double Start() const;         // GPS of the first sample
  double End() const;           // GPS just after the last
  // The H1 file, which names the pair in messages.
  const std::string& H1File() const;
  const DetectorData& H1() const { return *h1_; }
  const DetectorData& L1() const { return *l1_; }

  // The event time to use when none is given: GW150914's when the files
  // hold it (the shipped files do), else none.
  std::optional<double> DefaultEvent() const;
  // A fault (naming the H1 file) when the event time lies outside the
  // files.
  std::optional<StrainFault> CheckEvent(double gps) const;

 private:
  friend std::optional<SnrResult> ReferenceSnr(const StrainData&, double);
  struct Cache;
  StrainData(std::unique_ptr<DetectorData> h1,
             std::unique_ptr<DetectorData> l1);
  std::unique_ptr<DetectorData> h1_, l1_;
  std::unique_ptr<Cache> cache_;
};

// The folder's two files (FindStrainFiles), read and prepared once per
// process: later calls for the same folder share the first call's data.
// Safe to call from several threads.
std::shared_ptr<const StrainData> LoadStrainFolder(const std::string& folder,
                                                   StrainFault* fault);

// The best alignment of a template with both detectors.
struct SnrResult {
  double network = 0;  // sqrt(h1^2 + l1^2)
  double h1 = 0, l1 = 0;
  double stretch = 0;  // L; 0 for a template that is not stretched
  double peakGps = 0;  // GPS time of the template's peak in H1
  double lagMs = 0;    // L1's tau less H1's, ms: negative when L1 is ahead
  std::int64_t peakSample = 0;  // the sample of that peak in H1's data
  std::int64_t lagSamples = 0;  // L1's tau less H1's, samples
  // For drawing the template where it fits: each detector's tau (sample of
  // the template's start, 0..J-1) and the filter's complex output there.
  std::int64_t tauH = 0, tauL = 0;
  double zReH = 0, zImH = 0, zReL = 0, zImL = 0;
  double sigmaH = 0, sigmaL = 0;
  // L1 sees the template upside down against H1 (its phase differs from
  // H1's by more than a quarter turn).
  bool l1Inverted = false;
};

// How the filter output is computed; both give the same values up to
// rounding (the tests hold them to each other).
enum class SnrMethod {
  Fastest,   // whichever of the two costs less for the template's length
  FullData,  // as defined: transforms of the whole data's length
  Windowed,  // z only where alignments are allowed, by correlating the
             // template with the data's filtered series there
};

// The comparison of a run's record (MountPos after each tick, oldest first).
// No value when no stretch gives a usable template (a record of fewer than
// two distinct values, say) or the event time lies outside the files.
// Safe to call from several threads at once.
std::optional<SnrResult> CompareRecord(const StrainData& data, double eventGps,
                                       std::span<const double> record,
                                       SnrMethod method = SnrMethod::Fastest);

// The same with any wave-form (times rising, at least two samples)
// resampled at the data's rate, without stretches (the reference).
std::optional<SnrResult> CompareWaveform(const StrainData& data,
                                         double eventGps,
                                         std::span<const double> time,
                                         std::span<const double> value,
                                         SnrMethod method = SnrMethod::Fastest);

// The numerical-relativity wave-form of GW150914 (gw150914::NrWaveform) as
// template: the reference of the fitting factor. Computed once per data and
// event time.
std::optional<SnrResult> ReferenceSnr(const StrainData& data, double eventGps);

// What the summary line calls the event: "GW150914" at its time, else
// "GPS 1187008882.43".
std::string EventName(double eventGps);

// "GW150914 in H1+L1: SNR 8.92 (H1 7.38, L1 5.02, L1 -7.1 ms, stretch
// 0.785), 79 % of the NR wave-form's 11.34": the reference part only when
// there is one; "GW150914 in H1+L1: SNR n/a" without a result.
std::string SnrLine(const std::string& eventName,
                    const std::optional<SnrResult>& run,
                    const std::optional<SnrResult>& reference);

// The template the comparison made from a record at a stretch (h, as
// filtered: mean-free, tapered), as the picture draws it.
std::vector<double> RecordTemplate(std::span<const double> record,
                                   double stretch, int rate,
                                   std::int64_t length);

// ---- The picture: whitened strain of both detectors around the template's
// peak, with the template over each where it fits best, in the style of the
// open-data centre's tutorials.
struct StrainPicture {
  std::string title;     // what was compared
  std::string numbers;   // the summary line (SnrLine)
  std::string subtitle;  // the band, where the time axis starts
  std::string eventName;
  double peakGps = 0;
  // Seconds from the template's peak in H1, from -0.2 to +0.05.
  std::vector<double> time;
  // Whitened strain and the whitened template, H1 and L1 (L1 moved by its
  // lag, and turned over when it sees the template upside down).
  std::vector<double> h1, h1Template, l1, l1Template;
  std::string l1Label;  // "L1, shifted 7.1 ms, inverted"
};

// The picture of a result; `h` is the template as filtered (RecordTemplate,
// or the reference's). The whitened series are band-passed to 35..350 Hz,
// the band of the published figure, with soft edges.
StrainPicture MakeStrainPicture(const StrainData& data,
                                std::span<const double> h,
                                const SnrResult& result,
                                const std::string& eventName,
                                const std::string& title,
                                const std::string& numbers);

// The reference's template (the numerical-relativity wave-form at the
// data's rate, as filtered).
std::vector<double> ReferenceTemplate(const StrainData& data);

}  // namespace tessk::wave
