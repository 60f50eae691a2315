/*
 * Runs a fit. RunFit first runs the grid as a sweep of value lists through RunRows and turns each
 * row into a FitPoint with its written text and its score. When built with NLopt, it then starts a
 * bounded Nelder-Mead polish from each of the best-scoring grid points. Share gives each polish to
 * one thread, and each polish keeps its own points. A polish skips any point whose written text
 * was already run, either on the grid or earlier in the same polish. The runs left after the grid
 * are split among the polishes, and all points are appended, grid first, before the best one is
 * picked.
 */
#include "app/cli/fit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <numeric>
#include <thread>

#include "app/cli/sweep.h"
#include "app/cli/usage.h"
#include "form/numtext.h"

#ifdef TESSK_HAVE_NLOPT
#include <nlopt.h>
#endif

namespace tessk::cli {

FitAxis ParseFitAxis(const std::string& arg) {
  const auto w = ParseWrite(arg);
  // w is tested only through colon. A failed ParseWrite leaves colon at npos, which throws before
  // w is dereferenced.
  const auto colon = w ? w->value.find(':') : std::string::npos;
  auto bad = [&] {
    return UsageError{"bad value for --vary: '" + arg + "' (NAME=LO:HI)"};
  };
  if (colon == std::string::npos) throw bad();
  const auto lo = form::StrictVal(w->value.substr(0, colon));
  const auto hi = form::StrictVal(w->value.substr(colon + 1));
  // The test !(*lo < *hi) also refuses equal or reversed bounds. For example, X=3:3 and X=5:1 are
  // both usage errors.
  if (!lo || !hi || !std::isfinite(*lo) || !std::isfinite(*hi) || !(*lo < *hi))
    throw bad();
  return FitAxis{*w, arg, *lo, *hi};
}

std::int64_t FitPlan::GridRuns() const {
  std::int64_t n = 1;
  // The grid size raised to the number of axes; for example, 8 points on 3 axes gives 512 runs.
  for (std::size_t k = 0; k < axes.size(); ++k) n *= grid;
  return n;
}

std::int64_t FitPlan::DefaultEvals() const {
  // For example, 8 points on 2 axes gives 64 + 4*40*2 = 384 runs.
  return GridRuns() + kFitStarts * 40 * static_cast<std::int64_t>(axes.size());
}

// A run without a GW150914 comparison (for Match) or without an SNR result (for Snr) has no score.
std::optional<double> Score(const RunResult& r, FitObjective objective) {
  if (objective == FitObjective::Match) {
    if (r.gw150914) return r.gw150914->match;
    return std::nullopt;
  }
  if (r.snr) return r.snr->network;
  return std::nullopt;
}

RunSpec FitSpec(const FitPlan& plan, const std::vector<double>& x) {
  RunSpec spec = plan.base;
  // Pictures are switched off for every fit run. The axis values are appended after the base's
  // --set writes, so they override an earlier write to the same control.
  spec.drawOrbit = spec.drawGraph = false;
  for (std::size_t k = 0; k < plan.axes.size(); ++k) {
    Write w = plan.axes[k].write;
    w.value = ValueText(x[k]);
    spec.set.push_back(w);
  }
  return spec;
}

namespace {

// The values of an axis's grid: G points from LO to HI, both ends included
// (the middle for one point).
std::vector<double> GridValues(const FitAxis& a, int g) {
  // A single point is the midpoint; for example, 2:6 gives 4.
  if (g <= 1) return {a.lo + (a.hi - a.lo) / 2};
  std::vector<double> v;
  for (int i = 0; i < g; ++i)
    v.push_back(i == g - 1
                    ? a.hi
                    : a.lo + (a.hi - a.lo) * i / static_cast<double>(g - 1));
  return v;
}

#ifdef TESSK_HAVE_NLOPT

FitPoint Evaluate(const FitPlan& plan, const std::vector<double>& x) {
  FitPoint p;
  p.x = x;
  for (double v : x) p.text.push_back(ValueText(v));
  p.result = Runner(FitSpec(plan, x)).Run();
  p.score = Score(p.result, plan.objective);
  return p;
}

// Runs `tasks` on up to `jobs` threads, each task on one thread.
void Share(std::size_t tasks, int jobs,
           const std::function<void(std::size_t)>& task) {
  // Each worker takes the next index atomically, so each task runs exactly once, on exactly one
  // thread.
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next++) < tasks;) task(i);
  };
  // Uses at least one thread and no more threads than tasks. The calling thread is itself a
  // worker, so only threads-1 extra threads are started.
  const std::size_t threads =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)),
                            std::max<std::size_t>(tasks, 1));
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

// One polish: Nelder-Mead from a grid point within the bounds, at most
// `budget` runs, every run kept in order.
// A point already run (on the grid, or earlier in the same polish) is not
// run again: the same written values give the same run.
struct Polish {
  const FitPlan* plan;
  const std::vector<FitPoint>* grid;
  std::vector<FitPoint> points;
  const std::function<void()>* onDone;
  std::mutex* doneLock;

  // Compares by written text rather than by double, because two doubles with the same ValueText
  // write the same values and so give the same run.
  const FitPoint* Known(const std::vector<std::string>& text) const {
    for (const auto* list : {grid, &points})
      for (const FitPoint& p : *list)
        if (p.text == text) return &p;
    return nullptr;
  }
};

double Objective(unsigned n, const double* x, double*, void* data) {
  auto& p = *static_cast<Polish*>(data);
  std::vector<std::string> text;
  for (unsigned k = 0; k < n; ++k) text.push_back(ValueText(x[k]));
  const FitPoint* known = p.Known(text);
  if (!known) {
    p.points.push_back(Evaluate(*p.plan, std::vector<double>(x, x + n)));
    known = &p.points.back();
    // onDone is called under the shared mutex, so polishes on different threads never call it at
    // the same time; an empty function is skipped.
    if (*p.onDone) {
      const std::lock_guard<std::mutex> hold(*p.doneLock);
      (*p.onDone)();
    }
  }
  // A run without a score is the worst there is.
  return known->score ? *known->score : -HUGE_VAL;
}

std::vector<FitPoint> RunPolish(const FitPlan& plan,
                                const std::vector<FitPoint>& grid,
                                std::vector<double> x, std::int64_t budget,
                                const std::function<void()>& onDone,
                                std::mutex& doneLock) {
  Polish p{&plan, &grid, {}, &onDone, &doneLock};
  // A zero or negative budget makes no runs at all.
  if (budget <= 0) return {};
  const auto n = static_cast<unsigned>(plan.axes.size());
  nlopt_opt opt = nlopt_create(NLOPT_LN_NELDERMEAD, n);
  std::vector<double> lo, hi, step, tol;
  for (const FitAxis& a : plan.axes) {
    lo.push_back(a.lo);
    hi.push_back(a.hi);
    // Half a grid cell: the polish looks between the grid's points.
    step.push_back((a.hi - a.lo) / (2.0 * std::max(plan.grid - 1, 1)));
    // The polish stops once its steps shrink to a billionth of the axis's range.
    tol.push_back((a.hi - a.lo) * 1e-9);
  }
  nlopt_set_lower_bounds(opt, lo.data());
  nlopt_set_upper_bounds(opt, hi.data());
  nlopt_set_initial_step(opt, step.data());
  nlopt_set_xtol_abs(opt, tol.data());
  // NLopt takes maxeval as an int, so the budget is capped at 2^30.
  nlopt_set_maxeval(opt,
                    static_cast<int>(std::min<std::int64_t>(budget, 1 << 30)));
  // Maximises the objective. Objective reaches p through the data pointer, so p must outlive
  // nlopt_optimize. The optimiser's best value is not read afterwards, because every run is
  // already kept in p.points.
  nlopt_set_max_objective(opt, Objective, &p);
  double best = 0;
  nlopt_optimize(opt, x.data(), &best);
  nlopt_destroy(opt);
  return std::move(p.points);
}

#endif

}  // namespace

bool FitAvailable() {
#ifdef TESSK_HAVE_NLOPT
  return true;
#else
  return false;
#endif
}

FitOutcome RunFit(const FitPlan& plan, int jobs,
                  const std::function<void()>& onDone) {
  FitOutcome out;
  // The grid, as a sweep of lists.
  SweepPlan grid{plan.base, {}};
  for (const FitAxis& a : plan.axes)
    grid.axes.push_back(Axis{a.write, a.spelled, GridValues(a, plan.grid)});
  // Every grid row is run, in order from 0 to Rows()-1.
  std::vector<std::int64_t> rows(static_cast<std::size_t>(grid.Rows()));
  std::iota(rows.begin(), rows.end(), 0);
  const std::vector<RunResult> results = RunRows(grid, rows, jobs, [&] {
    if (onDone) onDone();
  });
  for (std::size_t i = 0; i < rows.size(); ++i) {
    FitPoint p;
    // Recovers each axis's value from the row's value indices. It also stores the value's text as
    // a polish will write it, so that Known can recognise grid points.
    const auto idx = grid.ValueIndices(rows[i]);
    for (std::size_t k = 0; k < idx.size(); ++k) {
      p.x.push_back(grid.axes[k].values[idx[k]]);
      p.text.push_back(ValueText(p.x.back()));
    }
    p.result = results[i];
    p.score = Score(p.result, plan.objective);
    out.points.push_back(std::move(p));
  }

#ifdef TESSK_HAVE_NLOPT
  std::mutex doneLock;  // onDone from the polishes' threads, one at a time
  // The starts: the best grid points (the earlier of equal scores).
  std::vector<std::size_t> order;
  // Grid points without a score never start a polish.
  for (std::size_t i = 0; i < out.points.size(); ++i)
    if (out.points[i].score) order.push_back(i);
  // A stable sort by descending score keeps the earlier of equal scores first, as FitOutcome
  // promises.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) {
                     return *out.points[a].score > *out.points[b].score;
                   });
  const std::size_t starts = std::min<std::size_t>(order.size(), kFitStarts);
  // When evals does not exceed the grid's runs, left is zero or negative and no polish runs.
  const std::int64_t left = plan.evals - static_cast<std::int64_t>(rows.size());
  std::vector<std::vector<FitPoint>> polished(starts);
  if (starts > 0 && left > 0) {
    // The runs left, shared out evenly (the first starts take the rest).
    auto budget = [&](std::size_t s) {
      const auto count = static_cast<std::int64_t>(starts);
      return left / count +
             (static_cast<std::int64_t>(s) < left % count ? 1 : 0);
    };
    // Each polish writes only its own slot of polished. It reads out.points, which is not changed
    // until every thread has joined, so the order of the rows does not depend on thread timing.
    Share(starts, jobs, [&](std::size_t s) {
      polished[s] = RunPolish(plan, out.points, out.points[order[s]].x,
                              budget(s), onDone, doneLock);
    });
  }
  for (auto& runs : polished)
    for (FitPoint& p : runs) out.points.push_back(std::move(p));
#endif

  // The strict > keeps the earliest of equal scores as the best point.
  for (std::size_t i = 0; i < out.points.size(); ++i) {
    const auto& s = out.points[i].score;
    if (s && (!out.best || *s > *out.points[*out.best].score)) out.best = i;
  }
  return out;
}

}  // namespace tessk::cli
