/*
 * Turns a sweep's CSV table into a Plot, without drawing anything. The title comes from the
 * scenario's tooltip in a freshly loaded window, and the subtitle lists the fixed settings. Axis
 * titles come from a table of well-known controls or from a check box's caption. Each table row
 * gives one cell, read from the chosen column. BuildPlot calls CheckPlot again itself, so a sweep
 * that cannot be plotted fails before its table is parsed.
 */
#include "app/cli/plot.h"

#include <array>
#include <sstream>
#include <string_view>

#include "app/cli/columns.h"
#include "app/cli/usage.h"
#include "form/numtext.h"

namespace tessk::cli {

namespace {

// An empty unit adds nothing to the title.
struct Setting {
  std::string_view name;
  std::string_view title;
  std::string_view unit;
};

// The settings a sweep is most often over, as the window's tooltips describe
// them.
constexpr std::array kSettings = {
    Setting{"TXGspeed", "velocity of gravity", "C"},
    Setting{"TXdark", "dark-matter friction", "share of velocity per step"},
    Setting{"TXrad", "radius of a pair body", "km"},
    Setting{"Text1", "radius of a minor body", "km"},
    Setting{"TXmass", "mass of a pair body", "solar masses"},
    Setting{"TXspin", "spin of a pair body", "radians per step"},
    Setting{"TXg", "distance exponent of gravity", ""},
    Setting{"TXbind", "binding distance", "km"},
    Setting{"TXmerge", "kinetic energy kept in a collision", "share"},
    Setting{"TXSpinTransfer", "spin turned into orbit in a collision", "share"},
    Setting{"TXyield", "spin yield", "radians"},
    Setting{"TXschwarz", "Schwarzschild constant", "km per solar mass"},
    Setting{"TXt", "time rate", "ms per step"},
    Setting{"TXfric", "stiffness of the laser mounting", ""},
    Setting{"TxFlex", "flexibility of the laser mounting", ""},
    Setting{"TXran", "seed", ""},
    Setting{"TXn", "total planets", "bodies"},
};

std::string WithUnit(std::string s, std::string_view unit) {
  if (!unit.empty()) s += " (" + std::string(unit) + ")";
  return s;
}

// getline drops a trailing empty field, so a line ending in ',' gets one added back: "a,b," gives
// three cells. An empty line gives no cells.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> v;
  std::stringstream in(line);
  for (std::string c; std::getline(in, c, ',');) v.push_back(c);
  if (!line.empty() && line.back() == ',') v.emplace_back();
  return v;
}

std::string Subtitle(const Options& o) {
  std::string s = std::to_string(o.spec.steps) + " steps";
  // Without --seed, a fixed seed text is shown.
  s += ", seed " + (o.spec.seed ? *o.spec.seed : std::string("33333"));
  for (const Write& w : o.spec.before) s += ", before " + Spelled(w);
  for (const Write& w : o.spec.set) s += ", " + Spelled(w);
  if (!o.strainDir.empty())
    s += ", strain " + o.strainDir +
         (o.event ? ", event GPS " + form::Str(*o.event) : std::string());
  return s;
}

}  // namespace

void CheckPlot(const SweepPlan& plan, const std::string& column, bool strain) {
  if (plan.axes.size() > 2)
    throw UsageError{"--plot draws one or two --vary axes, not three"};
  const Column* c = FindColumn(column, strain);
  if (!c) throw UsageError{"unknown --plot-column '" + column + "'"};
  if (!c->numeric)
    throw UsageError{"--plot-column '" + column + "' is not a number"};
}

// Names from the known list are tried first, then a check box found in the window, titled by its
// caption with a 0/1 unit; any other control is titled by its spelling alone.
std::string SettingTitle(const Zenit& z, const Write& w) {
  for (const Setting& s : kSettings)
    if (s.name == w.name)
      return WithUnit(std::string(s.title) + ", " + w.spelled, s.unit);
  const form::Control* c = z.Find(w.name, w.index);
  if (c && c->kind() == form::Kind::CheckBox)
    return WithUnit(
        static_cast<const form::CheckBox*>(c)->Caption() + ", " + w.spelled,
        "0 off, 1 on");
  return w.spelled;
}

Plot BuildPlot(const Options& o, const SweepPlan& plan, const Zenit& z,
               const std::string& table, const std::string& column) {
  const bool strain = !o.strainDir.empty();
  CheckPlot(plan, column, strain);
  const Column* col = FindColumn(column, strain);
  Plot p;
  p.title = "Scenario " + std::to_string(o.spec.scenario) + ": " +
            z.CDp[o.spec.scenario].ToolTip();
  p.subtitle = Subtitle(o);
  p.valueTitle = WithUnit(std::string(col->title), col->unit);
  for (const Axis& a : plan.axes)
    p.axes.push_back({SettingTitle(z, a.write), a.values});

  std::istringstream in(table);
  std::string line;
  std::getline(in, line);
  const auto names = Cells(line);
  // If the column is not in the header, `at` ends at the number of names and every cell stays
  // empty.
  std::size_t at = 0;
  while (at < names.size() && names[at] != column) ++at;
  while (std::getline(in, line)) {
    const auto cells = Cells(line);
    std::optional<double> v;
    // A short row or an unreadable cell leaves that cell empty.
    if (at < cells.size()) v = form::StrictVal(cells[at]);
    p.cells.push_back(v);
  }
  // A table of another length than the grid cannot come from this sweep;
  // the drawing may still count on one cell per row.
  p.cells.resize(static_cast<std::size_t>(plan.Rows()));
  return p;
}

}  // namespace tessk::cli
