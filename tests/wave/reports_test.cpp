// The merger and ringdown reports, the final read-outs and the panel clicks.
#include <cmath>
#include <string>

#include "form/numtext.h"
#include "wave/wave_fixture.h"

namespace tessk::wavetest {
namespace {

using Reports = WaveTest;

// One row per merge situation: the engine fields set before a single TikTok, then the report
// label's visibility and text, the pair stage afterwards and whether the "Ringdown" mark was
// printed.
struct ReportCase {
  const char* name;
  engine::Merge mergeState;
  float pairStage;
  double grav1, grav2, massLost;
  bool report;
  std::string text;
  float stageAfter;
  bool ringdownLabel;
};

TEST_F(Reports, ReportTexts) {
  const ReportCase cases[] = {
      {"ringdown without mass lost", engine::Merge::kMerged, 0, 60, 0, 0, true,
       "Ringdown Achieved.\r", 2, true},
      {"ringdown with mass lost", engine::Merge::kMerged, 0, 60, 0, 1.23456,
       true,
       "Ringdown Achieved.\r1.235 solar masses dispersed as spinning "
       "hydrogen. \rSee 'Orrin Theory' for more info about why.",
       2, true},
      {"merger", engine::Merge::kNone, 1, 0, 30, 0, true, "Merger Achieved.\r",
       3, false},
      {"merger after a capture, tiny loss", engine::Merge::kCaptured, 1, 30, 0,
       0.0004, true,
       "Merger Achieved.\r0.000 solar masses dispersed as spinning "
       "hydrogen. \rSee 'Orrin Theory' for more info.",
       3, false},
      {"vanished after a report", engine::Merge::kReported, 1, 0, 30, 0, false,
       "", 1, false},
      {"stage 1, both gravities left", engine::Merge::kNone, 1, 30, 30, 0,
       false, "", 1, false},
      {"running pair", engine::Merge::kNone, 0, 30, 30, 0, false, "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the design values with no prints, so a report, Check1 value or stage
    // left by the previous case cannot carry over.
    SetDesignValues(z);
    prints.items.clear();
    z.eng.MergeState = c.mergeState;
    z.eng.PairStage = c.pairStage;
    z.eng.Grav[1] = c.grav1;
    z.eng.Grav[2] = c.grav2;
    z.eng.MassLost = c.massLost;
    z.wave.GraphX = 3000;
    z.waveform.TikTok();

    EXPECT_EQ(z.LaChirp[3].Visible(), c.report);
    EXPECT_EQ(z.LaChirp[3].Caption(), c.text);
    // Making a report marks the merge as reported; without one the state is left as it was.
    EXPECT_EQ(z.eng.MergeState,
              c.report ? engine::Merge::kReported : c.mergeState);
    // A report switches Check1 off; otherwise it stays at 1.
    EXPECT_EQ(z.Check1.Value(), c.report ? 0 : 1);
    EXPECT_EQ(z.eng.PairStage, c.stageAfter);
    // Only a ringdown prints the time and "Ringdown" and leaves a gap.
    const bool ringdown =
        !prints.items.empty() && prints.items.back().text == "Ringdown";
    EXPECT_EQ(ringdown, c.ringdownLabel);
    // For example, a ringdown moves the graph from 3000 to 3003 + 850 = 3853 (one step of 3 plus
    // the gap), and any other case moves it to 3003.
    EXPECT_EQ(z.wave.GraphX, 3003 + (c.ringdownLabel ? 850 : 0));
    if (c.report) {
      // The read-outs take the gravities in a fixed two-digit form, so 60 reads
      // "60.0000000000000".
      EXPECT_EQ(z.TXmass[1].Text(), form::Format(c.grav1, "00.0000000000000"));
      EXPECT_EQ(z.TXmass[2].Text(), form::Format(c.grav2, "00.0000000000000"));
    }
  }
}

// At most one report per run: once made, recording is off and nothing more
// is said.
TEST_F(Reports, OnlyOneReportPerRun) {
  z.eng.MergeState = engine::Merge::kMerged;
  z.eng.Grav[1] = 60;
  z.waveform.TikTok();
  ASSERT_EQ(z.LaChirp[3].Caption(), "Ringdown Achieved.\r");
  // Replacing the caption shows whether a later tick writes to the label again.
  z.LaChirp[3].SetCaption("kept");
  z.eng.PairStage = 1;
  z.eng.Grav[1] = 0;
  // These inputs resemble the merger case, but with the merge already reported no text is written
  // and the stage stays at 1 instead of moving to 3.
  z.waveform.TikTok();
  EXPECT_EQ(z.LaChirp[3].Caption(), "kept");
  EXPECT_EQ(z.eng.PairStage, 1);
}

TEST_F(Reports, FinalReadoutsOfThePair) {
  auto& e = z.eng;
  e.MomX[1] = 3;
  // Momentum (3, 4) has a speed of 5, so the speed read-out is 5 / 45 = 0.111...
  e.MomY[1] = 4;
  e.Grav[1] = 30;
  e.Spin[1] = -0.001;
  e.MomX[2] = 0;
  e.MomY[2] = -45;  // the speed of light
  e.Grav[2] = 1.5;
  e.Spin[2] = 0;
  z.TXrad[1].SetText("230");
  z.TXrad[2].SetText("x");
  z.waveform.AlbertE(1);
  z.waveform.AlbertE(2);

  EXPECT_EQ(z.TXvolight[1].Text(), "0.11111111111111");
  EXPECT_EQ(z.TXmass[1].Text(), "30.0000000000000");
  EXPECT_EQ(z.TXspin[1].Text(), "-0.0010000000000");
  const double edge = 2 * M_PI * 0.001 * 230 / 45;  // 0.0321...
  EXPECT_NEAR(form::Val(z.TXspinC[1].Text()), edge, 1e-12);
  // The edge speed is written as 15 characters.
  EXPECT_EQ(z.TXspinC[1].Text().size(), 15u);
  EXPECT_NEAR(form::Val(z.TXspinT[1].Text()), 1 / 9.0 + edge, 1e-12);

  EXPECT_EQ(z.TXvolight[2].Text(), "1.00000000000000");
  // Gravity 1.5 is padded to two integer digits.
  EXPECT_EQ(z.TXmass[2].Text(), "01.5000000000000");
  EXPECT_EQ(z.TXspinC[2].Text(), "0.0000000000000");
  EXPECT_EQ(z.TXspinT[2].Text(), "1.0000000000000");
}

TEST_F(Reports, PanelClicks) {
  struct Case {
    int index;
    bool v0, v1, v2, v3;
  };
  // Start: hint and disclaimer shown, introduction and report hidden.
  const Case cases[] = {{3, true, true, false, false},
                        {1, true, false, true, false},
                        {2, true, true, false, false},
                        {0, false, true, false, false}};
  // The starting visibility is set explicitly, so the table does not depend on the fixture's
  // defaults.
  z.LaChirp[0].SetVisible(true);
  z.LaChirp[1].SetVisible(true);
  z.LaChirp[2].SetVisible(false);
  z.LaChirp[3].SetVisible(false);
  for (const auto& c : cases) {
    z.LaChirp[static_cast<std::size_t>(c.index)].UserClick();
    EXPECT_EQ(z.LaChirp[0].Visible(), c.v0) << c.index;
    EXPECT_EQ(z.LaChirp[1].Visible(), c.v1) << c.index;
    EXPECT_EQ(z.LaChirp[2].Visible(), c.v2) << c.index;
    EXPECT_EQ(z.LaChirp[3].Visible(), c.v3) << c.index;
  }
}

}  // namespace
}  // namespace tessk::wavetest
