/*
 * Dispatches the tessk-cli command line. CliMain answers --help and --version itself; otherwise it
 * looks up the command in a local table that pairs each name with its help text and a handler. The
 * handler receives the remaining arguments and a Context. A UsageError thrown inside any handler
 * is caught here, printed as one line on err and turned into kExitUsage. The help for run, sweep
 * and fit joins fixed text with the option lines that OptionsHelp gives for that command. The
 * shared helpers for commands also live here: the picture-writer lookup and the writing of output
 * to a file or to standard output.
 */
#include "app/cli/commands.h"

#include "app/cli/command_list.h"
#include "app/cli/options.h"
#include "app/cli/usage.h"
#include "scenarios/catalogue.h"
#include "ui/zenit.h"

namespace tessk::cli {

namespace {

// Printed when --help or -h stands in the place of the command.
const char* const kMainHelp =
    "Usage: tessk-cli COMMAND [OPTIONS]\n"
    "\n"
    "Runs the simulator's main window model without a screen.\n"
    "\n"
    "Commands:\n"
    "  run          run one scenario, or go on from a snapshot; traces,\n"
    "               pictures, snapshots and a summary\n"
    "  sweep        run one scenario once per value of up to three controls\n"
    "  sweep-merge  join the shards of a sweep into one table\n"
    "  fit          find the settings that make a run most like GW150914\n"
    "  scenarios    list the 27 scenarios\n"
    "\n"
    "  --version  print the version\n"
    "  --help     this text; COMMAND --help tells about a command\n";

// Declared as a std::string rather than a C string, so that CliMain can append the option lines
// and kRunHelpEnd with +.
const std::string kRunHelp =
    "Usage: tessk-cli run --scenario N [--steps K] [--seed S]\n"
    "         [--before NAME=VALUE]... [--set NAME=VALUE]...\n"
    "         [--trace FILE] [--orbit-png FILE] [--graph-png FILE]\n"
    "         [--strain DIR [--event GPS] [--strain-png FILE]]\n"
    "         [--save FILE] [--quiet]\n"
    "   or: tessk-cli run --from FILE [--steps K] [--set NAME=VALUE]...\n"
    "         [--trace FILE] [--orbit-png FILE] [--graph-png FILE]\n"
    "         [--strain DIR [--event GPS] [--strain-png FILE]]\n"
    "         [--save FILE] [--quiet]\n"
    "   or: tessk-cli run --link ADDRESS [--steps K] [--before NAME=VALUE]...\n"
    "         [--set NAME=VALUE]...\n"
    "         [--trace FILE] [--orbit-png FILE] [--graph-png FILE]\n"
    "         [--strain DIR [--event GPS] [--strain-png FILE]]\n"
    "         [--save FILE] [--quiet]\n"
    "\n"
    "Loads the main window, applies the --before writes, writes S into the\n"
    "seed box TXran, clicks scenario N (1..27), applies the --set writes\n"
    "(their handlers run), then runs K ticks (default 20000) of the run\n"
    "timer (Ti, or TiA for scenario 27), stopping early when it stops.\n"
    "With --from the window opens a snapshot instead (no click, no seed, no\n"
    "--before) and the run goes on from it: the trace's ticks count on from\n"
    "the snapshot's tick, its first row being the state as opened (after\n"
    "the --set writes). A snapshot of a paused run runs no ticks.\n"
    "With --link the run is the one a run's link holds (the page's address\n"
    "or the L key's copy, #scenario=12&seed=7&set=TXGspeed:3&tick=4000):\n"
    "its scenario, seed and writes before and after the click, run to its\n"
    "tick unless --steps is given.\n"
    "\n"
    "NAME is a control, with its index for arrays: TXGspeed, Cosmos(3),\n"
    "TXrad(1), Och(1). A check box takes 0, 1 or 2; an option button 1;\n"
    "a text box its text; a scroll bar an integer.\n"
    "\n";

// After the run's options.
const char* const kRunHelpEnd =
    "\n"
    "The summary tells why the run stopped (steps, border death N for body\n"
    "N, construct ended, timer never ticks) and the outcome with the values\n"
    "of a sweep row. A file --from cannot open, or a strain folder or file\n"
    "that cannot be used, ends the run with status 2 and one line that names\n"
    "the file and the problem.\n";

const std::string kSweepHelp =
    "Usage: tessk-cli sweep --scenario N --vary NAME=FROM:TO:STEP [--steps K]\n"
    "         [--vary NAME=V1,V2,...]... [--seed S] [--before NAME=VALUE]...\n"
    "         [--set NAME=VALUE]... [--jobs J] [--shard K/N] [--out FILE]\n"
    "         [--plot FILE.png [--plot-column NAME]]\n"
    "         [--strain DIR [--event GPS]] [--quiet]\n"
    "\n"
    "Runs the scenario once per value FROM, FROM+STEP, ... up to TO (or per\n"
    "listed value), writing the value into NAME after the click and the --set\n"
    "writes. Up to three --vary give a grid: every combination, the first\n"
    "axis varying slowest. One CSV row per combination, in that order:\n"
    "  value (one column per axis, named after its control for a grid),\n"
    "  ticks,stop_reason,min_distance,max_distance,capture_tick,report,\n"
    "  mass_lost,final_distance,spiral,gw150914_match,gw150914_stretch,\n"
    "  gw150914_peak_tick, and with --strain snr_network,snr_h1,snr_l1,\n"
    "  snr_stretch,snr_lag_ms\n"
    "stop_reason is steps, border death N, construct ended or timer never\n"
    "ticks; capture_tick is empty without a capture or merger; report is\n"
    "ringdown, merger or none; final_distance is empty when a pair body is\n"
    "gone; spiral is merged, escaped, gone (switched off or taken by a minor\n"
    "body), else out or in (final distance above or below the starting one).\n"
    "\n";

const std::string kFitHelp =
    "Usage: tessk-cli fit --scenario N --vary NAME=LO:HI [--vary ...]...\n"
    "         --maximize match|snr [--strain DIR [--event GPS]] [--steps K]\n"
    "         [--seed S] [--before NAME=VALUE]... [--set NAME=VALUE]...\n"
    "         [--grid G] [--evals E] [--jobs J] [--out FILE] [--save FILE]\n"
    "         [--quiet]\n"
    "\n"
    "Finds the values of up to three controls, each within LO..HI, that make\n"
    "the scenario's run most like GW150914: its match (gw150914_match), or\n"
    "with --strain its network SNR in the detectors' data (snr_network).\n"
    "A grid of G points per axis (default 8, ends included) runs first, in\n"
    "parallel; then a Nelder-Mead polish within the bounds starts from each\n"
    "of the 4 best grid points, up to E runs in all (default: the grid and\n"
    "40 per axis for each polish). The same inputs give the same runs and\n"
    "the same best point with any number of jobs.\n"
    "\n"
    "Every run is written as a sweep row (standard output, or --out FILE),\n"
    "the grid's first; then 'best snr 8.92 at NAME=VALUE (N runs)' and the\n"
    "tessk-cli run command that runs the best point again (on standard\n"
    "error when the rows go to standard output).\n"
    "\n";

// A plain C string, because sweep-merge's help has no option table appended.
const char* const kMergeHelp =
    "Usage: tessk-cli sweep-merge [--out FILE] [--plot FILE.png\n"
    "         [--plot-column NAME]] PART...\n"
    "\n"
    "Joins the parts that sweep --shard wrote into the table the sweep\n"
    "writes when run in one process, in row order. Refuses parts of\n"
    "different sweeps, a row given twice and a row missing. --plot and\n"
    "--plot-column as for sweep.\n";

const char* const kScenariosHelp =
    "Usage: tessk-cli scenarios\n\nLists the 27 scenarios with their numbers "
    "and tooltips.\n";

// Builds a headless runtime and the main window model only to read each scenario button's tooltip.
// Any argument at all is a usage error. The index runs from 1 to kScenarioCount, so element 0 of
// CDp is not listed.
int Scenarios(const std::vector<std::string>& args, std::ostream& out) {
  if (!args.empty()) throw UsageError{"unknown argument '" + args[0] + "'"};
  form::HeadlessPlatform p;
  form::Runtime rt(p);
  ui::Zenit z(rt);
  for (int k = 1; k <= scenarios::kScenarioCount; ++k)
    out << k << '\t' << z.CDp[k].ToolTip() << '\n';
  return 0;
}

}  // namespace

// Throws instead of returning null, so a command that asks for pictures in a build without them
// fails with the usage status and a message naming the option.
PictureWriter& Pictures(const Context& c, const std::string& option) {
  if (!c.env.pictures)
    throw UsageError{option + " needs PNG output, which this build lacks"};
  return *c.env.pictures;
}

void CannotWrite(const Context& c, const std::string& path) {
  c.err << "tessk-cli: cannot write '" << path << "'\n";
}

// Binary mode writes the text's bytes as given, without newline translation. Closing before
// testing the stream makes a failed flush count as a failed write; the stream's state then decides
// both the message and the result.
bool WriteOut(const Context& c, const std::string& path,
              const std::string& text) {
  if (path.empty()) {
    c.out << text;
    return true;
  }
  std::ofstream f(path, std::ios::binary);
  f << text;
  f.close();
  if (!f) CannotWrite(c, path);
  return static_cast<bool>(f);
}

int CliMain(const std::vector<std::string>& argv, std::ostream& out,
            std::ostream& err, const Environment& env) {
  const Context c{out, err, env};
  try {
    // An empty command line is a usage error, not a request for help.
    if (argv.empty()) throw UsageError{"missing command (try --help)"};
    const std::string& cmd = argv[0];
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    // Help is recognised only as the first argument after the command. For example, "run
    // --scenario 3 --help" goes to the run command's own parser instead.
    const bool help = !rest.empty() && (rest[0] == "--help" || rest[0] == "-h");
    // The main help and the version are checked before the table, so they take precedence over any
    // command name.
    if (cmd == "--help" || cmd == "-h") {
      out << kMainHelp;
      return 0;
    }
    if (cmd == "--version") {
      out << "tessk-cli " << TESSK_VERSION << '\n';
      return 0;
    }
    // The table is rebuilt on every call, so each command's help string is assembled before the
    // command is even matched.
    struct Entry {
      const char* name;
      std::string help;
      int (*run)(const std::vector<std::string>&, const Context&);
    };
    // The options' lines come from the parser's table.
    const Entry commands[] = {
        {"run", kRunHelp + OptionsHelp(Command::Run) + kRunHelpEnd, RunCommand},
        {"sweep", kSweepHelp + OptionsHelp(Command::Sweep), SweepCommand},
        {"sweep-merge", kMergeHelp, SweepMergeCommand},
        {"fit", kFitHelp + OptionsHelp(Command::Fit), FitCommand},
        {"scenarios", kScenariosHelp,
         [](const std::vector<std::string>& a, const Context& cx) {
           // The scenarios command needs only the output stream, so this lambda adapts Scenarios
           // to the handler signature. Having no captures, it converts to the function pointer
           // that Entry stores.
           return Scenarios(a, cx.out);
         }},
    };
    for (const Entry& e : commands) {
      if (cmd != e.name) continue;
      // A comma expression: it writes the help, then returns 0.
      if (help) return out << e.help, 0;
      // The handler gets only the arguments after the command name, and its return value becomes
      // the exit status.
      return e.run(rest, c);
    }
    // Reached only when no entry's name matched the command.
    throw UsageError{"unknown command '" + cmd + "' (try --help)"};
  } catch (const UsageError& e) {
    // Only UsageError is caught here; any other exception passes out of CliMain.
    err << "tessk-cli: " << e.message << '\n';
    return kExitUsage;
  }
}

}  // namespace tessk::cli
