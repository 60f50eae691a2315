// Sweeps: the words that say how a run ended, the grid and its row order,
// shards and their merge (with its refusals), the same shards run through GNU
// parallel, plots and the progress bar.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QSet>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/commands.h"
#include "app/cli/qt/png_writer.h"
#include "cli_support.h"

namespace {

namespace fs = std::filesystem;

using tessk::clitest::Fields;
using tessk::clitest::Lines;
using tessk::clitest::Out;

// One writer (and so one application object) for the whole test program,
// destroyed when the tests are over and before the exit handlers, which
// would tear down parts of Qt that the application object still needs.
std::unique_ptr<tessk::cli::QtPictureWriter> g_writer;

// Google Test calls TearDown once after the last test, so the shared writer is destroyed here
// rather than during static destruction.
class WriterEnvironment : public testing::Environment {
 public:
  void TearDown() override { g_writer.reset(); }
};
// Registering at namespace scope runs before main, and Google Test takes ownership of the
// environment object; the constant exists only so that the call is made.
const testing::Environment* const kWriterEnvironment =
    testing::AddGlobalTestEnvironment(new WriterEnvironment);

// The writer is built on the first call and reused after that, so every command in the program
// draws through one writer and one application object.
tessk::cli::QtPictureWriter& Writer() {
  if (!g_writer) g_writer = std::make_unique<tessk::cli::QtPictureWriter>();
  return *g_writer;
}

// Runs a command line in this process with the shared picture writer. `terminal` sets
// errIsTerminal, which the progress test uses to make the bar appear on stderr.
Out Cli(const std::vector<std::string>& args, bool terminal = false) {
  tessk::cli::Environment env;
  env.pictures = &Writer();
  env.errIsTerminal = terminal;
  return tessk::clitest::RunCli(args, env);
}

// A table as column name -> cell, for its row k (from 0).
std::map<std::string, std::string> Row(const std::string& table,
                                       std::size_t k) {
  const auto lines = Lines(table);
  const auto names = Fields(lines.at(0));
  const auto cells = Fields(lines.at(k + 1));
  EXPECT_EQ(names.size(), cells.size()) << lines.at(k + 1);
  std::map<std::string, std::string> row;
  for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i)
    row[names[i]] = cells[i];
  return row;
}

// Reads the whole file as bytes so that two outputs can be compared exactly. A file that cannot be
// opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Removes and recreates the directory under the test temp dir, so files from an earlier run cannot
// satisfy a check. The trailing slash lets callers append file names directly.
std::string Dir(const std::string& name) {
  const fs::path d = fs::path(testing::TempDir()) / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d.string() + "/";
}

// Each ending, as a one-value sweep and as the single run of the same
// settings: the row's words and the summary's must agree, and so must every
// value the summary's outcome line repeats from the row.
TEST(SweepOutcome, EveryEndingHasItsWordsInTheRowAndInTheRunSummary) {
  // The same settings go before `--vary` in the sweep and before `--set` in the single run, so
  // both commands simulate identical conditions.
  struct Case {
    const char* name;
    std::vector<std::string> settings;  // before the --vary
    std::string vary;                   // one value
    std::string steps;
    std::string stop, spiral;
    bool finalDistance;  // non-empty
  } cases[] = {
      // Body 2 flies off through the "die" border; the run stops one tick
      // later.
      {"border death",
       {"--scenario", "20"},
       "TXGspeed=7",
       "30000",
       "border death 2",
       "escaped",
       false},
      {"merger",
       {"--scenario", "12"},
       "TXGspeed=1",
       "15000",
       "steps",
       "merged",
       false},
      {"construct end",
       {"--scenario", "27"},
       "TXGspeed=1",
       "3000",
       "construct ended",
       "in",
       true},
      {"out-spiral",
       {"--scenario", "1"},
       "TXGspeed=1",
       "2000",
       "steps",
       "out",
       true},
      {"in-spiral",
       {"--scenario", "4"},
       "TXGspeed=1",
       "2000",
       "steps",
       "in",
       true},
      // A time rate of 0 before the click leaves Ti on without an interval.
      {"timer never ticks",
       {"--scenario", "1", "--before", "TXt=0"},
       "TXGspeed=1",
       "100",
       "timer never ticks",
       "in",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> sweep = {"sweep"};
    sweep.insert(sweep.end(), c.settings.begin(), c.settings.end());
    sweep.insert(sweep.end(), {"--vary", c.vary, "--steps", c.steps});
    const Out s = Cli(sweep);
    ASSERT_EQ(s.rc, 0) << s.err;
    auto row = Row(s.out, 0);
    EXPECT_EQ(row["stop_reason"], c.stop);
    EXPECT_EQ(row["spiral"], c.spiral);
    // finalDistance is true when the row's final_distance cell must be non-empty.
    EXPECT_EQ(!row["final_distance"].empty(), c.finalDistance);

    std::vector<std::string> run = {"run"};
    run.insert(run.end(), c.settings.begin(), c.settings.end());
    // With `--quiet`, the first output line is taken as the run's summary, which the next check
    // searches.
    run.insert(run.end(), {"--set", c.vary, "--steps", c.steps, "--quiet"});
    const Out r = Cli(run);
    ASSERT_EQ(r.rc, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    // The tick count is taken from the sweep row, so this also checks that the sweep and the run
    // stopped on the same tick.
    EXPECT_NE(lines[0].find(": ticks " + row["ticks"] + ", stopped: " + c.stop +
                            ", spiral: " + c.spiral),
              std::string::npos)
        << lines[0];
    // Keeps the last line that starts with "outcome:". If there is none, it stays empty and every
    // search below fails.
    std::string outcome;
    for (const auto& l : lines)
      if (l.rfind("outcome:", 0) == 0) outcome = l;
    // Each value is searched for as " name=value " with a space on both sides, so a longer number
    // that merely starts with the expected one does not match. spiral ends the line, so it has no
    // trailing space.
    for (const char* col : {"min_distance", "max_distance", "capture_tick",
                            "report", "mass_lost", "final_distance", "spiral"})
      EXPECT_NE(outcome.find(std::string(" ") + col + "=" + row[col] +
                             (std::string(col) == "spiral" ? "" : " ")),
                std::string::npos)
          << col << " in " << outcome;
  }
}

TEST(SweepGrid, RowsAreEveryCombinationFirstAxisSlowestAndPartsNumberThem) {
  const std::vector<std::string> base = {
      "sweep",  "--scenario",      "2",      "--steps",      "40",
      "--vary", "TXGspeed=3:1:-1", "--vary", "Cosmos(3)=0,1"};
  const Out plain = Cli(base);
  ASSERT_EQ(plain.rc, 0) << plain.err;
  const auto lines = Lines(plain.out);
  // "3:1:-1" counts 3, 2, 1 and "0,1" lists 0 and 1, so the grid has 3 × 2 = 6 rows under one
  // header.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].rfind("TXGspeed,Cosmos(3),ticks,stop_reason,", 0), 0u);
  // The first axis changes slowest: each TXGspeed value appears with every Cosmos(3) value before
  // the next TXGspeed value.
  const char* expected[][2] = {{"3", "0"}, {"3", "1"}, {"2", "0"},
                               {"2", "1"}, {"1", "0"}, {"1", "1"}};
  for (std::size_t k = 0; k < 6; ++k) {
    auto row = Row(plain.out, k);
    EXPECT_EQ(row["TXGspeed"], expected[k][0]) << k;
    EXPECT_EQ(row["Cosmos(3)"], expected[k][1]) << k;
  }

  // A one-shard part: the header line, then the same rows numbered from 0.
  auto args = base;
  args.insert(args.end(), {"--shard", "1/1"});
  const Out part = Cli(args);
  ASSERT_EQ(part.rc, 0) << part.err;
  const auto partLines = Lines(part.out);
  // The first line is the part header, then the column header, then 6 rows: 8 lines in all.
  ASSERT_EQ(partLines.size(), 8u);
  // The header line repeats the command, quoting the argument that contains parentheses in shell
  // single quotes so it can be pasted back.
  EXPECT_EQ(partLines[0],
            "# sweep of 6 rows, shard 1/1: tessk-cli sweep --scenario 2 "
            "--steps 40 --vary TXGspeed=3:1:-1 --vary 'Cosmos(3)=0,1'");
  // The column header gains a leading "row" column, and data line k gains its row index k − 1.
  // Apart from that, each line is the unsharded output unchanged.
  for (std::size_t k = 0; k < 7; ++k)
    EXPECT_EQ(
        partLines[k + 1],
        (k == 0 ? std::string("row") : std::to_string(k - 1)) + ',' + lines[k]);
}

TEST(SweepShards, PartitionByRowIndexAndMergeBackOrRefuse) {
  const std::string dir = Dir("shards");
  const std::vector<std::string> base = {
      "sweep", "--scenario", "2", "--steps", "30", "--vary", "TXGspeed=1:7:1"};
  const Out whole = Cli(base);
  ASSERT_EQ(whole.rc, 0) << whole.err;
  // The steps value sits at args[4]. The file name carries both the shard number and the steps
  // count, so the 31-step part does not overwrite the 30-step one.
  auto shard = [&](const std::string& k, const std::string& steps) {
    auto args = base;
    args[4] = steps;
    const std::string file = dir + "p" + k + "_" + steps + ".csv";
    args.insert(args.end(), {"--shard", k + "/3", "--out", file});
    EXPECT_EQ(Cli(args).rc, 0);
    return file;
  };
  // TXGspeed=1:7:1 gives 7 rows, dealt round-robin over 3 shards: rows 0, 3, 6 / 1, 4 / 2, 5.
  const std::string p1 = shard("1", "30"), p2 = shard("2", "30"),
                    p3 = shard("3", "30");
  // Rows i with i mod 3 = K - 1.
  const std::vector<std::string> rowsOf[] = {
      {"0", "3", "6"}, {"1", "4"}, {"2", "5"}};
  const std::string parts[] = {p1, p2, p3};
  for (int k = 0; k < 3; ++k) {
    const auto lines = Lines(Slurp(parts[k]));
    // Two header lines come before the data, and each data line starts with its row index.
    ASSERT_EQ(lines.size(), rowsOf[k].size() + 2);
    for (std::size_t i = 0; i < rowsOf[k].size(); ++i)
      EXPECT_EQ(Fields(lines[i + 2])[0], rowsOf[k][i]);
  }

  // The parts are given out of order. Merging must sort the rows by index and drop the part
  // headers and the row column to rebuild the unsharded sweep byte for byte.
  const Out merged = Cli({"sweep-merge", "--out", dir + "all.csv", p3, p1, p2});
  ASSERT_EQ(merged.rc, 0) << merged.err;
  EXPECT_EQ(Slurp(dir + "all.csv"), whole.out);

  // Shard 3 of a 31-step sweep: its header names a different command, so it cannot be merged with
  // the 30-step parts.
  const std::string other = shard("3", "31");
  // The unsharded table has no part header line, so merge must reject it.
  const std::string plain = dir + "plain.csv";
  std::ofstream(plain) << whole.out;
  // Without shard 3, row 2 is the first missing row of 7. Passing p2 twice repeats row 1, its
  // first row.
  struct Refusal {
    std::vector<std::string> parts;
    std::string says;
  } refusals[] = {
      {{p1, p2}, "row 2 of 7 is missing"},
      {{p1, p2, p3, p2}, "row 1 is given twice"},
      {{p1, p2, other}, "parts of different sweeps"},
      {{p1, plain}, "not a sweep part"},
      {{p1, dir + "nonexistent.csv"}, "cannot read"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.says);
    std::vector<std::string> args = {"sweep-merge", "--out",
                                     dir + "refused.csv"};
    args.insert(args.end(), r.parts.begin(), r.parts.end());
    const Out o = Cli(args);
    // Each refusal exits with 2, prints exactly one error line, and leaves no output file behind.
    EXPECT_EQ(o.rc, 2);
    EXPECT_NE(o.err.find(r.says), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_FALSE(fs::exists(dir + "refused.csv"));
  }
}

TEST(SweepOptions, BadArgumentsAreNamedAndExitTwo) {
  const std::vector<std::string> sweep = {"sweep", "--scenario", "2"};
  struct Case {
    std::vector<std::string> args;
    std::string names;
  } cases[] = {
      {{"--vary", "TXGspeed=1", "--vary", "TXdark=0", "--vary", "TXrad(1)=9",
        "--vary", "TXbind=3"},
       "at most 3"},
      {{"--vary", "TXGspeed=1,2", "--vary", "TXGspeed=3"}, "'TXGspeed' twice"},
      {{"--vary", "TXGspeed=1,2,1"}, "TXGspeed=1,2,1"},
      {{"--vary", "TXGspeed=1,x"}, "TXGspeed=1,x"},
      {{"--vary", "Cosmos(3)=0:3:1"}, "'Cosmos(3)'"},
      {{"--vary", "TXGspeed=1", "--shard", "0/3"}, "'0/3'"},
      {{"--vary", "TXGspeed=1", "--shard", "4/3"}, "'4/3'"},
      {{"--vary", "TXGspeed=1", "--shard", "2"}, "'2'"},
      {{"--vary", "TXGspeed=1", "--plot-column", "ticks"}, "needs --plot"},
      {{"--vary", "TXGspeed=1", "--plot", "p.png", "--plot-column", "spiral"},
       "'spiral' is not a number"},
      {{"--vary", "TXGspeed=1", "--plot", "p.png", "--plot-column", "bogus"},
       "'bogus'"},
      {{"--vary", "TXGspeed=1", "--plot", "p.png", "--shard", "1/2"},
       "sweep-merge --plot"},
      {{"--vary", "TXGspeed=1", "--vary", "TXdark=0", "--vary", "TXbind=3",
        "--plot", "p.png"},
       "one or two"},
  };
  // Every case must exit with 2 and print a single error line that names the offending argument or
  // states the limit it broke.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    auto args = sweep;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Out r = Cli(args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // The core alone has no PNG output and says so.
  std::ostringstream o, e;
  // CliMain is called without a picture writer here, so a PNG option is refused with exit code 2.
  EXPECT_EQ(tessk::cli::CliMain(
                {"run", "--scenario", "1", "--orbit-png", "o.png"}, o, e),
            2);
  EXPECT_NE(e.str().find("--orbit-png"), std::string::npos) << e.str();
}

TEST(SweepProgress, ABarWithTimeLeftOnATerminalOnly) {
  const std::vector<std::string> args = {
      "sweep", "--scenario", "2", "--steps", "20", "--vary", "TXGspeed=1:3:1"};
  const Out term = Cli(args, true);
  ASSERT_EQ(term.rc, 0) << term.err;
  // The bar counts rows, so finishing 3 rows shows "3/3 rows" along with an estimate of the time
  // left.
  EXPECT_NE(term.err.find("3/3 rows"), std::string::npos) << term.err;
  EXPECT_NE(term.err.find(" left"), std::string::npos) << term.err;
  // The bar goes to stderr only: stdout has no carriage returns and matches a run that is not on a
  // terminal.
  EXPECT_EQ(term.out.find('\r'), std::string::npos);
  EXPECT_EQ(term.out, Cli(args).out);
  EXPECT_EQ(Cli(args).err, "");
  auto quiet = args;
  quiet.push_back("--quiet");
  // `--quiet` suppresses the bar even on a terminal.
  EXPECT_EQ(Cli(quiet, true).err, "");
}

// Colours and non-white pixels in the middle of a plot, where its plot area
// lies, sampled every other pixel.
struct Sample {
  int colours = 0, marked = 0, samples = 0;
};
// Scans the central three fifths of the image in both directions, every second pixel. For example,
// with a width of 100, x runs over 20, 22, … 78.
Sample Middle(const QImage& img) {
  QSet<QRgb> colours;
  Sample s;
  for (int y = img.height() / 5; y < img.height() * 4 / 5; y += 2)
    for (int x = img.width() / 5; x < img.width() * 4 / 5; x += 2) {
      const QRgb p = img.pixel(x, y);
      colours.insert(p);
      ++s.samples;
      if (p != qRgb(255, 255, 255)) ++s.marked;
    }
  s.colours = static_cast<int>(colours.size());
  return s;
}

TEST(SweepPlot, LineChartAndHeatMapAreDrawnInThePlotArea) {
  const std::string dir = Dir("plots");
  // One axis with 6 values gives a line chart.
  const Out line =
      Cli({"sweep", "--scenario", "20", "--set", "Och(3)=1", "--steps", "3000",
           "--vary", "TXGspeed=1:6:1", "--plot", dir + "line.png"});
  ASSERT_EQ(line.rc, 0) << line.err;
  // Two axes of 4 and 3 values give a heat map. `--plot-column` selects max_distance as the
  // coloured value.
  const Out heat =
      Cli({"sweep", "--scenario", "20", "--set", "Och(3)=1", "--steps", "3000",
           "--vary", "TXGspeed=1:4:1", "--vary", "TXbind=33,300,600", "--plot",
           dir + "heat.png", "--plot-column", "max_distance"});
  ASSERT_EQ(heat.rc, 0) << heat.err;

  const QImage l(QString::fromStdString(dir + "line.png"));
  const QImage h(QString::fromStdString(dir + "heat.png"));
  ASSERT_FALSE(l.isNull());
  ASSERT_FALSE(h.isNull());
  EXPECT_EQ(l.size(), tessk::cli::kPlotSize);
  EXPECT_EQ(h.size(), tessk::cli::kPlotSize);
  // The line and its dots: a few colours on white.
  const Sample ls = Middle(l);
  EXPECT_GE(ls.colours, 3);
  EXPECT_GT(ls.marked, 50);
  // A thin line and its dots cover more than 50 samples but less than a quarter of the plot area.
  EXPECT_LT(ls.marked, ls.samples / 4);
  // The heat map fills its area with cells of several colours.
  const Sample hs = Middle(h);
  EXPECT_GE(hs.colours, 4);
  // Every sampled pixel is non-white, so the heat map's cells cover the whole central area.
  EXPECT_EQ(hs.marked, hs.samples);

  // The merged shards of the same sweep give the same picture.
  std::vector<std::string> parts;
  for (const char* k : {"1", "2"}) {
    parts.push_back(dir + "part" + k + ".csv");
    ASSERT_EQ(
        Cli({"sweep", "--scenario", "20", "--set", "Och(3)=1", "--steps",
             "3000", "--vary", "TXGspeed=1:4:1", "--vary", "TXbind=33,300,600",
             "--shard", std::string(k) + "/2", "--out", parts.back()})
            .rc,
        0);
  }
  // sweep-merge has no `--out` here, so it writes the merged table to stdout, which must match the
  // one-process sweep's stdout. The parts are given in reverse order.
  const Out merged = Cli({"sweep-merge", "--plot", dir + "merged.png",
                          "--plot-column", "max_distance", parts[1], parts[0]});
  ASSERT_EQ(merged.rc, 0) << merged.err;
  EXPECT_EQ(merged.out, heat.out);
  EXPECT_EQ(Slurp(dir + "merged.png"), Slurp(dir + "heat.png"));

  // A written PNG over an unwritable path is a write failure.
  EXPECT_EQ(Cli({"sweep", "--scenario", "2", "--steps", "10", "--vary",
                 "TXGspeed=1,2", "--plot", "/nonexistent-dir/p.png"})
                .rc,
            1);
}

#ifdef TESSK_CLI_PATH
// The cluster recipe on this machine: three shards of a 3 x 2 grid started by
// GNU parallel, merged, give the bytes of the one-process sweep.
TEST(SweepCluster, ShardsThroughGnuParallelMergeToTheOneProcessSweep) {
  // If parallel is not installed, the test fails rather than being skipped.
  ASSERT_EQ(std::system("parallel --version > /dev/null 2>&1"), 0)
      << "GNU parallel is missing; scripts/deps.sh installs it";
  const std::string dir = Dir("cluster");
  const std::string cli = TESSK_CLI_PATH;
  // TXGspeed=1:3:1 × Cosmos(4)=0,1 gives 6 rows, which is 7 lines with the header.
  const std::string sweep =
      cli +
      " sweep --scenario 20 --set 'Och(3)=1' --steps 3000 --vary "
      "TXGspeed=1:3:1 --vary 'Cosmos(4)=0,1' --quiet";
  ASSERT_EQ(std::system((sweep + " --out " + dir + "whole.csv").c_str()), 0);
  // -q: parallel quotes the words, so 'Och(3)=1' reaches tessk-cli as one.
  const std::string shards = "parallel --will-cite -q " + sweep +
                             " --shard {}/3 --out " + dir +
                             "part{}.csv ::: 1 2 3";
  ASSERT_EQ(std::system(shards.c_str()), 0) << shards;
  const std::string merge = cli + " sweep-merge --out " + dir + "merged.csv " +
                            dir + "part1.csv " + dir + "part2.csv " + dir +
                            "part3.csv";
  ASSERT_EQ(std::system(merge.c_str()), 0);
  const std::string whole = Slurp(dir + "whole.csv");
  EXPECT_EQ(Lines(whole).size(), 7u);
  EXPECT_EQ(Slurp(dir + "merged.csv"), whole);
  // Each part holds a part header, a column header and 2 of the 6 rows: 4 lines.
  for (const char* k : {"1", "2", "3"})
    EXPECT_EQ(Lines(Slurp(dir + "part" + k + ".csv")).size(), 4u) << k;
}
#endif

}  // namespace
