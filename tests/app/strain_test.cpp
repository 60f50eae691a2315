// The detector comparison and the fit on the command line: the summary line
// and the sweep's snr columns with --strain (and neither without it), each
// bad folder or file ending the run with status 2 and one line naming the
// file, the --strain-png picture, and the fit: as good as a fine sweep,
// the same with any number of jobs, and its best run reproduced by the
// command it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/cli/fit.h"
#include "app/cli/sweep_file.h"
#include "cli_support.h"
#include "form/numtext.h"
#include "support/strain_files.h"
#include "wave/strain_file.h"

namespace {

namespace fs = std::filesystem;

using tessk::clitest::Fields;
using tessk::clitest::Lines;
using tessk::clitest::Out;

// The strain folder given to the build, used wherever a good folder is needed.
const std::string kDir = TESSK_STRAIN_DIR;

// Runs the command line in process with a default environment.
Out Cli(const std::vector<std::string>& args) {
  return tessk::clitest::RunCli(args);
}

// The cells of a table's row k (from 0) by column name.
std::map<std::string, std::string> Row(const std::string& table,
                                       std::size_t k) {
  // Uses at(), so a row past the end of the table throws instead of reading beyond it.
  const auto lines = Lines(table);
  const auto names = Fields(lines.at(0));
  const auto cells = Fields(lines.at(k + 1));
  std::map<std::string, std::string> row;
  // Pairs names with cells up to the shorter list. A missing cell is simply absent, so a later
  // lookup of it yields an empty string.
  for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i)
    row[names[i]] = cells[i];
  return row;
}

bool Readable() { return tessk::wave::StrainFilesReadable(); }

TEST(CliStrain, RunPrintsTheComparisonLine) {
  // Every strain test is skipped when files cannot be read in this build.
  if (!Readable()) GTEST_SKIP() << "built without HDF5";
  Out r = Cli({"run", "--scenario", "27", "--strain", kDir, "--quiet"});
  ASSERT_EQ(r.rc, 0) << r.err;
  const auto lines = Lines(r.out);
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // The comparison line is pinned whole: network and per-detector SNR, L1's lag, the stretch, and
  // the share of the reference wave-form's SNR.
  EXPECT_TRUE(
      has("GW150914 in H1+L1: SNR 8.92 (H1 7.38, L1 5.02, L1 -7.1 "
          "ms, stretch 0.785), 79 % of the NR wave-form's 11.34"))
      << r.out;
  EXPECT_TRUE(
      has("GW150914 template's peak in H1 at GPS 1126259462.4136, L1 "
          "inverted"))
      << r.out;
  // The last line's key=value pairs carry the lag at finer precision (-7.08) than the sentence
  // (-7.1).
  EXPECT_NE(lines.back().find(" snr_network=8.92"), std::string::npos);
  EXPECT_NE(lines.back().find(" snr_lag_ms=-7.08"), std::string::npos);
  // Given explicitly, GW150914's time changes nothing.
  Out same = Cli({"run", "--scenario", "27", "--strain", kDir, "--event",
                  "1126259462.4", "--quiet"});
  // The default event time is GW150914's, so naming it gives the same output.
  EXPECT_EQ(same.out, r.out);
  // A run given by its link is compared the same way.
  Out linked =
      Cli({"run", "--link", "#scenario=27", "--strain", kDir, "--quiet"});
  EXPECT_EQ(linked.out, r.out) << linked.err;
  // Without --strain no line and no columns: the run is told as before.
  Out plain = Cli({"run", "--scenario", "27", "--quiet"});
  // Without --strain, no comparison sentence and no snr_ keys.
  EXPECT_EQ(plain.out.find("H1+L1"), std::string::npos);
  EXPECT_EQ(plain.out.find("snr_"), std::string::npos);
}

TEST(CliStrain, SweepAddsTheSnrColumnsOnlyWithStrain) {
  if (!Readable()) GTEST_SKIP() << "built without HDF5";
  // Two runs of the construct, with TxFlex at 5 and at 8.
  const std::vector<std::string> sweep = {"sweep",  "--scenario", "27",
                                          "--vary", "TxFlex=5,8", "--quiet"};
  std::vector<std::string> with = sweep;
  with.insert(with.end(), {"--strain", kDir});
  Out a = Cli(sweep), b = Cli(with);
  ASSERT_EQ(a.rc, 0) << a.err;
  ASSERT_EQ(b.rc, 0) << b.err;
  const auto ha = Lines(a.out)[0], hb = Lines(b.out)[0];
  EXPECT_EQ(ha.find("snr_"), std::string::npos);
  // The five snr columns are appended, in this order, after all the usual ones.
  EXPECT_EQ(hb, ha + ",snr_network,snr_h1,snr_l1,snr_stretch,snr_lag_ms");
  for (std::size_t k = 0; k < 2; ++k) {
    // The other columns are the same run's.
    EXPECT_EQ(Row(b.out, k)["gw150914_match"], Row(a.out, k)["gw150914_match"]);
    EXPECT_GT(std::stod(Row(b.out, k)["snr_network"]), 5);
  }
  // A shard records the strain folder, so its merge plots the snr columns.
  std::vector<std::string> shard = with;
  // A shard of one part: its first line records the command, strain folder included, for the
  // merge.
  shard.insert(shard.end(), {"--shard", "1/1"});
  Out part = Cli(shard);
  ASSERT_EQ(part.rc, 0) << part.err;
  EXPECT_NE(Lines(part.out)[0].find("--strain " + kDir), std::string::npos);
}

TEST(CliStrain, EachBadInputEndsWithOneLineNamingItsFile) {
  if (!Readable()) GTEST_SKIP() << "built without HDF5";
  // A folder of its own, removed at the end of the test.
  const std::string dir = tessk::support::ScratchFolder("cli-strain");
  tessk::support::StrainFileSpec good;
  // The good file spans GPS 1000 to 1008, as the event-time error below shows.
  good.samples = tessk::support::WhiteNoise(3, 8 * 256);
  good.start = 1000;
  // Writes an H1 and an L1 file into a subfolder called `name` and returns that subfolder's path.
  auto make = [&](const std::string& name, tessk::support::StrainFileSpec h,
                  tessk::support::StrainFileSpec l) {
    const fs::path d = fs::path(dir) / name;
    fs::create_directories(d);
    tessk::support::WriteStrainFile((d / "H-H1_T-1000-8.hdf5").string(), h);
    tessk::support::WriteStrainFile((d / "L-L1_T-1000-8.hdf5").string(), l);
    return d.string();
  };
  // A copy of the good file spec with one change applied.
  auto changed = [&](auto change) {
    tessk::support::StrainFileSpec s = good;
    change(s);
    return s;
  };
  // The H1 file is plain text while the L1 file is valid, so the error must name the H1 file.
  const std::string text = (fs::path(dir) / "text").string();
  fs::create_directories(text);
  std::ofstream(text + "/H-H1_T-1000-8.hdf5") << "not a strain file\n";
  tessk::support::WriteStrainFile(text + "/L-L1_T-1000-8.hdf5", good);
  // Two good files, used for the cases about the event time.
  const std::string ok = make("ok", good, good);

  struct Case {
    std::vector<std::string> extra;
    std::string message;
  } cases[] = {
      {{"--strain", dir + "/none"}, "'" + dir + "/none': no such folder"},
      {{"--strain", text},
       "'" + text + "/H-H1_T-1000-8.hdf5': not an HDF5 file"},
      {{"--strain",
        make("nodata", changed([](auto& s) { s.noStrainDataset = true; }),
             good)},
       "nodata/H-H1_T-1000-8.hdf5': no dataset strain/Strain"},
      {{"--strain",
        make("rates", good, changed([](auto& s) { s.rate = 512; }))},
       "rates/L-L1_T-1000-8.hdf5': 512 samples per second, but '"},
      {{"--strain", make("lengths", good,
                         changed([](auto& s) { s.samples.resize(3000); }))},
       "lengths/L-L1_T-1000-8.hdf5': 3000 samples, but '"},
      {{"--strain", ok, "--event", "1126259462.4"},
       "ok/H-H1_T-1000-8.hdf5': the event time GPS 1126259462.4 lies outside "
       "its GPS 1000 to 1008"},
      {{"--strain", ok}, "--event GPS is needed"},
      {{"--event", "1000"}, "--event needs --strain DIR"},
      {{"--strain-png", "x.png"}, "--strain-png needs --strain DIR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case runs the construct for 10 steps; the strain arguments are added behind.
    std::vector<std::string> args = {"run",     "--scenario", "27",
                                     "--steps", "10",         "--quiet"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    Out r = Cli(args);
    EXPECT_EQ(r.rc, 2);
    // Every check happens before the run starts.
    EXPECT_EQ(r.out, "");  // nothing ran
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // The same folder with its event time: the run goes through.
  Out fine = Cli({"run", "--scenario", "27", "--steps", "10", "--quiet",
                  "--strain", ok, "--event", "1004"});
  EXPECT_EQ(fine.rc, 0) << fine.err;
  EXPECT_NE(fine.out.find("GPS 1004 in H1+L1: SNR"), std::string::npos)
      << fine.out;
  fs::remove_all(dir);
}

TEST(CliFit, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string names;
  } cases[] = {
      {{"fit", "--scenario", "27", "--vary", "TxFlex=1:2"}, "--maximize"},
      {{"fit", "--scenario", "27", "--vary", "TxFlex=1:2", "--maximize", "snr"},
       "--maximize snr needs --strain"},
      {{"fit", "--scenario", "27", "--vary", "TxFlex=2:1", "--maximize",
        "match"},
       "'TxFlex=2:1' (NAME=LO:HI)"},
      {{"fit", "--scenario", "27", "--vary", "TxFlex=1:2:1", "--maximize",
        "match"},
       "'TxFlex=1:2:1'"},
      {{"fit", "--scenario", "27", "--vary", "TxFlex=1:2", "--maximize",
        "best"},
       "'best'"},
      {{"fit", "--scenario", "27", "--vary", "TxFlex=1:2", "--maximize",
        "match", "--grid", "8", "--evals", "5"},
       "fewer than the grid's 8 runs"},
      {{"fit", "--scenario", "27", "--maximize", "match"}, "--vary"},
      {{"fit", "--scenario", "27", "--vary", "Nope=1:2", "--maximize", "match"},
       "'Nope'"},
  };
  // As with the run and sweep errors: status 2 and exactly one line naming the bad argument.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    Out r = Cli(c.args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// The construct's match against the flexibility of the laser mounting has
// its best between 8 and 9, which a sweep of 0.05 steps finds.
TEST(CliFit, FindsAtLeastWhatAFineSweepFindsWithAnyNumberOfJobs) {
  // The fit is skipped in builds without NLopt.
  if (!tessk::cli::FitAvailable()) GTEST_SKIP() << "built without NLopt";
  // A fine sweep from 6 to 10 in steps of 0.05: the bar the fit must reach.
  Out sweep = Cli(
      {"sweep", "--scenario", "27", "--vary", "TxFlex=6:10:0.05", "--quiet"});
  ASSERT_EQ(sweep.rc, 0) << sweep.err;
  double sweepBest = 0;
  // k stops one short of the line count so that only data rows are read, never the header.
  for (std::size_t k = 0; k + 1 < Lines(sweep.out).size(); ++k)
    sweepBest =
        std::max(sweepBest, std::stod(Row(sweep.out, k)["gw150914_match"]));

  const std::string dir = tessk::support::ScratchFolder("cli-fit");
  // A grid of 5 runs over TxFlex 6 to 10, then a polish of the best point.
  const std::vector<std::string> fit = {
      "fit",        "--scenario", "27",     "--vary", "TxFlex=6:10",
      "--maximize", "match",      "--grid", "5",      "--quiet"};
  auto withJobs = [&](const char* jobs) {
    std::vector<std::string> a = fit;
    // Each job count saves its best snapshot to its own file.
    a.insert(a.end(), {"--jobs", jobs, "--save", dir + "/best-" + jobs});
    return Cli(a);
  };
  Out one = withJobs("1"), three = withJobs("3");
  ASSERT_EQ(one.rc, 0) << one.err;
  // Standard output and standard error must not depend on the number of jobs.
  EXPECT_EQ(one.out, three.out);
  EXPECT_EQ(one.err, three.err);
  // The rows: the grid's five first, then the polish's.
  const auto rows = Lines(one.out);
  // More than six lines means the header, the five grid rows and at least one polish row.
  ASSERT_GT(rows.size(), 6u);
  EXPECT_EQ(Row(one.out, 0)["value"], "6");
  EXPECT_EQ(Row(one.out, 4)["value"], "10");
  // The verdict: the best row, and the command that runs it again.
  const auto verdict = Lines(one.err);
  ASSERT_EQ(verdict.size(), 2u) << one.err;
  double best = 0;
  std::string bestValue;
  // The best row over grid and polish. With '>', the first of equal matches is kept.
  for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
    const double m = std::stod(Row(one.out, k)["gw150914_match"]);
    if (m > best) best = m, bestValue = Row(one.out, k)["value"];
  }
  EXPECT_GE(best, sweepBest);
  // The match is printed to three decimals. The run count is the lines minus the header.
  EXPECT_EQ(verdict[0], "best match " + tessk::form::Format(best, "0.000") +
                            " at TxFlex=" + bestValue + " (" +
                            std::to_string(rows.size() - 1) + " runs)");
  // Splits the printed command into words. Its first word is the program's name, dropped to run
  // the rest in process.
  const std::vector<std::string> command = tessk::cli::SplitWords(verdict[1]);
  ASSERT_GT(command.size(), 2u);
  EXPECT_EQ(command[0], "tessk-cli");
  Out again = Cli(std::vector<std::string>(command.begin() + 1, command.end()));
  ASSERT_EQ(again.rc, 0) << again.err;
  std::string bestMatch;
  for (std::size_t k = 0; k + 1 < rows.size(); ++k)
    if (Row(one.out, k)["value"] == bestValue)
      bestMatch = Row(one.out, k)["gw150914_match"];
  // The spaces around the pair make sure the whole value is matched, not just its start.
  EXPECT_NE(again.out.find(" gw150914_match=" + bestMatch + " "),
            std::string::npos)
      << again.out;
  // The saved snapshot is the best run's.
  EXPECT_TRUE(fs::is_regular_file(dir + "/best-1"));
  // Zero steps: the snapshot is opened and reported without running any further, and its match is
  // the best row's.
  Out opened =
      Cli({"run", "--from", dir + "/best-1", "--steps", "0", "--quiet"});
  ASSERT_EQ(opened.rc, 0) << opened.err;
  EXPECT_NE(opened.out.find(" gw150914_match=" + bestMatch + " "),
            std::string::npos)
      << opened.out;
  fs::remove_all(dir);
}

#ifdef TESSK_CLI_PATH
TEST(CliProgram, StrainPictureShowsBothDetectorsAndTheTemplate) {
  if (!Readable()) GTEST_SKIP() << "built without HDF5";
  const std::string png = testing::TempDir() + "strain.png";
  const std::string cmd = std::string(TESSK_CLI_PATH) +
                          " run --scenario 27 --quiet --strain " + kDir +
                          " --strain-png " + png + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const QImage img(QString::fromStdString(png));
  ASSERT_FALSE(img.isNull());
  // The picture is 1000 by 700.
  EXPECT_EQ(img.size(), QSize(1000, 700));
  // H1 in red in the upper half, L1 in green in the lower, the template in
  // black over both.
  int red = 0, green = 0, black = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      // Reddish pixels count only above row 380 and greenish ones only below row 350, so the two
      // halves overlap a little.
      if (c.red() > 150 && c.green() < 90 && c.blue() < 90 && y < 380) ++red;
      if (c.green() > 110 && c.red() < 80 && c.blue() < 110 && y > 350) ++green;
      // Any dark pixel counts as the template, in either half.
      if (c.lightness() < 40) ++black;
    }
  EXPECT_GT(red, 500);
  EXPECT_GT(green, 500);
  EXPECT_GT(black, 2000);
  // A run that gives no comparison has no picture to save.
  const std::string none = std::string(TESSK_CLI_PATH) +
                           " run --scenario 27 --steps 1 --quiet --strain " +
                           kDir + " --strain-png " + png + " > /dev/null 2>&1";
  // A single step gives no comparison, so no picture is saved, and the program exits 1, as for a
  // failed write.
  EXPECT_EQ(WEXITSTATUS(std::system(none.c_str())), 1);
}
#endif

}  // namespace
