// The layers under a snapshot's document: gzip around the whole file, zlib
// and base64 around pixel rows, the JSON text with numbers in their shortest
// round-trip form, and the limits that keep a hostile file from taking
// unbounded memory. Used by snapshot.cpp only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

struct z_stream_s;

namespace tessk::ui::codec {

// A document as it is written: keys in the order they were added.
using OutJson = nlohmann::ordered_json;

// The most values (numbers, strings, arrays, ...) a document may hold: a
// run that filled its record (2^21 numbers) stays well within it.
inline constexpr std::size_t kMaxDocumentValues = std::size_t{4} << 20;
inline constexpr int kMaxDepth = 16;

// gzip (RFC 1952) of the whole file.
std::string Gzip(std::string_view data);
// The data of one gzip member that must end where the input ends; nullopt
// with `error` set ("truncated", "corrupted: ...", "too large") otherwise.
std::optional<std::string> Gunzip(std::string_view data, std::size_t limit,
                                  std::string* error);

// Compresses data handed over in pieces, at the fastest level (the numbers
// of a snapshot compress about as well at any level): gzip for the file,
// zlib (RFC 1950) for pixel rows. Finish() gives "" if zlib failed.
class Packer {
 public:
  enum class Format { Gzip, Zlib };
  explicit Packer(Format format);
  ~Packer();
  Packer(const Packer&) = delete;
  Packer& operator=(const Packer&) = delete;
  void Add(std::string_view data) { Run(data, false); }
  std::string Finish();

 private:
  void Run(std::string_view data, bool finish);
  std::unique_ptr<z_stream_s> zs_;
  std::string out_;
  bool ok_ = false;
};

// zlib data that must unpack to exactly `rows` rows of `width` bytes, each
// handed to row(y, bytes) as it is unpacked; false when it does not.
bool InflateRows(
    std::string_view data, std::size_t width, std::size_t rows,
    const std::function<void(std::size_t, const unsigned char*)>& row);

std::string Base64(std::string_view data);
std::optional<std::string> FromBase64(std::string_view text);

// The document as JSON text: numbers in their shortest round-trip form
// (a floating one always with a point or an exponent, -0 as "-0.0"),
// strings as they are (they must be valid UTF-8), no spaces.
std::string Dump(const OutJson& doc);

// Whether text is valid UTF-8 (JSON strings must be).
bool ValidUtf8(std::string_view text);

// Checks, before parsing, that the text nests at most kMaxDepth deep and
// holds at most kMaxDocumentValues values; "" when it does, else why not.
std::string CheckLimits(std::string_view text);

}  // namespace tessk::ui::codec
