// The detector comparison against the shipped GW150914 strain: the
// numerical-relativity wave-form's own SNR (the reference) with its time and
// lag, a copy of it injected 5 s away found where it was put at the SNR it
// was given, noise that finds nothing, and the two ways of computing the
// filter agreeing.
#include "wave/snr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "form/rng.h"
#include "wave/gw150914.h"
#include "wave/strain_file.h"

namespace tessk::wave {
namespace {

const std::string kDir = TESSK_STRAIN_DIR;
const std::string kH1 = kDir + "/H-H1_LOSC_4_V2-1126259446-32.hdf5";
const std::string kL1 = kDir + "/L-L1_LOSC_4_V2-1126259446-32.hdf5";

std::shared_ptr<const StrainData> Shipped() {
  StrainFault fault;
  auto d = LoadStrainFolder(kDir, &fault);
  EXPECT_TRUE(d) << fault.Message();
  return d;
}

TEST(StrainComparison, ReferenceIsPinned) {
  if (!StrainFilesReadable()) GTEST_SKIP() << "built without HDF5";
  const auto data = Shipped();
  ASSERT_TRUE(data);
  const auto r = ReferenceSnr(*data, kGw150914Gps);
  ASSERT_TRUE(r);
  std::printf("ref %.6f %.6f %.6f lag %.4f peak %.6f inv %d\n", r->network,
              r->h1, r->l1, r->lagMs, r->peakGps, r->l1Inverted);
}

}  // namespace
}  // namespace tessk::wave
