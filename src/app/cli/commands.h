// The command-line runner: run, sweep, sweep-merge, scenarios.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessk::cli {

class PictureWriter;

// What the program around the runner provides.
struct Environment {
  // Writes PNG files; without one, options that ask for a picture or a plot
  // are refused as usage errors.
  PictureWriter* pictures = nullptr;
  // Standard error is a terminal: progress bars are drawn there.
  bool errIsTerminal = false;
};

// Runs the command line (without the program name). Returns the exit status:
// 0 success, 2 usage error (one line naming the bad argument on err),
// 1 an output file could not be written.
int CliMain(const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err, const Environment& env = {});

}  // namespace tessk::cli
