// The control writer of the fuzz targets: a byte string read as a sequence
// of writes to a main window with a scenario running (any control, any text
// or value, by code or as a person's input) with timer ticks in between.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/step.h"
#include "form/form.h"
#include "form/numtext.h"
#include "fuzz_input.h"
#include "support/support.h"

namespace tessk::fuzz {

// Texts every box must survive: the garbage every test uses, and numbers at
// the edges of the integer and double ranges.
inline const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t = support::GarbageTexts();
    for (const char* s : {"1", "2", "3", "-1", "15", "999", "1000", "32767",
                          "32768", "-32769", "0.5", "1e-320", "4.9E-324",
                          "1.7976931348623157e308", " 7 ", "5x", "\t\r\n"})
      t.emplace_back(s);
    return t;
  }();
  return texts;
}

// Ticks per input are limited so that one input stays fast.
inline constexpr int kMaxTicks = 400;
// So is their work: a tick costs about the square of the bodies simulated
// (every pair pulls), and a write to "Total Planets" can ask for a thousand
// of them, whose ticks took seconds each under the sanitizers. An input
// may spend as much as 400 ticks of a pair with ten minor bodies.
inline constexpr std::int64_t kMaxPairTerms = 400 * 12 * 12;
// So are scenario clicks, the first included. A click starts the run again
// (what came before it mostly does not count after it) and under the
// sanitizers costs more than all else an input does: it clears the trail
// ring's 30001 rows and the 1024 x 768 display. Unlimited, an input of 2 KiB
// made some twenty of them and took 40 ms.
inline constexpr int kMaxClicks = 4;

inline bool IsScenarioButton(const Zenit& z, const form::Control& c) {
  for (const form::Control& b : z.CDp)
    if (&b == &c) return true;
  return false;
}

inline std::string TextFrom(Input& in) {
  const std::uint8_t how = in.U8();
  switch (how % 4) {
    case 0: return Texts()[in.U8() % Texts().size()];
    case 1: return form::Str(in.F64());
    case 2: return std::string(in.Bytes(in.U8() % 48));
    default: {  // long text of one character
      const char c = static_cast<char>(in.U8());
      return std::string(static_cast<std::size_t>(in.U16() % 12000), c);
    }
  }
}

inline void WriteTo(form::Control& c, Input& in) {
  using form::Kind;
  const std::uint8_t how = in.U8();
  switch (c.kind()) {
    case Kind::TextBox: {
      auto& t = static_cast<form::TextBox&>(c);
      switch (how % 5) {
        case 0: t.SetText(TextFrom(in)); break;
        case 1:  // typed into the box and left
          t.SetFocus();
          t.UserSetText(TextFrom(in));
          t.UserLeave();
          break;
        case 2: t.UserSetText(TextFrom(in)); break;
        case 3: t.UserDblClick(); break;
        default: t.UserLeave(); break;
      }
      break;
    }
    case Kind::CheckBox: {
      auto& b = static_cast<form::CheckBox&>(c);
      if (how % 2) {
        b.UserClick();
      } else {
        b.SetValue(static_cast<int>(in.U8() % 5) - 1);
      }
      break;
    }
    case Kind::OptionButton: {
      auto& o = static_cast<form::OptionButton&>(c);
      if (how % 2) {
        o.UserClick();
      } else {
        o.SetValue(in.U8() % 2);
      }
      break;
    }
    case Kind::ScrollBar: {
      auto& s = static_cast<form::ScrollBar&>(c);
      const int v = static_cast<std::int16_t>(in.U16());
      switch (how % 3) {
        case 0: s.UserSetValue(v); break;
        case 1: s.UserSetValue(how % 2 ? s.Max() : s.Min()); break;
        default: s.UserSetValue(s.Value() + (v % 2 ? 1 : -1)); break;
      }
      break;
    }
    case Kind::Timer: break;  // not a person's or a handler's write
    default:
      if (how % 3 == 0) {
        c.UserDblClick();
      } else {
        c.UserClick();
      }
      break;
  }
}

// Clicks a scenario, runs a few ticks, then takes the rest of the input as
// writes, ticks of any timer and further scenario clicks.
inline void WriteSession(Zenit& z, form::VirtualDriver& driver,
                         form::HeadlessPlatform& platform, Input& in) {
  std::int64_t work = 0;
  // Spends a tick's work; false when the input has none left.
  const auto spend = [&] {
    const std::int64_t n = engine::TopIndex(z.eng) + 1;
    work += n * n;
    return work <= kMaxPairTerms;
  };
  z.CDp[1 + in.U8() % 27].UserClick();
  for (int k = in.U8() % 32; k > 0 && spend(); --k)
    if (driver.RunTicks(z.Ti, 1) == 0) break;

  const auto& controls = z.Controls();
  int ticks = 0;
  int clicks = 1;
  while (!in.Empty()) {
    const std::uint8_t op = in.U8();
    if (op < 200) {
      form::Control& c = *controls[in.U16() % controls.size()];
      // A write to a scenario button past the limit is left out.
      if (!IsScenarioButton(z, c)) {
        WriteTo(c, in);
      } else if (clicks < kMaxClicks) {
        ++clicks;
        WriteTo(c, in);
      }
    } else if (op < 250) {
      for (int k = in.U8() % 40; k > 0 && ticks < kMaxTicks && spend();
           --k, ++ticks)
        if (!driver.Step()) break;
    } else {
      const int k = 1 + in.U8() % 27;
      if (clicks < kMaxClicks) {
        ++clicks;
        z.CDp[k].UserClick();
      }
    }
    platform.boxes.clear();
  }
}

}  // namespace tessk::fuzz
