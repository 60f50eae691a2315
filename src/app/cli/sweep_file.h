// Sweep tables as files: the plain table of a whole sweep, and the parts that
// shards write, each headed by the sweep's command, which sweep-merge joins
// back into the plain table.
//
// A part:
//   # sweep of 6 rows, shard 2/3: tessk-cli sweep --scenario 2 ...
//   row,value,ticks,stop_reason,...
//   1,2,2000,steps,...
// The plain table is the same without the first line and the row column.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/options.h"

namespace tessk::cli {

// The sweep as a command line that runs it again: scenario, steps, seed,
// writes and axes, in a fixed order; no shard, jobs, output or plot, so
// every shard of one sweep records the same text.
std::string RecordedCommand(const Options& o);

// The words of a tessk-cli command that runs what o names: the command,
// the scenario, steps, seed and writes, then `middle` (the command's own
// options), then the strain folder and event time.
std::vector<std::string> CommandWords(const Options& o, const char* command,
                                      const std::vector<std::string>& middle);

// Words as a POSIX shell reads them: a word with any character outside
// [A-Za-z0-9_=:,./+-] in single quotes; SplitWords undoes JoinWords.
std::string JoinWords(const std::vector<std::string>& words);
std::vector<std::string> SplitWords(const std::string& line);  // UsageError

std::string PartHeader(std::int64_t rows, const Shard& shard,
                       const std::string& command);

struct Part {
  std::string name;     // the file, for messages
  std::string command;  // the sweep's command from the header line
  std::int64_t rows = 0;
  std::string columns;  // the column header without "row,"
  std::vector<std::pair<std::int64_t, std::string>> lines;  // row, cells
};

// Reads a part; throws UsageError (naming the file) when it is not one.
Part ReadPart(std::istream& in, const std::string& name);

// Joins parts of one sweep into the plain table. Refuses (UsageError) parts
// of different sweeps, a row given twice and a row missing.
std::string MergeParts(const std::vector<Part>& parts);

}  // namespace tessk::cli
