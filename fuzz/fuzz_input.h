// Reading a fuzzer's byte string as a sequence of small decisions, and the
// check that ends a run with a message when a property does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace tessk::fuzz {

// Aborts (which the fuzzer reports with the input) when cond is false.
inline void Check(bool cond, const char* what, const std::string& detail) {
  if (cond) return;
  std::fprintf(stderr, "property failed: %s\n  %s\n", what, detail.c_str());
  std::abort();
}

// Consumes the input from the front; past its end every read gives zeros.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}

  bool Empty() const { return n_ == 0; }
  std::size_t Left() const { return n_; }

  std::uint8_t U8() {
    if (n_ == 0) return 0;
    --n_;
    return *p_++;
  }
  std::uint16_t U16() {
    const std::uint16_t lo = U8();
    return static_cast<std::uint16_t>(lo | (U8() << 8));
  }
  // Any bit pattern, NaNs and infinities included.
  double F64() {
    std::uint8_t b[8] = {};
    for (auto& x : b) x = U8();
    double d;
    std::memcpy(&d, b, sizeof d);
    return d;
  }
  // Up to max bytes, as many as are left.
  std::string_view Bytes(std::size_t max) {
    const std::size_t k = max < n_ ? max : n_;
    std::string_view s(reinterpret_cast<const char*>(p_), k);
    p_ += k;
    n_ -= k;
    return s;
  }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
};

}  // namespace tessk::fuzz
