// What a command ends with when its arguments are wrong, and the exit
// statuses of tessk-cli.
#pragma once

#include <string>

namespace tessk::cli {

constexpr int kExitUsage = 2;        // a bad argument; one line names it
constexpr int kExitWriteFailed = 1;  // an output file could not be written

// Thrown by the commands; CliMain prints it as one line and exits 2.
struct UsageError {
  std::string message;
};

}  // namespace tessk::cli
