/*
 * Defines the table of result columns that every sweep has, and a second table that only --strain
 * adds. Each column pairs a header name, a plot title, a unit and a numeric flag with a function
 * that formats one RunResult field as a cell. Columns concatenates pointers into the two static
 * arrays in a fixed order. FindColumn, ResultHeader and ResultCells each walk that same list, so a
 * header and its row's cells always line up. The pointers stay valid for the whole program because
 * the arrays are static.
 */
#include "app/cli/columns.h"

#include <array>

namespace tessk::cli {

namespace {

// An absent value becomes an empty cell rather than a placeholder number. This keeps the column
// numeric: each of its rows holds a number or nothing.
std::string Optional(const std::optional<double>& v) {
  return v ? Num(*v) : std::string();
}

// clang-format off
const std::array kColumns = {
    Column{"ticks", "ticks run", "steps", true,
           [](const RunResult& r) { return std::to_string(r.ticks); }},
    Column{"stop_reason", "why the run stopped", "", false,
           [](const RunResult& r) { return r.StopReason(); }},
    Column{"min_distance", "smallest pair distance", "km", true,
           [](const RunResult& r) { return Num(r.minDistance); }},
    Column{"max_distance", "largest pair distance", "km", true,
           [](const RunResult& r) { return Num(r.maxDistance); }},
    Column{"capture_tick", "tick of capture or merger", "step", true,
           [](const RunResult& r) {
             // The cell is empty when the run had no capture or merger, instead of holding a
             // sentinel tick.
             return r.captureTick ? std::to_string(*r.captureTick)
                                  : std::string();
           }},
    Column{"report", "report", "", false,
           [](const RunResult& r) { return ReportKind(r.report); }},
    Column{"mass_lost", "mass spun off", "solar masses", true,
           [](const RunResult& r) { return Num(r.massLost); }},
    Column{"final_distance", "final pair distance", "km", true,
           [](const RunResult& r) { return Optional(r.finalDistance); }},
    Column{"spiral", "spiral", "", false,
           [](const RunResult& r) { return r.Spiral(); }},
    Column{"gw150914_match", "likeness to GW150914", "", true,
           [](const RunResult& r) {
             // The three GW150914 columns are empty together when the run has no comparison.
             return r.gw150914 ? Num(r.gw150914->match) : std::string();
           }},
    Column{"gw150914_stretch", "time stretch of GW150914", "", true,
           [](const RunResult& r) {
             return r.gw150914 ? Num(r.gw150914->stretch) : std::string();
           }},
    Column{"gw150914_peak_tick", "tick of GW150914's peak", "step", true,
           [](const RunResult& r) {
             return r.gw150914 ? std::to_string(r.gw150914->peakTick)
                               : std::string();
           }},
};

// The detector comparison (wave/snr.h); empty when the record gave no
// usable template.
template <double wave::SnrResult::*field>
std::string SnrCell(const RunResult& r) {
  // Each strain column instantiates this with a pointer to one double member, so one body serves
  // all five. For example, SnrCell<&wave::SnrResult::h1> formats r.snr->h1.
  return r.snr ? Num((*r.snr).*field) : std::string();
}

const std::array kStrainColumns = {
    Column{"snr_network", "network SNR in H1+L1", "", true,
           SnrCell<&wave::SnrResult::network>},
    Column{"snr_h1", "SNR in H1", "", true, SnrCell<&wave::SnrResult::h1>},
    Column{"snr_l1", "SNR in L1", "", true, SnrCell<&wave::SnrResult::l1>},
    Column{"snr_stretch", "time stretch of the best SNR", "", true,
           SnrCell<&wave::SnrResult::stretch>},
    Column{"snr_lag_ms", "lag of L1 behind H1", "ms", true,
           SnrCell<&wave::SnrResult::lagMs>},
};
// clang-format on

}  // namespace

// Builds a fresh vector on each call, with the base columns first and then the strain ones. This
// is the order in which --strain appends its columns to the CSV.
std::vector<const Column*> Columns(bool strain) {
  std::vector<const Column*> all;
  for (const Column& c : kColumns) all.push_back(&c);
  if (strain)
    for (const Column& c : kStrainColumns) all.push_back(&c);
  return all;
}

// A linear search by exact name. With strain false, the snr_ names are not found and the result is
// nullptr.
const Column* FindColumn(std::string_view name, bool strain) {
  for (const Column* c : Columns(strain))
    if (c->name == name) return c;
  return nullptr;
}

std::string ResultHeader(bool strain) {
  std::string s;
  for (const Column* c : Columns(strain)) {
    // A comma goes before every name but the first; an empty list of columns would give an empty
    // string.
    if (!s.empty()) s += ',';
    s += c->name;
  }
  return s;
}

std::string ResultCells(const RunResult& r, bool strain) {
  std::string s;
  // A flag is used here rather than s.empty(), because a cell may be empty. Testing s.empty()
  // would drop the comma after an empty first cell.
  bool first = true;
  for (const Column* c : Columns(strain)) {
    if (!first) s += ',';
    first = false;
    s += c->cell(r);
  }
  return s;
}

}  // namespace tessk::cli
