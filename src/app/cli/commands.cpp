#include "app/cli/commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/cli/runner.h"
#include "form/numtext.h"
#include "qt/text.h"

namespace tessk::cli {

namespace {

constexpr int kUsage = 2;
constexpr int kWriteFailed = 1;

struct UsageError {
  std::string message;
};

const char* const kMainHelp =
    "Usage: tessk-cli COMMAND [OPTIONS]\n"
    "\n"
    "Runs the simulator's main window model without a screen.\n"
    "\n"
    "Commands:\n"
    "  run        run one scenario; traces, pictures and a summary\n"
    "  sweep      run one scenario once per value of a control\n"
    "  scenarios  list the 27 scenarios\n"
    "\n"
    "  --version  print the version\n"
    "  --help     this text; COMMAND --help tells about a command\n";

const char* const kRunHelp =
    "Usage: tessk-cli run --scenario N [--steps K] [--seed S]\n"
    "         [--before NAME=VALUE]... [--set NAME=VALUE]...\n"
    "         [--trace FILE] [--orbit-png FILE] [--graph-png FILE] [--quiet]\n"
    "\n"
    "Loads the main window, applies the --before writes, writes S into the\n"
    "seed box TXran, clicks scenario N (1..27), applies the --set writes\n"
    "(their handlers run), then runs K ticks (default 20000) of the run\n"
    "timer (Ti, or TiA for scenario 27), stopping early when it stops.\n"
    "\n"
    "NAME is a control, with its index for arrays: TXGspeed, Cosmos(3),\n"
    "TXrad(1), Och(1). A check box takes 0, 1 or 2; an option button 1;\n"
    "a text box its text; a scroll bar an integer.\n"
    "\n"
    "  --trace FILE      CSV, one row per tick (row 0 before the first); - is\n"
    "                    standard output\n"
    "  --orbit-png FILE  the orbit display as a PNG picture\n"
    "  --graph-png FILE  the wave-form graph as a PNG picture\n"
    "  --quiet           no progress bar\n";

const char* const kSweepHelp =
    "Usage: tessk-cli sweep --scenario N --vary NAME=FROM:TO:STEP [--steps K]\n"
    "         [--seed S] [--before NAME=VALUE]... [--set NAME=VALUE]...\n"
    "         [--jobs J] [--out FILE]\n"
    "\n"
    "Runs the scenario once per value FROM, FROM+STEP, ... up to TO, writing\n"
    "the value into NAME after the click and the --set writes. One CSV row\n"
    "per value, in value order:\n"
    "  value,ticks,stop_reason,min_distance,max_distance,capture_tick,report,\n"
    "  mass_lost,final_distance,spiral\n"
    "capture_tick is empty without a capture or merger; report is ringdown,\n"
    "merger or none; spiral is out or in (final distance above or below the\n"
    "starting one). --jobs sets the worker threads (default: the cores);\n"
    "--out FILE writes the CSV there instead of standard output.\n";

const char* const kScenariosHelp =
    "Usage: tessk-cli scenarios\n\nLists the 27 scenarios with their numbers "
    "and tooltips.\n";

struct Options {
  RunSpec spec;
  bool haveScenario = false;
  std::string trace, orbitPng, graphPng, out;
  bool quiet = false;
  std::string vary;
  int jobs = 0;
};

long long StrictInt(const std::string& opt, const std::string& v, long long lo,
                    long long hi) {
  const auto d = form::StrictVal(v);
  if (!d || *d != std::floor(*d) || *d < static_cast<double>(lo) ||
      *d > static_cast<double>(hi))
    throw UsageError{"bad value for " + opt + ": '" + v + "'"};
  return static_cast<long long>(*d);
}

Write ParseWriteArg(const std::string& opt, const std::string& v) {
  auto w = ParseWrite(v);
  if (!w)
    throw UsageError{"bad value for " + opt + ": '" + v + "' (NAME=VALUE)"};
  return *w;
}

Options Parse(const std::vector<std::string>& a, bool sweep) {
  Options o;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string& opt = a[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= a.size())
        throw UsageError{"option " + opt + " needs a value"};
      return a[++i];
    };
    if (opt == "--scenario") {
      o.spec.scenario = static_cast<int>(StrictInt(opt, value(), 1, 27));
      o.haveScenario = true;
    } else if (opt == "--steps") {
      o.spec.steps = StrictInt(opt, value(), 0, 4'000'000'000'000LL);
    } else if (opt == "--seed") {
      const std::string& v = value();
      if (!form::StrictVal(v))
        throw UsageError{"bad value for --seed: '" + v + "'"};
      o.spec.seed = v;
    } else if (opt == "--before") {
      o.spec.before.push_back(ParseWriteArg(opt, value()));
    } else if (opt == "--set") {
      o.spec.set.push_back(ParseWriteArg(opt, value()));
    } else if (!sweep && opt == "--trace") {
      o.trace = value();
    } else if (!sweep && opt == "--orbit-png") {
      o.orbitPng = value();
    } else if (!sweep && opt == "--graph-png") {
      o.graphPng = value();
    } else if (!sweep && opt == "--quiet") {
      o.quiet = true;
    } else if (sweep && opt == "--vary") {
      o.vary = value();
    } else if (sweep && opt == "--jobs") {
      o.jobs = static_cast<int>(StrictInt(opt, value(), 1, 256));
    } else if (sweep && opt == "--out") {
      o.out = value();
    } else {
      throw UsageError{"unknown option '" + opt + "'"};
    }
  }
  if (!o.haveScenario) throw UsageError{"missing --scenario N"};
  return o;
}

// Checks every write against a freshly loaded window.
void CheckWrites(const RunSpec& spec) {
  form::HeadlessPlatform p;
  form::Runtime rt(p);
  Zenit z(rt);
  for (const auto* list : {&spec.before, &spec.set})
    for (const Write& w : *list)
      if (auto msg = CheckWrite(z, w); !msg.empty()) throw UsageError{msg};
}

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

// Needed for fonts when pictures are written.
std::unique_ptr<QGuiApplication> StartGui() {
  if (QGuiApplication::instance()) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // Qt wants a private runtime folder; give it one instead of a warning.
    const std::string dir = "/tmp/tessk-runtime-" + std::to_string(getuid());
    ::mkdir(dir.c_str(), 0700);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir));
  }
  static int argc = 1;
  static char name[] = "tessk-cli";
  static char* argv[] = {name, nullptr};
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  qt::InstallQtTextRenderer();
  return app;
}

bool SavePng(const form::Surface& s, const std::string& path) {
  return qt::SurfaceImage(s).save(QString::fromStdString(path), "PNG");
}

class Progress {
 public:
  Progress(bool on, std::int64_t total, std::ostream& err)
      : on_(on && total > 0),
        total_(total),
        err_(err),
        start_(std::chrono::steady_clock::now()) {}
  void operator()(std::int64_t done) {
    if (!on_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < std::chrono::seconds(1)) return;
    if (now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const int pct = static_cast<int>(100 * done / total_);
    std::string bar(static_cast<std::size_t>(pct / 5), '#');
    bar.resize(20, ' ');
    err_ << "\r[" << bar << "] " << pct << "% " << done << '/' << total_
         << std::flush;
    drawn_ = true;
  }
  ~Progress() {
    if (drawn_) err_ << "\r" << std::string(60, ' ') << "\r" << std::flush;
  }

 private:
  bool on_;
  std::int64_t total_;
  std::ostream& err_;
  std::chrono::steady_clock::time_point start_, last_{};
  bool drawn_ = false;
};

int Run(const std::vector<std::string>& args, std::ostream& out,
        std::ostream& err) {
  Options o = Parse(args, false);
  CheckWrites(o.spec);
  std::unique_ptr<QGuiApplication> gui;
  if (!o.orbitPng.empty() || !o.graphPng.empty()) gui = StartGui();

  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (o.trace == "-") {
    trace = &out;
  } else if (!o.trace.empty()) {
    traceFile.open(o.trace, std::ios::binary);
    if (!traceFile) {
      err << "tessk-cli: cannot write '" << o.trace << "'\n";
      return kWriteFailed;
    }
    trace = &traceFile;
  }
  if (trace) *trace << kTraceHeader << '\n';

  o.spec.drawOrbit = !o.orbitPng.empty();
  o.spec.drawGraph = !o.graphPng.empty();
  Runner runner(o.spec);
  Progress progress(!o.quiet && isatty(STDERR_FILENO), o.spec.steps, err);
  RunResult r =
      runner.Run(trace ? std::function<void(std::int64_t, const Zenit&)>(
                             [&](std::int64_t t, const Zenit& z) {
                               WriteTraceRow(*trace, t, z);
                             })
                       : nullptr,
                 [&](std::int64_t d) { progress(d); });
  if (traceFile.is_open()) {
    traceFile.close();
    if (!traceFile) {
      err << "tessk-cli: cannot write '" << o.trace << "'\n";
      return kWriteFailed;
    }
  }
  Zenit& z = runner.zenit();
  if (!o.orbitPng.empty() && !SavePng(z.Screen(), o.orbitPng)) {
    err << "tessk-cli: cannot write '" << o.orbitPng << "'\n";
    return kWriteFailed;
  }
  if (!o.graphPng.empty() && !SavePng(z.Graph(), o.graphPng)) {
    err << "tessk-cli: cannot write '" << o.graphPng << "'\n";
    return kWriteFailed;
  }
  // The summary goes to standard error when the trace uses standard output.
  std::ostream& sum = (o.trace == "-") ? err : out;
  sum << "scenario " << o.spec.scenario << ": ticks " << r.ticks
      << ", stopped: " << r.stopReason << '\n';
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
  return 0;
}

struct Vary {
  Write write;
  std::vector<double> values;
};

Vary ParseVary(const std::string& v, const RunSpec& spec) {
  auto w = ParseWrite(v);
  if (!w)
    throw UsageError{"bad value for --vary: '" + v + "' (NAME=FROM:TO:STEP)"};
  std::vector<double> parts;
  std::stringstream ss(w->value);
  std::string part;
  while (std::getline(ss, part, ':')) {
    auto d = form::StrictVal(part);
    if (!d || !std::isfinite(*d))
      throw UsageError{"bad value for --vary: '" + v + "'"};
    parts.push_back(*d);
  }
  if (parts.size() != 3 || parts[2] == 0 ||
      (parts[1] - parts[0]) / parts[2] < 0)
    throw UsageError{"bad range for --vary: '" + v + "' (FROM:TO:STEP)"};
  const double n = std::floor((parts[1] - parts[0]) / parts[2] + 1e-9);
  if (n > 100000)
    throw UsageError{"--vary range has too many values: '" + v + "'"};
  Vary r{*w, {}};
  for (int i = 0; i <= static_cast<int>(n); ++i)
    r.values.push_back(parts[0] + i * parts[2]);
  RunSpec check = spec;
  Write probe = *w;
  probe.value = form::Str(r.values.front());
  check.set.push_back(probe);
  CheckWrites(check);
  return r;
}

int Sweep(const std::vector<std::string>& args, std::ostream& out,
          std::ostream& err) {
  Options o = Parse(args, true);
  if (o.vary.empty()) throw UsageError{"missing --vary NAME=FROM:TO:STEP"};
  CheckWrites(o.spec);
  Vary vary = ParseVary(o.vary, o.spec);
  const int jobs =
      o.jobs > 0
          ? o.jobs
          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::string> rows(vary.values.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next++) < vary.values.size();) {
      RunSpec spec = o.spec;
      spec.drawOrbit = spec.drawGraph = false;  // a sweep keeps no pictures
      Write w = vary.write;
      w.value = form::Str(vary.values[i]);
      spec.set.push_back(w);
      Runner runner(spec);
      const RunResult r = runner.Run();
      std::string row =
          w.value + ',' + std::to_string(r.ticks) + ',' + r.stopReason + ',' +
          Num(r.minDistance) + ',' + Num(r.maxDistance) + ',' +
          (r.captureTick ? std::to_string(*r.captureTick) : "") + ',' +
          ReportKind(r.report) + ',' + Num(r.massLost) + ',' +
          Num(r.finalDistance) + ',' +
          (r.finalDistance > r.startDistance ? "out" : "in") + '\n';
      rows[i] = std::move(row);
    }
  };
  std::vector<std::thread> pool;
  const int n = std::min<int>(jobs, static_cast<int>(vary.values.size()));
  for (int t = 1; t < n; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();

  std::ofstream file;
  std::ostream* dst = &out;
  if (!o.out.empty()) {
    file.open(o.out, std::ios::binary);
    if (!file) {
      err << "tessk-cli: cannot write '" << o.out << "'\n";
      return kWriteFailed;
    }
    dst = &file;
  }
  *dst << "value,ticks,stop_reason,min_distance,max_distance,capture_tick,"
          "report,"
          "mass_lost,final_distance,spiral\n";
  for (const auto& r : rows) *dst << r;
  if (file.is_open()) {
    file.close();
    if (!file) {
      err << "tessk-cli: cannot write '" << o.out << "'\n";
      return kWriteFailed;
    }
  }
  return 0;
}

int Scenarios(const std::vector<std::string>& args, std::ostream& out) {
  if (!args.empty()) throw UsageError{"unknown argument '" + args[0] + "'"};
  form::HeadlessPlatform p;
  form::Runtime rt(p);
  Zenit z(rt);
  for (int k = 1; k <= 27; ++k) out << k << '\t' << z.CDp[k].ToolTip() << '\n';
  return 0;
}

}  // namespace

int CliMain(const std::vector<std::string>& argv, std::ostream& out,
            std::ostream& err) {
  try {
    if (argv.empty()) throw UsageError{"missing command (try --help)"};
    const std::string& cmd = argv[0];
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    const bool help = !rest.empty() && (rest[0] == "--help" || rest[0] == "-h");
    if (cmd == "--help" || cmd == "-h") {
      out << kMainHelp;
      return 0;
    }
    if (cmd == "--version") {
      out << "tessk-cli " << TESSK_VERSION << '\n';
      return 0;
    }
    if (cmd == "run") {
      if (help) return out << kRunHelp, 0;
      return Run(rest, out, err);
    }
    if (cmd == "sweep") {
      if (help) return out << kSweepHelp, 0;
      return Sweep(rest, out, err);
    }
    if (cmd == "scenarios") {
      if (help) return out << kScenariosHelp, 0;
      return Scenarios(rest, out);
    }
    throw UsageError{"unknown command '" + cmd + "' (try --help)"};
  } catch (const UsageError& e) {
    err << "tessk-cli: " << e.message << '\n';
    return kUsage;
  }
}

}  // namespace tessk::cli
