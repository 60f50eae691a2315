// Saving and opening snapshot files from the main window, as a person does
// it: Ctrl+S asks where (proposing a name), writes the file and titles the
// window after it; Ctrl+O opens a file in a fresh window that takes the old
// one's place and goes on as the saved run would have; a file that cannot be
// written or opened is told in a message box and changes nothing.
#include "ui/files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/cli/commands.h"
#include "app/cli/runner.h"
#include "form/form.h"
#include "support/support.h"
#include "ui/intro.h"
#include "ui/keys.h"
#include "ui/program.h"
#include "ui/snapshot.h"
#include "ui/zenit.h"

namespace tessk {
namespace {

namespace fs = std::filesystem;

struct Files : ::testing::Test, support::HeadlessProgram {
  Files() {
    const auto* test = ::testing::UnitTest::GetInstance();
    dir = fs::temp_directory_path() /
          ("tessk-files-" + std::to_string(test->random_seed()) + "-" +
           test->current_test_info()->name());
    fs::create_directories(dir);
  }
  ~Files() override { fs::remove_all(dir); }

  // The trace rows of the main window's next n ticks of Ti.
  std::string Rows(int n) {
    std::ostringstream out;
    Zenit& m = *program.main();
    for (int k = 0; k < n; ++k) {
      if (driver.RunTicks(m.Ti, 1) != 1) break;
      cli::WriteTraceRow(out, k, m);
    }
    return out.str();
  }

  std::string Path(const char* name) const { return (dir / name).string(); }

  fs::path dir;
  Zenit* z = &StartMain();
};

TEST_F(Files, CtrlSWritesTheRunWhereThePersonSaysAndNamesTheWindowAfterIt) {
  z->CDp[12].UserClick();
  ASSERT_EQ(driver.RunTicks(z->Ti, 300), 300);
  const std::string json = ui::SnapshotJson(*z);
  const std::string title = z->Caption();

  platform.savePaths = {Path("mine.tessk")};
  EXPECT_TRUE(z->PressKey("Ctrl+S"));
  EXPECT_EQ(platform.proposed.back(), "tessk-12-300.tessk");
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(z->Caption(), "mine.tessk - Tessk");
  EXPECT_TRUE(z->Ti.TimerEnabled());  // saving leaves the run going
  std::ifstream in(Path("mine.tessk"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  support::Window w;
  std::string error;
  ASSERT_TRUE(ui::LoadSnapshot(bytes, w.z, &error)) << error;
  EXPECT_EQ(ui::SnapshotJson(w.z), json);

  // Giving up in the dialog writes nothing and keeps the title.
  z->SetCaption(title);
  EXPECT_TRUE(z->PressKey("Ctrl+S"));
  EXPECT_EQ(platform.proposed.size(), 2u);
  EXPECT_EQ(z->Caption(), title);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);

  // A place that cannot be written is told, and the title stays.
  platform.savePaths = {Path("no-such-folder/mine.tessk")};
  z->PressKey("Ctrl+S");
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].title, "Tessk");
  EXPECT_EQ(platform.boxes[0].icon, form::MsgIcon::Critical);
  EXPECT_EQ(platform.boxes[0].text, "Cannot save " +
                                        Path("no-such-folder/mine.tessk") +
                                        ": no such file or directory");
  EXPECT_EQ(z->Caption(), title);
  EXPECT_TRUE(z->Ti.TimerEnabled());
}

// Saved at tick 300 and run on to 500, then the file is opened from the
// window: the fresh window's ticks 300..500 are the old window's.
TEST_F(Files, CtrlOOpensAFreshWindowThatGoesOnAsTheSavedRunDid) {
  z->CDp[12].UserClick();
  ASSERT_EQ(driver.RunTicks(z->Ti, 300), 300);
  z->PressKey("F");  // fast-forward, which only the desktop's timers heed
  platform.savePaths = {Path("run.tessk")};
  z->PressKey("Ctrl+S");
  const std::string straight = Rows(200);
  ASSERT_FALSE(straight.empty());

  platform.openPaths = {Path("run.tessk")};
  EXPECT_TRUE(z->PressKey("Ctrl+O"));
  Zenit* opened = program.main();
  ASSERT_NE(opened, z);
  EXPECT_TRUE(z->Unloaded());
  EXPECT_FALSE(z->Ti.TimerEnabled());
  EXPECT_TRUE(opened->Visible());
  EXPECT_EQ(opened->Caption(), "run.tessk - Tessk");
  EXPECT_TRUE(ui::FastForward(*opened));
  EXPECT_TRUE(opened->LaFast.Visible());
  EXPECT_TRUE(platform.boxes.empty());
  program.Collect();  // the old window goes; the fresh one runs on
  EXPECT_EQ(Rows(200), straight);
  // The opened window has the keys of a main window.
  platform.openPaths = {};
  EXPECT_TRUE(opened->PressKey("Ctrl+O"));
  EXPECT_EQ(program.main(), opened);
}

// The command line continues a file saved in the window with the trace rows
// the window itself goes on with (the row of the saved tick first).
TEST_F(Files, ARunSavedInTheWindowGoesOnOnTheCommandLine) {
  z->CDp[20].UserClick();
  ASSERT_EQ(driver.RunTicks(z->Ti, 700), 700);
  platform.savePaths = {Path("window.tessk")};
  z->PressKey("Ctrl+S");
  const std::int64_t tick = ui::InfoOf(*z).tick;
  ASSERT_EQ(tick, 700);
  std::ostringstream window;
  cli::WriteTraceRow(window, tick, *z);
  for (std::int64_t k = 1; k <= 300; ++k) {
    ASSERT_EQ(driver.RunTicks(z->Ti, 1), 1);
    cli::WriteTraceRow(window, tick + k, *z);
  }
  std::ostringstream out, err;
  ASSERT_EQ(cli::CliMain({"run", "--from", Path("window.tessk"), "--steps",
                          "300", "--trace", "-", "--quiet"},
                         out, err),
            0)
      << err.str();
  const std::string trace = out.str();
  const std::string rows = trace.substr(trace.find('\n') + 1);  // no header
  EXPECT_EQ(rows, window.str());
}

TEST_F(Files, APausedRunOpensPausedWithItsEditorOpen) {
  z->CDp[1].UserClick();
  driver.RunTicks(z->Ti, 40);
  z->Command5.UserClick();  // Pause
  ASSERT_TRUE(z->TXTp[0].Visible());
  platform.savePaths = {Path("paused.tessk")};
  z->PressKey("Ctrl+S");

  // Opened at the start of a fresh program, as `tessk FILE` does.
  support::HeadlessProgram fresh;
  ASSERT_TRUE(ui::OpenSnapshotFile(fresh.program, Path("paused.tessk")));
  EXPECT_EQ(fresh.program.intro(), nullptr);
  Zenit* m = fresh.program.main();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->Visible());
  EXPECT_TRUE(m->TXTp[0].Visible());
  EXPECT_FALSE(m->Ti.TimerEnabled());
  EXPECT_EQ(fresh.driver.RunTicks(m->Ti, 5), 0);
  EXPECT_EQ(m->Caption(), "paused.tessk - Tessk");
}

// Every file that cannot be opened is told in one form, naming the file
// and the reason, whatever is wrong with it; the window goes on as it was.
TEST_F(Files, AFileThatCannotBeOpenedIsToldAndTheWindowGoesOn) {
  z->CDp[12].UserClick();
  driver.RunTicks(z->Ti, 20);
  const std::string title = z->Caption();
  std::ofstream(Path("garbage.tessk")) << "not a snapshot at all";
  std::ofstream(Path("empty.tessk")).flush();
  const std::string whole = ui::SaveSnapshot(*z);
  std::ofstream(Path("cut.tessk"), std::ios::binary)
      << whole.substr(0, whole.size() / 2);
  std::ofstream(Path("huge.tessk")).flush();
  fs::resize_file(Path("huge.tessk"), ui::kMaxSnapshotBytes + 1);
  fs::create_directory(Path("folder.tessk"));
  struct Case {
    const char* file;
    const char* reason;  // "" where the reader words it
  };
  for (const Case& c : {Case{"missing.tessk", "no such file or directory"},
                        Case{"folder.tessk", "is a directory"},
                        Case{"huge.tessk", "too large for a Tessk snapshot"},
                        Case{"garbage.tessk", ""}, Case{"empty.tessk", ""},
                        Case{"cut.tessk", ""}}) {
    SCOPED_TRACE(c.file);
    platform.boxes.clear();
    platform.openPaths = {Path(c.file)};
    z->PressKey("Ctrl+O");
    ASSERT_EQ(platform.boxes.size(), 1u);
    const std::string& text = platform.boxes[0].text;
    const std::string head = "Cannot open " + Path(c.file) + ": ";
    ASSERT_EQ(text.substr(0, head.size()), head) << text;
    const std::string reason = text.substr(head.size());
    ASSERT_FALSE(reason.empty());
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(reason[0]))) << text;
    if (*c.reason) {
      EXPECT_EQ(reason, c.reason);
    }
    EXPECT_EQ(platform.boxes[0].title, "Tessk");
    EXPECT_EQ(platform.boxes[0].icon, form::MsgIcon::Critical);
    EXPECT_EQ(program.main(), z);
    EXPECT_FALSE(z->Unloaded());
    EXPECT_EQ(z->Caption(), title);
    EXPECT_EQ(driver.RunTicks(z->Ti, 1), 1);
  }
}

// The title names the file only while the window shows the run saved to or
// opened from it: a scenario click, Reset and Clear give it back its own;
// pausing, a step or an option keep the file's.
TEST_F(Files, TheTitleNamesTheFileOnlyWhileTheWindowShowsItsRun) {
  z->CDp[1].UserClick();
  ASSERT_EQ(driver.RunTicks(z->Ti, 80), 80);
  platform.savePaths = {Path("s1.tessk")};
  z->PressKey("Ctrl+S");
  ASSERT_EQ(z->Caption(), "s1.tessk - Tessk");
  z->Command5.UserClick();  // Pause
  z->Command5.UserClick();  // continue
  driver.RunTicks(z->Ti, 5);
  z->Cosmos[engine::kVelocityLimit].UserClick();
  EXPECT_EQ(z->Caption(), "s1.tessk - Tessk");

  struct Case {
    const char* what;
    std::function<void(Zenit&)> act;
  };
  const Case cases[] = {
      {"scenario 2", [](Zenit& w) { w.CDp[2].UserClick(); }},
      {"Reset", [](Zenit& w) { w.CDpaper.UserClick(); }},
      {"Clear", [](Zenit& w) { w.Command4.UserClick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.openPaths = {Path("s1.tessk")};
    ASSERT_TRUE(program.main()->PressKey("Ctrl+O"));
    Zenit& w = *program.main();
    ASSERT_EQ(w.Caption(), "s1.tessk - Tessk");
    c.act(w);
    EXPECT_EQ(w.Caption(), "Tessk");
    driver.RunTicks(w.Ti, 1);
    EXPECT_EQ(w.Caption(), "Tessk");
  }
  // After a scenario click the title and the name Ctrl+S proposes agree:
  // neither names the old run.
  Zenit& w = *program.main();
  w.CDp[2].UserClick();
  driver.RunTicks(w.Ti, 81);
  platform.savePaths = {};
  w.PressKey("Ctrl+S");
  EXPECT_EQ(platform.proposed.back(), "tessk-2-81.tessk");
  EXPECT_EQ(w.Caption(), "Tessk");
}

// The desktop entry declares the file type that the type file defines for
// the files the window saves, and hands the file to the program.
TEST(DesktopEntry, OpensSavedRunsWithTheProgram) {
  const auto dist =
      fs::path(__FILE__).parent_path().parent_path().parent_path() / "dist";
  const auto slurp = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const std::string entry = slurp(dist / "tessk.desktop");
  const std::string types = slurp(dist / "tessk-mime.xml");
  ASSERT_FALSE(entry.empty());
  ASSERT_FALSE(types.empty());
  EXPECT_NE(entry.find("\nExec=tessk %f\n"), std::string::npos);
  EXPECT_NE(entry.find("\nMimeType=application/x-tessk-snapshot;\n"),
            std::string::npos);
  EXPECT_NE(types.find("<mime-type type=\"application/x-tessk-snapshot\">"),
            std::string::npos);
  EXPECT_NE(types.find("<glob pattern=\"*.tessk\"/>"), std::string::npos);
  EXPECT_NE(std::string(ui::kSnapshotFilter).find("(*.tessk)"),
            std::string::npos);
}

}  // namespace
}  // namespace tessk
