// The built-in GW150914 series hold the data files' numbers: every sample,
// in order, time and strain in their own columns, at 16384 samples per
// second. The first and last rows below are copied from the files' text.
#include <gtest/gtest.h>

#include <cstddef>

#include "wave/gw150914.h"

namespace tessk::wave::gw150914 {
namespace {

struct SeriesCase {
  const char* file;
  Series (*series)();
  std::size_t count;
  double firstTime, firstStrain;
  double lastTime, lastStrain;
};

TEST(Gw150914Data, SeriesHoldTheFilesRows) {
  const SeriesCase cases[] = {
      {"fig1-observed-H.txt", ObservedH, 3441, 2.500000000000000000e-01,
       2.454791884395226415e-02, 4.599609375000000000e-01,
       1.865910494105529893e-01},
      {"fig1-observed-L.txt", ObservedL, 3441, 2.500000000000000000e-01,
       -1.192609145952120420e-01, 4.599609375000000000e-01,
       5.498980472469913033e-02},
      {"fig1-waveform-H.txt", WaveformH, 3440, 2.500497972500000388e-01,
       4.825775534740658250e-04, 4.599496995937500388e-01,
       9.871888755616879674e-02},
      {"fig1-waveform-L.txt", WaveformL, 3441, 2.500078050625000325e-01,
       3.112705760860156809e-02, 4.599687425625000325e-01,
       7.083510154960930699e-03},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Series s = c.series();
    ASSERT_EQ(s.time.size(), c.count);
    ASSERT_EQ(s.strain.size(), c.count);
    EXPECT_EQ(s.time.front(), c.firstTime);
    EXPECT_EQ(s.strain.front(), c.firstStrain);
    EXPECT_EQ(s.time.back(), c.lastTime);
    EXPECT_EQ(s.strain.back(), c.lastStrain);
    // No row lost or repeated: the times rise by one sample period each.
    for (std::size_t i = 1; i < s.time.size(); ++i)
      ASSERT_NEAR((s.time[i] - s.time[i - 1]) * 16384, 1.0, 1e-9) << i;
  }
}

}  // namespace
}  // namespace tessk::wave::gw150914
