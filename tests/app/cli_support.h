// What the command-line tests share: running the command line in process and
// splitting what it printed into lines and CSV fields.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/cli/commands.h"

namespace tessk::clitest {

struct Out {
  int rc = 0;
  std::string out, err;
};

inline Out RunCli(const std::vector<std::string>& args,
                  const cli::Environment& env = {}) {
  std::ostringstream o, e;
  Out r;
  r.rc = cli::CliMain(args, o, e, env);
  r.out = o.str();
  r.err = e.str();
  return r;
}

inline std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// The fields of a CSV line; a line ending in a comma has an empty last one.
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> v;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) v.push_back(f);
  if (!line.empty() && line.back() == ',') v.emplace_back();
  return v;
}

}  // namespace tessk::clitest
