/*
 * Turns "NAME=VALUE" arguments into writes on the main window's controls in three steps.
 * ParseWrite checks only the syntax. CheckWrite looks the control up with Zenit::Find and tests
 * the value against the control's kind. ApplyWrite sets the value through the control's own
 * setter. ApplyWrite repeats the lookup and quietly skips what it cannot use, so callers run
 * CheckWrite first.
 */
#include "ui/writes.h"

#include <cctype>
#include <charconv>

#include "ui/zenit.h"

namespace tessk::ui {

namespace {

// Accepts an optional leading '+', which std::from_chars rejects on its own, then needs the digits
// to fill the whole string: "+7" and "-3" pass, while "", "+" and "12x" fail.
bool ParseInt(const std::string& s, long long& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (b != e && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && b != e;
}

}  // namespace

std::optional<Write> ParseWrite(const std::string& arg) {
  const auto eq = arg.find('=');
  // Only the first '=' splits, so "Text3=a=b" writes "a=b"; an empty value is allowed.
  if (eq == std::string::npos || eq == 0) return std::nullopt;
  Write w;
  w.spelled = arg.substr(0, eq);
  w.value = arg.substr(eq + 1);
  std::string name = w.spelled;
  const auto open = name.find('(');
  if (open != std::string::npos) {
    // For "Cosmos(3)", open is 6 and the size is 9, so the index text is the 9 - 6 - 2 = 1
    // character "3". The name must end in ')' and have text before '('.
    if (name.back() != ')' || open == 0) return std::nullopt;
    long long idx = 0;
    if (!ParseInt(name.substr(open + 1, name.size() - open - 2), idx) ||
        idx < 0 || idx > 9999)
      return std::nullopt;
    w.index = static_cast<int>(idx);
    name = name.substr(0, open);
  }
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      return std::nullopt;
  w.name = name;
  return w;
}

std::string CheckWrite(const Zenit& z, const Write& w) {
  const form::Control* c = z.Find(w.name, w.index);
  if (!c) return "unknown control '" + w.spelled + "'";
  long long v = 0;
  switch (c->kind()) {
    case form::Kind::TextBox: return "";
    case form::Kind::CheckBox:
      if (!ParseInt(w.value, v) || v < 0 || v > 2)
        return "check box '" + w.spelled + "' takes 0, 1 or 2, not '" +
               w.value + "'";
      return "";
    case form::Kind::OptionButton:
      if (w.value != "1")
        return "option button '" + w.spelled + "' takes 1 (select), not '" +
               w.value + "'";
      return "";
    case form::Kind::ScrollBar:
      // The bounds keep the value within int, so the cast in ApplyWrite preserves it.
      if (!ParseInt(w.value, v) || v < -2147483647LL || v > 2147483647LL)
        return "scroll bar '" + w.spelled + "' takes an integer, not '" +
               w.value + "'";
      return "";
    default:
      return "control '" + w.spelled + "' (" + form::KindName(c->kind()) +
             ") cannot be written";
  }
}

void ApplyWrite(Zenit& z, const Write& w) {
  form::Control* c = z.Find(w.name, w.index);
  if (!c) return;
  long long v = 0;
  switch (c->kind()) {
    case form::Kind::TextBox:
      static_cast<form::TextBox*>(c)->SetText(w.value);
      break;
    case form::Kind::CheckBox:
      if (ParseInt(w.value, v))
        static_cast<form::CheckBox*>(c)->SetValue(static_cast<int>(v));
      break;
    case form::Kind::OptionButton:
      // Any value selects the button; only CheckWrite insists on "1".
      static_cast<form::OptionButton*>(c)->SetValue(true);
      break;
    case form::Kind::ScrollBar:
      if (ParseInt(w.value, v))
        static_cast<form::ScrollBar*>(c)->SetValue(static_cast<int>(v));
      break;
    default: break;
  }
}

}  // namespace tessk::ui
