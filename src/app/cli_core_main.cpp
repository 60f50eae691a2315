// tessk-cli without pictures: the command-line runner where no Qt is built
// (the WebAssembly build, run by node, and a build without the desktop
// program). Options that ask for a PNG file are refused as usage errors;
// everything else is the runner of the desktop build.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/cli/commands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  tessk::cli::Environment env;
  env.errIsTerminal = isatty(STDERR_FILENO) == 1;
  const int rc = tessk::cli::CliMain(args, std::cout, std::cerr, env);
  std::cout.flush();
  return rc;
}
