// The options of `run` and `sweep`, parsed into one struct.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/runner.h"
#include "app/cli/sweep.h"

namespace tessk::cli {

enum class Command { Run, Sweep, Fit };

struct Options {
  RunSpec spec;
  bool haveScenario = false;
  bool quiet = false;
  std::string out;  // sweep: the CSV file ("" for standard output)
  // run
  std::string trace, orbitPng, graphPng;
  std::string from;  // a snapshot to go on from, in place of --scenario
  std::string save;  // where to save a snapshot after the last tick (run; fit:
                     // of the best run)
  // sweep
  std::vector<std::string> vary;  // the --vary arguments, in order
  int jobs = 0;                   // 0: one per core
  std::optional<Shard> shard;
  std::string plot, plotColumn;
  // the detector comparison (run, sweep, fit)
  std::string strainDir;        // --strain: the folder of the two files
  std::optional<double> event;  // --event: GPS time
  std::string eventText;        // as given
  std::string strainPng;        // run: --strain-png
  // fit
  std::string maximize;               // "match" or "snr"
  int grid = 8;                       // points per axis
  std::optional<std::int64_t> evals;  // all runs of the fit
};

// Throws UsageError naming the first bad argument.
Options ParseOptions(const std::vector<std::string>& args, Command command);

// The options the command takes, a line each (and continued lines), as
// its usage lists them.
std::string OptionsHelp(Command command);

// Checks every write against a freshly loaded window; throws UsageError.
void CheckWrites(const RunSpec& spec);

// With --strain: reads and prepares the folder's two files (once per
// process) and puts them and the event time into o.spec. Throws UsageError
// naming the file and the fault: a missing folder, a file that is not HDF5
// or has no strain/Strain, two files of different rates or lengths, an
// event time outside the files, --event missing where the files do not
// hold GW150914.
void LoadStrain(Options& o);

// The --before/--set argument a write was parsed from.
std::string Spelled(const Write& w);

}  // namespace tessk::cli
