// Snapshots: the whole state of the main window in one file, so that a run
// opened from it goes on bit for bit as if it had never stopped.
//
// The file is gzip-compressed JSON (doc/snapshot.md describes every field):
// every property of every control (form::VisitProperties), every field of
// the state structs (snapshot_fields.h), the random generator, when each
// timer falls due, the focus and the pixels of the window's and the graph's
// surfaces.
//
// Opening has two stages. Reading turns the bytes into a SnapshotDocument:
// it inflates, parses and checks every entry (type, range, count, what one
// entry says against another) and refuses a bad file with one line that
// names the problem; it touches no window. Applying puts an accepted
// document into a fresh window, built on the runtime the program runs on,
// which is handed over only then, so a bad file changes nothing:
//
//   std::string error;
//   auto fresh = ui::OpenSnapshot(bytes, rt, &program, &error);
//   if (!fresh) { show error; return; }
//   program.AdoptMain(std::move(fresh));
//
// Nothing runs while a snapshot is applied: no handler, no timer tick. A run
// that was going when saved goes on with the next tick of its timer; a
// paused one stays paused with its editor open.
//
// A document captured from a window holds every entry; applying it to that
// window again puts the window back as it was captured (the fuzz targets
// reuse one loaded window so, input after input).
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The entries of one object of a snapshot (a state struct, a control, a
// surface) as read, by their place in the list its visitor walks
// (StateFields, form::VisitProperties, form::Surface::Properties): the
// member's value where the file has the entry, nothing where it is silent.
using SnapshotMembers = std::vector<std::any>;

// A surface as a snapshot holds it.
struct SnapshotSurface {
  SnapshotMembers properties;  // form::Surface::Properties
  // The pixels, where the document has them: read from a file, as the file
  // holds them (zlib-compressed rows of red, green and blue bytes, checked
  // to unpack to the surface), so that reading needs no room for them;
  // captured from a window, as the surface holds them (0x00RRGGBB).
  std::string packedPixels;
  std::optional<std::vector<std::uint32_t>> pixels;
};

// A control as a snapshot holds it.
struct SnapshotControl {
  std::size_t at = 0;                   // place in the main window's Controls()
  SnapshotMembers properties;           // form::VisitProperties
  std::optional<std::int64_t> dueInMs;  // a timer's next tick, from now
  std::optional<int> batchMs;           // a timer's fast-forward
  std::optional<SnapshotSurface> surface;  // a picture box's
};

// A snapshot as read: a plain value that knows no window. Every entry it
// holds has been checked; what the file lacks is absent and keeps, when
// applied, the value the window has.
struct SnapshotDocument {
  std::string program;  // version of the program that wrote it, or ""
  std::optional<std::uint64_t> rng;  // the random generator's state
  // window.Focus: absent, null (no control), or the control's place in
  // Controls().
  bool hasFocus = false;
  std::optional<std::size_t> focus;
  std::optional<SnapshotSurface> screen;  // window.Surface
  SnapshotMembers scen, cx, wave, eng;
  std::vector<SnapshotControl> controls;  // in the order of the file
};

// The first stage: the bytes of a file (gzip-compressed, or its JSON as
// such) into a document, every entry checked; nullopt with `error` set to
// one line that names the problem when the file is refused.
std::optional<SnapshotDocument> ReadSnapshot(std::string_view bytes,
                                             std::string* error);

// The second stage: an accepted document into `fresh`, a window just built
// on its runtime (or one that a captured document of its own puts back).
// Entries the document lacks keep the window's values; the runtime's
// random generator takes the document's state.
void ApplySnapshot(const SnapshotDocument& doc, Zenit& fresh);

// The window as a document that holds every entry, without a file between:
// applying it to the window again restores the window as it is now.
SnapshotDocument CaptureSnapshot(const Zenit& z);

// The window as a snapshot file (gzip-compressed JSON). Saving changes
// nothing in the window.
std::string SaveSnapshot(const Zenit& z);
// The same document uncompressed (for tests and fuzzing).
std::string SnapshotJson(const Zenit& z);

// Reads a snapshot (gzip-compressed, or its JSON as such) and applies it to
// `fresh`, a window just built on its runtime that nothing has run in yet.
// On success the window is the saved one, and the runtime's random
// generator is where it was; on failure `error` names the problem in one
// line and neither the window nor the runtime is touched (but for memory
// running out while the document is applied: then throw the window away).
bool LoadSnapshot(std::string_view bytes, Zenit& fresh, std::string* error,
                  SnapshotInfo* info = nullptr);

// Reads the snapshot, then builds a window on rt (for `program`, which may
// be nullptr) and applies it; nullptr with `error` set when the file is
// refused, and then no window was built.
std::unique_ptr<Zenit> OpenSnapshot(std::string_view bytes, form::Runtime& rt,
                                    Program* program, std::string* error,
                                    SnapshotInfo* info = nullptr);

// What the window tells of its run, as LoadSnapshot reports it.
SnapshotInfo InfoOf(const Zenit& z);

// The name a save proposes: "tessk-<scenario>-<tick>.tessk".
std::string SnapshotFileName(const Zenit& z);

}  // namespace tessk::ui
