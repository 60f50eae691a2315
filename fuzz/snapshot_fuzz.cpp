// A snapshot's round trip: read, apply, save, compare. The first byte of an
// input says what the rest is:
//   'W'   writes to a window with a scenario running, as the control
//         writer makes them (control_writer.h); the window's snapshot must
//         open again, as the same document: whatever state the program can
//         reach, a file saved from it is accepted;
//   other the bytes of a file (gzip-compressed or the JSON itself; the
//         corpus holds both, so mutations reach the document's every
//         entry). Reading may refuse it, with one line that says why, but
//         must never crash, and a document it accepts, applied to a fresh
//         window, must save as it opened and run on.
// snapshot_read_fuzz runs the reading alone, far faster.
//
// The windows are used again and again, each put back as it was loaded
// before it is used (support::ReusedWindow): a fresh window in all but the
// cost of building one.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "control_writer.h"
#include "fuzz_input.h"
#include "ui/snapshot.h"

using namespace tessk;

namespace {

// The window an input works in, and the one its snapshot opens in again.
support::ReusedWindow& Work() {
  static auto* const w = new support::ReusedWindow;  // lives to the end
  return *w;
}
support::ReusedWindow& Again() {
  static auto* const w = new support::ReusedWindow;
  return *w;
}

// Opening the document of an accepted window gives that document again.
void ExpectReopens(const Zenit& z) {
  const std::string json = ui::SnapshotJson(z);
  Zenit& again = Again().Restore();
  std::string error;
  fuzz::Check(ui::LoadSnapshot(json, again, &error),
              "a saved window opens again", error);
  fuzz::Check(ui::SnapshotJson(again) == json,
              "an opened window saves as it was saved", "");
}

void OpenFile(std::string_view bytes) {
  std::string error;
  const auto doc = ui::ReadSnapshot(bytes, &error);
  if (!doc) {
    fuzz::Check(!error.empty() && error.find('\n') == std::string::npos,
                "a refusal says why in one line", error);
    return;
  }
  support::ReusedWindow& w = Work();
  Zenit& z = w.Restore();
  ui::ApplySnapshot(*doc, z);
  ExpectReopens(z);
  // The opened run goes on: every timer, a few ticks.
  for (int k = 0; k < 60 && w.driver.Step(); ++k) w.platform.boxes.clear();
}

// As many bytes of writes as the control writer's own target takes
// (controls_fuzz.flags): a longer session only takes longer.
constexpr std::size_t kMaxWrites = 2048;

void SaveAfterWrites(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, std::min(size, kMaxWrites));
  support::ReusedWindow& w = Work();
  Zenit& z = w.Restore();
  fuzz::WriteSession(z, w.driver, w.platform, in);
  ExpectReopens(z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  if (data[0] == 'W') {
    SaveAfterWrites(data + 1, size - 1);
  } else {
    OpenFile(
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  }
  return 0;
}
