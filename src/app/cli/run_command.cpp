// tessk-cli run: one scenario, its trace, pictures and summary.
#include <fstream>
#include <optional>

#include "app/cli/columns.h"
#include "app/cli/command_list.h"
#include "app/cli/options.h"
#include "app/cli/pictures.h"
#include "app/cli/progress.h"
#include "app/cli/usage.h"
#include "form/numtext.h"

namespace tessk::cli {

namespace {

std::string Escape(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\r')
      r += "\\r";
    else if (c == '\n')
      r += "\\n";
    else
      r += c;
  }
  return r;
}

// The values a sweep row holds for this run, as NAME=VALUE (empty after the
// '=' where the row's cell is empty), ticks and stop reason left out: the
// first line tells them.
std::string OutcomeLine(const RunResult& r) {
  std::string s = "outcome:";
  for (const Column& c : ResultColumns()) {
    if (c.name == "ticks" || c.name == "stop_reason") continue;
    s += ' ';
    s += c.name;
    s += '=';
    s += c.cell(r);
  }
  return s;
}

void Summary(std::ostream& sum, const Options& o, const RunResult& r,
             const Zenit& z) {
  sum << "scenario " << o.spec.scenario << ": ticks " << r.ticks
      << ", stopped: " << r.StopReason() << ", spiral: " << r.Spiral() << '\n';
  for (const auto& b : r.boxes)
    sum << "MSGBOX " << b.title << '|' << Escape(b.text) << '\n';
  if (!r.report.empty()) sum << "REPORT " << Escape(r.report) << '\n';
  sum << "distance " << z.TXapart.Text() << " km, min " << z.TXmin.Text()
      << ", max " << z.TXmax.Text() << '\n';
  sum << "velocity as C: body 1 " << z.TXvolight[1].Text() << ", body 2 "
      << z.TXvolight[2].Text() << '\n';
  sum << "solar mass: body 1 " << z.TXmass[1].Text() << ", body 2 "
      << z.TXmass[2].Text() << '\n';
  sum << "mass lost " << form::Str(z.eng.MassLost) << '\n';
  sum << wave::MatchLine(r.gw150914) << '\n';
  sum << OutcomeLine(r) << '\n';
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, const Context& c) {
  Options o = ParseOptions(args, Command::Run);
  CheckWrites(o.spec);
  PictureWriter* pictures = nullptr;
  if (!o.orbitPng.empty()) pictures = &Pictures(c, "--orbit-png");
  if (!o.graphPng.empty()) pictures = &Pictures(c, "--graph-png");
  if (pictures) pictures->PrepareSurfaces();

  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (o.trace == "-") {
    trace = &c.out;
  } else if (!o.trace.empty()) {
    traceFile.open(o.trace, std::ios::binary);
    if (!traceFile) {
      CannotWrite(c, o.trace);
      return kExitWriteFailed;
    }
    trace = &traceFile;
  }
  if (trace) *trace << kTraceHeader << '\n';

  o.spec.drawOrbit = !o.orbitPng.empty();
  o.spec.drawGraph = !o.graphPng.empty();
  Runner runner(o.spec);
  std::optional<ProgressBar> progress;
  progress.emplace(!o.quiet && c.env.errIsTerminal, o.spec.steps, "ticks",
                   c.err, std::chrono::seconds(1));
  std::function<void(std::int64_t, const Zenit&)> onRow;
  if (trace)
    onRow = [&](std::int64_t t, const Zenit& z) {
      WriteTraceRow(*trace, t, z);
    };
  const RunResult r =
      runner.Run(onRow, [&](std::int64_t d) { progress->Update(d); });
  progress.reset();  // the bar leaves its line before anything else is shown
  if (traceFile.is_open()) {
    traceFile.close();
    if (!traceFile) {
      CannotWrite(c, o.trace);
      return kExitWriteFailed;
    }
  }
  Zenit& z = runner.zenit();
  for (const auto& [path, surface] : {std::pair{o.orbitPng, &z.Screen()},
                                      std::pair{o.graphPng, &z.Graph()}}) {
    if (path.empty()) continue;
    if (!pictures->SaveSurface(*surface, path)) {
      CannotWrite(c, path);
      return kExitWriteFailed;
    }
  }
  // The summary goes to standard error when the trace uses standard output.
  Summary(o.trace == "-" ? c.err : c.out, o, r, z);
  return 0;
}

}  // namespace tessk::cli
