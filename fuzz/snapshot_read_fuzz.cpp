// The first stage of opening a snapshot alone, with no window: the bytes of
// a file (gzip-compressed or the JSON itself) read into a document. Reading
// may refuse the file, with one line that says why, but must never crash or
// show undefined behaviour, whatever the bytes. (snapshot_fuzz applies what
// is accepted to a window and saves it again.)
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "ui/snapshot.h"

using namespace tessk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string error;
  const auto doc = ui::ReadSnapshot(
      std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!doc)
    fuzz::Check(!error.empty() && error.find('\n') == std::string::npos,
                "a refusal says why in one line", error);
  return 0;
}
