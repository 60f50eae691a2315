#include "app/cli/columns.h"

#include <array>

namespace tessk::cli {

namespace {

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
// clang-format on

}  // namespace

std::span<const Column> ResultColumns() { return kColumns; }

const Column* FindColumn(std::string_view name) {
  for (const Column& c : kColumns)
    if (c.name == name) return &c;
  return nullptr;
}

std::string ResultHeader() {
  std::string s;
  for (const Column& c : kColumns) {
    if (!s.empty()) s += ',';
    s += c.name;
  }
  return s;
}

std::string ResultCells(const RunResult& r) {
  std::string s;
  for (std::size_t k = 0; k < kColumns.size(); ++k) {
    if (k) s += ',';
    s += kColumns[k].cell(r);
  }
  return s;
}

}  // namespace tessk::cli
