// Snapshots: the whole state of the main window in one file, so that a run
// opened from it goes on bit for bit as if it had never stopped.
//
// The file is gzip-compressed JSON (doc/snapshot.md describes every field):
// every property of every control (form::VisitProperties), every field of
// the state structs (snapshot_fields.h), the random generator, when each
// timer falls due, the focus and the pixels of the window's and the graph's
// surfaces.
//
// Opening goes into a fresh window, built on the runtime the program runs
// on, and hands it over only on success, so a bad file changes nothing:
//
//   std::string error;
//   auto fresh = ui::OpenSnapshot(bytes, rt, &program, &error);
//   if (!fresh) { show error; return; }
//   program.AdoptMain(std::move(fresh));
//
// Nothing runs while a snapshot is read: no handler, no timer tick. A run
// that was going when saved goes on with the next tick of its timer; a
// paused one stays paused with its editor open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tessk::form {
class Runtime;
}

namespace tessk::ui {

class Program;
class Zenit;

inline constexpr const char* kSnapshotFormat = "tessk-snapshot";
inline constexpr int kSnapshotVersion = 1;
// The most a snapshot's document may take, unpacked (a run that filled its
// record stays well within it); a larger file is refused unread.
inline constexpr std::size_t kMaxSnapshotBytes = std::size_t{160} << 20;

// What a snapshot says of the run in it, for a window title or a message.
struct SnapshotInfo {
  int scenario = 0;         // the scenario last chosen (0: none)
  std::int64_t tick = 0;    // ticks of the run timer since it was chosen
  std::string program;      // version of the program that wrote it
  bool running = false;     // a run timer (Ti or TiA) is on
  bool editorOpen = false;  // paused with the body editor open
};

// The window as a snapshot file (gzip-compressed JSON). Saving changes
// nothing in the window.
std::string SaveSnapshot(const Zenit& z);
// The same document uncompressed (for tests and fuzzing).
std::string SnapshotJson(const Zenit& z);

// Reads a snapshot (gzip-compressed, or its JSON as such) into `fresh`, a
// window just built on its runtime that nothing has run in yet. On success
// the window is the saved one, and the runtime's random generator is where
// it was; on failure `error` names the problem in one line, the runtime is
// untouched and `fresh` is half written: throw it away.
bool LoadSnapshot(std::string_view bytes, Zenit& fresh, std::string* error,
                  SnapshotInfo* info = nullptr);

// Builds a window on rt (for `program`, which may be nullptr) and reads the
// snapshot into it; nullptr with `error` set when the file is refused.
std::unique_ptr<Zenit> OpenSnapshot(std::string_view bytes, form::Runtime& rt,
                                    Program* program, std::string* error,
                                    SnapshotInfo* info = nullptr);

// What the window tells of its run, as LoadSnapshot reports it.
SnapshotInfo InfoOf(const Zenit& z);

// The name a save proposes: "tessk-<scenario>-<tick>.tessk".
std::string SnapshotFileName(const Zenit& z);

}  // namespace tessk::ui
