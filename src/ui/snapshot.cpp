#include "ui/snapshot.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "form/charconv.h"
#include "form/numtext.h"
#include "ui/snapshot_codec.h"
#include "ui/snapshot_fields.h"
#include "ui/zenit.h"

namespace tessk::ui {

namespace {

using codec::OutJson;
using InJson = nlohmann::json;  // a document as read: keys looked up by name
using form::Bounds;

// ---------------------------------------------------------------- shapes

// The numbers (or texts) a member is made of, row by row: a std::array or
// a built-in array of them, or a std::vector whose length the file gives.
template <class T>
struct ArrayShape {
  using Leaf = T;
  static constexpr std::size_t kLeaves = 1;  // per element of a vector
  static constexpr bool kArray = false;
  static constexpr bool kVector = false;
};
template <class T, std::size_t N>
struct ArrayShape<std::array<T, N>> : ArrayShape<T> {
  static constexpr std::size_t kLeaves = N * ArrayShape<T>::kLeaves;
  static constexpr bool kArray = true;
};
template <class T, std::size_t N>
struct ArrayShape<T[N]> : ArrayShape<T> {
  static constexpr std::size_t kLeaves = N * ArrayShape<T>::kLeaves;
  static constexpr bool kArray = true;
};
template <class T>
struct ArrayShape<std::vector<T>> : ArrayShape<T> {
  static constexpr bool kArray = true;
  static constexpr bool kVector = true;
};

template <class T>
struct IsTable : std::false_type {};
template <class T, std::size_t N>
struct IsTable<std::vector<std::array<T, N>>> : std::true_type {};

// Calls fn on every leaf of m in the order of the file: row by row, except
// in a table (a std::vector of rows), which goes column by column, so that
// a column nothing writes is one run of zeros.
template <class M, class Fn>
void EachLeaf(M& m, Fn&& fn) {
  using T = std::remove_const_t<M>;
  if constexpr (IsTable<T>::value) {
    for (std::size_t col = 0; col < std::tuple_size_v<typename T::value_type>;
         ++col)
      for (auto& row : m) fn(row[col]);
  } else if constexpr (ArrayShape<T>::kArray) {
    for (auto& e : m) EachLeaf(e, fn);
  } else {
    fn(m);
  }
}

// The most leaves a std::vector member may have: a full record (2^21) with
// room to spare; bounds what a zero run in a hostile file can ask for.
constexpr std::size_t kMaxVectorLeaves = std::size_t{1} << 22;
// Zeros in a row written as one {"zeros": n}.
constexpr std::size_t kMinZeroRun = 3;

constexpr std::uint64_t kQuietNaN = 0x7FF8000000000000ULL;
constexpr std::uint64_t kSignBit = 0x8000000000000000ULL;

// ---------------------------------------------------------------- errors

struct Refusal {
  std::string message;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw Refusal{path.empty() ? what : path + ": " + what};
}

// A name or text from the file as a message shows it: on one line, control
// characters as \xNN, cut after 40 bytes.
std::string Printable(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size() && i < 40; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (s.size() > 40) out += "...";
  return out;
}

std::string Hex64(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::optional<std::uint64_t> FromHex64(const std::string& s) {
  if (s.size() != 16) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) return std::nullopt;
    v = v << 4 | static_cast<std::uint64_t>(d);
  }
  return v;
}

// A message as one line, whatever it quotes.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

// ---------------------------------------------------------------- writing

// A number: finite ones as JSON numbers, the others spelled out; a NaN
// keeps its sign, and its payload when it is not the usual one.
OutJson Number(double v) {
  if (std::isfinite(v)) return v;
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  const auto bits = form::BitCast<std::uint64_t>(v);
  if (bits == kQuietNaN) return "NaN";
  if (bits == (kQuietNaN | kSignBit)) return "-NaN";
  return "NaN:" + Hex64(bits);
}

// A text: as a JSON string when it is valid UTF-8, else as its bytes.
OutJson Text(const std::string& s) {
  if (codec::ValidUtf8(s)) return s;
  OutJson bytes = OutJson::array();
  for (char c : s) bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

template <class T>
OutJson Scalar(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Text(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    return Number(static_cast<double>(v));
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::int64_t>(v);
  } else {
    static_assert(std::is_integral_v<T>);
    return static_cast<std::int64_t>(v);
  }
}

template <class L>
bool IsPlusZero(const L& v) {
  if constexpr (std::is_floating_point_v<L>)
    return v == 0 && !std::signbit(v);
  else if constexpr (std::is_integral_v<L>)
    return v == 0;
  else
    return false;
}

// Walks the leaves of an array member as the file lists them: each
// non-zero leaf (and a zero in a short run) to leaf(v), each run of at least
// kMinZeroRun zeros to run(n).
template <class M, class Leaf, class Run>
void Entries(const M& m, Leaf&& leaf, Run&& run) {
  using L = typename ArrayShape<M>::Leaf;
  std::size_t zeros = 0;
  const auto flush = [&] {
    if (zeros >= kMinZeroRun) {
      run(zeros);
    } else {
      for (; zeros > 0; --zeros) leaf(L{});
    }
    zeros = 0;
  };
  EachLeaf(m, [&](const L& v) {
    if (IsPlusZero(v)) {
      ++zeros;
      return;
    }
    flush();
    leaf(v);
  });
  flush();
}

// An array member as one flat JSON array in row order; runs of zeros as
// {"zeros": n}.
template <class M>
OutJson Array(const M& m) {
  std::size_t n = 0;
  Entries(
      m, [&](const auto&) { ++n; }, [&](std::size_t) { ++n; });
  OutJson a = OutJson::array();
  auto& entries = a.get_ref<OutJson::array_t&>();
  entries.reserve(n);
  Entries(
      m, [&](const auto& v) { entries.push_back(Scalar(v)); },
      [&](std::size_t zeros) {
        entries.push_back(OutJson{{"zeros", zeros}});
      });
  return a;
}

// Writes each member it is handed into a JSON object under its name.
struct Writer {
  OutJson& obj;
  template <class T>
  void operator()(const char* name, const T& m, Bounds = {}) {
    if constexpr (ArrayShape<T>::kArray)
      obj[name] = Array(m);
    else
      obj[name] = Scalar(m);
  }
};

// The pixels as rows of R, G, B bytes, top row first, zlib and base64.
std::string PixelText(const form::Surface& s) {
  codec::Packer packer(codec::Packer::Format::Zlib);
  const auto& px = s.Pixels();
  const auto w = static_cast<std::size_t>(s.WidthPx());
  std::string row(w * 3, '\0');
  for (std::size_t y = 0; w > 0 && y < px.size() / w; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint32_t p = px[y * w + x];
      row[3 * x] = static_cast<char>(p >> 16 & 0xFF);
      row[3 * x + 1] = static_cast<char>(p >> 8 & 0xFF);
      row[3 * x + 2] = static_cast<char>(p & 0xFF);
    }
    packer.Add(row);
  }
  return codec::Base64(packer.Finish());
}

OutJson SurfaceJson(const form::Surface& s) {
  OutJson o = OutJson::object();
  o["Width"] = s.WidthPx();
  o["Height"] = s.HeightPx();
  form::Surface::Properties(s, Writer{o});
  o["Pixels"] = PixelText(s);
  return o;
}

template <class S>
OutJson StateJson(const S& s) {
  OutJson o = OutJson::object();
  StateFields(s, Writer{o});
  return o;
}

OutJson ControlJson(const form::Control& c) {
  OutJson o = OutJson::object();
  o["Kind"] = form::KindName(c.kind());
  form::VisitProperties(c, Writer{o});
  if (c.kind() == form::Kind::Timer) {
    // Time to the next tick: the virtual clock itself is the runtime's,
    // shared by the program's windows, so it is not put back; what a run
    // depends on is the order and distance of the timers' ticks.
    const auto& t = static_cast<const form::Timer&>(c);
    o["DueInMs"] = t.DueMs - c.form()->rt().NowMs();
    // Fast-forward: how long one tick may run steps (0: one step a tick).
    o["BatchMs"] = t.BatchMs();
  }
  if (c.kind() == form::Kind::PictureBox)
    if (const auto* s = static_cast<const form::PictureBox&>(c).surface())
      o["Surface"] = SurfaceJson(*s);
  return o;
}

OutJson Document(const Zenit& z) {
  OutJson doc = OutJson::object();
  doc["format"] = kSnapshotFormat;
  doc["version"] = kSnapshotVersion;
  doc["program"] = TESSK_VERSION;
  const SnapshotInfo info = InfoOf(z);
  doc["scenario"] = info.scenario;
  doc["tick"] = info.tick;
  doc["runtime"] = OutJson{{"Rng", Hex64(z.rt().rng().State())}};
  OutJson window = OutJson::object();
  window["Focus"] = z.Focus() ? OutJson(z.Focus()->FullName()) : OutJson();
  window["Surface"] = SurfaceJson(*z.surface());
  doc["window"] = std::move(window);
  doc["scen"] = StateJson(z.scen);
  doc["cx"] = StateJson(z.cx);
  doc["wave"] = StateJson(z.wave);
  doc["eng"] = StateJson(z.eng);
  OutJson controls = OutJson::object();
  for (const form::Control* c : z.Controls())
    controls[c->FullName()] = ControlJson(*c);
  doc["controls"] = std::move(controls);
  return doc;
}

// ---------------------------------------------------------------- reading

std::string Range(const Bounds& b) {
  return form::Str(b.lo) + ".." + form::Str(b.hi);
}

std::string Shown(double v) { return form::Str(v); }

void CheckBounds(double v, const Bounds& b, const std::string& path) {
  if (std::isnan(v)) {
    if (b.finite) Refuse(path, "NaN, which this field never holds");
    return;
  }
  if (b.finite && std::isinf(v))
    Refuse(path, Shown(v) + ", which this field never holds");
  if (v < b.lo || v > b.hi) Refuse(path, Shown(v) + " is outside " + Range(b));
  if (b.whole && v != std::floor(v))
    Refuse(path, Shown(v) + " is not a whole number");
}

double ReadDouble(const InJson& j, const std::string& path) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (s == "NaN") return form::BitCast<double>(kQuietNaN);
    if (s == "-NaN") return form::BitCast<double>(kQuietNaN | kSignBit);
    if (s.rfind("NaN:", 0) == 0) {
      const auto bits = FromHex64(s.substr(4));
      if (bits && std::isnan(form::BitCast<double>(*bits)))
        return form::BitCast<double>(*bits);
    }
    Refuse(path, "'" + Printable(s) + "' is not a number");
  }
  Refuse(path, "expected a number");
}

// A single-precision member holds exactly what the file says, or the file
// is refused: no rounding on the way in.
float ToFloat(double v, const std::string& path) {
  if (std::isnan(v)) {
    // Sign and the top of the payload, as the hardware converts a NaN.
    const auto bits = form::BitCast<std::uint64_t>(v);
    const auto sign = static_cast<std::uint32_t>(bits >> 63) << 31;
    const auto payload = static_cast<std::uint32_t>(bits >> 29) & 0x7FFFFF;
    return form::BitCast<float>(sign | 0x7F800000u | payload | 0x400000u);
  }
  if (std::isfinite(v) && (std::fabs(v) > std::numeric_limits<float>::max() ||
                           static_cast<double>(static_cast<float>(v)) != v))
    Refuse(path, Shown(v) + " is not a single-precision number");
  return static_cast<float>(v);
}

std::int64_t ReadInteger(const InJson& j, const std::string& path) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u >
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      Refuse(path, std::to_string(u) + " is too large");
    return static_cast<std::int64_t>(u);
  }
  if (j.is_number_integer()) return j.get<std::int64_t>();
  Refuse(path, "expected a whole number");
}

std::string ReadText(const InJson& j, const std::string& path) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_array()) {
    std::string s;
    for (const InJson& b : j) {
      const std::int64_t v = ReadInteger(b, path);
      if (v < 0 || v > 255) Refuse(path, "a byte beyond 0..255");
      s += static_cast<char>(v);
    }
    return s;
  }
  Refuse(path, "expected a text");
}

template <class T>
T ReadScalar(const InJson& j, const std::string& path, const Bounds& b) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) Refuse(path, "expected true or false");
    return j.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ReadText(j, path);
  } else if constexpr (std::is_floating_point_v<T>) {
    const double v = ReadDouble(j, path);
    CheckBounds(v, b, path);
    if constexpr (std::is_same_v<T, float>)
      return ToFloat(v, path);
    else
      return v;
  } else {
    // Integers and enumerations: within the type and the bounds.
    using I = std::conditional_t<std::is_enum_v<T>, int, T>;
    const std::int64_t v = ReadInteger(j, path);
    Bounds within = b;
    within.lo =
        std::max(b.lo, static_cast<double>(std::numeric_limits<I>::min()));
    within.hi =
        std::min(b.hi, static_cast<double>(std::numeric_limits<I>::max()));
    if (static_cast<double>(v) < within.lo ||
        static_cast<double>(v) > within.hi)
      Refuse(path, std::to_string(v) + " is outside " + Range(within));
    return static_cast<T>(static_cast<I>(v));
  }
}

// The leaves of an array member as the file lists them, zero runs
// expanded, at most `most` of them.
template <class L>
std::vector<L> ReadLeaves(const InJson& j, const std::string& path,
                          const Bounds& b, std::size_t most) {
  if (!j.is_array()) Refuse(path, "expected an array");
  std::vector<L> leaves;
  auto tooMany = [&] {
    Refuse(path, "more than " + std::to_string(most) + " entries");
  };
  for (const InJson& e : j) {
    if (e.is_object() && !std::is_same_v<L, std::string>) {
      const auto n = e.find("zeros");
      if (e.size() != 1 || n == e.end())
        Refuse(path, "an entry that is neither a number nor {\"zeros\": n}");
      const std::int64_t count = ReadInteger(*n, path + "[zeros]");
      if (count < 1) Refuse(path, "a run of fewer than one zero");
      if (static_cast<std::uint64_t>(count) > most - leaves.size()) tooMany();
      CheckBounds(0, b, path);
      leaves.resize(leaves.size() + static_cast<std::size_t>(count), L{});
      continue;
    }
    if (leaves.size() == most) tooMany();
    leaves.push_back(
        ReadScalar<L>(e, path + "[" + std::to_string(leaves.size()) + "]", b));
  }
  return leaves;
}

template <class M>
void ReadArray(const InJson& j, const std::string& path, const Bounds& b,
               M& m) {
  using S = ArrayShape<M>;
  using L = typename S::Leaf;
  std::vector<L> leaves;
  if constexpr (S::kVector) {
    leaves = ReadLeaves<L>(j, path, b, kMaxVectorLeaves);
    if (leaves.size() % S::kLeaves != 0)
      Refuse(path, std::to_string(leaves.size()) +
                       " entries, not whole rows of " +
                       std::to_string(S::kLeaves));
    m.resize(leaves.size() / S::kLeaves);
  } else {
    leaves = ReadLeaves<L>(j, path, b, S::kLeaves);
    if (leaves.size() != S::kLeaves)
      Refuse(path, "expected " + std::to_string(S::kLeaves) +
                       " entries, found " + std::to_string(leaves.size()));
  }
  std::size_t k = 0;
  EachLeaf(m, [&](L& x) { x = std::move(leaves[k++]); });
}

// Reads each member it is handed from a JSON object, by name; a member the
// object lacks keeps its value (a file from a program that had no such
// field). Remembers the names, so that Finish() can refuse the others.
struct Reader {
  const InJson& obj;
  std::string path;
  std::vector<std::string> known;

  Reader(const InJson& o, std::string p) : obj(o), path(std::move(p)) {
    if (!obj.is_object()) Refuse(path, "expected an object");
  }

  template <class T>
  void operator()(const char* name, T& m, Bounds b = {}) {
    known.emplace_back(name);
    const auto it = obj.find(name);
    if (it == obj.end()) return;
    const std::string at = path + "." + name;
    if constexpr (ArrayShape<T>::kArray)
      ReadArray(*it, at, b, m);
    else
      m = ReadScalar<T>(*it, at, b);
  }

  // The entry `name` (nullptr if absent), a name this object may hold.
  const InJson* Extra(const char* name) {
    known.emplace_back(name);
    const auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
  }

  void Finish() const {
    for (const auto& [key, value] : obj.items()) {
      bool ok = false;
      for (const std::string& k : known) ok = ok || k == key;
      if (!ok) Refuse(path, "unknown entry '" + Printable(key) + "'");
    }
  }
};

void ReadSurface(const InJson& j, const std::string& path, form::Surface& s) {
  Reader r(j, path);
  for (const char* dim : {"Width", "Height"})
    if (const InJson* v = r.Extra(dim)) {
      const std::int64_t want = dim[0] == 'W' ? s.WidthPx() : s.HeightPx();
      if (ReadInteger(*v, path + "." + dim) != want)
        Refuse(path + "." + dim, "this window's surface is " +
                                     std::to_string(s.WidthPx()) + " x " +
                                     std::to_string(s.HeightPx()));
    }
  form::Surface::Properties(s, r);
  if (const InJson* p = r.Extra("Pixels")) {
    if (!p->is_string()) Refuse(path + ".Pixels", "expected a text");
    const auto packed = codec::FromBase64(p->get_ref<const std::string&>());
    const auto w = static_cast<std::size_t>(s.WidthPx());
    auto& px = s.Pixels();
    const bool ok =
        packed && codec::InflateRows(
                      *packed, w * 3, px.size() / std::max<std::size_t>(w, 1),
                      [&](std::size_t y, const unsigned char* rgb) {
                        for (std::size_t x = 0; x < w; ++x)
                          px[y * w + x] = std::uint32_t{rgb[3 * x]} << 16 |
                                          std::uint32_t{rgb[3 * x + 1]} << 8 |
                                          rgb[3 * x + 2];
                      });
    if (!ok)
      Refuse(path + ".Pixels", "corrupted: not " + std::to_string(px.size()) +
                                   " pixels of zlib-compressed rows");
  }
  r.Finish();
  s.Touch();
}

template <class S>
void ReadState(const InJson& doc, const char* key, S& s) {
  const auto it = doc.find(key);
  if (it == doc.end()) return;
  Reader r(*it, key);
  StateFields(s, r);
  r.Finish();
}

// What is put back only once the whole file has been read.
struct Pending {
  std::optional<std::uint64_t> rng;
  std::vector<std::pair<form::Timer*, std::int64_t>> due;
  std::optional<form::Control*> focus;
};

// A timer's next tick may lie this far from now at most, so that adding it
// to any clock stays within 64 bits.
constexpr double kMaxDueMs = 4.0e15;
// A tick that ran steps for longer than a second would freeze the window.
constexpr double kMaxBatchMs = 1000;

void ReadControls(const InJson& doc, Zenit& z, Pending& pending) {
  const auto it = doc.find("controls");
  if (it == doc.end()) return;
  if (!it->is_object()) Refuse("controls", "expected an object");
  std::unordered_map<std::string, form::Control*> byName;
  for (form::Control* c : z.Controls()) byName.emplace(c->FullName(), c);
  for (const auto& [name, entry] : it->items()) {
    const std::string path = "controls." + Printable(name);
    const auto c = byName.find(name);
    if (c == byName.end()) Refuse(path, "this window has no such control");
    form::Control& control = *c->second;
    Reader r(entry, path);
    if (const InJson* kind = r.Extra("Kind"))
      if (!kind->is_string() || *kind != form::KindName(control.kind()))
        Refuse(path + ".Kind", std::string("the control is a ") +
                                   form::KindName(control.kind()));
    form::VisitProperties(control, r);
    if (control.kind() == form::Kind::ScrollBar &&
        !static_cast<form::ScrollBar&>(control).ValueInRange())
      Refuse(path + ".Value", "outside the bar's Min..Max");
    if (control.kind() == form::Kind::Timer)
      if (const InJson* due = r.Extra("DueInMs")) {
        const std::int64_t ms = ReadInteger(*due, path + ".DueInMs");
        CheckBounds(static_cast<double>(ms), Bounds{-kMaxDueMs, kMaxDueMs},
                    path + ".DueInMs");
        pending.due.emplace_back(&static_cast<form::Timer&>(control), ms);
      }
    if (control.kind() == form::Kind::Timer)
      if (const InJson* batch = r.Extra("BatchMs")) {
        const std::int64_t ms = ReadInteger(*batch, path + ".BatchMs");
        CheckBounds(static_cast<double>(ms), Bounds{0, kMaxBatchMs},
                    path + ".BatchMs");
        static_cast<form::Timer&>(control).SetBatchMs(static_cast<int>(ms));
      }
    if (control.kind() == form::Kind::PictureBox)
      if (const InJson* s = r.Extra("Surface")) {
        auto* surface = static_cast<form::PictureBox&>(control).surface();
        if (!surface) Refuse(path + ".Surface", "this picture has no surface");
        ReadSurface(*s, path + ".Surface", *surface);
      }
    r.Finish();
  }
}

void ReadWindow(const InJson& doc, Zenit& z, Pending& pending) {
  const auto it = doc.find("window");
  if (it == doc.end()) return;
  Reader r(*it, "window");
  if (const InJson* f = r.Extra("Focus")) {
    if (f->is_null()) {
      pending.focus = nullptr;
    } else {
      const std::string name = ReadText(*f, "window.Focus");
      form::Control* c = nullptr;
      for (form::Control* k : z.Controls())
        if (k->FullName() == name) c = k;
      if (!c) Refuse("window.Focus", "no control '" + Printable(name) + "'");
      pending.focus = c;
    }
  }
  if (const InJson* s = r.Extra("Surface"))
    ReadSurface(*s, "window.Surface", *z.surface());
  r.Finish();
}

void ReadRuntime(const InJson& doc, Pending& pending) {
  const auto it = doc.find("runtime");
  if (it == doc.end()) return;
  Reader r(*it, "runtime");
  if (const InJson* rng = r.Extra("Rng")) {
    pending.rng = rng->is_string()
                      ? FromHex64(rng->get_ref<const std::string&>())
                      : std::nullopt;
    if (!pending.rng) Refuse("runtime.Rng", "expected 16 hexadecimal digits");
  }
  r.Finish();
}

// The header: the format's name and version; program, scenario and tick
// are for people (the last two are checked against the state below).
void ReadHeader(const InJson& doc) {
  const auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || *format != kSnapshotFormat)
    Refuse("", "not a Tessk snapshot (no \"format\": \"tessk-snapshot\")");
  const auto version = doc.find("version");
  if (version == doc.end()) Refuse("version", "missing");
  const std::int64_t v = ReadInteger(*version, "version");
  if (v > kSnapshotVersion)
    Refuse("", "written by a newer Tessk (format version " + std::to_string(v) +
                   "; this program reads up to " +
                   std::to_string(kSnapshotVersion) + ")");
  if (v < 1) Refuse("version", "no format version " + std::to_string(v));
  if (const auto p = doc.find("program"); p != doc.end() && !p->is_string())
    Refuse("program", "expected a text");
}

// What one field says against another.
void CheckState(const InJson& doc, const Zenit& z) {
  for (const auto* ring : {&z.eng.TrailX, &z.eng.TrailY, &z.eng.TrailG})
    if (ring->size() != static_cast<std::size_t>(engine::kTrailRows))
      Refuse("eng.Trail", std::to_string(ring->size()) + " rows, not " +
                              std::to_string(engine::kTrailRows));
  const auto held = std::min(z.wave.RecordTicks, wave::kRecordSteps);
  if (static_cast<std::int64_t>(z.wave.MountRecord.size()) != held)
    Refuse("wave.MountRecord",
           std::to_string(z.wave.MountRecord.size()) + " values for " +
               std::to_string(z.wave.RecordTicks) + " ticks recorded");
  const auto trail = std::min(z.wave.RecordTicks, wave::kPenTrailSteps);
  for (const std::size_t n :
       {z.wave.PenTrailX.size(), z.wave.PenTrailSweep.size()})
    if (static_cast<std::int64_t>(n) != trail)
      Refuse("wave.PenTrail", std::to_string(n) + " entries for " +
                                  std::to_string(z.wave.RecordTicks) +
                                  " ticks recorded");
  const SnapshotInfo info = InfoOf(z);
  if (const auto s = doc.find("scenario"); s != doc.end())
    if (ReadInteger(*s, "scenario") != info.scenario)
      Refuse("scenario", "disagrees with scen.ScenarioNo");
  if (const auto t = doc.find("tick"); t != doc.end())
    if (ReadInteger(*t, "tick") != info.tick)
      Refuse("tick", "disagrees with wave.RecordTicks");
}

void CheckTopLevel(const InJson& doc) {
  static constexpr const char* kKeys[] = {
      "format", "version", "program", "scenario", "tick", "runtime",
      "window", "scen",    "cx",      "wave",     "eng",  "controls"};
  for (const auto& [key, value] : doc.items()) {
    bool ok = false;
    for (const char* k : kKeys) ok = ok || key == k;
    if (!ok) Refuse("", "unknown entry '" + Printable(key) + "'");
  }
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  return r;
}

// Everything read: the controls tell the view and their drivers, the timers
// get their due times, and only now the runtime's generator its state.
void Commit(Zenit& z, const Pending& p) {
  for (form::Control* c : z.Controls()) c->Restored();
  for (const auto& [timer, ms] : p.due)
    timer->DueMs = SaturatingAdd(z.rt().NowMs(), ms);
  if (p.focus) z.RestoreFocus(*p.focus);
  if (p.rng) z.rt().rng().SetState(*p.rng);
}

// Reads the document into z; returns the version of the program that wrote
// it.
std::string ReadDocument(std::string_view text, Zenit& z) {
  if (const std::string why = codec::CheckLimits(text); !why.empty())
    Refuse("", why);
  InJson doc;
  try {
    doc = InJson::parse(text);
  } catch (const InJson::exception& e) {
    // Malformed text, or a number beyond the double range.
    std::string what = e.what();
    if (const auto at = what.find("] "); at != std::string::npos)
      what = what.substr(at + 2);
    Refuse("", "corrupted: not valid JSON (" + what + ")");
  }
  if (!doc.is_object()) Refuse("", "not a Tessk snapshot (not a JSON object)");
  ReadHeader(doc);
  CheckTopLevel(doc);
  Pending pending;
  ReadRuntime(doc, pending);
  ReadWindow(doc, z, pending);
  ReadState(doc, "scen", z.scen);
  ReadState(doc, "cx", z.cx);
  ReadState(doc, "wave", z.wave);
  ReadState(doc, "eng", z.eng);
  ReadControls(doc, z, pending);
  CheckState(doc, z);
  Commit(z, pending);
  const auto p = doc.find("program");
  return p == doc.end() ? std::string() : p->get<std::string>();
}

// The document in a file: gzip-compressed, or the JSON itself.
std::string Unpack(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
      static_cast<unsigned char>(bytes[1]) == 0x8B) {
    std::string error;
    auto text = codec::Gunzip(bytes, kMaxSnapshotBytes, &error);
    if (!text) Refuse("", error);
    return std::move(*text);
  }
  const auto first = bytes.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && bytes[first] == '{') {
    if (bytes.size() > kMaxSnapshotBytes) Refuse("", "too large");
    return std::string(bytes);
  }
  if (bytes.empty()) Refuse("", "not a Tessk snapshot (the file is empty)");
  Refuse("", "not a Tessk snapshot (neither gzip-compressed nor JSON)");
}

}  // namespace

SnapshotInfo InfoOf(const Zenit& z) {
  SnapshotInfo i;
  i.scenario = form::CInt<int>(z.scen.ScenarioNo);
  i.tick = z.wave.RecordTicks;
  i.program = TESSK_VERSION;
  i.running = z.Ti.TimerEnabled() || z.TiA.TimerEnabled();
  // The body editor belongs to a paused run; its kind box shows while open.
  i.editorOpen = z.TxTyp.Visible();
  return i;
}

std::string SnapshotFileName(const Zenit& z) {
  const SnapshotInfo i = InfoOf(z);
  return "tessk-" + std::to_string(i.scenario) + "-" + std::to_string(i.tick) +
         ".tessk";
}

std::string SnapshotJson(const Zenit& z) { return codec::Dump(Document(z)); }

std::string SaveSnapshot(const Zenit& z) {
  return codec::Gzip(SnapshotJson(z));
}

bool LoadSnapshot(std::string_view bytes, Zenit& fresh, std::string* error,
                  SnapshotInfo* info) {
  std::string program;
  try {
    const std::string text = Unpack(bytes);
    program = ReadDocument(text, fresh);
  } catch (const Refusal& r) {
    if (error) *error = OneLine(r.message);
    return false;
  } catch (const std::bad_alloc&) {
    if (error) *error = "too large: out of memory";
    return false;
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = OneLine(std::string("corrupted: ") + e.what());
    return false;
  }
  if (info) {
    *info = InfoOf(fresh);
    info->program = program;
  }
  return true;
}

std::unique_ptr<Zenit> OpenSnapshot(std::string_view bytes, form::Runtime& rt,
                                    Program* program, std::string* error,
                                    SnapshotInfo* info) {
  auto z = std::make_unique<Zenit>(rt, program);
  if (!LoadSnapshot(bytes, *z, error, info)) return nullptr;
  return z;
}

}  // namespace tessk::ui
