// The command-line runner, in process and as a program: usage errors and
// their status, traces, reproducibility, handlers of --set writes, pictures
// and sweeps.
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/commands.h"
#include "app/cli/runner.h"
#include "cli_support.h"
#include "support/support.h"

namespace {

using tessk::clitest::Fields;
using tessk::clitest::Lines;
using tessk::clitest::Out;

// Runs the command line in process with a default environment and returns the exit status,
// standard output and standard error, each captured on its own.
Out Cli(const std::vector<std::string>& args) {
  return tessk::clitest::RunCli(args);
}

// Each case pairs arguments with text the error must contain. Every case must exit with status 2
// and print exactly one line to standard error. For example, "run --scenario 28" must name '28',
// since the scenario list below runs from 1 to 27.
TEST(Cli, UsageErrorsNameTheBadArgumentAndExitTwo) {
  struct Case {
    std::vector<std::string> args;
    // A piece of the message searched for in standard error, not the whole message.
    std::string names;
  } cases[] = {
      {{}, "missing command"},
      {{"fly"}, "'fly'"},
      {{"run"}, "--scenario"},
      {{"run", "--scenario", "0"}, "'0'"},
      {{"run", "--scenario", "28"}, "'28'"},
      {{"run", "--scenario", "1", "--steps", "-5"}, "--steps"},
      {{"run", "--scenario", "1", "--bogus"}, "'--bogus'"},
      {{"run", "--scenario", "1", "--set", "Nope=1"}, "'Nope'"},
      {{"run", "--scenario", "1", "--set", "Cosmos(3)=5"}, "'Cosmos(3)'"},
      {{"run", "--scenario", "1", "--set", "Och(1)=0"}, "'Och(1)'"},
      {{"run", "--scenario", "1", "--set", "HSgrav=x"}, "'HSgrav'"},
      {{"run", "--scenario", "1", "--set", "LaTime=3"}, "'LaTime'"},
      {{"run", "--scenario", "1", "--before", "noequals"}, "'noequals'"},
      {{"sweep", "--scenario", "2"}, "--vary"},
      {{"sweep", "--scenario", "2", "--vary", "TXGspeed=3:1:1"},
       "TXGspeed=3:1:1"},
      {{"sweep", "--scenario", "2", "--vary", "TXGspeed=1:3:0"},
       "TXGspeed=1:3:0"},
      {{"run", "--scenario"}, "--scenario"},
      {{"run", "--from", "s.tessk", "--scenario", "1"}, "exclude each other"},
      {{"run", "--from", "s.tessk", "--seed", "5"}, "--seed"},
      {{"run", "--from", "s.tessk", "--before", "TXn=3"}, "--before"},
      {{"run", "--from", "/nonexistent-dir/s.tessk"}, "cannot read"},
      {{"sweep", "--scenario", "2", "--from", "s.tessk"}, "'--from'"},
      {{"run", "--link", "#seed=5"}, "no scenario"},
      {{"run", "--link", "#scenario=40"}, "'40'"},
      {{"run", "--link", "#scenario=2&set=Nope:1"}, "'Nope'"},
      {{"run", "--link", "#scenario=2", "--scenario", "2"}, "--link"},
      {{"run", "--link", "#scenario=2", "--seed", "3"}, "--link"},
  };
  for (const auto& c : cases) {
    // Tags any failure with the expected text, so the failing case in the table can be told apart.
    SCOPED_TRACE(c.names);
    Out r = Cli(c.args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    // Counting newlines checks for exactly one line: a message without its newline counts 0, and a
    // message followed by a usage text counts more.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(Cli, HelpAndVersionAndScenarioList) {
  // Help for each command exits 0 and prints its usage on standard output.
  for (std::string cmd : {"run", "sweep", "scenarios"}) {
    Out r = Cli({cmd, "--help"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_NE(r.out.find("Usage: tessk-cli " + cmd), std::string::npos);
  }
  EXPECT_NE(Cli({"--version"}).out.find("tessk-cli 11.400"), std::string::npos);
  Out s = Cli({"scenarios"});
  auto lines = Lines(s.out);
  // One line per scenario, "number<TAB>name". The first and last lines are pinned, so adding or
  // dropping a scenario fails here.
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0], "1\tNewtonian Example");
  EXPECT_EQ(lines[26], "27\tArtificial Construct: Astrosling");
}

TEST(Cli, TraceHasHeaderAndOneRowPerTickFromRowZero) {
  // "--trace -" sends the CSV trace to standard output.
  Out r = Cli({"run", "--scenario", "1", "--steps", "50", "--trace", "-"});
  ASSERT_EQ(r.rc, 0) << r.err;
  auto lines = Lines(r.out);
  // 50 steps give 52 lines: the header, row 0 (the state before any tick), then the rows for ticks
  // 1 to 50.
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[0],
            "tick,x1,y1,vx1,vy1,spin1,grav1,gone1,x2,y2,vx2,vy2,spin2,grav2,"
            "gone2,grav0,mount_pos,mount_vel,graph_x,tx_fine,tx_tune,"
            "merge_state,pair_stage,clock_secs,clock_frac,tick_count");
  auto row0 = Fields(lines[1]);
  // Every row has as many cells as the header's 26 columns.
  ASSERT_EQ(row0.size(), 26u);
  EXPECT_EQ(row0[0], "0");
  EXPECT_EQ(row0[1], "6451.2");  // scenario 1's body 1
  // Column 4 is vy1.
  EXPECT_EQ(row0[4], "4.345");
  EXPECT_EQ(Fields(lines[51])[0], "50");
  // The summary goes to standard error, which keeps standard output pure CSV.
  EXPECT_NE(r.err.find("scenario 1: ticks 50"), std::string::npos) << r.err;
}

TEST(Cli, SameSeedGivesByteIdenticalTraces) {
  auto run = [](const char* seed) {
    return Cli({"run", "--scenario", "17", "--steps", "3000", "--seed", seed,
                "--trace", "-"})
        .out;
  };
  const std::string a = run("4242");
  EXPECT_EQ(a, run("4242"));
  // Guards against an empty or near-empty trace passing the equality by itself.
  EXPECT_GT(a.size(), 100000u);
}

// A run's link gives the very run of the options it stands for: its
// scenario, seed and writes, as many steps as its tick.
TEST(Cli, ALinkRunsAsItsOptionsDo) {
  const Out options =
      Cli({"run", "--scenario", "12", "--seed", "7", "--set", "TXGspeed=3",
           "--set", "Cosmos(3)=1", "--steps", "1500", "--trace", "-"});
  // The link can carry a whole URL before the fragment, and "&pause" changes nothing here. Its set
  // list writes NAME:VALUE pairs joined by commas, where --set takes NAME=VALUE.
  const Out link = Cli(
      {"run", "--link",
       "http://127.0.0.1:8080/#scenario=12&seed=7&set=TXGspeed:3,Cosmos(3):1"
       "&tick=1500&pause",
       "--trace", "-"});
  ASSERT_EQ(link.rc, 0) << link.err;
  // tick=1500 acts as --steps 1500: a header, row 0 and rows 1 to 1500.
  EXPECT_EQ(Lines(link.out).size(), 1502u);
  EXPECT_EQ(link.out, options.out);
  // --steps outranks the link's tick.
  const Out fewer = Cli({"run", "--link", "scenario=12&seed=7&tick=1500",
                         "--steps", "20", "--trace", "-"});
  // 20 steps give 22 lines, whatever the link's tick. The link here also has no '#' in front.
  EXPECT_EQ(Lines(fewer.out).size(), 22u);
}

TEST(Cli, SetWriteRunsTheHandler) {
  // Ticking "Gravity Velocity" restarts the step counter at 1.
  Out plain = Cli({"run", "--scenario", "1", "--steps", "5", "--trace", "-"});
  Out with = Cli({"run", "--scenario", "1", "--steps", "5", "--set",
                  "Cosmos(3)=1", "--trace", "-"});
  ASSERT_EQ(with.rc, 0) << with.err;
  // The last column is tick_count; the plain run starts at 0.
  EXPECT_EQ(Fields(Lines(plain.out)[1]).back(), "0");
  // With the write, row 0 already shows 1, so the handler ran before the first tick.
  EXPECT_EQ(Fields(Lines(with.out)[1]).back(), "1");
  // Row 6 is tick 5: the counter keeps climbing by one per tick from its restarted value.
  EXPECT_EQ(Fields(Lines(with.out)[6]).back(), "6");
}

TEST(Cli, SweepRowsComeInValueOrderWhateverTheThreads) {
  auto sweep = [](const char* jobs) {
    // The range LO:HI:STEP with 1:3:1 gives the values 1, 2 and 3. The reversed range and the zero
    // step are the usage errors above.
    return Cli({"sweep", "--scenario", "2", "--vary", "TXGspeed=1:3:1",
                "--steps", "2000", "--jobs", jobs});
  };
  Out one = sweep("1");
  Out two = sweep("2");
  ASSERT_EQ(one.rc, 0) << one.err;
  // One job and two jobs must give identical output, rows in value order.
  EXPECT_EQ(one.out, two.out);
  auto lines = Lines(one.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "value,ticks,stop_reason,min_distance,max_distance,capture_tick,"
            "report,mass_lost,final_distance,spiral,gw150914_match,"
            "gw150914_stretch,gw150914_peak_tick");
  // Only the first ten columns are read. Ticks 2000 means every run used all its steps, and column
  // 9 (spiral) is "out" or "in".
  for (int i = 1; i <= 3; ++i) {
    auto f = Fields(lines[i]);
    ASSERT_GE(f.size(), 10u);
    EXPECT_EQ(f[0], std::to_string(i));
    EXPECT_EQ(f[1], "2000");
    EXPECT_TRUE(f[9] == "out" || f[9] == "in");
  }
}

TEST(Cli, TheLikenessToGw150914IsReportedAndSwept) {
  // The construct's run (1193 ticks) holds the template at some stretch; a
  // run of 100 ticks is shorter than the template at every stretch.
  Out run = Cli({"run", "--scenario", "27", "--steps", "2000"});
  // The construct's match, stretch and peak tick are pinned as the summary prints them, to three
  // decimals.
  EXPECT_NE(run.out.find("GW150914 match 0.705 (stretch 0.785, peak at tick "
                         "956)\n"),
            std::string::npos)
      << run.out;
  Out shortRun = Cli({"run", "--scenario", "1", "--steps", "100"});
  EXPECT_NE(shortRun.out.find("GW150914 match n/a\n"), std::string::npos)
      << shortRun.out;

  Out sweep = Cli(
      {"sweep", "--scenario", "1", "--vary", "TXGspeed=1,2", "--steps", "100"});
  ASSERT_EQ(sweep.rc, 0) << sweep.err;
  const auto header = Fields(Lines(sweep.out)[0]);
  const auto row = Fields(Lines(sweep.out)[1]);
  // The row keeps the header's width even though its last cells are empty. This relies on Fields
  // adding an empty last field after a trailing comma.
  ASSERT_EQ(row.size(), header.size());
  EXPECT_EQ(header.back(), "gw150914_peak_tick");
  EXPECT_EQ(row.back(), "");  // n/a: empty cells
  Out swept = Cli({"sweep", "--scenario", "27", "--vary", "TXGspeed=1,2",
                   "--steps", "2000"});
  ASSERT_EQ(swept.rc, 0) << swept.err;
  // The sweep's peak tick for the construct is the same 956 that the run reports.
  EXPECT_EQ(Fields(Lines(swept.out)[1]).back(), "956");
}

// Reads a whole file as bytes; a file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Cli, RunFromASnapshotGoesOnAsTheRunThatNeverStopped) {
  const std::string dir = testing::TempDir();
  const std::string saved = dir + "s12.tessk";
  // The first run stops at tick 3000 and saves its window there.
  Out first = Cli({"run", "--scenario", "12", "--steps", "3000", "--save",
                   saved, "--quiet"});
  ASSERT_EQ(first.rc, 0) << first.err;
  Out on = Cli({"run", "--from", saved, "--steps", "2000", "--trace", "-",
                "--save", dir + "on.tessk", "--quiet"});
  ASSERT_EQ(on.rc, 0) << on.err;
  // The reference: one uninterrupted run of 5000 ticks.
  Out straight = Cli({"run", "--scenario", "12", "--steps", "5000", "--trace",
                      "-", "--save", dir + "straight.tessk", "--quiet"});
  ASSERT_EQ(straight.rc, 0);

  // Rows 3000..5000 of the straight run, tick column included.
  const auto a = Lines(straight.out), b = Lines(on.out);
  // 5002 lines are the header and rows 0 to 5000. 2002 lines are the header and rows 3000 to 5000.
  ASSERT_EQ(a.size(), 5002u);
  ASSERT_EQ(b.size(), 2002u);
  EXPECT_EQ(b[0], a[0]);
  // The resumed trace starts at the snapshot's tick, not at 0.
  EXPECT_EQ(Fields(b[1])[0], "3000");
  EXPECT_TRUE(std::equal(b.begin() + 1, b.end(), a.begin() + 3001));
  // And the window at the end, pictures included.
  EXPECT_TRUE(Slurp(dir + "on.tessk") == Slurp(dir + "straight.tessk"));
  // The summary names the snapshot and its tick. "ticks 2000" counts only this run's steps.
  EXPECT_NE(on.err.find("from " + saved + " at tick 3000"), std::string::npos)
      << on.err;
  EXPECT_NE(on.err.find("scenario 12: ticks 2000"), std::string::npos);
}

TEST(Cli, ABadSnapshotEndsTheRunWithOneLineAndStatusTwo) {
  const std::string dir = testing::TempDir();
  const std::string saved = dir + "s1.tessk";
  // A valid snapshot, whose first half serves as the truncated file.
  ASSERT_EQ(Cli({"run", "--scenario", "1", "--steps", "10", "--save", saved,
                 "--quiet"})
                .rc,
            0);
  const std::string good = Slurp(saved);
  const struct {
    std::string bytes;
    const char* says;
  } files[] = {
      {"garbage, not a snapshot\n", "not a Tessk snapshot"},
      {good.substr(0, good.size() / 2), "truncated"},
      {"", "empty"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.says);
    const std::string path = dir + "bad.tessk";
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the command reads them.
    std::ofstream(path, std::ios::binary) << f.bytes;
    Out r = Cli({"run", "--from", path, "--trace", "-"});
    EXPECT_EQ(r.rc, 2);
    // Nothing reaches standard output, not even the trace header.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(f.says), std::string::npos) << r.err;
  }
}

TEST(Cli, WriteFailureExitsOne) {
  Out r = Cli({"run", "--scenario", "1", "--steps", "1", "--trace",
               "/nonexistent-dir/x.csv"});
  // A failed write exits 1, which tells it apart from usage and input errors (status 2).
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("/nonexistent-dir/x.csv"), std::string::npos);
}

#ifdef TESSK_CLI_PATH
TEST(CliProgram, PicturesDecodeToTheWindowSizeAndAreNotBlank) {
  const std::string orbit = testing::TempDir() + "orbit.png";
  const std::string graph = testing::TempDir() + "graph.png";
  // Runs the built program through the shell and discards its output; only the pictures are
  // checked.
  const std::string cmd = std::string(TESSK_CLI_PATH) +
                          " run --scenario 1 --steps 400 --quiet --orbit-png " +
                          orbit + " --graph-png " + graph + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  QImage o(QString::fromStdString(orbit));
  QImage g(QString::fromStdString(graph));
  ASSERT_FALSE(o.isNull());
  EXPECT_EQ(o.size(), QSize(1024, 768));
  EXPECT_EQ(g.size(), QSize(793, 122));
  // Counts distinct colours over every second pixel in each direction. More than two means
  // something was drawn beyond a background.
  auto colours = [](const QImage& img) {
    QSet<QRgb> s;
    for (int y = 0; y < img.height(); y += 2)
      for (int x = 0; x < img.width(); x += 2) s.insert(img.pixel(x, y));
    return s.size();
  };
  EXPECT_GT(colours(o), 2);
  EXPECT_GT(colours(g), 2);
  const std::string bad =
      std::string(TESSK_CLI_PATH) + " run --scenario 99 2>/dev/null";
  // Scenario 99 is out of range. WEXITSTATUS takes the program's exit code out of the status that
  // system returns.
  EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
}

// The main window's L gives a link that tessk-cli runs to the very trace
// the window ran: settings made before the click, the click, a pause, and
// ticks on the window's own clock.
TEST(CliProgram, ALinkCopiedInTheWindowRunsToItsTrace) {
  tessk::support::HeadlessProgram desk;
  tessk::ui::Zenit& z = desk.StartMain();
  // The seed typed here comes back in the link as seed=7.
  z.MoveFocus(&z.TXran);
  z.TXran.UserSetText("7");
  // The detector's friction, kept through the click.
  z.CDfrab.UserClick();  // "Fine Tuning" uncovers the boxes
  // Shows up in the link's before list as CHkeep:1, as does the friction typed next.
  z.CHkeep.UserClick();
  z.MoveFocus(&z.TXfric);
  z.TXfric.UserSetText("0.5");
  // The click that starts scenario 12; what was set before it forms the link's before list.
  z.CDp[12].UserClick();
  // The expected trace is built in the window with the same header and row writer the program
  // uses, so the file can be compared byte for byte.
  std::string trace = std::string(tessk::cli::kTraceHeader) + '\n';
  const auto row = [&] {
    std::ostringstream o;
    tessk::cli::WriteTraceRow(o, z.wave.RecordTicks, z);
    trace += o.str();
  };
  row();
  // k counts the ticks that actually ran, giving rows 1 to 1500. The loop ends early if a tick
  // fails to run.
  for (int k = 1; k <= 1500 && desk.driver.RunTicks(z.Ti, 1) == 1; ++k) {
    row();
    if (k == 700) {  // paused a while, the editor's marker blinking
      // Space pauses, the clock moves on 2000 while paused, then Space resumes. The link's tick
      // counts only ticks run, so the pause leaves no trace in it.
      z.PressKey("Space");
      desk.driver.Advance(2000);
      z.PressKey("Space");
    }
  }
  z.PressKey("L");
  // Prints the number of message boxes, to help tell what appeared if no link was copied.
  ASSERT_EQ(desk.platform.links.size(), 1u) << desk.platform.boxes.size();
  const std::string link = desk.platform.links[0];
  EXPECT_EQ(link, "#scenario=12&seed=7&before=CHkeep:1,TXfric:0.5&tick=1500");
  const std::string file = testing::TempDir() + "linked.csv";
  // The quotes keep the shell from reading the link's '&' characters.
  const std::string cmd = std::string(TESSK_CLI_PATH) + " run --link '" + link +
                          "' --quiet --trace " + file;
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  EXPECT_EQ(Slurp(file), trace);
  // The settings made before the click are part of the run.
  const Out plain = Cli({"run", "--scenario", "12", "--seed", "7", "--steps",
                         "1500", "--trace", "-"});
  // Without the before settings the trace differs, so the link's before list really shapes the
  // run.
  EXPECT_NE(plain.out, trace);
}

TEST(CliProgram, SavingPicturesDoesNotChangeTheRun) {
  // Without picture outputs nothing is drawn; the numbers must not notice.
  const std::string dir = testing::TempDir();
  // Returns the shell's status for one run of scenario 14, with or without picture outputs.
  auto run = [&](const std::string& trace, const std::string& pictures) {
    const std::string cmd = std::string(TESSK_CLI_PATH) +
                            " run --scenario 14 --steps 3000 --quiet --trace " +
                            trace + pictures + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
  };
  ASSERT_EQ(run(dir + "plain.csv", ""), 0);
  ASSERT_EQ(run(dir + "drawn.csv", " --orbit-png " + dir + "o14.png" +
                                       " --graph-png " + dir + "g14.png"),
            0);
  const std::string plain = Slurp(dir + "plain.csv");
  EXPECT_GT(plain.size(), 100000u);
  // Drawing the pictures must leave the trace byte-identical.
  EXPECT_EQ(plain, Slurp(dir + "drawn.csv"));
}
#endif

}  // namespace
