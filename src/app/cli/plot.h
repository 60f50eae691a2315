// What a plot of a sweep shows, worked out without any drawing: the axes
// with their titles and values, the plotted column, and one cell per row.
// The Qt part draws it (a line chart for one axis, a heat map for two).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cli/options.h"

namespace tessk::cli {

struct PlotAxis {
  std::string title;           // what the setting is, its control, its unit
  std::vector<double> values;  // in the order of the --vary argument
};

struct Plot {
  std::string title;           // the scenario
  std::string subtitle;        // the fixed settings
  std::string valueTitle;      // the plotted column with its unit
  std::vector<PlotAxis> axes;  // one or two
  // One per sweep row, in row order (the first axis varying slowest); none
  // where the column is empty.
  std::vector<std::optional<double>> cells;
};

// The column a plot shows when none is named.
inline constexpr const char* kDefaultPlotColumn = "min_distance";

// Throws UsageError unless the sweep can be plotted: one or two axes, a
// numeric result column (with `strain`, the detector comparison's too).
void CheckPlot(const SweepPlan& plan, const std::string& column,
               bool strain = false);

// "velocity of gravity, TXGspeed (C)": what a control means and its unit
// where known; a check box by its caption in the window z.
std::string SettingTitle(const Zenit& z, const Write& w);

// The plot of a whole sweep from its plain table (column line and rows);
// z is a freshly loaded window, for the names of scenarios and controls.
Plot BuildPlot(const Options& o, const SweepPlan& plan, const Zenit& z,
               const std::string& table, const std::string& column);

}  // namespace tessk::cli
