// tessk-cli: headless runs, traces, pictures and parameter sweeps.
#include <iostream>

#include "app/cli/commands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  const int rc = tessk::cli::CliMain(args, std::cout, std::cerr);
  std::cout.flush();
  return rc;
}
