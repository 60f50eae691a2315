// A fit: the settings of up to three controls that make a scenario's run
// most like GW150914 (the match, or the network SNR in the detectors' data).
// A coarse grid of G points per axis is run as a sweep's rows are, in
// parallel; then a local derivative-free polish (NLopt's Nelder-Mead, within
// the bounds) starts from each of the best grid points, and the best of
// every run is the answer.
//
// The number of polishes is fixed (kFitStarts, fewer when the grid is
// smaller), whatever the number of threads: each polish runs its runs one
// after another, and the polishes share the threads; so the same inputs
// give the same runs, rows and best point bit for bit with any number of
// jobs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/runner.h"

namespace tessk::cli {

// One axis of a fit: a control and its bounds, NAME=LO:HI.
struct FitAxis {
  Write write;
  std::string spelled;
  double lo = 0, hi = 0;
};
FitAxis ParseFitAxis(const std::string& arg);  // throws UsageError

enum class FitObjective { Match, Snr };

inline constexpr int kFitStarts = 4;

struct FitPlan {
  RunSpec base;
  std::vector<FitAxis> axes;  // 1 to 3
  int grid = 8;               // points per axis
  std::int64_t evals = 0;     // all runs, grid included
  FitObjective objective = FitObjective::Match;

  std::int64_t GridRuns() const;
  // The runs a fit makes when none is given: the grid and 40 per axis for
  // each polish.
  std::int64_t DefaultEvals() const;
};

// One run of the fit: the values written (as written), its result and what
// it scored (none: the run gave no match or no SNR).
struct FitPoint {
  std::vector<double> x;
  std::vector<std::string> text;
  RunResult result;
  std::optional<double> score;
};

struct FitOutcome {
  // The grid's runs in grid order (the first axis varying slowest), then
  // each polish's runs in the order it made them, polish after polish.
  std::vector<FitPoint> points;
  // The best point: the highest score, the earliest of equal ones; none
  // when no run scored.
  std::optional<std::size_t> best;
};

// Whether this build can polish (it was built with NLopt); without it a fit
// is refused.
bool FitAvailable();

// The score of a run for an objective.
std::optional<double> Score(const RunResult& r, FitObjective objective);

// The run's spec at the given values (written as ValueText writes them,
// after the base's --set writes).
RunSpec FitSpec(const FitPlan& plan, const std::vector<double>& x);

// Runs the fit on up to `jobs` threads; onDone after each run (never by two
// threads at once).
FitOutcome RunFit(const FitPlan& plan, int jobs,
                  const std::function<void()>& onDone = {});

}  // namespace tessk::cli
