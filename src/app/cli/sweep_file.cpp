/*
 * Writes and reads the files of sharded sweeps. RecordedCommand builds the sweep's command line
 * through CommandWords and JoinWords, and PartHeader puts it on a part's first line with the row
 * count and the shard. ReadPart parses that header, the "row," column line and each numbered row.
 * MergeParts then requires matching command, row count and columns in every part and lays their
 * rows out by index into the plain table. SplitWords reverses JoinWords so that sweep-merge can
 * parse the recorded command again.
 */
#include "app/cli/sweep_file.h"

#include <charconv>

#include "app/cli/usage.h"

namespace tessk::cli {

namespace {

// Shared by PartHeader and ReadHeader; changing it changes both what is written and what is read
// back.
constexpr std::string_view kPartPrefix = "# sweep of ";

bool PlainWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) ||
         std::string_view("_=:,./+-").find(c) != std::string_view::npos;
}

// The whole text must be digits: "12x" and "" fail, and "-1" parses but fails the sign test.
bool ParseCount(std::string_view s, std::int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty() &&
         out >= 0;
}

[[noreturn]] void NotAPart(const std::string& name, const std::string& why) {
  throw UsageError{"'" + name + "' is not a sweep part (" + why + ")"};
}

// "# sweep of R rows, shard K/N: COMMAND"
void ReadHeader(const std::string& line, Part& p) {
  if (line.rfind(kPartPrefix, 0) != 0)
    NotAPart(p.name, "no '# sweep of' line; write parts with --shard");
  const std::string rest = line.substr(kPartPrefix.size());
  // For "6 rows, shard 2/3: tessk-cli sweep ..." rows is 6 and the command is everything after the
  // first ": "; the shard text itself is not read back.
  const auto rowsEnd = rest.find(" rows, shard ");
  const auto colon = rest.find(": ");
  if (rowsEnd == std::string::npos || colon == std::string::npos ||
      !ParseCount(std::string_view(rest).substr(0, rowsEnd), p.rows) ||
      p.rows > kMaxRows)
    NotAPart(p.name, "bad header line");
  p.command = rest.substr(colon + 2);
}

}  // namespace

std::vector<std::string> CommandWords(const Options& o, const char* command,
                                      const std::vector<std::string>& middle) {
  // A fixed order, so every shard of one sweep records the same text and MergeParts can compare
  // the commands.
  std::vector<std::string> w = {"tessk-cli",  command,
                                "--scenario", std::to_string(o.spec.scenario),
                                "--steps",    std::to_string(o.spec.steps)};
  if (o.spec.seed) w.insert(w.end(), {"--seed", *o.spec.seed});
  for (const Write& b : o.spec.before)
    w.insert(w.end(), {"--before", Spelled(b)});
  for (const Write& s : o.spec.set) w.insert(w.end(), {"--set", Spelled(s)});
  w.insert(w.end(), middle.begin(), middle.end());
  if (!o.strainDir.empty()) w.insert(w.end(), {"--strain", o.strainDir});
  if (o.event) w.insert(w.end(), {"--event", o.eventText});
  return w;
}

std::string RecordedCommand(const Options& o) {
  std::vector<std::string> vary;
  for (const std::string& v : o.vary) vary.insert(vary.end(), {"--vary", v});
  return JoinWords(CommandWords(o, "sweep", vary));
}

std::string JoinWords(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    // An empty word is not plain and is written as '', so SplitWords gives it back.
    bool plain = !word.empty();
    for (char c : word) plain = plain && PlainWordChar(c);
    if (plain) {
      line += word;
      continue;
    }
    line += '\'';
    for (char c : word)
      line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += '\'';
  }
  return line;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\'')
        quoted = false;
      else
        word += c;
    } else if (c == '\'') {
      // An opening quote starts a word even when nothing follows, which is how '' gives an empty
      // word.
      quoted = inWord = true;
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else if (c == ' ') {
      // Repeated spaces add no empty words, as inWord is false after the first one.
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) throw UsageError{"unclosed quote in '" + line + "'"};
  if (inWord) words.push_back(word);
  return words;
}

std::string PartHeader(std::int64_t rows, const Shard& shard,
                       const std::string& command) {
  return std::string(kPartPrefix) + std::to_string(rows) + " rows, shard " +
         std::to_string(shard.k) + '/' + std::to_string(shard.n) + ": " +
         command;
}

Part ReadPart(std::istream& in, const std::string& name) {
  Part p;
  p.name = name;
  std::string line;
  if (!std::getline(in, line)) NotAPart(name, "empty");
  ReadHeader(line, p);
  if (!std::getline(in, line) || line.rfind("row,", 0) != 0)
    NotAPart(name, "no 'row,...' column line");
  // Drops "row,"; the rest must match in every part.
  p.columns = line.substr(4);
  for (std::int64_t n = 3; std::getline(in, line); ++n) {
    const auto comma = line.find(',');
    std::int64_t row = 0;
    if (comma == std::string::npos ||
        !ParseCount(std::string_view(line).substr(0, comma), row))
      NotAPart(name, "line " + std::to_string(n) + " has no row number");
    // With every row below the header's count, MergeParts can index its tables by row without
    // further checks.
    if (row >= p.rows)
      throw UsageError{"'" + name + "' has row " + std::to_string(row) +
                       " of a sweep of " + std::to_string(p.rows) + " rows"};
    p.lines.emplace_back(row, line.substr(comma + 1));
  }
  return p;
}

std::string MergeParts(const std::vector<Part>& parts) {
  if (parts.empty()) throw UsageError{"sweep-merge needs at least one part"};
  const Part& first = parts.front();
  // Sized from the first part; the loop refuses any part whose row count differs, so every row
  // index fits.
  std::vector<const Part*> owner(static_cast<std::size_t>(first.rows), nullptr);
  std::vector<const std::string*> cells(owner.size(), nullptr);
  for (const Part& p : parts) {
    if (p.command != first.command || p.rows != first.rows ||
        p.columns != first.columns)
      throw UsageError{"'" + p.name + "' and '" + first.name +
                       "' are parts of different sweeps"};
    for (const auto& [row, text] : p.lines) {
      const auto i = static_cast<std::size_t>(row);
      if (owner[i])
        throw UsageError{"row " + std::to_string(row) + " is given twice ('" +
                         owner[i]->name + "', '" + p.name + "')"};
      owner[i] = &p;
      cells[i] = &text;
    }
  }
  std::string table = first.columns + '\n';
  // Rows come out in index order; any slot still empty is a row no part gave.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i])
      throw UsageError{"row " + std::to_string(i) + " of " +
                       std::to_string(first.rows) + " is missing"};
    table += *cells[i];
    table += '\n';
  }
  return table;
}

}  // namespace tessk::cli
