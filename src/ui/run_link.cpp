/*
 * Reads and writes run links: the text after '#', made of '&'-separated pairs (scenario, seed,
 * before, set, tick, pause), turned into a RunLink and back. Values are percent-decoded. The
 * before and set values are comma-separated NAME:VALUE items, and each item is checked by
 * ParseWrite. FormatRunLink encodes every value with Encode, so its output splits back into the
 * same pairs. Parsing stops at the first bad pair, and its reason goes into `error` when one is
 * given.
 */
#include "ui/run_link.h"

#include <cctype>

#include "form/numtext.h"

namespace tessk::ui {

namespace {

// These are the separators of the link plus '%' itself. Encode always escapes them, so a value
// holding one cannot split a pair or an item.
constexpr std::string_view kReserved = "%&=,:#";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Two hex digits must follow '%'. For "a%4" (size 3, i=1), 1+2 >= 3 fails, while "%2C" (i=0)
    // decodes to ','.
    if (i + 2 >= s.size()) return std::nullopt;
    const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::string Encode(std::string_view s) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    // Control bytes, space, DEL, every byte from 0x80 up and the reserved characters become
    // uppercase %XX, so ',' (0x2C) becomes "%2C".
    if (u <= 0x20 || u >= 0x7F || kReserved.find(c) != std::string_view::npos) {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// Splits s at every sep.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = s.find(sep, from);
    // When no separator is found, substr clamps the length, so the last part is the rest of the
    // text. "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
    parts.push_back(s.substr(from, at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// A whole number in lo..hi, as text.
std::optional<std::int64_t> Whole(std::string_view s, std::int64_t lo,
                                  std::int64_t hi) {
  const auto v = form::StrictVal(s);
  // Only whole numbers pass, because a value that differs from its floor (2.5 against 2) is
  // refused. Both bounds are inclusive.
  if (!v || *v != static_cast<double>(form::FloorInt<std::int64_t>(*v)) ||
      *v < static_cast<double>(lo) || *v > static_cast<double>(hi))
    return std::nullopt;
  return form::FloorInt<std::int64_t>(*v);
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool ReadWrites(std::string_view value, std::vector<Write>& writes,
                std::string* error) {
  for (std::string_view item : Split(value, ',')) {
    // Empty items are skipped, so "set=a:1," with its trailing comma is accepted.
    if (item.empty()) continue;
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos)
      return Fail(error, "a write of the link is not NAME:VALUE: '" +
                             std::string(item) + "'");
    const auto name = Decode(item.substr(0, colon));
    const auto text = Decode(item.substr(colon + 1));
    // Name and value are decoded separately and then joined as NAME=VALUE for ParseWrite. A bad
    // escape gives the same message as a malformed item.
    const auto w =
        name && text ? ParseWrite(*name + '=' + *text) : std::nullopt;
    if (!w)
      return Fail(error, "a write of the link is not NAME:VALUE: '" +
                             std::string(item) + "'");
    writes.push_back(*w);
  }
  return true;
}

bool ReadPair(std::string_view key, std::string_view value, bool hasValue,
              RunLink& link, std::string* error) {
  // "pause" needs no value; "pause=x" sets it too, and the value is ignored.
  if (key == "pause") {
    link.pause = true;
    return true;
  }
  if (!hasValue)
    return Fail(error, "the link's '" + std::string(key) + "' has no value");
  // These lists are split before any decoding, so an encoded ',' or ':' stays inside its name or
  // value.
  if (key == "set") return ReadWrites(value, link.set, error);
  if (key == "before") return ReadWrites(value, link.before, error);
  const auto text = Decode(value);
  if (!text)
    return Fail(error, "bad percent-encoding in the link: '" +
                           std::string(value) + "'");
  if (key == "scenario") {
    const auto n = Whole(*text, 1, 27);
    if (!n)
      return Fail(error, "the link's scenario is not 1 to 27: '" + *text + "'");
    link.scenario = static_cast<int>(*n);
  } else if (key == "seed") {
    if (!form::StrictVal(*text))
      return Fail(error, "the link's seed is not a number: '" + *text + "'");
    link.seed = *text;
  } else if (key == "tick") {
    const auto n = Whole(*text, 0, 4'000'000'000'000LL);
    if (!n)
      return Fail(error, "the link's tick is not a whole number of ticks: '" +
                             *text + "'");
    link.tick = *n;
  } else {
    // Unknown keys are refused rather than skipped, so a misspelled entry does not pass unnoticed.
    return Fail(error, "unknown entry in the link: '" + std::string(key) + "'");
  }
  return true;
}

}  // namespace

std::optional<RunLink> ParseRunLink(std::string_view text, std::string* error) {
  const std::size_t hash = text.find('#');
  // Everything up to and including the first '#' is dropped, so both a whole address and a bare
  // fragment are read. Text without '#' is read whole.
  if (hash != std::string_view::npos) text = text.substr(hash + 1);
  RunLink link;
  for (std::string_view pair : Split(text, '&')) {
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const bool hasValue = eq != std::string_view::npos;
    const std::string_view key = pair.substr(0, eq);
    const std::string_view value =
        hasValue ? pair.substr(eq + 1) : std::string_view();
    if (!ReadPair(key, value, hasValue, link, error)) return std::nullopt;
  }
  // Scenario pairs accept only 1 to 27, so a value still 0 here means no pair set one.
  if (link.scenario == 0) {
    Fail(error, "the link names no scenario (#scenario=N)");
    return std::nullopt;
  }
  return link;
}

namespace {

std::string FormatWrites(const std::vector<Write>& writes) {
  std::string s;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    if (i) s += ',';
    s += Encode(writes[i].spelled) + ':' + Encode(writes[i].value);
  }
  return s;
}

}  // namespace

std::string FormatRunLink(const RunLink& link) {
  // The order is fixed: scenario, seed, before, set, tick, pause, with unset parts left out.
  // Scenario 3 at tick 100, paused, gives "#scenario=3&tick=100&pause".
  std::string s = "#scenario=" + std::to_string(link.scenario);
  if (link.seed) s += "&seed=" + Encode(*link.seed);
  if (!link.before.empty()) s += "&before=" + FormatWrites(link.before);
  if (!link.set.empty()) s += "&set=" + FormatWrites(link.set);
  // A tick that is set is written even when it is 0.
  if (link.tick) s += "&tick=" + std::to_string(*link.tick);
  if (link.pause) s += "&pause";
  return s;
}

bool LooksLikeRunLink(std::string_view text) {
  // rfind('#', 0) == 0 is true only when the text starts with '#'. Any other text qualifies only
  // if it contains "#scenario=".
  return text.rfind('#', 0) == 0 ||
         text.find("#scenario=") != std::string_view::npos;
}

}  // namespace tessk::ui
