#include "engine/readout.h"

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "form/numtext.h"

namespace tessk::engine {

namespace {

// The last text written per (control, kind), in a small table indexed by the
// control's address. An entry only vouches for a text that the control still
// shows, and a text is a function of (value, pattern) alone, so a stale or
// evicted entry can only cost a new formatting, never a wrong text.
struct Entry {
  const void* control = nullptr;
  const char* pattern = nullptr;  // nullptr: plain decimal text
  std::uint64_t bits = 0;         // the value, bit for bit
  std::string text;
};

constexpr std::size_t kSlots = 64;

Entry& Slot(const void* control, bool tip) {
  thread_local std::array<Entry, kSlots> table;
  const std::size_t h = std::hash<const void*>{}(control) / alignof(void*);
  return table[(h * 2 + (tip ? 1 : 0)) % kSlots];
}

}  // namespace

void SetFormatted(form::TextBox& box, double v, const char* pattern) {
  Entry& e = Slot(&box, false);
  const auto bits = std::bit_cast<std::uint64_t>(v);
  if (e.control == &box && e.pattern == pattern && e.bits == bits &&
      box.Text() == e.text)
    return;
  e.control = &box;
  e.pattern = pattern;
  e.bits = bits;
  e.text = pattern ? form::Format(v, pattern) : form::Str(v);
  box.SetText(e.text);
}

void SetTipStr(form::Control& c, double v, std::string_view suffix) {
  Entry& e = Slot(&c, true);
  const auto bits = std::bit_cast<std::uint64_t>(v);
  if (e.control == &c && e.pattern == nullptr && e.bits == bits &&
      c.ToolTip() == e.text)
    return;
  e.control = &c;
  e.pattern = nullptr;
  e.bits = bits;
  e.text = form::Str(v);
  e.text += suffix;
  c.SetToolTip(e.text);
}

}  // namespace tessk::engine
