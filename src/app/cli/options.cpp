/*
 * Turns the command-line words of run, sweep and fit into Options through one table, kOptions.
 * Each entry of the table names an option, the commands that accept it, its usage text and a
 * function that stores its value. ParseOptions looks each word up in that table and hands the next
 * word to the matching entry. It then checks the options against each other and folds a --link
 * into the spec. OptionsHelp prints the same table as usage text, so usage and parsing share one
 * list. LoadStrain and CheckWrites are later steps that the commands call on the parsed Options.
 */
#include "app/cli/options.h"

#include <cmath>
#include <optional>

#include "app/cli/usage.h"
#include "form/numtext.h"
#include "scenarios/catalogue.h"
#include "ui/run_link.h"

namespace tessk::cli {

namespace {

// The text is read as a double and accepted only if it is a whole number within lo..hi; 2.5 is
// rejected because it differs from its floor.
long long StrictInt(const std::string& opt, const std::string& v, long long lo,
                    long long hi) {
  const auto d = form::StrictVal(v);
  if (!d || *d != std::floor(*d) || *d < static_cast<double>(lo) ||
      *d > static_cast<double>(hi))
    throw UsageError{"bad value for " + opt + ": '" + v + "'"};
  return form::FloorInt<long long>(*d);
}

// A write that ParseWrite cannot split is reported with the option's name and the expected
// NAME=VALUE shape.
Write ParseWriteArg(const std::string& opt, const std::string& v) {
  auto w = ParseWrite(v);
  if (!w)
    throw UsageError{"bad value for " + opt + ": '" + v + "' (NAME=VALUE)"};
  return *w;
}

// What the parser knows beside the options: which of them were given.
struct Parse {
  Options& o;
  // These flags are kept outside Options because only the checks after the loop need them:
  // haveSteps lets --steps override a link's tick, and haveSeed makes a seed given beside --link
  // an error.
  bool haveSteps = false, haveSeed = false;
  // The link is applied only after every word has been read, so that its writes can be put ahead
  // of the --before and --set writes.
  std::optional<ui::RunLink> link;
};

// The commands an option belongs to, as a mask.
constexpr unsigned kRun = 1, kSweep = 2, kFit = 4;
constexpr unsigned kAll = kRun | kSweep | kFit;

// An unlisted command value maps to 0, which matches no option's mask.
unsigned Bit(Command c) {
  switch (c) {
    case Command::Run: return kRun;
    case Command::Sweep: return kSweep;
    case Command::Fit: return kFit;
  }
  return 0;
}

// One option: its name, its argument (nullptr for a flag), the commands
// that take it, its description in the usage (continued lines start with
// '\n') and what it does with its value.
struct OptionDef {
  const char* name;
  const char* arg;
  unsigned commands;
  const char* help;
  // Called with the option as typed and its value, or with an empty string for a flag; it throws
  // UsageError when the value is bad.
  void (*apply)(Parse& p, const std::string& opt, const std::string& value);
};

// In the order the usage lists them.
constexpr OptionDef kOptions[] = {
    {"--scenario", "N", kAll, "the scenario clicked, 1..27",
     [](Parse& p, const std::string& opt, const std::string& v) {
       // The upper bound comes from the catalogue's scenario count.
       p.o.spec.scenario =
           static_cast<int>(StrictInt(opt, v, 1, scenarios::kScenarioCount));
       p.o.haveScenario = true;
     }},
    {"--steps", "K", kAll, "ticks of the run timer (default 20000)",
     [](Parse& p, const std::string& opt, const std::string& v) {
       // Zero ticks is accepted.
       p.o.spec.steps = StrictInt(opt, v, 0, 4'000'000'000'000LL);
       p.haveSteps = true;
     }},
    {"--seed", "S", kAll, "written into the seed box TXran before the click",
     [](Parse& p, const std::string&, const std::string& v) {
       // The seed is only checked to read as a number; the text is stored as given, so it is
       // written into the seed box unchanged.
       if (!form::StrictVal(v))
         throw UsageError{"bad value for --seed: '" + v + "'"};
       p.o.spec.seed = v;
       p.haveSeed = true;
     }},
    {"--before", "NAME=VALUE", kAll, "a write before the scenario's click",
     [](Parse& p, const std::string& opt, const std::string& v) {
       // Writes are appended, so repeated options keep their command-line order.
       p.o.spec.before.push_back(ParseWriteArg(opt, v));
     }},
    {"--set", "NAME=VALUE", kAll, "a write after the click (its handler runs)",
     [](Parse& p, const std::string& opt, const std::string& v) {
       p.o.spec.set.push_back(ParseWriteArg(opt, v));
     }},
    {"--trace", "FILE", kRun,
     "CSV, one row per tick (row 0 before the first); - is\nstandard output",
     [](Parse& p, const std::string&, const std::string& v) { p.o.trace = v; }},
    {"--orbit-png", "FILE", kRun, "the orbit display as a PNG picture",
     [](Parse& p, const std::string&, const std::string& v) {
       p.o.orbitPng = v;
     }},
    {"--graph-png", "FILE", kRun, "the wave-form graph as a PNG picture",
     [](Parse& p, const std::string&, const std::string& v) {
       p.o.graphPng = v;
     }},
    {"--save", "FILE", kRun | kFit,
     "a snapshot of the window after the last tick (of the\nbest run for "
     "fit; tessk FILE or run --from FILE goes\non from there)",
     [](Parse& p, const std::string&, const std::string& v) { p.o.save = v; }},
    {"--from", "FILE", kRun, "go on from a snapshot instead of a scenario",
     [](Parse& p, const std::string&, const std::string& v) { p.o.from = v; }},
    {"--link", "ADDRESS", kRun,
     "the run of a shared address (or the text after #)",
     [](Parse& p, const std::string&, const std::string& v) {
       std::string error;
       // On failure ParseRunLink fills `error`, which is reported after the option's name.
       p.link = ui::ParseRunLink(v, &error);
       if (!p.link) throw UsageError{"bad value for --link: " + error};
     }},
    {"--vary", "NAME=RANGE", kSweep | kFit,
     "a control's values: FROM:TO:STEP or V1,V2,... (sweep),\nLO:HI (fit); "
     "up to three times",
     [](Parse& p, const std::string&, const std::string& v) {
       // The check runs before the push, so the first --vary beyond kMaxAxes is rejected.
       if (p.o.vary.size() == kMaxAxes)
         throw UsageError{"--vary may be given at most 3 times"};
       p.o.vary.push_back(v);
     }},
    {"--maximize", "match|snr", kFit,
     "what the fit makes largest: gw150914_match or\nsnr_network",
     [](Parse& p, const std::string&, const std::string& v) {
       p.o.maximize = v;
       if (v != "match" && v != "snr")
         throw UsageError{"bad value for --maximize: '" + v +
                          "' (match or snr)"};
     }},
    {"--grid", "G", kFit, "grid points per axis (default 8)",
     [](Parse& p, const std::string& opt, const std::string& v) {
       // The grid accepts 1 to 1000 points per axis.
       p.o.grid = static_cast<int>(StrictInt(opt, v, 1, 1000));
     }},
    {"--evals", "E", kFit,
     "runs in all (default: the grid and 40 per axis\n"
     "for each polish)",
     [](Parse& p, const std::string& opt, const std::string& v) {
       p.o.evals = StrictInt(opt, v, 1, 1'000'000);
     }},
    {"--jobs", "J", kSweep | kFit, "worker threads (default: the cores)",
     [](Parse& p, const std::string& opt, const std::string& v) {
       p.o.jobs = static_cast<int>(StrictInt(opt, v, 1, 256));
     }},
    {"--shard", "K/N", kSweep,
     "only rows i with i mod N = K-1 (K from 1 to N), as a\npart for "
     "sweep-merge: a first line with the sweep's\ncommand and a first "
     "column row",
     [](Parse& p, const std::string&, const std::string& v) {
       p.o.shard = ParseShard(v);
     }},
    {"--out", "FILE", kSweep | kFit, "the CSV there instead of standard output",
     [](Parse& p, const std::string&, const std::string& v) { p.o.out = v; }},
    {"--plot", "FILE.png", kSweep,
     "a line chart of the column against the value (one\naxis) or a heat "
     "map (two axes)",
     [](Parse& p, const std::string&, const std::string& v) { p.o.plot = v; }},
    {"--plot-column", "C", kSweep, "the plotted column (default min_distance)",
     [](Parse& p, const std::string&, const std::string& v) {
       p.o.plotColumn = v;
     }},
    {"--strain", "DIR", kAll,
     "compare with the detectors' data: DIR holds one H1\nand one L1 file "
     "of the open-data centre\n(H-H1_*.hdf5, L-L1_*.hdf5); the matched "
     "filter's SNR\nin H1+L1 (run: the summary; sweep: the snr_* columns)",
     [](Parse& p, const std::string&, const std::string& v) {
       p.o.strainDir = v;
     }},
    {"--event", "GPS", kAll,
     "the event's GPS time (default GW150914's, when the\nfiles hold it)",
     [](Parse& p, const std::string&, const std::string& v) {
       // Any finite number is accepted; the text is also kept in eventText exactly as given.
       const auto d = form::StrictVal(v);
       if (!d || !std::isfinite(*d))
         throw UsageError{"bad value for --event: '" + v + "' (a GPS time)"};
       p.o.event = *d;
       p.o.eventText = v;
     }},
    {"--strain-png", "FILE", kRun,
     "the whitened strain of H1 and L1 with the run's\ntemplate over them, "
     "as a PNG picture",
     [](Parse& p, const std::string&, const std::string& v) {
       p.o.strainPng = v;
     }},
    {"--quiet", nullptr, kAll, "no progress bar",
     [](Parse& p, const std::string&, const std::string&) {
       p.o.quiet = true;
     }},
};

}  // namespace

std::string Spelled(const Write& w) { return w.spelled + '=' + w.value; }

std::string OptionsHelp(Command command) {
  // "  --name ARG" padded to a column, then the description; its continued
  // lines under the description.
  constexpr std::size_t kColumn = 20;
  std::string text;
  for (const OptionDef& d : kOptions) {
    if (!(d.commands & Bit(command))) continue;
    std::string head = std::string("  ") + d.name;
    if (d.arg) head += std::string(" ") + d.arg;
    // A head with no room left before the column goes on a line of its own, and the description
    // starts on the next line. For example, "  --maximize match|snr" is 22 characters, so 23 is
    // more than 20 and it breaks, while "  --plot-column C" at 18 characters fits.
    if (head.size() + 1 > kColumn) {
      text += head + '\n';
      head.clear();
    }
    // After a break the head is empty, so this pads a blank indent up to the column.
    head.resize(kColumn, ' ');
    text += head;
    // Every '\n' in the help is followed by kColumn spaces, so continued lines sit under the
    // description.
    for (const char* c = d.help; *c; ++c) {
      text += *c;
      if (*c == '\n') text += std::string(kColumn, ' ');
    }
    text += '\n';
  }
  return text;
}

Options ParseOptions(const std::vector<std::string>& a, Command command) {
  const bool fit = command == Command::Fit;
  Options o;
  Parse p{o, false, false, std::nullopt};
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string& opt = a[i];
    const OptionDef* def = nullptr;
    // An option that the table has, but not for this command, is treated as unknown.
    for (const OptionDef& d : kOptions)
      if (opt == d.name && (d.commands & Bit(command))) def = &d;
    if (!def) throw UsageError{"unknown option '" + opt + "'"};
    if (!def->arg) {
      def->apply(p, opt, "");
      continue;
    }
    // The value word is consumed by ++i, so it is never taken as an option even when it starts
    // with "--".
    if (i + 1 >= a.size()) throw UsageError{"option " + opt + " needs a value"};
    def->apply(p, opt, a[++i]);
  }
  const bool haveSteps = p.haveSteps, haveSeed = p.haveSeed;
  const std::optional<ui::RunLink>& link = p.link;
  // --event and --strain-png take effect only with --strain.
  if (o.strainDir.empty()) {
    if (o.event) throw UsageError{"--event needs --strain DIR"};
    if (!o.strainPng.empty())
      throw UsageError{"--strain-png needs --strain DIR"};
  }
  // A fit must say what to maximize, and snr needs the detector data to compute it.
  if (fit && o.maximize.empty())
    throw UsageError{"missing --maximize match|snr"};
  if (fit && o.maximize == "snr" && o.strainDir.empty())
    throw UsageError{"--maximize snr needs --strain DIR"};
  if (link) {
    // The link clicks its scenario with its seed and makes its writes
    // first; --before and --set writes given beside it follow them. Its
    // tick is the number of steps unless --steps says otherwise.
    if (o.haveScenario || haveSeed)
      throw UsageError{"--link names the scenario and seed itself"};
    if (!o.from.empty())
      throw UsageError{"--from and --link exclude each other"};
    o.spec.scenario = link->scenario;
    o.haveScenario = true;
    o.spec.seed = link->seed;
    o.spec.before.insert(o.spec.before.begin(), link->before.begin(),
                         link->before.end());
    o.spec.set.insert(o.spec.set.begin(), link->set.begin(), link->set.end());
    if (link->tick && !haveSteps) o.spec.steps = *link->tick;
  }
  if (!o.from.empty()) {
    // A run opened from a snapshot goes on where it was: nothing chooses a
    // scenario or writes before the click.
    if (o.haveScenario)
      throw UsageError{"--from and --scenario exclude each other"};
    // Only --seed can have set the seed here, because --link together with --from has already
    // thrown.
    if (o.spec.seed) throw UsageError{"--seed has no use with --from"};
    if (!o.spec.before.empty())
      throw UsageError{"--before has no use with --from (use --set)"};
    return o;
  }
  if (!o.haveScenario)
    throw UsageError{"missing --scenario N (or --from FILE)"};
  return o;
}

void LoadStrain(Options& o) {
  // Without --strain nothing is read and the spec is left unchanged.
  if (o.strainDir.empty()) return;
  wave::StrainFault fault;
  auto data = wave::LoadStrainFolder(o.strainDir, &fault);
  if (!data) throw UsageError{fault.Message()};
  // --event overrides the files' own default event; the data moves into the spec only after every
  // check has passed.
  const std::optional<double> event = o.event ? o.event : data->DefaultEvent();
  if (!event)
    throw UsageError{"--event GPS is needed: the files ('" + data->H1File() +
                     "', ...) do not hold GW150914"};
  if (auto outside = data->CheckEvent(*event))
    throw UsageError{outside->Message()};
  o.spec.strain = std::move(data);
  o.spec.eventGps = *event;
}

void CheckWrites(const RunSpec& spec) {
  // Each write is checked against a throwaway headless window, the before-writes first and then
  // the set-writes; the first message returned stops the check.
  form::HeadlessPlatform p;
  form::Runtime rt(p);
  Zenit z(rt);
  for (const auto* list : {&spec.before, &spec.set})
    for (const Write& w : *list)
      if (auto msg = CheckWrite(z, w); !msg.empty()) throw UsageError{msg};
}

}  // namespace tessk::cli
