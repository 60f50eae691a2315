// The detector comparison: the definition evaluated sum by sum on a small
// synthetic pair of detectors agrees with both ways the program computes
// the filter; against the shipped GW150914 strain, the numerical-relativity
// wave-form's own SNR (the reference) is pinned with its time and lag, a
// copy of it injected 5 s away is found where it was put at the SNR it was
// given, and noise finds nothing; bad folders and files are told by name.
#include "wave/snr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <vector>

#include "form/rng.h"
#include "support/strain_files.h"
#include "wave/gw150914.h"
#include "wave/strain_file.h"

namespace tessk::wave {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;

const std::string kDir = TESSK_STRAIN_DIR;
const std::string kH1 = kDir + "/H-H1_LOSC_4_V2-1126259446-32.hdf5";
const std::string kL1 = kDir + "/L-L1_LOSC_4_V2-1126259446-32.hdf5";

// ------------------------------------------------ the definition, sum by sum

// scipy.signal.windows.tukey(m, alpha), symmetric.
std::vector<double> Tukey(std::size_t m, double alpha) {
  std::vector<double> w(m, 1.0);
  if (m <= 1) return w;
  const double last = static_cast<double>(m - 1);
  const auto width = static_cast<std::size_t>(std::floor(alpha * last / 2));
  for (std::size_t n = 0; n <= width; ++n)
    w[n] = 0.5 * (1 + std::cos(kPi * (-1 + 2.0 * n / alpha / last)));
  for (std::size_t n = m - width - 1; n < m; ++n)
    w[n] =
        0.5 * (1 + std::cos(kPi * (-2.0 / alpha + 1 + 2.0 * n / alpha / last)));
  return w;
}

// The one-sided DFT of x (bins 0..n/2), every sum written out.
std::vector<Complex> Dft(const std::vector<double>& x) {
  const std::size_t n = x.size();
  std::vector<Complex> out(n / 2 + 1);
  for (std::size_t k = 0; k <= n / 2; ++k)
    for (std::size_t j = 0; j < n; ++j)
      out[k] +=
          x[j] * std::polar(1.0, -2 * kPi * static_cast<double>(k * j % n) /
                                     static_cast<double>(n));
  return out;
}

struct Naive {
  int fs;
  std::size_t J;
  std::vector<double> psd;  // at the data's bins
  std::vector<Complex> x;   // X = rfft(x taper) / fs
};

Naive Prepare(const std::vector<double>& data, int fs) {
  Naive d{fs, data.size(), {}, {}};
  const std::size_t per = 4 * fs, step = 2 * fs;
  const std::size_t count = (data.size() - per) / step + 1;
  std::vector<double> w(per);
  double w2 = 0;
  for (std::size_t n = 0; n < per; ++n) {
    w[n] = 0.42 - 0.5 * std::cos(2 * kPi * n / per) +
           0.08 * std::cos(4 * kPi * n / per);
    w2 += w[n] * w[n];
  }
  std::vector<double> welch(per / 2 + 1, 0.0);
  for (std::size_t s = 0; s < count; ++s) {
    double mean = 0;
    for (std::size_t n = 0; n < per; ++n) mean += data[s * step + n] / per;
    std::vector<double> seg(per);
    for (std::size_t n = 0; n < per; ++n)
      seg[n] = (data[s * step + n] - mean) * w[n];
    const auto f = Dft(seg);
    for (std::size_t k = 0; k < f.size(); ++k) {
      const double both = k == 0 || k == per / 2 ? 1 : 2;
      welch[k] += both * std::norm(f[k]) / (fs * w2) / count;
    }
  }
  for (std::size_t k = 0; k <= d.J / 2; ++k) {
    const double at = static_cast<double>(k) * per / d.J;  // Welch bin
    const auto i = static_cast<std::size_t>(at);
    d.psd.push_back(i + 1 < welch.size()
                        ? welch[i] + (welch[i + 1] - welch[i]) * (at - i)
                        : welch.back());
  }
  std::vector<double> tapered = data;
  const auto taper = Tukey(data.size(), 1.0 / 8);
  for (std::size_t n = 0; n < data.size(); ++n) tapered[n] *= taper[n];
  for (const Complex& v : Dft(tapered)) d.x.push_back(v / double(fs));
  return d;
}

struct NaiveResult {
  double network = -1, h1 = 0, l1 = 0;
  std::int64_t peakSample = 0, lag = 0;
};

// z at tau = 2 fs ifft(Q), Q = X H* / P on the band's non-negative bins.
Complex Z(const Naive& d, const std::vector<Complex>& H, std::int64_t tau) {
  Complex sum;
  for (std::size_t k = 0; k <= d.J / 2; ++k) {
    const double f = static_cast<double>(k) * d.fs / d.J;
    if (f < 20 || f > 1000) continue;
    sum += d.x[k] * std::conj(H[k]) / d.psd[k] *
           std::polar(1.0, 2 * kPi * static_cast<double>(k * tau % d.J) /
                               static_cast<double>(d.J));
  }
  return 2.0 * d.fs * sum / static_cast<double>(d.J);
}

double Sigma(const Naive& d, const std::vector<Complex>& H) {
  double sum = 0;
  for (std::size_t k = 0; k <= d.J / 2; ++k) {
    const double f = static_cast<double>(k) * d.fs / d.J;
    if (f >= 20 && f <= 1000) sum += std::norm(H[k]) / d.psd[k];
  }
  return std::sqrt(4.0 * d.fs / d.J * sum);
}

NaiveResult NaiveSearch(const Naive& h1, const Naive& l1, std::vector<double> h,
                        double start, double event) {
  // The template as filtered: mean-free, tapered, zero-padded.
  double mean = 0;
  for (double v : h) mean += v / h.size();
  const auto taper = Tukey(h.size(), 0.1);
  for (std::size_t j = 0; j < h.size(); ++j) h[j] = (h[j] - mean) * taper[j];
  std::size_t peak = 0;
  for (std::size_t j = 0; j < h.size(); ++j)
    if (std::abs(h[j]) > std::abs(h[peak])) peak = j;
  std::vector<double> padded(h1.J, 0.0);
  std::copy(h.begin(), h.end(), padded.begin());
  std::vector<Complex> H;
  for (const Complex& v : Dft(padded)) H.push_back(v / double(h1.fs));
  const double sh = Sigma(h1, H), sl = Sigma(l1, H);
  const auto J = static_cast<std::int64_t>(h1.J);
  const auto lo =
      static_cast<std::int64_t>(std::ceil((event - 0.1 - start) * h1.fs));
  const auto hi =
      static_cast<std::int64_t>(std::floor((event + 0.1 - start) * h1.fs));
  const auto maxLag = static_cast<std::int64_t>(std::floor(0.01 * h1.fs));
  NaiveResult best;
  for (std::int64_t q = lo; q <= hi; ++q) {
    const std::int64_t tau =
        ((q - static_cast<std::int64_t>(peak)) % J + J) % J;
    const double rh = std::abs(Z(h1, H, tau)) / sh;
    double rl = -1;
    std::int64_t lag = 0;
    for (std::int64_t l = -maxLag; l <= maxLag; ++l) {
      const double r = std::abs(Z(l1, H, ((tau + l) % J + J) % J)) / sl;
      if (r > rl) rl = r, lag = l;
    }
    const double net = std::sqrt(rh * rh + rl * rl);
    if (net > best.network) best = {net, rh, rl, q, lag};
  }
  return best;
}

StrainSeries Series(std::string file, std::vector<double> samples, int fs,
                    double start) {
  StrainSeries s;
  s.file = std::move(file);
  s.start = start;
  s.rate = fs;
  s.spacing = 1.0 / fs;
  s.samples = std::move(samples);
  return s;
}

// Red noise (each sample leans on the last), so the spectrum is far from
// flat and the weighting by it matters.
std::vector<double> RedNoise(std::uint64_t seed, std::size_t n) {
  std::vector<double> v = support::WhiteNoise(seed, n);
  for (std::size_t i = 1; i < n; ++i) v[i] += 0.8 * v[i - 1];
  return v;
}

TEST(StrainComparison, BothWaysAgreeWithTheDefinitionSumBySum) {
  // 8 s at 256 samples per second: the band runs from 20 Hz to the highest
  // bin (128 Hz), which it holds.
  const int fs = 256;
  const double start = 1000;
  const std::size_t J = 8 * fs;
  // A chirp of 0.4 s, from 30 to 60 Hz, growing.
  std::vector<double> time, chirp;
  for (int j = 0; j < 100; ++j) {
    const double t = static_cast<double>(j) / fs;
    time.push_back(t);
    chirp.push_back((0.2 + t) * std::sin(2 * kPi * (30 + 37.5 * t) * t));
  }
  std::vector<double> xh = RedNoise(1, J), xl = RedNoise(2, J);
  // In H1 from sample 1100; in L1 two samples earlier and upside down.
  for (std::size_t j = 0; j < chirp.size(); ++j) {
    xh[1100 + j] += 12 * chirp[j];
    xl[1098 + j] -= 8 * chirp[j];
  }
  const double event = start + (1100 + 95.0) / fs;  // near the chirp's peak

  const auto data = StrainData::Make(Series("h", xh, fs, start),
                                     Series("l", xl, fs, start), nullptr);
  ASSERT_TRUE(data);
  const NaiveResult want =
      NaiveSearch(Prepare(xh, fs), Prepare(xl, fs), chirp, start, event);
  ASSERT_GT(want.network, 5);  // the chirp stands out of the noise
  EXPECT_EQ(want.lag, -2);
  for (SnrMethod m : {SnrMethod::Windowed, SnrMethod::FullData}) {
    SCOPED_TRACE(m == SnrMethod::Windowed ? "windowed" : "full data");
    const auto got = CompareWaveform(*data, event, time, chirp, m);
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->network, want.network, 1e-9 * want.network);
    EXPECT_NEAR(got->h1, want.h1, 1e-9 * want.network);
    EXPECT_NEAR(got->l1, want.l1, 1e-9 * want.network);
    EXPECT_EQ(got->peakSample, want.peakSample);
    EXPECT_EQ(got->lagSamples, want.lag);
    EXPECT_DOUBLE_EQ(got->lagMs, -2 * 1000.0 / fs);
    EXPECT_TRUE(got->l1Inverted);
  }
}

TEST(StrainComparison, WindowedAndFullDataGiveTheSameRunResult) {
  if (!StrainFilesReadable()) GTEST_SKIP() << "built without HDF5";
  const auto data = LoadStrainFolder(kDir, nullptr);
  ASSERT_TRUE(data);
  // A chirping record of 20 000 steps, some noise on it.
  std::vector<double> record(20000);
  form::Rng rng;
  rng.Seed(7);
  for (std::size_t i = 0; i < record.size(); ++i) {
    const double t = static_cast<double>(i) / record.size();
    record[i] = 100 * t * std::sin(2 * kPi * (20 + 60 * t) * t) +
                5 * (rng.Next() - 0.5);
  }
  const auto a =
      CompareRecord(*data, kGw150914Gps, record, SnrMethod::Windowed);
  const auto b =
      CompareRecord(*data, kGw150914Gps, record, SnrMethod::FullData);
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(a->network, b->network, 1e-9 * b->network);
  EXPECT_EQ(a->stretch, b->stretch);
  EXPECT_EQ(a->peakSample, b->peakSample);
  EXPECT_EQ(a->lagSamples, b->lagSamples);
}

// ------------------------------------------------- the shipped GW150914 data

std::shared_ptr<const StrainData> Shipped() {
  StrainFault fault;
  auto d = LoadStrainFolder(kDir, &fault);
  EXPECT_TRUE(d) << fault.Message();
  return d;
}

TEST(StrainComparison, ReferenceIsPinnedWithItsTimeAndLag) {
  if (!StrainFilesReadable()) GTEST_SKIP() << "built without HDF5";
  const auto data = Shipped();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->DefaultEvent(), kGw150914Gps);
  const auto r = ReferenceSnr(*data, kGw150914Gps);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->network, 11.34, 0.005);
  EXPECT_NEAR(r->h1, 9.26, 0.005);
  EXPECT_NEAR(r->l1, 6.54, 0.005);
  // L1 saw the signal about 7 ms before H1, upside down.
  EXPECT_EQ(r->lagSamples, -29);
  EXPECT_GE(r->lagMs, -8);
  EXPECT_LE(r->lagMs, -6);
  EXPECT_TRUE(r->l1Inverted);
  EXPECT_EQ(r->peakSample, 67270);  // GPS 1126259462.4233
  EXPECT_NEAR(r->peakGps, 1126259462.4233, 0.00005);
  EXPECT_EQ(r->stretch, 0);
}

TEST(StrainComparison, SummaryLineShowsTwoDecimalsAndTheShareOfTheReference) {
  SnrResult run;
  run.network = 8.92341;
  run.h1 = 7.38028;
  run.l1 = 5.01583;
  run.lagMs = -7.08;
  run.stretch = 0.78458;
  SnrResult ref;
  ref.network = 11.33521;
  EXPECT_EQ(SnrLine(EventName(kGw150914Gps), run, ref),
            "GW150914 in H1+L1: SNR 8.92 (H1 7.38, L1 5.02, L1 -7.1 ms, "
            "stretch 0.785), 79 % of the NR wave-form's 11.34");
  EXPECT_EQ(SnrLine(EventName(1187008882.43), run, std::nullopt),
            "GPS 1187008882.43 in H1+L1: SNR 8.92 (H1 7.38, L1 5.02, L1 -7.1 "
            "ms, stretch 0.785)");
}

TEST(StrainComparison, InjectionFiveSecondsAwayIsFoundWhereItWasPut) {
  if (!StrainFilesReadable()) GTEST_SKIP() << "built without HDF5";
  auto h1 = ReadStrainFile(kH1, nullptr);
  auto l1 = ReadStrainFile(kL1, nullptr);
  ASSERT_TRUE(h1 && l1);
  const auto shipped = Shipped();
  ASSERT_TRUE(shipped);
  const auto ref = ReferenceSnr(*shipped, kGw150914Gps);
  ASSERT_TRUE(ref);
  // The wave-form as the filter takes it, added so that its peak falls 5 s
  // after the event's, at a size a whose SNR without noise is 20: with this
  // filter (only the positive frequencies, 2 fs) a template in the data at
  // amplitude a reads a * sigma / 2. The noise spectrum is estimated from
  // the data the signal is in, and a signal this loud raises it a little,
  // so sigma is taken from the data with the injection (a few rounds of
  // a = 40 / sigma settle it).
  const std::vector<double> h = ReferenceTemplate(*shipped);
  std::size_t peak = 0;
  for (std::size_t j = 0; j < h.size(); ++j)
    if (std::abs(h[j]) > std::abs(h[peak])) peak = j;
  const std::int64_t at = ref->peakSample + 5 * shipped->Rate();
  const double event =
      shipped->Start() + static_cast<double>(at) / shipped->Rate();
  double a = 40 / ref->sigmaH;
  std::shared_ptr<const StrainData> data;
  for (int round = 0; round < 4; ++round) {
    StrainSeries injected = *h1;
    for (std::size_t j = 0; j < h.size(); ++j)
      injected.samples[static_cast<std::size_t>(at) - peak + j] += a * h[j];
    data = StrainData::Make(std::move(injected), *l1, nullptr);
    ASSERT_TRUE(data);
    const auto r = ReferenceSnr(*data, event);
    ASSERT_TRUE(r);
    if (round == 3) {
      EXPECT_NEAR(a * r->sigmaH / 2, 20, 0.01);  // settled
      EXPECT_LE(std::abs(r->peakSample - at), 1);
      EXPECT_NEAR(r->h1, 20, 2);
    }
    a = 40 / r->sigmaH;
  }
  // Without the injection the same place holds only noise.
  const auto before = ReferenceSnr(*shipped, event);
  ASSERT_TRUE(before);
  EXPECT_LT(before->h1, 5);
}

TEST(StrainComparison, NoiseFindsNothing) {
  if (!StrainFilesReadable()) GTEST_SKIP() << "built without HDF5";
  const auto data = Shipped();
  ASSERT_TRUE(data);
  for (std::uint64_t seed : {1ULL, 33333ULL}) {
    SCOPED_TRACE(seed);
    const auto r =
        CompareRecord(*data, kGw150914Gps, support::WhiteNoise(seed, 20000));
    ASSERT_TRUE(r);
    EXPECT_GT(r->network, 0);
    EXPECT_LT(r->network, 6);
  }
}

TEST(StrainComparison, RecordWithoutATemplateHasNoResult) {
  const int fs = 256;
  std::vector<double> x = RedNoise(3, 8 * fs);
  const auto data = StrainData::Make(
      Series("h", x, fs, 0), Series("l", RedNoise(4, 8 * fs), fs, 0), nullptr);
  ASSERT_TRUE(data);
  EXPECT_FALSE(CompareRecord(*data, 4, std::vector<double>{}));
  EXPECT_FALSE(CompareRecord(*data, 4, std::vector<double>(5000, 3.0)));
  EXPECT_EQ(SnrLine("GW150914", std::nullopt, std::nullopt),
            "GW150914 in H1+L1: SNR n/a");
  // Not-a-number values count as 0, as in the match.
  std::vector<double> withNan = support::WhiteNoise(5, 4000);
  std::vector<double> zeroed = withNan;
  withNan[100] = std::nan("");
  zeroed[100] = 0;
  const auto p = CompareRecord(*data, 4, withNan);
  const auto q = CompareRecord(*data, 4, zeroed);
  ASSERT_TRUE(p && q);
  EXPECT_EQ(p->network, q->network);
}

// ------------------------------------------------------------- bad input

TEST(StrainComparison, EachBadInputIsToldWithItsFile) {
  if (!StrainFilesReadable()) GTEST_SKIP() << "built without HDF5";
  namespace fs = std::filesystem;
  const std::string dir = support::ScratchFolder("strain-bad");
  const std::vector<double> noise = support::WhiteNoise(9, 8 * 256);
  auto folder = [&](const std::string& name, support::StrainFileSpec h,
                    support::StrainFileSpec l) {
    const fs::path d = fs::path(dir) / name;
    fs::create_directories(d);
    EXPECT_TRUE(
        support::WriteStrainFile((d / "H-H1_TEST-1000-8.hdf5").string(), h));
    EXPECT_TRUE(
        support::WriteStrainFile((d / "L-L1_TEST-1000-8.hdf5").string(), l));
    return d.string();
  };
  support::StrainFileSpec good;
  good.samples = noise;
  good.start = 1000;
  auto with = [&](auto change) {
    support::StrainFileSpec s = good;
    change(s);
    return s;
  };
  // Folders with one fault each.
  const std::string notHdf5 = (fs::path(dir) / "text").string();
  fs::create_directories(notHdf5);
  std::ofstream(notHdf5 + "/H-H1_X-1-1.hdf5") << "strain, but as text\n";
  support::WriteStrainFile(notHdf5 + "/L-L1_X-1-1.hdf5", good);
  const std::string twoH1 = folder("two", good, good);
  support::WriteStrainFile(twoH1 + "/H-H1_OTHER-1000-8.hdf5", good);
  const std::string onlyH1 = (fs::path(dir) / "only-h1").string();
  fs::create_directories(onlyH1);
  support::WriteStrainFile(onlyH1 + "/H-H1_X-1-1.hdf5", good);

  struct Case {
    std::string folder;
    std::string file;   // the file (or folder) the message names
    std::string fault;  // what it says is wrong
  } cases[] = {
      {dir + "/missing", dir + "/missing", "no such folder"},
      {onlyH1, onlyH1, "no L1 file"},
      {twoH1, twoH1, "more than one H1 file"},
      {notHdf5, notHdf5 + "/H-H1_X-1-1.hdf5", "not an HDF5 file"},
      {folder("nodata", with([](auto& s) { s.noStrainDataset = true; }), good),
       "nodata/H-H1_TEST-1000-8.hdf5", "no dataset strain/Strain"},
      {folder("noattr", good,
              with([](auto& s) { s.skipAttribute = "Xspacing"; })),
       "noattr/L-L1_TEST-1000-8.hdf5", "no attribute Xspacing"},
      {folder("oddfloat", with([](auto& s) { s.oddFloat = true; }), good),
       "oddfloat/H-H1_TEST-1000-8.hdf5", "not a standard one"},
      {folder("npoints", good, with([](auto& s) { s.npoints = 7; })),
       "npoints/L-L1_TEST-1000-8.hdf5", "Npoints 7 disagrees"},
      {folder("rates", good, with([](auto& s) { s.rate = 512; })),
       "rates/L-L1_TEST-1000-8.hdf5", "512 samples per second, but"},
      {folder("lengths", good, with([](auto& s) {
                s.samples.resize(s.samples.size() / 2 * 3);
              })),
       "lengths/L-L1_TEST-1000-8.hdf5", "3072 samples, but"},
      {folder("short", with([](auto& s) { s.samples.resize(900); }),
              with([](auto& s) { s.samples.resize(900); })),
       "short/H-H1_TEST-1000-8.hdf5", "shorter than the 4 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    StrainFault fault;
    EXPECT_FALSE(LoadStrainFolder(c.folder, &fault));
    EXPECT_NE(fault.file.find(c.file), std::string::npos) << fault.file;
    EXPECT_NE(fault.fault.find(c.fault), std::string::npos) << fault.fault;
    const std::string line = fault.Message();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.rfind("'", 0), 0u) << line;
  }
  // A good folder, and an event time outside its files.
  const auto data = LoadStrainFolder(folder("good", good, good), nullptr);
  ASSERT_TRUE(data);
  EXPECT_FALSE(data->DefaultEvent());  // not GW150914's files
  EXPECT_FALSE(data->CheckEvent(1004));
  const auto outside = data->CheckEvent(1126259462.4);
  ASSERT_TRUE(outside);
  EXPECT_NE(outside->Message().find("H-H1_TEST-1000-8.hdf5': the event time "
                                    "GPS 1126259462.4 lies outside its GPS "
                                    "1000 to 1008"),
            std::string::npos)
      << outside->Message();
  fs::remove_all(dir);
}

TEST(StrainComparison, ReaderTakesTheShippedFileFromMemory) {
  if (!StrainFilesReadable()) GTEST_SKIP() << "built without HDF5";
  std::ifstream in(kH1, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  StrainFault fault;
  const auto s = ReadStrainImage(bytes, "H1", &fault);
  ASSERT_TRUE(s) << fault.Message();
  EXPECT_EQ(s->samples.size(), 131072u);
  EXPECT_EQ(s->rate, 4096);
  EXPECT_EQ(s->start, 1126259446);
  EXPECT_EQ(s->End(), 1126259478);
  // Cut short, the same bytes are a damaged file, not a crash.
  const auto cut = ReadStrainImage(std::span(bytes).first(bytes.size() / 2),
                                   "H1 cut", &fault);
  EXPECT_FALSE(cut);
  EXPECT_EQ(fault.file, "H1 cut");
}

// Files of odd or damaged make, kept from fuzzing the reader: each is read
// or refused as the table says, the refusal in one line naming the file.
// On some of them the HDF5 library itself reads or writes past its buffers;
// those end only the process that reads them, and are refused as damaged.
TEST(StrainComparison, OddAndDamagedFilesAreReadOrRefusedButNeverCrashUs) {
  if (!StrainFilesReadable()) GTEST_SKIP() << "built without HDF5";
  namespace fs = std::filesystem;
  const std::string dir = TESSK_STRAIN_FIXTURES;
  // Where the library's faults are caught (the sanitizers' builds), those
  // files end the reading process; elsewhere the library reads past its
  // buffers unseen and refuses them for what it found there.
  // One file makes the library ask for 20 GB, which the reading process
  // is refused; a plain build's library then reports what it could not
  // read, the sanitizers end the process.
#if defined(__SANITIZE_ADDRESS__)
  const char* const libraryFault = "the HDF5 library failed on it";
  const char* const hugeHeap = libraryFault;
#else
  const char* const libraryFault = "";
  const char* const hugeHeap = "no dataset strain/Strain";
#endif
  struct Case {
    const char* file;
    const char* fault;  // nullptr: read
  } cases[] = {
      {"valid-256hz.hdf5", nullptr},
      {"valid-gzip-64hz.hdf5", nullptr},
      {"float32-128hz.hdf5", nullptr},
      {"integers.hdf5", nullptr},
      // Read; the comparison refuses them (too large to filter).
      {"values-out-of-range.hdf5", nullptr},
      {"not-hdf5.txt", "not an HDF5 file"},
      {"no-dataset.hdf5", "no dataset strain/Strain"},
      {"no-xspacing.hdf5", "no attribute Xspacing"},
      {"odd-rate.hdf5", "not a whole number of samples per second"},
      {"string-attribute.hdf5", "is not a number"},
      {"fewer-bytes-than-samples.hdf5", "(a damaged file)"},
      {"float-fields-overrun.hdf5", "attribute Xstart of strain/Strain is not"},
      {"damaged-library-leak.hdf5", "damaged"},
      {"huge-local-heap.hdf5", hugeHeap},
      {"attribute-message-overrun.hdf5", libraryFault},
      {"attribute-name-overrun.hdf5", libraryFault},
      {"attribute-use-after-free.hdf5", libraryFault},
      {"read-past-image.hdf5", libraryFault},
  };
  std::set<std::string> listed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    listed.insert(c.file);
    const std::string path = dir + "/" + c.file;
    StrainFault fault;
    const auto s = ReadStrainFile(path, &fault);
    if (!c.fault) {
      ASSERT_TRUE(s) << fault.Message();
      EXPECT_GE(s->samples.size(), 2u);
      EXPECT_GT(s->rate, 0);
      continue;
    }
    EXPECT_FALSE(s);
    EXPECT_EQ(fault.file, path);
    EXPECT_FALSE(fault.fault.empty());
    EXPECT_NE(fault.fault.find(c.fault), std::string::npos) << fault.fault;
    EXPECT_EQ(fault.Message().find('\n'), std::string::npos);
  }
  // Every file of the folder is in the table.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(listed.count(entry.path().filename().string()), 1u)
        << entry.path();
  // The reader goes on reading after a file that ended its reading process.
  EXPECT_TRUE(ReadStrainFile(dir + "/valid-256hz.hdf5", nullptr));
}

}  // namespace
}  // namespace tessk::wave
