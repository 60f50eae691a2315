// The command-line runner: run, sweep, scenarios.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessk::cli {

// Runs the command line (without the program name). Returns the exit status:
// 0 success, 2 usage error (one line naming the bad argument on err),
// 1 an output file could not be written.
int CliMain(const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err);

}  // namespace tessk::cli
