// Writes to the main window's controls by name, as a program writes them
// (their handlers run): what `tessk-cli run --before/--set` and a run's
// link (run_link.h) apply around a scenario click.
#pragma once

#include <optional>
#include <string>

namespace tessk::ui {

class Zenit;

// A write to a control, "NAME=VALUE" or "NAME(INDEX)=VALUE".
struct Write {
  std::string name;
  int index = -1;
  std::string value;
  std::string spelled;  // the control as given ("Cosmos(3)"), for messages
};

// Parses "NAME=VALUE" / "NAME(i)=VALUE"; nullopt when malformed.
std::optional<Write> ParseWrite(const std::string& arg);

// Checks that the control exists and takes a value of that form; returns an
// error message naming it, or "" when fine. A check box takes 0, 1 or 2, an
// option button 1 (select), a text box any text, a scroll bar an integer.
std::string CheckWrite(const Zenit& z, const Write& w);

// Applies a write as code does (handlers run). Assumes CheckWrite passed.
void ApplyWrite(Zenit& z, const Write& w);

}  // namespace tessk::ui
