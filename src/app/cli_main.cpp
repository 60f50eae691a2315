// tessk-cli: headless runs, traces, pictures and parameter sweeps.
#include <unistd.h>

#include <iostream>

#include "app/cli/commands.h"
#include "app/cli/qt/png_writer.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  // pictures lives for the whole CliMain call; env holds only its address, which lets the commands
  // write PNG files.
  tessk::cli::QtPictureWriter pictures;
  tessk::cli::Environment env;
  env.pictures = &pictures;
  // Progress bars are drawn only when stderr is a terminal.
  env.errIsTerminal = isatty(STDERR_FILENO) == 1;
  const int rc = tessk::cli::CliMain(args, std::cout, std::cerr, env);
  std::cout.flush();
  return rc;
}
