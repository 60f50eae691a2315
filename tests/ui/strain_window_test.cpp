// The detector comparison in the program: D opens the comparison window for
// the run so far and returns at once, the run going on while the worker
// computes; the window then shows the numbers and the picture of that
// record; G's tooltip gets the network SNR; a folder that cannot be used is
// told in a message box and the run goes on.
#include "ui/strain_window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/support.h"
#include "ui/program.h"
#include "ui/zenit.h"
#include "wave/snr.h"
#include "wave/strain_file.h"

namespace tessk {
namespace {

struct StrainWindow : ::testing::Test, support::HeadlessProgram {
  Zenit* z = &StartMain();
  void SetUp() override {
    if (!wave::StrainFilesReadable()) GTEST_SKIP() << "built without HDF5";
    program.StrainWindow().folder = TESSK_STRAIN_DIR;
  }
  ui::FormStrain& W() { return program.StrainWindow(); }
  // Waits for the worker and lets the window's timer bring the result.
  void Settle() {
    W().WaitForWorker();
    driver.RunTicks(W().TiStrain, 1);
  }
  // The colours of the picture's pixels.
  std::size_t Colours() {
    std::set<form::Color> seen;
    for (form::Color c : W().PicStrain.surface()->Pixels()) seen.insert(c);
    return seen.size();
  }
};

TEST_F(StrainWindow, DComparesTheRunSoFarWhileItGoesOn) {
  z->CDp[27].UserClick();
  driver.RunTicks(z->TiA, 1193);
  const std::vector<double> record = z->waveform.Record();
  EXPECT_FALSE(W().Visible());
  EXPECT_TRUE(z->PressKey("D"));
  EXPECT_TRUE(W().Visible());
  // The key returned before the comparison's result came.
  EXPECT_NE(W().LaStatus.Caption().find("Comparing the record of 1193 ticks"),
            std::string::npos)
      << W().LaStatus.Caption();
  EXPECT_EQ(Colours(), 1u);  // blank
  Settle();
  EXPECT_FALSE(W().Working());
  EXPECT_EQ(W().LaStatus.Caption(),
            "GW150914 in H1+L1: SNR 8.92 (H1 7.38, L1 5.02, L1 -7.1 ms, "
            "stretch 0.785), 79 % of the NR wave-form's 11.34");
  EXPECT_GT(Colours(), 3u);  // frames, the curves of H1 and L1, the template
  EXPECT_TRUE(platform.boxes.empty());
  // The same numbers as the comparison of that record on its own.
  const auto data = wave::LoadStrainFolder(TESSK_STRAIN_DIR, nullptr);
  ASSERT_TRUE(data);
  const auto direct = wave::CompareRecord(*data, wave::kGw150914Gps, record);
  ASSERT_TRUE(direct);
  EXPECT_EQ(W().LaStatus.Caption().rfind(
                wave::SnrLine("GW150914", direct,
                              wave::ReferenceSnr(*data, wave::kGw150914Gps)),
                0),
            0u);
}

TEST_F(StrainWindow, TheRunTicksOnWhileAComparisonRuns) {
  z->CDp[5].UserClick();
  driver.RunTicks(z->Ti, 300);
  z->PressKey("D");
  // The run's timer ticks at once, whatever the worker is doing.
  const auto before = z->wave.RecordTicks;
  EXPECT_EQ(driver.RunTicks(z->Ti, 20), 20);
  EXPECT_EQ(z->wave.RecordTicks, before + 20);
  // A second request waits for the first and then compares the newer
  // record.
  z->PressKey("D");
  Settle();
  Settle();
  EXPECT_FALSE(W().Working());
  EXPECT_EQ(W().LaStatus.Caption().rfind("GW150914 in H1+L1: SNR ", 0), 0u)
      << W().LaStatus.Caption();
  EXPECT_TRUE(z->Ti.TimerEnabled());
}

TEST_F(StrainWindow, GAddsTheNetworkSnrToTheGraphsTooltip) {
  z->CDp[27].UserClick();
  driver.RunTicks(z->TiA, 1193);
  z->PressKey("G");
  const std::string tip = z->Pict.ToolTip();
  EXPECT_EQ(tip, "GW150914 match 0.705, time stretch 0.785");
  EXPECT_FALSE(W().Visible());  // G opens no window
  Settle();
  EXPECT_EQ(z->Pict.ToolTip(), tip + ", network SNR 8.92");
  EXPECT_FALSE(W().Visible());
  // A tooltip that changed meanwhile is left alone.
  z->PressKey("G");
  z->waveform.HideGw150914();
  Settle();
  EXPECT_EQ(z->Pict.ToolTip(), "");
}

TEST_F(StrainWindow, AFolderThatCannotBeUsedIsToldAndTheRunGoesOn) {
  W().folder = "/nonexistent/strain";
  z->CDp[5].UserClick();
  driver.RunTicks(z->Ti, 600);  // long enough for a match
  z->PressKey("D");
  Settle();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "'/nonexistent/strain': no such folder");
  EXPECT_NE(W().LaStatus.Caption().find("no such folder"), std::string::npos);
  EXPECT_TRUE(z->Ti.TimerEnabled());
  EXPECT_EQ(driver.RunTicks(z->Ti, 10), 10);
  // With the window closed, G says n/a in the tooltip and shows no box.
  W().CDclose.UserClick();
  z->PressKey("G");
  Settle();
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(z->Pict.ToolTip().find(", network SNR n/a"), std::string::npos)
      << z->Pict.ToolTip();
}

TEST_F(StrainWindow, CloseHidesItAndDShowsItAgain) {
  z->PressKey("D");
  Settle();
  W().CDclose.UserClick();
  EXPECT_FALSE(W().Visible());
  z->PressKey("D");
  EXPECT_TRUE(W().Visible());
  Settle();
}

}  // namespace
}  // namespace tessk
