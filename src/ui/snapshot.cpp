#include "ui/snapshot.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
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

// Where an entry stands, for a refusal to name: its path and, for an entry
// of an array, its index. The text is put together only for a refusal, so
// that reading a long array makes no text per entry.
struct Where {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  Where(const std::string& p, std::size_t i = kNone) : path(p), index(i) {}
  Where(const char* p) : path(p) {}
  std::string_view path;
  std::size_t index = kNone;
};

[[noreturn]] void RefuseAt(const Where& at, const std::string& what) {
  std::string path(at.path);
  if (at.index != Where::kNone) path += "[" + std::to_string(at.index) + "]";
  Refuse(path, what);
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

void CheckBounds(double v, const Bounds& b, const Where& path) {
  if (std::isnan(v)) {
    if (b.finite) RefuseAt(path, "NaN, which this field never holds");
    return;
  }
  if (b.finite && std::isinf(v))
    RefuseAt(path, Shown(v) + ", which this field never holds");
  if (v < b.lo || v > b.hi)
    RefuseAt(path, Shown(v) + " is outside " + Range(b));
  if (b.whole && v != std::floor(v))
    RefuseAt(path, Shown(v) + " is not a whole number");
}

double ReadDouble(const InJson& j, const Where& path) {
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
    RefuseAt(path, "'" + Printable(s) + "' is not a number");
  }
  RefuseAt(path, "expected a number");
}

// A single-precision member holds exactly what the file says, or the file
// is refused: no rounding on the way in.
float ToFloat(double v, const Where& path) {
  if (std::isnan(v)) {
    // Sign and the top of the payload, as the hardware converts a NaN.
    const auto bits = form::BitCast<std::uint64_t>(v);
    const auto sign = static_cast<std::uint32_t>(bits >> 63) << 31;
    const auto payload = static_cast<std::uint32_t>(bits >> 29) & 0x7FFFFF;
    return form::BitCast<float>(sign | 0x7F800000u | payload | 0x400000u);
  }
  if (std::isfinite(v) && (std::fabs(v) > std::numeric_limits<float>::max() ||
                           static_cast<double>(static_cast<float>(v)) != v))
    RefuseAt(path, Shown(v) + " is not a single-precision number");
  return static_cast<float>(v);
}

std::int64_t ReadInteger(const InJson& j, const Where& path) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u >
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      RefuseAt(path, std::to_string(u) + " is too large");
    return static_cast<std::int64_t>(u);
  }
  if (j.is_number_integer()) return j.get<std::int64_t>();
  RefuseAt(path, "expected a whole number");
}

std::string ReadText(const InJson& j, const Where& path) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_array()) {
    std::string s;
    for (const InJson& b : j) {
      const std::int64_t v = ReadInteger(b, path);
      if (v < 0 || v > 255) RefuseAt(path, "a byte beyond 0..255");
      s += static_cast<char>(v);
    }
    return s;
  }
  RefuseAt(path, "expected a text");
}

template <class T>
T ReadScalar(const InJson& j, const Where& path, const Bounds& b) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) RefuseAt(path, "expected true or false");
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
      RefuseAt(path, std::to_string(v) + " is outside " + Range(within));
    return static_cast<T>(static_cast<I>(v));
  }
}

// An array member as a file lists it: its entries in order, each a value
// or a run of zeros, so that reading takes no room for what a run stands
// for (applying expands it into the member).
template <class L>
struct Listed {
  struct Entry {
    L value{};
    std::size_t repeat = 1;  // a run of zeros: how many
  };
  std::vector<Entry> entries;
  std::size_t count = 0;  // leaves in all
};

// The leaves of an array member as the file lists them, at most `most` of
// them.
template <class L>
Listed<L> ReadLeaves(const InJson& j, const std::string& path, const Bounds& b,
                     std::size_t most) {
  if (!j.is_array()) Refuse(path, "expected an array");
  Listed<L> leaves;
  leaves.entries.reserve(j.size());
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
      if (static_cast<std::uint64_t>(count) > most - leaves.count) tooMany();
      CheckBounds(0, b, path);
      leaves.entries.push_back({L{}, static_cast<std::size_t>(count)});
      leaves.count += static_cast<std::size_t>(count);
      continue;
    }
    if (leaves.count == most) tooMany();
    leaves.entries.push_back({ReadScalar<L>(e, Where(path, leaves.count), b)});
    ++leaves.count;
  }
  return leaves;
}

// The most leaves the std::vector members of one file may have together:
// a full record and everything else (2.4 Mi at most) with room to spare.
// Bounds what zero runs in a small hostile file can ask for.
constexpr std::size_t kMaxFileVectorLeaves = kMaxVectorLeaves;

// Reads an array member of type M; `vectorLeaves` counts the leaves of the
// file's std::vector members so far.
template <class M>
Listed<typename ArrayShape<M>::Leaf> ReadArray(const InJson& j,
                                               const std::string& path,
                                               const Bounds& b,
                                               std::size_t& vectorLeaves) {
  using S = ArrayShape<M>;
  using L = typename S::Leaf;
  Listed<L> leaves;
  if constexpr (S::kVector) {
    leaves = ReadLeaves<L>(j, path, b, kMaxVectorLeaves);
    if (leaves.count % S::kLeaves != 0)
      Refuse(path, std::to_string(leaves.count) +
                       " entries, not whole rows of " +
                       std::to_string(S::kLeaves));
    vectorLeaves += leaves.count;
    if (vectorLeaves > kMaxFileVectorLeaves)
      Refuse(path, "too large: the file's arrays hold more than " +
                       std::to_string(kMaxFileVectorLeaves) +
                       " values together");
  } else {
    leaves = ReadLeaves<L>(j, path, b, S::kLeaves);
    if (leaves.count != S::kLeaves)
      Refuse(path, "expected " + std::to_string(S::kLeaves) +
                       " entries, found " + std::to_string(leaves.count));
  }
  return leaves;
}

// Puts what a file lists into an array member: a std::vector takes as many
// rows as it lists.
template <class M>
void Expand(const Listed<typename ArrayShape<M>::Leaf>& leaves, M& m) {
  using S = ArrayShape<M>;
  using L = typename S::Leaf;
  if constexpr (S::kVector) m.resize(leaves.count / S::kLeaves);
  auto entry = leaves.entries.begin();
  std::size_t used = 0;  // of the entry's repeats
  EachLeaf(m, [&](L& x) {
    if (used == entry->repeat) {
      ++entry;
      used = 0;
    }
    x = entry->value;
    ++used;
  });
}

// ------------------------------------------------------- documents

// A member's value as a document holds it: inside a struct, so that a
// built-in array is held (and copied) as a whole.
template <class T>
struct Held {
  T value{};
};

template <class T>
struct IsPlainVector : std::false_type {};
template <class T>
struct IsPlainVector<std::vector<T>> : std::is_trivially_copyable<T> {};

// Puts a held value into a member. Arrays of plain values (pixels, the
// trail ring) are copied at once: a sanitizer build then checks the copy
// once, where assigning a std::vector moves it element by element.
template <class T>
void Assign(T& member, const T& value) {
  if constexpr (std::is_array_v<T>) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(&member, &value, sizeof member);
  } else if constexpr (IsPlainVector<T>::value) {
    if (member.size() != value.size())
      member = value;
    else if (!value.empty())
      std::memcpy(member.data(), value.data(), value.size() * sizeof value[0]);
  } else {
    member = value;
  }
}

// The value of the member at `place` (the order its visitor hands the
// members in), which must be there.
template <class T>
const T& HeldValue(const SnapshotMembers& members, std::size_t place) {
  return std::any_cast<const Held<T>&>(members[place]).value;
}

bool Has(const SnapshotMembers& members, std::size_t place) {
  return place < members.size() && members[place].has_value();
}

// Copies every member it is handed into the document, in order.
struct Capturer {
  SnapshotMembers& out;
  template <class T>
  void operator()(const char*, const T& m, Bounds = {}) {
    Held<T> h;
    Assign(h.value, m);
    out.emplace_back(std::move(h));
  }
};

// Writes every member it is handed that the document holds (as a file
// lists it, or whole); the others keep their values.
struct Applier {
  const SnapshotMembers& in;
  std::size_t place = 0;
  template <class T>
  void operator()(const char*, T& m, Bounds = {}) {
    if (Has(in, place)) {
      const std::any& v = in[place];
      using L = typename ArrayShape<T>::Leaf;
      if constexpr (ArrayShape<T>::kArray) {
        if (const auto* listed = std::any_cast<Listed<L>>(&v))
          Expand(*listed, m);
        else
          Assign(m, std::any_cast<const Held<T>&>(v).value);
      } else {
        Assign(m, std::any_cast<const Held<T>&>(v).value);
      }
    }
    ++place;
  }
};

// Where the member called `name` stands in the order visit(f) hands them.
template <class Visit>
std::size_t PlaceOf(std::string_view name, Visit&& visit) {
  std::size_t place = 0, found = 0;
  visit([&](const char* n, const auto&, Bounds = {}) {
    if (n == name) found = place;
    ++place;
  });
  return found;
}

// Objects of each type for the visitors to walk while a document is read:
// reading looks at their members' names, types and bounds only.
template <class S>
const S& Prototype() {
  static const S s{};
  return s;
}

const form::Control& ControlPrototype(form::Kind kind) {
  using form::Kind;
  static const form::TextBox textBox;
  static const form::CheckBox checkBox;
  static const form::OptionButton optionButton;
  static const form::ScrollBar scrollBar;
  static const form::CommandButton commandButton;
  static const form::Label label;
  static const form::Frame frame;
  static const form::PictureBox pictureBox;
  static const form::Image image;
  static const form::LineControl line;
  static const form::Shape shape;
  static const form::Timer timer;
  switch (kind) {
    case Kind::TextBox: return textBox;
    case Kind::CheckBox: return checkBox;
    case Kind::OptionButton: return optionButton;
    case Kind::ScrollBar: return scrollBar;
    case Kind::CommandButton: return commandButton;
    case Kind::Label: return label;
    case Kind::Frame: return frame;
    case Kind::PictureBox: return pictureBox;
    case Kind::Image: return image;
    case Kind::Line: return line;
    case Kind::Shape: return shape;
    case Kind::Timer: return timer;
  }
  return label;
}

const form::Surface& SurfacePrototype() {
  static const form::Surface s(0, 0, 0);
  return s;
}

// The size of a window's surface.
struct SurfaceSize {
  int width = 0, height = 0;
  std::size_t pixels = 0;
};

SurfaceSize SizeOf(const form::Surface& s) {
  return {s.WidthPx(), s.HeightPx(), s.Pixels().size()};
}

// What reading knows of the main window without having one: its controls
// (name, kind, surface) and the document of a freshly loaded main window,
// whose values stand where a file is silent when one entry is checked
// against another. Made once, from a window built for the purpose: the
// layout and the load handler are the only description of a fresh window.
struct MainWindowModel {
  struct ControlModel {
    std::string name;
    form::Kind kind;
    std::optional<SurfaceSize> surface;
  };
  std::vector<ControlModel> controls;  // by place in Controls()
  std::unordered_map<std::string, std::size_t> byName;
  SurfaceSize screen;
  SnapshotDocument fresh;
};

const MainWindowModel& MainWindow() {
  static const MainWindowModel model = [] {
    form::HeadlessPlatform platform;
    form::Runtime rt(platform);
    const Zenit z(rt);
    MainWindowModel m;
    for (const form::Control* c : z.Controls()) {
      MainWindowModel::ControlModel& cm = m.controls.emplace_back();
      cm.name = c->FullName();
      cm.kind = c->kind();
      if (c->kind() == form::Kind::PictureBox)
        if (const auto* s = static_cast<const form::PictureBox&>(*c).surface())
          cm.surface = SizeOf(*s);
      m.byName.emplace(cm.name, m.controls.size() - 1);
    }
    m.screen = SizeOf(*z.surface());
    m.fresh = CaptureSnapshot(z);
    // No check looks at a fresh window's pixels.
    m.fresh.screen.reset();
    for (SnapshotControl& c : m.fresh.controls) c.surface.reset();
    return m;
  }();
  return model;
}

// ---------------------------------------------------------------- reading

// Reads each member it is handed from a JSON object, by name, into the
// document's members, one place per member in the order it is handed them;
// a member the object lacks stays absent (the window keeps its value: a
// file from a program that had no such field). Remembers the names, so
// that Finish() can refuse the others.
struct Reader {
  const InJson& obj;
  std::string path;
  SnapshotMembers& out;
  std::size_t& vectorLeaves;            // of the whole file so far (ReadArray)
  std::vector<std::string_view> known;  // names of members and extras

  Reader(const InJson& o, std::string p, SnapshotMembers& members,
         std::size_t& leaves)
      : obj(o), path(std::move(p)), out(members), vectorLeaves(leaves) {
    if (!obj.is_object()) Refuse(path, "expected an object");
    known.reserve(64);
    out.reserve(48);
  }

  template <class T>
  void operator()(const char* name, const T&, Bounds b = {}) {
    known.emplace_back(name);
    out.emplace_back();
    const auto it = obj.find(name);
    if (it == obj.end()) return;
    const std::string at = path + "." + name;
    if constexpr (ArrayShape<T>::kArray)
      out.back() = ReadArray<T>(*it, at, b, vectorLeaves);
    else
      out.back() = Held<T>{ReadScalar<T>(*it, at, b)};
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
      for (const std::string_view k : known) ok = ok || k == key;
      if (!ok) Refuse(path, "unknown entry '" + Printable(key) + "'");
    }
  }
};

void ReadSurface(const InJson& j, const std::string& path,
                 const SurfaceSize& size, SnapshotSurface& out,
                 std::size_t& vectorLeaves) {
  Reader r(j, path, out.properties, vectorLeaves);
  for (const char* dim : {"Width", "Height"})
    if (const InJson* v = r.Extra(dim)) {
      const std::int64_t want = dim[0] == 'W' ? size.width : size.height;
      if (ReadInteger(*v, path + "." + dim) != want)
        Refuse(path + "." + dim, "this window's surface is " +
                                     std::to_string(size.width) + " x " +
                                     std::to_string(size.height));
    }
  form::Surface::Properties(SurfacePrototype(), r);
  if (const InJson* p = r.Extra("Pixels")) {
    if (!p->is_string()) Refuse(path + ".Pixels", "expected a text");
    auto packed = codec::FromBase64(p->get_ref<const std::string&>());
    const auto w = static_cast<std::size_t>(size.width);
    // Unpacked here only to be checked; applying unpacks them again.
    if (!packed ||
        !codec::InflateRows(*packed, w * 3,
                            size.pixels / std::max<std::size_t>(w, 1),
                            [](std::size_t, const unsigned char*) {}))
      Refuse(path + ".Pixels", "corrupted: not " + std::to_string(size.pixels) +
                                   " pixels of zlib-compressed rows");
    out.packedPixels = std::move(*packed);
  }
  r.Finish();
}

template <class S>
void ReadState(const InJson& doc, const char* key, SnapshotMembers& out,
               std::size_t& vectorLeaves) {
  const auto it = doc.find(key);
  if (it == doc.end()) return;
  Reader r(*it, key, out, vectorLeaves);
  StateFields(Prototype<S>(), r);
  r.Finish();
}

// A timer's next tick may lie this far from now at most, so that adding it
// to any clock stays within 64 bits.
constexpr double kMaxDueMs = 4.0e15;
// A tick that ran steps for longer than a second would freeze the window.
constexpr double kMaxBatchMs = 1000;

// A scroll bar's value lies within its Min..Max (either way round), as the
// bar keeps it: the file's entries, else the fresh window's.
bool ScrollValueInRange(const SnapshotMembers& read,
                        const SnapshotMembers& fresh) {
  static const auto place = [](const char* name) {
    return PlaceOf(name, [](auto&& f) {
      form::VisitProperties(ControlPrototype(form::Kind::ScrollBar), f);
    });
  };
  static const std::size_t value = place("Value"), min = place("Min"),
                           max = place("Max");
  const auto get = [&](std::size_t at) {
    return HeldValue<int>(Has(read, at) ? read : fresh, at);
  };
  const int v = get(value), lo = get(min), hi = get(max);
  return v >= std::min(lo, hi) && v <= std::max(lo, hi);
}

void ReadControls(const InJson& doc, const MainWindowModel& main,
                  SnapshotDocument& out, std::size_t& vectorLeaves) {
  const auto it = doc.find("controls");
  if (it == doc.end()) return;
  if (!it->is_object()) Refuse("controls", "expected an object");
  for (const auto& [name, entry] : it->items()) {
    const std::string path = "controls." + Printable(name);
    const auto c = main.byName.find(name);
    if (c == main.byName.end()) Refuse(path, "this window has no such control");
    const MainWindowModel::ControlModel& model = main.controls[c->second];
    SnapshotControl& control = out.controls.emplace_back();
    control.at = c->second;
    Reader r(entry, path, control.properties, vectorLeaves);
    if (const InJson* kind = r.Extra("Kind"))
      if (!kind->is_string() || *kind != form::KindName(model.kind))
        Refuse(path + ".Kind",
               std::string("the control is a ") + form::KindName(model.kind));
    form::VisitProperties(ControlPrototype(model.kind), r);
    if (model.kind == form::Kind::ScrollBar &&
        !ScrollValueInRange(control.properties,
                            main.fresh.controls[c->second].properties))
      Refuse(path + ".Value", "outside the bar's Min..Max");
    if (model.kind == form::Kind::Timer)
      if (const InJson* due = r.Extra("DueInMs")) {
        const std::int64_t ms = ReadInteger(*due, path + ".DueInMs");
        CheckBounds(static_cast<double>(ms), Bounds{-kMaxDueMs, kMaxDueMs},
                    path + ".DueInMs");
        control.dueInMs = ms;
      }
    if (model.kind == form::Kind::Timer)
      if (const InJson* batch = r.Extra("BatchMs")) {
        const std::int64_t ms = ReadInteger(*batch, path + ".BatchMs");
        CheckBounds(static_cast<double>(ms), Bounds{0, kMaxBatchMs},
                    path + ".BatchMs");
        control.batchMs = static_cast<int>(ms);
      }
    if (model.kind == form::Kind::PictureBox)
      if (const InJson* s = r.Extra("Surface")) {
        if (!model.surface)
          Refuse(path + ".Surface", "this picture has no surface");
        ReadSurface(*s, path + ".Surface", *model.surface,
                    control.surface.emplace(), vectorLeaves);
      }
    r.Finish();
  }
}

void ReadWindow(const InJson& doc, const MainWindowModel& main,
                SnapshotDocument& out, std::size_t& vectorLeaves) {
  const auto it = doc.find("window");
  if (it == doc.end()) return;
  SnapshotMembers none;  // the window object has no visited members
  Reader r(*it, "window", none, vectorLeaves);
  if (const InJson* f = r.Extra("Focus")) {
    out.hasFocus = true;
    if (!f->is_null()) {
      const std::string name = ReadText(*f, "window.Focus");
      const auto c = main.byName.find(name);
      if (c == main.byName.end())
        Refuse("window.Focus", "no control '" + Printable(name) + "'");
      out.focus = c->second;
    }
  }
  if (const InJson* s = r.Extra("Surface"))
    ReadSurface(*s, "window.Surface", main.screen, out.screen.emplace(),
                vectorLeaves);
  r.Finish();
}

void ReadRuntime(const InJson& doc, SnapshotDocument& out) {
  const auto it = doc.find("runtime");
  if (it == doc.end()) return;
  SnapshotMembers none;
  std::size_t leaves = 0;
  Reader r(*it, "runtime", none, leaves);
  if (const InJson* rng = r.Extra("Rng")) {
    out.rng = rng->is_string() ? FromHex64(rng->get_ref<const std::string&>())
                               : std::nullopt;
    if (!out.rng) Refuse("runtime.Rng", "expected 16 hexadecimal digits");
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

// Where a state field stands in its table.
template <class S>
std::size_t FieldPlace(const char* name) {
  return PlaceOf(name, [](auto&& f) { StateFields(Prototype<S>(), f); });
}

// A state field as the window will hold it: the document's value, else the
// fresh window's.
template <class S, class T>
const T& Field(const SnapshotMembers& read, const SnapshotMembers& fresh,
               T S::*, const char* name) {
  static_assert(!ArrayShape<T>::kArray);
  const std::size_t at = FieldPlace<S>(name);
  return HeldValue<T>(Has(read, at) ? read : fresh, at);
}

// The rows a std::vector state field will hold: as many as the file lists,
// else the fresh window's.
template <class S, class T>
std::size_t Rows(const SnapshotMembers& read, const SnapshotMembers& fresh,
                 T S::*, const char* name) {
  using Shape = ArrayShape<T>;
  static_assert(Shape::kVector);
  const std::size_t at = FieldPlace<S>(name);
  if (Has(read, at))
    return std::any_cast<const Listed<typename Shape::Leaf>&>(read[at]).count /
           Shape::kLeaves;
  return HeldValue<T>(fresh, at).size();
}

// A file written before the graph's pen trail was kept has neither of its
// fields, while a fresh window's empty trail would disagree with the ticks
// it recorded: for those ticks, as many as the trail holds, the file opens
// with no dot that still stands (a line laid over the trace leaves them
// out).
void TrailOfAnOlderFile(SnapshotDocument& d, const SnapshotDocument& fresh) {
  using wave::WaveState;
  const std::size_t x = FieldPlace<WaveState>("PenTrailX");
  const std::size_t sweep = FieldPlace<WaveState>("PenTrailSweep");
  if (d.wave.empty() || Has(d.wave, x) || Has(d.wave, sweep)) return;
  const std::int64_t ticks =
      Field(d.wave, fresh.wave, &WaveState::RecordTicks, "RecordTicks");
  const auto n = static_cast<std::size_t>(
      std::clamp<std::int64_t>(ticks, 0, wave::kPenTrailSteps));
  if (n == 0) return;
  using X = ArrayShape<decltype(WaveState::PenTrailX)>::Leaf;
  using Sweep = ArrayShape<decltype(WaveState::PenTrailSweep)>::Leaf;
  d.wave[x] = Listed<X>{{{X{}, n}}, n};
  d.wave[sweep] = Listed<Sweep>{{{Sweep{}, n}}, n};
}

// What one field says against another.
void CheckState(const InJson& doc, const SnapshotDocument& d,
                const SnapshotDocument& fresh) {
  using engine::EngineState;
  using wave::WaveState;
  for (const std::size_t rows :
       {Rows(d.eng, fresh.eng, &EngineState::TrailX, "TrailX"),
        Rows(d.eng, fresh.eng, &EngineState::TrailY, "TrailY"),
        Rows(d.eng, fresh.eng, &EngineState::TrailG, "TrailG")})
    if (rows != static_cast<std::size_t>(engine::kTrailRows))
      Refuse("eng.Trail", std::to_string(rows) + " rows, not " +
                              std::to_string(engine::kTrailRows));
  const std::int64_t ticks =
      Field(d.wave, fresh.wave, &WaveState::RecordTicks, "RecordTicks");
  const std::size_t record =
      Rows(d.wave, fresh.wave, &WaveState::MountRecord, "MountRecord");
  const auto held = std::min(ticks, wave::kRecordSteps);
  if (static_cast<std::int64_t>(record) != held)
    Refuse("wave.MountRecord", std::to_string(record) + " values for " +
                                   std::to_string(ticks) + " ticks recorded");
  const auto trail = std::min(ticks, wave::kPenTrailSteps);
  for (const std::size_t n :
       {Rows(d.wave, fresh.wave, &WaveState::PenTrailX, "PenTrailX"),
        Rows(d.wave, fresh.wave, &WaveState::PenTrailSweep, "PenTrailSweep")})
    if (static_cast<std::int64_t>(n) != trail)
      Refuse("wave.PenTrail", std::to_string(n) + " entries for " +
                                  std::to_string(ticks) + " ticks recorded");
  const float scenario = Field(
      d.scen, fresh.scen, &scenarios::ScenarioState::ScenarioNo, "ScenarioNo");
  if (const auto s = doc.find("scenario"); s != doc.end())
    if (ReadInteger(*s, "scenario") != form::CInt<int>(scenario))
      Refuse("scenario", "disagrees with scen.ScenarioNo");
  if (const auto t = doc.find("tick"); t != doc.end())
    if (ReadInteger(*t, "tick") != ticks)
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

// The library's parser building the document, but for an error: the
// exception it would throw is kept as text instead of thrown (most files a
// fuzzer makes are malformed, and a throw costs more than the parse under
// the sanitizers). The messages are the library's own.
class JsonBuilder : public nlohmann::detail::json_sax_dom_parser<InJson> {
 public:
  explicit JsonBuilder(InJson& into) : json_sax_dom_parser(into, false) {}
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    error = e.what();
    return false;
  }
  std::string error;
};

// The JSON text into `doc`: "" or what is wrong with it.
std::string ParseJson(std::string_view text, InJson& doc) {
  JsonBuilder builder(doc);
  InJson::sax_parse(text, &builder);
  return builder.error;
}

// Reads and checks the document's text.
SnapshotDocument ReadDocument(std::string_view text) {
  if (const std::string why = codec::CheckLimits(text); !why.empty())
    Refuse("", why);
  InJson doc;
  if (const std::string why = ParseJson(text, doc); !why.empty()) {
    // Malformed text, or a number beyond the double range.
    std::string what = why;
    if (const auto at = what.find("] "); at != std::string::npos)
      what = what.substr(at + 2);
    Refuse("", "corrupted: not valid JSON (" + what + ")");
  }
  if (!doc.is_object()) Refuse("", "not a Tessk snapshot (not a JSON object)");
  ReadHeader(doc);
  CheckTopLevel(doc);
  const MainWindowModel& main = MainWindow();
  SnapshotDocument d;
  std::size_t vectorLeaves = 0;
  ReadRuntime(doc, d);
  ReadWindow(doc, main, d, vectorLeaves);
  ReadState<scenarios::ScenarioState>(doc, "scen", d.scen, vectorLeaves);
  ReadState<wave::ConstructState>(doc, "cx", d.cx, vectorLeaves);
  ReadState<wave::WaveState>(doc, "wave", d.wave, vectorLeaves);
  ReadState<engine::EngineState>(doc, "eng", d.eng, vectorLeaves);
  ReadControls(doc, main, d, vectorLeaves);
  TrailOfAnOlderFile(d, main.fresh);
  CheckState(doc, d, main.fresh);
  if (const auto p = doc.find("program"); p != doc.end())
    d.program = p->get<std::string>();
  return d;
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

// ------------------------------------------------------------ applying

template <class S>
void ApplyState(const SnapshotMembers& in, S& s) {
  StateFields(s, Applier{in});
}

void ApplySurface(const SnapshotSurface& in, form::Surface& s) {
  form::Surface::Properties(s, Applier{in.properties});
  auto& px = s.Pixels();
  if (in.pixels) {
    Assign(px, *in.pixels);
  } else if (!in.packedPixels.empty()) {
    // Checked when read: they unpack to the surface.
    const auto w = static_cast<std::size_t>(s.WidthPx());
    codec::InflateRows(
        in.packedPixels, w * 3, px.size() / std::max<std::size_t>(w, 1),
        [&](std::size_t y, const unsigned char* rgb) {
          for (std::size_t x = 0; x < w; ++x)
            px[y * w + x] = std::uint32_t{rgb[3 * x]} << 16 |
                            std::uint32_t{rgb[3 * x + 1]} << 8 | rgb[3 * x + 2];
        });
  }
  s.Touch();
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  return r;
}

// ------------------------------------------------------------ capturing

SnapshotSurface CaptureSurface(const form::Surface& s) {
  SnapshotSurface out;
  form::Surface::Properties(s, Capturer{out.properties});
  out.pixels = s.Pixels();
  return out;
}

template <class S>
SnapshotMembers CaptureState(const S& s) {
  SnapshotMembers out;
  StateFields(s, Capturer{out});
  return out;
}

// Applies an accepted document; false (the window half written) only when
// memory ran out on the way.
bool ApplyAll(const SnapshotDocument& doc, Zenit& z, std::string* error) {
  try {
    ApplySnapshot(doc, z);
  } catch (const std::bad_alloc&) {
    if (error) *error = "too large: out of memory";
    return false;
  }
  return true;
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

std::optional<SnapshotDocument> ReadSnapshot(std::string_view bytes,
                                             std::string* error) {
  try {
    return ReadDocument(Unpack(bytes));
  } catch (const Refusal& r) {
    if (error) *error = OneLine(r.message);
  } catch (const std::bad_alloc&) {
    if (error) *error = "too large: out of memory";
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = OneLine(std::string("corrupted: ") + e.what());
  }
  return std::nullopt;
}

void ApplySnapshot(const SnapshotDocument& doc, Zenit& z) {
  // The document was read against the main window's controls, which every
  // main window has in the same places.
  const auto& controls = z.Controls();
  if (doc.screen) ApplySurface(*doc.screen, *z.surface());
  ApplyState(doc.scen, z.scen);
  ApplyState(doc.cx, z.cx);
  ApplyState(doc.wave, z.wave);
  ApplyState(doc.eng, z.eng);
  for (const SnapshotControl& c : doc.controls) {
    form::Control& control = *controls[c.at];
    form::VisitProperties(control, Applier{c.properties});
    if (c.batchMs) static_cast<form::Timer&>(control).SetBatchMs(*c.batchMs);
    if (c.surface)
      ApplySurface(*c.surface,
                   *static_cast<form::PictureBox&>(control).surface());
  }
  // Everything written: the controls tell the view and their drivers, the
  // timers get their due times, and only now the runtime's generator its
  // state.
  for (form::Control* c : controls) c->Restored();
  for (const SnapshotControl& c : doc.controls)
    if (c.dueInMs)
      static_cast<form::Timer&>(*controls[c.at]).DueMs =
          SaturatingAdd(z.rt().NowMs(), *c.dueInMs);
  if (doc.hasFocus) z.RestoreFocus(doc.focus ? controls[*doc.focus] : nullptr);
  if (doc.rng) z.rt().rng().SetState(*doc.rng);
}

SnapshotDocument CaptureSnapshot(const Zenit& z) {
  SnapshotDocument doc;
  doc.program = TESSK_VERSION;
  doc.rng = z.rt().rng().State();
  doc.hasFocus = true;
  const auto& controls = z.Controls();
  for (std::size_t k = 0; k < controls.size(); ++k)
    if (controls[k] == z.Focus()) doc.focus = k;
  doc.screen = CaptureSurface(*z.surface());
  doc.scen = CaptureState(z.scen);
  doc.cx = CaptureState(z.cx);
  doc.wave = CaptureState(z.wave);
  doc.eng = CaptureState(z.eng);
  for (std::size_t k = 0; k < controls.size(); ++k) {
    const form::Control& c = *controls[k];
    SnapshotControl& out = doc.controls.emplace_back();
    out.at = k;
    form::VisitProperties(c, Capturer{out.properties});
    if (c.kind() == form::Kind::Timer) {
      const auto& t = static_cast<const form::Timer&>(c);
      out.dueInMs = t.DueMs - z.rt().NowMs();
      out.batchMs = t.BatchMs();
    }
    if (c.kind() == form::Kind::PictureBox)
      if (const auto* s = static_cast<const form::PictureBox&>(c).surface())
        out.surface = CaptureSurface(*s);
  }
  return doc;
}

bool LoadSnapshot(std::string_view bytes, Zenit& fresh, std::string* error,
                  SnapshotInfo* info) {
  const auto doc = ReadSnapshot(bytes, error);
  if (!doc || !ApplyAll(*doc, fresh, error)) return false;
  if (info) {
    *info = InfoOf(fresh);
    info->program = doc->program;
  }
  return true;
}

std::unique_ptr<Zenit> OpenSnapshot(std::string_view bytes, form::Runtime& rt,
                                    Program* program, std::string* error,
                                    SnapshotInfo* info) {
  const auto doc = ReadSnapshot(bytes, error);
  if (!doc) return nullptr;
  auto z = std::make_unique<Zenit>(rt, program);
  if (!ApplyAll(*doc, *z, error)) return nullptr;
  if (info) {
    *info = InfoOf(*z);
    info->program = doc->program;
  }
  return z;
}

}  // namespace tessk::ui
