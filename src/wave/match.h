// How much a run's detector record looks like the published GW150914
// wave-form: the overlap of a matched filter, searched over time stretches of
// the template and over every shift along the record.
//
// Definition (so that any two implementations agree):
//   s[n], n = 0..N-1, the record: the detector mounting's displacement after
//   each step 1..N. The template (t_j, h_j); D = 15/100000 s, one step.
//   For each stretch L = 2^(i/20 - 2), i = 0..100 (0.25 to 8):
//     M = floor((t_last - t_first) * L / D) + 1; L is skipped when M > N;
//     g[m] = the template linearly interpolated at t_first + m * D / L,
//     m = 0..M-1, less the mean of g;
//     for each shift k = 0..N-M, with w = s[k..k+M-1]:
//       V = sum of (w - mean(w))^2,
//       O(k, L) = |sum of w * g| / sqrt(sum of g^2 * V), 0 where V < 1e-9.
//   The match is the largest O; the stretch is its L; the peak tick is
//   k + 1 + the index m of the largest |g[m]|.
//
// The match is a likeness of shape after stretching time (1 is the same
// shape up to scale and offset), not a measurement of masses or distance.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessk::wave {

// Virtual time of one simulation step, s.
inline constexpr double kStepSeconds = 15.0 / 100000.0;

// Stretches tried: L = 2^(i/20 - 2) for i = 0..kStretchCount-1.
inline constexpr int kStretchCount = 101;
double StretchOf(int i);

// The best alignment of the template with the record.
struct TemplateMatch {
  double match = 0;    // largest overlap O, 0..1
  double stretch = 0;  // its time stretch L (2 = the template takes twice
                       // as many steps as its real duration)
  std::int64_t peakTick = 0;  // step (1..N, the trace's tick) at which the
                              // stretched template's largest swing falls
  // The aligned template itself, for drawing it over the record: at step
  // firstTick + m (m = 0..M-1) it reads offset + gain * g[m], with g from
  // StretchTemplate at this stretch (the least-squares fit of the template
  // to the record window; gain < 0 when the record is the template
  // upside down).
  std::int64_t firstTick = 0;  // k + 1
  double gain = 0;             // sum(w * g) / sum(g^2)
  double offset = 0;           // mean(w)
};

// The template (times rising, at least two samples) sampled at steps of
// D / stretch from its first time for M samples as defined above, less its
// mean. Empty when M would exceed maxSamples.
std::vector<double> StretchTemplate(std::span<const double> time,
                                    std::span<const double> value,
                                    double stretch, std::int64_t maxSamples);

struct MatchOptions {
  // Length of the blocks the record is cut into for the correlation (raised
  // to the longest stretch of the template); 0 chooses the fastest. The
  // result is the same for every length up to rounding.
  std::int64_t blockLength = 0;
};

// The match of a record against any template (times rising, at least two
// samples). No value when the record is shorter than the template at every
// stretch (or the template is unusable). Non-finite record values are read
// as 0. Where overlaps tie, the smaller stretch and then the earlier shift
// win; a record flat everywhere matches 0 at the first stretch that fits.
// Safe to call from several threads at once.
std::optional<TemplateMatch> MatchTemplate(std::span<const double> record,
                                           std::span<const double> time,
                                           std::span<const double> value,
                                           const MatchOptions& options = {});

// The match against the numerical-relativity wave-form of H1
// (gw150914::WaveformH).
std::optional<TemplateMatch> MatchGw150914(std::span<const double> record);

// "GW150914 match 0.705 (stretch 0.785, peak at tick 956)", match and
// stretch with three decimals; "GW150914 match n/a" without a value.
std::string MatchLine(const std::optional<TemplateMatch>& m);

}  // namespace tessk::wave
