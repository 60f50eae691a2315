/*
 * Draws a one-line progress bar by rewriting the line after a carriage return. Redraws are
 * throttled, and a shorter line is padded so it fully covers a longer one. The destructor clears
 * the line.
 */
#include "app/cli/progress.h"

#include <algorithm>
#include <cstdio>

#include "form/numtext.h"

namespace tessk::cli {

// A total of zero or less turns the bar off, which also keeps Update from dividing by zero.
ProgressBar::ProgressBar(bool on, std::int64_t total, std::string unit,
                         std::ostream& err, std::chrono::milliseconds delay)
    : on_(on && total > 0),
      total_(total),
      unit_(std::move(unit)),
      err_(err),
      delay_(delay),
      start_(Clock::now()) {}

ProgressBar::~ProgressBar() {
  if (width_ > 0)
    err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
}

void ProgressBar::Update(std::int64_t done) {
  if (!on_ || done <= 0) return;
  const auto now = Clock::now();
  if (now - start_ < delay_) return;
  // Once a line has been drawn, redraws wait 100 ms, except for the final one.
  if (width_ > 0 && done < total_ &&
      now - last_ < std::chrono::milliseconds(100))
    return;
  last_ = now;
  done = std::min(done, total_);
  // For example, 12 of 30 gives 40%, which fills 8 of the 20 slots.
  const int pct = static_cast<int>(100 * done / total_);
  std::string line(20, ' ');
  std::fill_n(line.begin(), pct / 5, '#');
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  // Time left at the pace so far.
  const double left =
      elapsed * static_cast<double>(total_ - done) / static_cast<double>(done);
  line = '[' + line + "] " + std::to_string(pct) + "% " + std::to_string(done) +
         '/' + std::to_string(total_) + ' ' + unit_ + ", " +
         Duration(form::FloorInt<std::int64_t>(left + 0.5)) + " left";
  const std::size_t pad = width_ > line.size() ? width_ - line.size() : 0;
  err_ << '\r' << line << std::string(pad, ' ') << std::flush;
  width_ = line.size();
}

// 42 gives "0:42", and 3725 gives "1:02:05".
std::string Duration(std::int64_t s) {
  char buf[32];
  if (s >= 3600)
    std::snprintf(
        buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
        static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  else
    std::snprintf(buf, sizeof buf, "%lld:%02lld",
                  static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  return buf;
}

}  // namespace tessk::cli
