// The result columns of a sweep, one per property of a run's outcome. The
// sweep's CSV, the single run's summary and the plot all read this table,
// so a new column is one entry here (and the field it reads in RunResult).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/cli/runner.h"

namespace tessk::cli {

struct Column {
  std::string_view name;   // CSV header and --plot-column
  std::string_view title;  // plot axis title, without the unit
  std::string_view unit;   // "" when the value has none
  bool numeric;            // a number or empty in every row: plottable
  std::string (*cell)(const RunResult&);
};

// The columns of a sweep with or without the detector comparison (--strain
// adds its results after the columns of every sweep), in order.
std::vector<const Column*> Columns(bool strain);

// nullptr when there is no such column.
const Column* FindColumn(std::string_view name, bool strain = false);

// "ticks,stop_reason,..." and one row's cells, joined by commas.
std::string ResultHeader(bool strain = false);
std::string ResultCells(const RunResult& r, bool strain = false);

}  // namespace tessk::cli
