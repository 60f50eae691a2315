// The program's one random generator: SplitMix64, fully defined so that a
// seed gives the same sequence on every machine and standard library.
#pragma once

#include <cstdint>

namespace tessk::form {

class Rng {
 public:
  // Re-seed from a number: the state is v rounded half to even as a signed
  // 64-bit integer (saturated, NaN -> 0), reinterpreted as unsigned.
  void Seed(double v);
  // Next uniform number in [0, 1).
  double Next();
  std::uint64_t State() const { return state_; }
  // Puts back a state read with State() (a saved window goes on with the
  // sequence where it stopped).
  void SetState(std::uint64_t s) { state_ = s; }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace tessk::form
