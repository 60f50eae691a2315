// The control writer: a loaded main window with a scenario running takes a
// byte string as a sequence of writes (any control, any text or value, by
// code or as a person's input) with timer ticks in between. Nothing may
// crash or show undefined behaviour, and no tick may hang.
#include <cstdint>

#include "control_writer.h"

using namespace tessk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::Input in(data, size);
  form::HeadlessPlatform platform;
  form::Runtime rt(platform);
  form::VirtualDriver driver(rt);
  Zenit z(rt);
  fuzz::WriteSession(z, driver, platform, in);
  return 0;
}
