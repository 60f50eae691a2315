// The commands of tessk-cli, one file each; CliMain picks one.
#pragma once

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/commands.h"

namespace tessk::cli {

struct Context {
  std::ostream& out;
  std::ostream& err;
  const Environment& env;
};

int RunCommand(const std::vector<std::string>& args, const Context& c);
int SweepCommand(const std::vector<std::string>& args, const Context& c);
int SweepMergeCommand(const std::vector<std::string>& args, const Context& c);
int FitCommand(const std::vector<std::string>& args, const Context& c);

// The picture writer, or a UsageError naming the option that needs it.
PictureWriter& Pictures(const Context& c, const std::string& option);

// Writes `text` to `path`, or to c.out when path is empty; false (after a
// message on c.err) when the file could not be written.
bool WriteOut(const Context& c, const std::string& path,
              const std::string& text);

void CannotWrite(const Context& c, const std::string& path);

}  // namespace tessk::cli
