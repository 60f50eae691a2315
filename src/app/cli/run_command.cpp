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
#include "ui/snapshot.h"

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
std::string OutcomeLine(const RunResult& r, bool strain) {
  std::string s = "outcome:";
  for (const Column* c : Columns(strain)) {
    if (c->name == "ticks" || c->name == "stop_reason") continue;
    s += ' ';
    s += c->name;
    s += '=';
    s += c->cell(r);
  }
  return s;
}

// The reference of the fitting factor: the numerical-relativity wave-form
// of GW150914, for that event only.
std::optional<wave::SnrResult> Reference(const RunSpec& spec) {
  if (!spec.strain || spec.eventGps != wave::kGw150914Gps) return std::nullopt;
  return wave::ReferenceSnr(*spec.strain, spec.eventGps);
}

std::string StrainLine(const RunSpec& spec, const RunResult& r) {
  return wave::SnrLine(wave::EventName(spec.eventGps), r.snr, Reference(spec));
}

void Summary(std::ostream& sum, const Options& o, const RunResult& r,
             const Zenit& z, std::int64_t startTick) {
  if (!o.from.empty())
    sum << "from " << o.from << " at tick " << startTick << '\n';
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
  if (o.spec.strain) {
    sum << StrainLine(o.spec, r) << '\n';
    if (r.snr)
      sum << wave::EventName(o.spec.eventGps)
          << " template's peak in H1 at GPS "
          << form::Format(r.snr->peakGps, "0.0000")
          << (r.snr->l1Inverted ? ", L1 inverted" : "") << '\n';
  }
  sum << OutcomeLine(r, static_cast<bool>(o.spec.strain)) << '\n';
}

// The --strain-png picture of the run's best alignment; false (after a
// message) when there is none or the file cannot be written.
bool SaveStrainPicture(const Context& c, const Options& o, const RunResult& r,
                       Zenit& z, PictureWriter& pictures) {
  if (!r.snr) {
    c.err << "tessk-cli: no picture for '" << o.strainPng
          << "': the run gives no detector comparison\n";
    return false;
  }
  const wave::StrainData& data = *o.spec.strain;
  const std::vector<double> h = wave::RecordTemplate(
      z.waveform.Record(), r.snr->stretch, data.Rate(), data.Length());
  const std::string event = wave::EventName(o.spec.eventGps);
  const std::string title = "Scenario " + std::to_string(o.spec.scenario) +
                            ", " + std::to_string(r.ticks) +
                            " ticks, against " + event + " in H1 and L1";
  const wave::StrainPicture p = wave::MakeStrainPicture(
      data, h, *r.snr, event, title, StrainLine(o.spec, r));
  if (pictures.SaveStrainPicture(p, o.strainPng)) return true;
  CannotWrite(c, o.strainPng);
  return false;
}

// The bytes of the snapshot file (no more than a snapshot can be), or a
// usage error naming it.
std::string ReadSnapshotFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::string bytes;
  char buf[1 << 16];
  while (f && bytes.size() <= ui::kMaxSnapshotBytes) {
    f.read(buf, sizeof buf);
    bytes.append(buf, static_cast<std::size_t>(f.gcount()));
  }
  if (!f && !f.eof()) throw UsageError{"cannot read '" + path + "'"};
  if (bytes.size() > ui::kMaxSnapshotBytes)
    throw UsageError{"'" + path + "': too large for a snapshot"};
  return bytes;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, const Context& c) {
  Options o = ParseOptions(args, Command::Run);
  CheckWrites(o.spec);
  const std::string snapshot = o.from.empty() ? "" : ReadSnapshotFile(o.from);
  PictureWriter* pictures = nullptr;
  if (!o.orbitPng.empty()) pictures = &Pictures(c, "--orbit-png");
  if (!o.graphPng.empty()) pictures = &Pictures(c, "--graph-png");
  if (!o.strainPng.empty()) Pictures(c, "--strain-png");
  LoadStrain(o);
  // A snapshot's pictures get their text drawn as the window draws it,
  // where this build can.
  if (!o.save.empty() && c.env.pictures) pictures = c.env.pictures;
  if (pictures) pictures->PrepareSurfaces();
  // A saved snapshot shows the pictures as they were drawn, so a run that
  // saves one draws both.
  o.spec.drawOrbit = !o.orbitPng.empty() || !o.save.empty();
  o.spec.drawGraph = !o.graphPng.empty() || !o.save.empty();
  // The snapshot opens before any output is made: a bad one leaves none.
  Runner runner(o.spec);
  if (!o.from.empty()) {
    std::string error;
    if (!runner.Open(snapshot, &error))
      throw UsageError{"'" + o.from + "': " + error};
    o.spec.scenario = ui::InfoOf(runner.zenit()).scenario;
  }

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
  if (!o.strainPng.empty() &&
      !SaveStrainPicture(c, o, r, z, Pictures(c, "--strain-png")))
    return kExitWriteFailed;
  if (!o.save.empty()) {
    std::ofstream f(o.save, std::ios::binary);
    f << ui::SaveSnapshot(z);
    f.close();
    if (!f) {
      CannotWrite(c, o.save);
      return kExitWriteFailed;
    }
  }
  // The summary goes to standard error when the trace uses standard output.
  Summary(o.trace == "-" ? c.err : c.out, o, r, z, runner.StartTick());
  return 0;
}

}  // namespace tessk::cli
