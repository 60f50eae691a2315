/*
 * Compresses, encodes and checks the bytes around a snapshot's JSON using zlib. Packer streams
 * deflate output, as a gzip file or as zlib pixel rows, into one string that Finish hands back.
 * Gunzip inflates one whole gzip file under a byte limit, and InflateRows inflates zlib data into
 * fixed-width rows that it passes one at a time to a callback. Base64 carries packed bytes inside
 * JSON strings. Dump writes the JSON text, while ValidUtf8 and CheckLimits screen text before it
 * is parsed.
 */
#include "ui/snapshot_codec.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <vector>

#include "form/charconv.h"

namespace tessk::ui::codec {

namespace {

// A plain 15, as Packer uses for Format::Zlib, selects the largest 32 KiB window with a zlib
// wrapper instead of gzip.
constexpr int kGzipWindow = 15 + 16;  // zlib's way of asking for gzip
// Unpacked a piece at a time: small enough to cost nothing for a small file.
constexpr std::size_t kChunk = std::size_t{1} << 14;
// Deflate unpacks to at most 1032 bytes per byte packed (a run of 258-byte
// matches at 2 bits each).
constexpr std::size_t kMaxDeflateRatio = 1032;

// zlib counts in 32-bit units: feeds larger inputs in pieces.
uInt Piece(std::size_t n) {
  // With a 32-bit uInt, a 5 GiB input is given as 4 GiB minus one byte first; the callers' loops
  // take the rest from inLeft on the next pass.
  return static_cast<uInt>(
      std::min<std::size_t>(n, std::numeric_limits<uInt>::max()));
}

Bytef* In(std::string_view s) {
  // zlib reads through a non-const pointer but never writes there.
  return reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
}

// What zlib's message about bad data means to a reader of the file.
std::string Corrupted(const z_stream& zs) {
  // zs.msg can be null, so a generic text stands in.
  const std::string msg = zs.msg ? zs.msg : "bad compressed data";
  if (msg == "incorrect data check" || msg == "incorrect length check")
    return "corrupted: its checksum does not match its contents";
  return "corrupted: " + msg;
}

}  // namespace

// Level Z_BEST_SPEED with memLevel 8. When init fails, ok_ stays false, so Run does nothing and
// Finish returns "". z_stream sits on the heap so the header needs only its forward declaration.
Packer::Packer(Format format) : zs_(std::make_unique<z_stream>()) {
  ok_ = deflateInit2(zs_.get(), Z_BEST_SPEED, Z_DEFLATED,
                     format == Format::Gzip ? kGzipWindow : 15, 8,
                     Z_DEFAULT_STRATEGY) == Z_OK;
}

Packer::~Packer() {
  if (ok_) deflateEnd(zs_.get());
}

// Each pass gives deflate at most one Piece of input and a fresh 64 KiB stack buffer, appending
// whatever it wrote to out_. Z_BUF_ERROR only means no progress was possible on that call, so it
// is not treated as a failure.
void Packer::Run(std::string_view data, bool finish) {
  if (!ok_) return;
  z_stream& zs = *zs_;
  zs.next_in = In(data);
  std::size_t inLeft = data.size();
  char buf[1 << 16];
  for (;;) {
    zs.avail_in = Piece(inLeft);
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    const uInt gave = zs.avail_in;
    // Z_FINISH is sent only once all remaining input fits in this piece. When Finish calls Run({},
    // true), gave and inLeft are both 0, so last is true.
    const bool last = finish && gave == inLeft;
    const int ret = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
    inLeft -= gave - zs.avail_in;
    out_.append(buf, sizeof buf - zs.avail_out);
    // Z_STREAM_END arrives only after Z_FINISH has flushed everything; while the buffer keeps
    // filling, deflate returns Z_OK and the loop repeats with Z_FINISH.
    if (ret == Z_STREAM_END) return;
    if (ret != Z_OK && ret != Z_BUF_ERROR) {
      ok_ = false;
      return;
    }
    // Without Z_FINISH, done once the input is taken and the output fit.
    if (!last && inLeft == 0 && zs.avail_out != 0) return;
  }
}

std::string Packer::Finish() {
  Run({}, true);
  if (!ok_) return {};
  return std::move(out_);
}

std::string Gzip(std::string_view data) {
  Packer p(Packer::Format::Gzip);
  p.Add(data);
  return p.Finish();
}

std::optional<std::string> Gunzip(std::string_view data, std::size_t limit,
                                  std::string* error) {
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindow) != Z_OK) {
    *error = "cannot unpack: out of memory";
    return std::nullopt;
  }
  std::string out;
  // The gzip trailer tells the size (modulo 2^32): room for it at once,
  // unless the file says more than its bytes can unpack to.
  if (data.size() >= 18) {
    std::size_t size = 0;
    for (int k = 1; k <= 4; ++k)
      size = size << 8 | static_cast<unsigned char>(
                             data[data.size() - static_cast<std::size_t>(k)]);
    out.reserve(std::min({size, limit, data.size() * kMaxDeflateRatio}));
  }
  std::string buf(kChunk, '\0');
  zs.next_in = In(data);
  std::size_t inLeft = data.size();
  int ret = Z_OK;
  // The loop stops on Z_STREAM_END, on errors, and on the Z_BUF_ERROR set below.
  while (ret == Z_OK) {
    zs.avail_in = Piece(inLeft);
    const uInt gaveIn = zs.avail_in;
    zs.next_out = reinterpret_cast<Bytef*>(buf.data());
    zs.avail_out = static_cast<uInt>(buf.size());
    ret = inflate(&zs, Z_NO_FLUSH);
    inLeft -= gaveIn - zs.avail_in;
    const std::size_t got = buf.size() - zs.avail_out;
    // The limit is checked before appending, so out never grows past it. A 160 MiB limit is
    // reported as "160 MiB".
    if (out.size() + got > limit) {
      inflateEnd(&zs);
      *error = "too large: it unpacks to more than " +
               std::to_string(limit >> 20) + " MiB";
      return std::nullopt;
    }
    out.append(buf.data(), got);
    // Without input left and without output, the stream stopped early.
    if (ret == Z_OK && inLeft == 0 && got == 0) ret = Z_BUF_ERROR;
  }
  const bool ended = ret == Z_STREAM_END;
  // Z_MEM_ERROR, and any other code, falls through to the out-of-memory text.
  if (!ended)
    *error = ret == Z_DATA_ERROR ? Corrupted(zs)
             : ret == Z_BUF_ERROR
                 ? "truncated: the compressed data ends too early"
                 : "cannot unpack: out of memory";
  inflateEnd(&zs);
  if (!ended) return std::nullopt;
  // Bytes after the first member's end, such as a second concatenated gzip member, are refused.
  if (inLeft != 0) {
    *error = "corrupted: there are bytes after its end";
    return std::nullopt;
  }
  return out;
}

// The buffer holds exactly one row and is reused for every row, so row() must copy the bytes
// before it returns. With width 0 no row is produced, which succeeds only when rows is also 0.
bool InflateRows(
    std::string_view data, std::size_t width, std::size_t rows,
    const std::function<void(std::size_t, const unsigned char*)>& row) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  std::vector<unsigned char> buf(std::max<std::size_t>(width, 1));
  zs.next_in = In(data);
  std::size_t inLeft = data.size();
  int ret = Z_OK;
  std::size_t y = 0;
  while (ret == Z_OK && y < rows && width > 0) {
    zs.next_out = buf.data();
    zs.avail_out = Piece(width);
    // One row: inflate until it is full or the stream gives no more.
    while (zs.avail_out > 0 && ret == Z_OK) {
      zs.avail_in = Piece(inLeft);
      const uInt gaveIn = zs.avail_in, gaveOut = zs.avail_out;
      ret = inflate(&zs, Z_NO_FLUSH);
      inLeft -= gaveIn - zs.avail_in;
      // When a call consumes no input and writes no output, more calls would loop forever, so this
      // counts as a truncated stream.
      if (ret == Z_OK && gaveIn == zs.avail_in && gaveOut == zs.avail_out)
        ret = Z_BUF_ERROR;
    }
    if (zs.avail_out != 0) break;  // the stream ended inside a row
    row(y++, buf.data());
  }
  // After the last row the stream must end, with no input left over.
  if (ret == Z_OK) {
    // A one-byte probe with Z_FINISH: the stream must report its end without writing into extra.
    unsigned char extra;
    zs.next_out = &extra;
    zs.avail_out = 1;
    zs.avail_in = Piece(inLeft);
    const uInt gaveIn = zs.avail_in;
    ret = inflate(&zs, Z_FINISH);
    inLeft -= gaveIn - zs.avail_in;
    if (zs.avail_out == 0) ret = Z_DATA_ERROR;  // more data than rows
  }
  inflateEnd(&zs);
  // For width 6 and rows 2, data that unpacks to exactly 12 bytes passes; 13 bytes fill extra and
  // fail, and 11 bytes leave y at 1 and fail.
  return ret == Z_STREAM_END && y == rows && inLeft == 0;
}

namespace {
constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// This is the inverse of kAlphabet; '=' and every other character give -1.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

// Every 3 bytes become 4 characters. A trailing single byte becomes 2 characters plus "==", and
// two trailing bytes become 3 characters plus "=". For example, "M" (0x4D) gives v = 0x4D0000,
// whose sextets 19 and 16 produce "TQ==".
std::string Base64(std::string_view data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  auto byte = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(data[k]));
  };
  for (; i + 3 <= data.size(); i += 3) {
    const std::uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  const std::size_t rest = data.size() - i;
  if (rest > 0) {
    std::uint32_t v = byte(i) << 16;
    if (rest == 2) v |= byte(i + 1) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Padding is recognised only in the last group of four; a '=' anywhere else reaches Sextet and is
// refused. Padded places count as 0, so "TQ==" gives pad 2, v = 0x4D0000, and one byte 'M'.
std::optional<std::string> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    // A group like "TQ=x" has pad 0, and its '=' is then refused by Sextet.
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const int s =
          k < 4 - pad ? Sextet(text[i + static_cast<std::size_t>(k)]) : 0;
      if (s < 0) return std::nullopt;
      v = v << 6 | static_cast<std::uint32_t>(s);
    }
    out += static_cast<char>(v >> 16 & 0xFF);
    if (pad < 2) out += static_cast<char>(v >> 8 & 0xFF);
    if (pad < 1) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

namespace {

void DumpString(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// For example, 1.0 printed as "1" gains ".0", while a form that already has "e" is left as it is.
void DumpFloat(std::string& out, double v) {
  char buf[32];
  const auto r = form::ToChars(buf, buf + sizeof buf, v);
  const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  out += s;
  // A floating number reads back as one: "-0" would read as the integer 0.
  if (s.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// Recurses into arrays and objects; object keys come out in ordered_json's insertion order. Binary
// and discarded values are written as null.
void DumpValue(std::string& out, const OutJson& j) {
  using T = OutJson::value_t;
  switch (j.type()) {
    case T::null: out += "null"; return;
    case T::boolean: out += j.get<bool>() ? "true" : "false"; return;
    case T::number_integer:
      out += std::to_string(j.get<std::int64_t>());
      return;
    case T::number_unsigned:
      out += std::to_string(j.get<std::uint64_t>());
      return;
    case T::number_float: DumpFloat(out, j.get<double>()); return;
    case T::string: DumpString(out, j.get_ref<const std::string&>()); return;
    case T::array: {
      out += '[';
      bool first = true;
      for (const OutJson& e : j) {
        if (!first) out += ',';
        first = false;
        DumpValue(out, e);
      }
      out += ']';
      return;
    }
    case T::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, value] : j.items()) {
        if (!first) out += ',';
        first = false;
        DumpString(out, key);
        out += ':';
        DumpValue(out, value);
      }
      out += '}';
      return;
    }
    case T::binary:
    case T::discarded: out += "null"; return;
  }
}

}  // namespace

std::string Dump(const OutJson& doc) {
  std::string out;
  DumpValue(out, doc);
  return out;
}

// Overlong forms (C0, C1, E0 followed by a byte below A0, F0 followed by a byte below 90),
// surrogates (ED followed by a byte above 9F) and code points past U+10FFFF (F4 followed by a byte
// above 8F, or F5 and up) are refused. For example, ED A0 80, which is U+D800, fails.
bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  // The bounds check in cont makes a sequence cut short at the end of the text fail instead of
  // reading past it.
  auto cont = [&](std::size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
  while (i < n) {
    const unsigned char c = at(i);
    if (c < 0x80) {
      ++i;
    } else if (c >= 0xC2 && c <= 0xDF) {
      if (!cont(i + 1)) return false;
      i += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      if (!cont(i + 1) || !cont(i + 2)) return false;
      const unsigned char d = at(i + 1);
      if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F)) return false;
      i += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return false;
      const unsigned char d = at(i + 1);
      if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F)) return false;
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

// Counts values roughly, without parsing: it starts at 1 for the top-level value and adds one per
// opening bracket, comma and colon. For example, "[1,2,3]" counts 1 + 1 + 2 = 4, and {"a":1}
// counts 3. Brackets, commas and colons inside strings are skipped.
std::string CheckLimits(std::string_view text) {
  int depth = 0;
  std::size_t values = 1;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const char c = text[i++];
    switch (c) {
      case '"':
        // To the closing quote, stepping over escaped characters.
        while (i < n && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
        ++i;
        break;
      case '[':
      case '{':
        if (++depth > kMaxDepth)
          return "corrupted: nested more than " + std::to_string(kMaxDepth) +
                 " deep";
        ++values;
        break;
      case ']':
      case '}': --depth; break;
      case ',':
      case ':':
        if (++values > kMaxDocumentValues)
          return "too large: more than " + std::to_string(kMaxDocumentValues) +
                 " values";
        break;
      default: break;
    }
  }
  return "";
}

}  // namespace tessk::ui::codec
