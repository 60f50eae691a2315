// tessk-cli sweep and sweep-merge: grids of runs, their shards, the joined
// table and its plot.
#include <cmath>
#include <fstream>
#include <optional>
#include <thread>

#include "app/cli/columns.h"
#include "app/cli/command_list.h"
#include "app/cli/options.h"
#include "app/cli/pictures.h"
#include "app/cli/plot.h"
#include "app/cli/progress.h"
#include "app/cli/sweep.h"
#include "app/cli/sweep_file.h"
#include "app/cli/usage.h"

namespace tessk::cli {

namespace {

// The values of an axis that a control's check must see: a control takes
// values within bounds (check box, scroll bar), integers (scroll bar) or one
// value (option button), so of a range (which may hold a million values) its
// ends and its first fraction are enough; a list is checked whole.
std::vector<double> Probes(const Axis& a) {
  // Example: 0:1:0.25 probes 0, 1 and 0.25, while 1:9:2 probes only 1 and 9, as every value in it
  // is whole.
  if (a.spelled.find(':') == std::string::npos) return a.values;
  std::vector<double> p = {a.values.front(), a.values.back()};
  for (double v : a.values)
    if (v != std::floor(v)) {
      p.push_back(v);
      break;
    }
  return p;
}

// The grid of the options' --vary arguments, checked against the window
// before anything runs.
SweepPlan MakePlan(const Options& o) {
  if (o.vary.empty()) throw UsageError{"missing --vary NAME=FROM:TO:STEP"};
  CheckWrites(o.spec);
  SweepPlan plan{o.spec, {}};
  // probe gathers the fixed writes plus every probe value of every axis, so the one CheckWrites
  // call below sees them all; it is never run, only checked.
  RunSpec probe = o.spec;
  // The row count is a double so that the product of three long axes cannot overflow before the
  // limit test; axes of 200, 100 and 60 values give 1,200,000, which is refused.
  double rows = 1;
  for (const std::string& v : o.vary) {
    Axis a = ParseAxis(v);
    // The same control at the same index may be varied once; the same name at another index is a
    // separate axis.
    for (const Axis& other : plan.axes)
      if (other.write.name == a.write.name &&
          other.write.index == a.write.index)
        throw UsageError{"--vary names '" + a.write.spelled + "' twice"};
    for (double value : Probes(a)) {
      Write w = a.write;
      w.value = ValueText(value);
      probe.set.push_back(w);
    }
    rows *= static_cast<double>(a.values.size());
    plan.axes.push_back(std::move(a));
  }
  if (rows > static_cast<double>(kMaxRows))
    throw UsageError{"the --vary grid has more than 1000000 rows"};
  // The probe writes come after the --set writes, the order in which Spec applies an axis value in
  // each row.
  CheckWrites(probe);
  return plan;
}

// With neither option the default column is returned, so callers always get a name to check or
// draw.
std::string PlotColumn(const Options& o) {
  if (!o.plotColumn.empty() && o.plot.empty())
    throw UsageError{"--plot-column needs --plot FILE.png"};
  return o.plotColumn.empty() ? kDefaultPlotColumn : o.plotColumn;
}

// results[i] belongs to rows[i], as RunRows keeps the order of the rows it was given.
std::string Table(const Options& o, const SweepPlan& plan,
                  const std::vector<std::int64_t>& rows,
                  const std::vector<RunResult>& results) {
  std::string t;
  // A part also gets the PartHeader line and a row number on each line, which ReadPart and
  // MergeParts need to put the rows back in place.
  if (o.shard)
    t += PartHeader(plan.Rows(), *o.shard, RecordedCommand(o)) + '\n';
  // Only parts number their rows; the plain table is in row order.
  const std::string rowCol = o.shard ? "row," : "";
  const bool strain = !o.strainDir.empty();
  t += rowCol + plan.AxisHeader() + ',' + ResultHeader(strain) + '\n';
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (o.shard) t += std::to_string(rows[i]) + ',';
    t +=
        plan.ValueCells(rows[i]) + ',' + ResultCells(results[i], strain) + '\n';
  }
  return t;
}

// A headless runtime and window exist here only to give BuildPlot a Zenit; a failed save reports
// the path and returns false.
bool SavePlot(const Context& c, const Options& o, const SweepPlan& plan,
              const std::string& table, const std::string& column,
              const std::string& path) {
  form::HeadlessPlatform p;
  form::Runtime rt(p);
  const Zenit z(rt);
  const Plot plot = BuildPlot(o, plan, z, table, column);
  if (Pictures(c, "--plot").SavePlot(plot, path)) return true;
  CannotWrite(c, path);
  return false;
}

// hardware_concurrency may return 0, so at least one thread is used.
int Jobs(const Options& o) {
  if (o.jobs > 0) return o.jobs;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int SweepCommand(const std::vector<std::string>& args, const Context& c) {
  Options o = ParseOptions(args, Command::Sweep);
  SweepPlan plan = MakePlan(o);
  const std::string column = PlotColumn(o);
  // The plot request is checked before any row runs, not after a long sweep.
  if (!o.plot.empty()) {
    if (o.shard)
      throw UsageError{
          "--plot draws a whole sweep; plot the parts with sweep-merge --plot"};
    CheckPlot(plan, column, !o.strainDir.empty());
    Pictures(c, "--plot");
  }
  LoadStrain(o);
  // The plan copied o.spec before LoadStrain filled in the strain and event time, so they are
  // copied into its base here.
  plan.base.strain = o.spec.strain;
  plan.base.eventGps = o.spec.eventGps;
  // Without --shard the shard is 1/1, which is every row in order.
  std::vector<std::int64_t> rows =
      plan.ShardRows(o.shard.value_or(Shard{1, 1}));

  // Held in an optional so that reset() can end the bar before the table is written.
  std::optional<ProgressBar> progress;
  progress.emplace(!o.quiet && c.env.errIsTerminal,
                   static_cast<std::int64_t>(rows.size()), "rows", c.err);
  std::int64_t done = 0;
  // onDone never runs on two threads at once, so done is counted without a lock.
  const auto results =
      RunRows(plan, rows, Jobs(o), [&] { progress->Update(++done); });
  progress.reset();  // the bar leaves its line before the table is shown

  const std::string table = Table(o, plan, rows, results);
  if (!WriteOut(c, o.out, table)) return kExitWriteFailed;
  if (!o.plot.empty() && !SavePlot(c, o, plan, table, column, o.plot))
    return kExitWriteFailed;
  return 0;
}

int SweepMergeCommand(const std::vector<std::string>& args, const Context& c) {
  std::string out, plot, plotColumn;
  std::vector<std::string> names;
  // Any argument that does not begin with "--" is a part file to read.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // value() moves i past the option's value, so the loop does not read that value again as a
    // file name.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size())
        throw UsageError{"option " + a + " needs a value"};
      return args[++i];
    };
    if (a == "--out")
      out = value();
    else if (a == "--plot")
      plot = value();
    else if (a == "--plot-column")
      plotColumn = value();
    else if (a.rfind("--", 0) == 0)
      throw UsageError{"unknown option '" + a + "'"};
    else
      names.push_back(a);
  }
  if (names.empty()) throw UsageError{"missing PART files to merge"};
  std::vector<Part> parts;
  for (const std::string& name : names) {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw UsageError{"cannot read '" + name + "'"};
    parts.push_back(ReadPart(in, name));
  }
  // The parts are merged first, so parts of different sweeps are refused before any plot work.
  const std::string table = MergeParts(parts);

  // The plot needs the grid, which the parts' header line records.
  std::optional<Options> o;
  std::optional<SweepPlan> plan;
  if (!plot.empty() || !plotColumn.empty()) {
    // MergeParts has checked that every part records the same command, so the first one is enough
    // to rebuild the grid.
    auto words = SplitWords(parts.front().command);
    if (words.size() < 2 || words[0] != "tessk-cli" || words[1] != "sweep")
      throw UsageError{"'" + parts.front().name + "' records no sweep command"};
    // The remaining words are the sweep's own options; the merge's --plot and --plot-column then
    // replace any recorded there.
    words.erase(words.begin(), words.begin() + 2);
    o = ParseOptions(words, Command::Sweep);
    o->plot = plot;
    o->plotColumn = plotColumn;
    plan = MakePlan(*o);
    if (!plot.empty()) {
      CheckPlot(*plan, PlotColumn(*o), !o->strainDir.empty());
      Pictures(c, "--plot");
    }
  }
  if (!WriteOut(c, out, table)) return kExitWriteFailed;
  if (!plot.empty() && !SavePlot(c, *o, *plan, table, PlotColumn(*o), plot))
    return kExitWriteFailed;
  return 0;
}

}  // namespace tessk::cli
