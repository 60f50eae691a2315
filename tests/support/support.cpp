#include "support/support.h"

#include <cstddef>

namespace tessk::support {

const std::vector<std::string>& GarbageTexts() {
  static const std::vector<std::string> texts = {
      "",
      "abc",
      "-",
      ".",
      "1e400",
      "-1e400",
      "nan",
      "inf",
      "0",
      "-0",
      "99999999999999999999",
      std::string(10000, '9'),
      std::string("\x01\x1b[2J\b\r\n\t\x7f"
                  "5\0"
                  "7",
                  14),
  };
  return texts;
}

void Window::Click(int k) { z.CDp[static_cast<std::size_t>(k)].UserClick(); }

form::Timer& Window::RunTimer() {
  return z.scen.ScenarioNo == 27 ? z.TiA : z.Ti;
}

std::int64_t Window::Run(std::int64_t n) {
  return driver.RunTicks(RunTimer(), n);
}

}  // namespace tessk::support
