// A progress bar on one line of standard error, for a terminal only:
//   [########            ] 40% 12/30 rows, 0:42 left
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace tessk::cli {

class ProgressBar {
 public:
  // Draws nothing unless `on`. The first drawing waits `delay`, so that
  // short jobs leave the terminal alone.
  ProgressBar(bool on, std::int64_t total, std::string unit, std::ostream& err,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  ~ProgressBar();  // clears the line
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // `done` of the total are finished. Redrawn at most ten times a second,
  // and always when all are done.
  void Update(std::int64_t done);

 private:
  using Clock = std::chrono::steady_clock;
  bool on_;
  std::int64_t total_;
  std::string unit_;
  std::ostream& err_;
  std::chrono::milliseconds delay_;
  Clock::time_point start_, last_{};
  std::size_t width_ = 0;  // of the line drawn last
};

// "0:42", "1:02:03": whole seconds as minutes or hours.
std::string Duration(std::int64_t seconds);

}  // namespace tessk::cli
