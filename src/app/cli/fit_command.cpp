// tessk-cli fit: the settings that make a scenario's run most like GW150914,
// by a grid and a polish (fit.h); every run as a sweep row, the best point
// and the command that runs it again.
#include <fstream>
#include <optional>
#include <thread>

#include "app/cli/columns.h"
#include "app/cli/command_list.h"
#include "app/cli/fit.h"
#include "app/cli/options.h"
#include "app/cli/pictures.h"
#include "app/cli/progress.h"
#include "app/cli/sweep.h"
#include "app/cli/sweep_file.h"
#include "app/cli/usage.h"
#include "form/numtext.h"
#include "ui/snapshot.h"

namespace tessk::cli {

namespace {

// Builds the fit from the parsed options. Each axis's two ends are added as --set writes to a copy
// of the spec, so a range the window rejects fails before any run, and o.spec itself is left
// unchanged. LoadStrain runs only after every argument check, so a bad argument is reported
// without reading the strain files. plan.base is copied after LoadStrain, so the plan carries the
// strain data and the event time.
FitPlan MakeFitPlan(Options& o) {
  if (o.vary.empty()) throw UsageError{"missing --vary NAME=LO:HI"};
  CheckWrites(o.spec);
  FitPlan plan;
  RunSpec probe = o.spec;
  for (const std::string& v : o.vary) {
    FitAxis a = ParseFitAxis(v);
    // Axes are compared by control name and index, not by the text as typed, so two spellings of
    // one setting still count as the same axis.
    for (const FitAxis& other : plan.axes)
      if (other.write.name == a.write.name &&
          other.write.index == a.write.index)
        throw UsageError{"--vary names '" + a.write.spelled + "' twice"};
    for (double value : {a.lo, a.hi}) {
      Write w = a.write;
      w.value = ValueText(value);
      probe.set.push_back(w);
    }
    plan.axes.push_back(std::move(a));
  }
  CheckWrites(probe);
  plan.grid = o.grid;
  plan.objective =
      o.maximize == "snr" ? FitObjective::Snr : FitObjective::Match;
  // Without --evals the plan's own default is used; an explicit budget must at least cover every
  // grid run.
  plan.evals = o.evals.value_or(plan.DefaultEvals());
  if (plan.evals < plan.GridRuns())
    throw UsageError{"--evals " + std::to_string(plan.evals) +
                     " is fewer than the grid's " +
                     std::to_string(plan.GridRuns()) + " runs"};
  LoadStrain(o);
  plan.base = o.spec;
  return plan;
}

// The command that runs the best point again.
std::string RunCommandLine(const Options& o, const FitPlan& plan,
                           const FitPoint& p) {
  // Each axis becomes a "--set NAME=VALUE" pair holding the point's text for that axis, so the
  // printed command writes exactly the value the fit used; CommandWords adds the other options for
  // "run".
  std::vector<std::string> axes;
  for (std::size_t k = 0; k < plan.axes.size(); ++k)
    axes.insert(axes.end(),
                {"--set", plan.axes[k].write.spelled + '=' + p.text[k]});
  return JoinWords(CommandWords(o, "run", axes));
}

// A single axis is headed "value", several by their spellings in order, then the result columns;
// each row holds the point's axis texts and then its result cells, in the order RunFit returned
// the points.
std::string Table(const Options& o, const FitPlan& plan,
                  const FitOutcome& out) {
  const bool strain = !o.strainDir.empty();
  std::string header;
  if (plan.axes.size() == 1) {
    header = "value";
  } else {
    for (const FitAxis& a : plan.axes) {
      if (!header.empty()) header += ',';
      header += a.write.spelled;
    }
  }
  std::string t = header + ',' + ResultHeader(strain) + '\n';
  for (const FitPoint& p : out.points) {
    for (const std::string& v : p.text) t += v + ',';
    t += ResultCells(p.result, strain) + '\n';
  }
  return t;
}

// hardware_concurrency may report 0, so the core count is raised to at least one worker.
int Jobs(const Options& o) {
  if (o.jobs > 0) return o.jobs;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int FitCommand(const std::vector<std::string>& args, const Context& c) {
  Options o = ParseOptions(args, Command::Fit);
  if (!FitAvailable())
    throw UsageError{"fit needs the NLopt library, which this build lacks"};
  const FitPlan plan = MakeFitPlan(o);

  // The bar is held in an optional so that reset() clears its line from standard error before the
  // table and the verdict are written.
  std::optional<ProgressBar> progress;
  progress.emplace(!o.quiet && c.env.errIsTerminal, plan.evals, "runs", c.err);
  std::int64_t done = 0;
  const FitOutcome out =
      RunFit(plan, Jobs(o), [&] { progress->Update(++done); });
  progress.reset();

  // If the table cannot be written, the command stops before printing any verdict.
  if (!WriteOut(c, o.out, Table(o, plan, out))) return kExitWriteFailed;
  // The rows on standard output keep it a table: the verdict goes to
  // standard error then.
  std::ostream& sum = o.out.empty() ? c.err : c.out;
  const std::string what = o.maximize;
  const std::string runs = std::to_string(out.points.size()) + " runs";
  // When no point has a score, the table has still been written and the command exits with 0.
  if (!out.best) {
    sum << "best " << what << " n/a: no run gave a " << what << " (" << runs
        << ")\n";
    return 0;
  }
  const FitPoint& best = out.points[*out.best];
  std::string at;
  for (std::size_t k = 0; k < plan.axes.size(); ++k)
    at += (k ? ", " : "") + plan.axes[k].write.spelled + '=' + best.text[k];
  // SNR is shown with two decimals and match with three.
  sum << "best " << what << ' '
      << form::Format(*best.score, what == "snr" ? "0.00" : "0.000") << " at "
      << at << " (" << runs << ")\n";
  sum << RunCommandLine(o, plan, best) << '\n';
  if (!o.save.empty()) {
    // The best run again, to its last tick, and its snapshot.
    RunSpec spec = FitSpec(plan, best.x);
    spec.drawOrbit = spec.drawGraph = true;
    if (c.env.pictures) c.env.pictures->PrepareSurfaces();
    Runner runner(spec);
    runner.Run();
    std::ofstream f(o.save, std::ios::binary);
    f << ui::SaveSnapshot(runner.zenit());
    f.close();
    // The stream is closed before the check, so a failure while flushing also counts as a failed
    // write.
    if (!f) {
      CannotWrite(c, o.save);
      return kExitWriteFailed;
    }
  }
  return 0;
}

}  // namespace tessk::cli
