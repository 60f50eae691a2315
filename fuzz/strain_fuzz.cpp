// The strain-file reader: the bytes of a file in the open-data centre's
// HDF5 layout, read from memory (the HDF5 library's core driver, so nothing
// touches the disk). Reading may refuse the bytes, with one line that names
// the file and the fault, but must never crash; a record it accepts holds
// finite samples at a whole rate, as many as it says, and goes through the
// detector comparison (noise spectrum, filter) when it is short enough to
// be quick, paired with itself.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "wave/snr.h"
#include "wave/strain_file.h"

using namespace tessk;

// The HDF5 library is not built for fuzzing, and some of its paths through
// a damaged file keep a little memory they never give back; those leaks are
// its own (every handle the reader gets is closed), and are not reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libhdf5\n";
}
// A damaged size field makes the library ask for an absurd amount of
// memory (and clear it, which takes long): a plain allocator refuses the
// absurd, and the library then reports an error. Here every request above
// 64 MB is refused so, a thousand times what an input of this target can
// need (at most 2^15 samples).
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=64";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  wave::StrainFault fault;
  const auto s = wave::ReadStrainImage(std::span(data, size), "input", &fault);
  if (!s) {
    fuzz::Check(fault.file == "input" && !fault.fault.empty() &&
                    fault.Message().find('\n') == std::string::npos,
                "a refusal names the file and says why in one line",
                fault.Message());
    return 0;
  }
  fuzz::Check(s->rate > 0 && s->spacing > 0, "a whole rate",
              std::to_string(s->rate));
  fuzz::Check(s->samples.size() >= 2, "at least two samples", "");
  for (double v : s->samples)
    fuzz::Check(std::isfinite(v), "every sample finite", "");
  if (s->samples.size() > (1u << 15)) return 0;
  const auto both = wave::StrainData::Make(*s, *s, &fault);
  if (!both) {
    fuzz::Check(fault.Message().find('\n') == std::string::npos,
                "a refusal in one line", fault.Message());
    return 0;
  }
  // A short chirp-like template, its peak near the middle of the record.
  std::vector<double> time, value;
  for (int j = 0; j < 64; ++j) {
    time.push_back(j / static_cast<double>(s->rate));
    value.push_back(std::sin(0.3 * j + 0.01 * j * j) * j);
  }
  const double middle = both->Start() + (both->End() - both->Start()) / 2;
  const auto r = wave::CompareWaveform(*both, middle, time, value);
  if (r)
    fuzz::Check(std::isfinite(r->network) && r->network >= 0, "a finite SNR",
                std::to_string(r->network));
  return 0;
}
