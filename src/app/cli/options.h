// The options of `run` and `sweep`, parsed into one struct.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cli/runner.h"
#include "app/cli/sweep.h"

namespace tessk::cli {

enum class Command { Run, Sweep };

struct Options {
  RunSpec spec;
  bool haveScenario = false;
  bool quiet = false;
  std::string out;  // sweep: the CSV file ("" for standard output)
  // run
  std::string trace, orbitPng, graphPng;
  std::string from;  // a snapshot to go on from, in place of --scenario
  std::string save;  // where to save a snapshot after the last tick
  // sweep
  std::vector<std::string> vary;  // the --vary arguments, in order
  int jobs = 0;                   // 0: one per core
  std::optional<Shard> shard;
  std::string plot, plotColumn;
};

// Throws UsageError naming the first bad argument.
Options ParseOptions(const std::vector<std::string>& args, Command command);

// Checks every write against a freshly loaded window; throws UsageError.
void CheckWrites(const RunSpec& spec);

// The --before/--set argument a write was parsed from.
std::string Spelled(const Write& w);

}  // namespace tessk::cli
