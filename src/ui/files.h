// Saving the main window as a snapshot file and opening one, as a person
// does it from the window: Ctrl+S, Ctrl+O, a file dropped on the window, or
// a file named on the program's command line.
#pragma once

#include <string>

namespace tessk::ui {

class Program;
class Zenit;

// The kind of file, as the platform's file questions offer it.
inline constexpr const char* kSnapshotFilter = "Tessk snapshots (*.tessk)";

// Asks where to save, proposing tessk-<scenario>-<tick>.tessk, and writes
// the snapshot there; the window's title then names the file. A file that
// cannot be written is told in a message box. The run is not disturbed.
void SaveSnapshotAs(Zenit& z);

// Asks which snapshot to open and opens it (OpenSnapshotFile).
void OpenSnapshotAsked(Zenit& z);

// Opens the snapshot at `path` in a fresh main window that replaces the
// program's, titled with the file's name: a run that was going goes on, a
// paused one stays paused with its editor open. A file that cannot be read
// or is no good is told in a message box naming the problem, and the
// program's windows stay exactly as they were. True when it opened.
bool OpenSnapshotFile(Program& program, const std::string& path);

// "<name> - Tessk": the title of a window saved to or opened from a file.
std::string TitleFor(const std::string& path);

// The one form of every message about a file that cannot be opened or
// saved: "Cannot open <path>: <reason>" and "Cannot save <path>: <reason>",
// the reason as the snapshot reader or the system words it, starting in
// lower case.
std::string CannotOpen(const std::string& path, const std::string& reason);
std::string CannotSave(const std::string& path, const std::string& reason);
// The reason of the system error `code` (errno), or `otherwise` for 0.
std::string SystemReason(int code, const std::string& otherwise);

}  // namespace tessk::ui
