// The control writer: a loaded main window with a scenario running takes a
// byte string as a sequence of writes (any control, any text or value, by
// code or as a person's input) with timer ticks in between. Nothing may
// crash or show undefined behaviour, and no tick may hang.
//
// One window serves every input: it is put back as it was loaded before
// each (support::ReusedWindow), which costs a copy of its state where
// building a window costs its whole layout and load.
#include <cstdint>

#include "control_writer.h"

using namespace tessk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static auto* const w = new support::ReusedWindow;  // lives to the end
  fuzz::Input in(data, size);
  fuzz::WriteSession(w->Restore(), w->driver, w->platform, in);
  return 0;
}
