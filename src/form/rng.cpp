// SplitMix64: a 64-bit counter stepped by the golden-ratio constant and
// scrambled by two xor-shift-multiply rounds. Every operation is on unsigned
// 64-bit integers (wrapping), so the sequence is the same everywhere.
#include "form/rng.h"

#include "form/numtext.h"

namespace tessk::form {

void Rng::Seed(double v) { state_ = static_cast<std::uint64_t>(RoundEven(v)); }

double Rng::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // The top 53 bits as a fraction: a multiple of 2^-53 in [0, 1).
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace tessk::form
