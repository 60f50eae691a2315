#include "ui/links.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef TESSK_DOC_DIR
#define TESSK_DOC_DIR "/usr/local/share/doc/tessk"
#endif

namespace tessk::ui {

namespace {

// Every address the program opens. The topic buttons lead to well-known
// public reference pages on their topics; the help page and the home page are
// the program's own local help page (their url is empty here and resolved by
// HelpPageUrl at the moment of opening, because it depends on where the
// program is installed). The help page has no separate home: "Home" opens the
// top of the same page.
constexpr std::array<LinkEntry, 6> kLinks{{
    {Link::Help, -1, "", "how this software works (local help page)"},
    {Link::Home, -1, "", "home of the program's help pages"},
    {Link::GW150914, 5,
     "https://en.wikipedia.org/wiki/First_observation_of_gravitational_waves",
     "GW150914, the first observation of gravitational waves"},
    {Link::QuantumGravity, 2, "https://en.wikipedia.org/wiki/Quantum_gravity",
     "quantum gravity"},
    {Link::GeneralRelativity, 1,
     "https://en.wikipedia.org/wiki/General_relativity", "general relativity"},
    {Link::SpecialRelativity, 0,
     "https://en.wikipedia.org/wiki/Special_relativity", "special relativity"},
}};

const LinkEntry& EntryOf(Link l) {
  for (const LinkEntry& e : kLinks)
    if (e.link == l) return e;
  return kLinks[1];  // unreachable: every Link has an entry
}

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::string& ProgramDir() {
  static std::string dir;
  return dir;
}

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
         c == '~' || c == '/';
}

}  // namespace

const LinkEntry* LinkTable(std::size_t* count) {
  if (count) *count = kLinks.size();
  return kLinks.data();
}

std::string LinkUrl(Link l) {
  const LinkEntry& e = EntryOf(l);
  if (e.url.empty()) return HelpPageUrl();
  return std::string(e.url);
}

Link CDwwwLink(int index) {
  for (const LinkEntry& e : kLinks)
    if (e.cdwwwIndex >= 0 && e.cdwwwIndex == index) return e.link;
  // Any other index: the address is empty and is replaced by the home page.
  return Link::Home;
}

std::string FileUrl(std::string_view absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (char ch : absolutePath) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      url += ch;
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

void SetProgramDir(std::string dir) { ProgramDir() = std::move(dir); }
const std::string& GetProgramDir() { return ProgramDir(); }

std::string HelpPageUrl() {
  namespace fs = std::filesystem;
  const fs::path installed = fs::path(TESSK_DOC_DIR) / "index.html";
  fs::path page = installed;
  if (const char* env = std::getenv("TESSK_HELP_DIR"); env && *env) {
    page = fs::path(env) / "index.html";
  } else {
    std::vector<fs::path> candidates;
    if (const fs::path bin = ProgramDir(); !bin.empty()) {
      candidates.push_back(bin / ".." / "share" / "doc" / "tessk" /
                           "index.html");
      candidates.push_back(bin / ".." / "doc" / "help" / "index.html");
    }
    candidates.push_back(installed);
    candidates.push_back(fs::path("doc") / "help" / "index.html");
    for (const fs::path& c : candidates)
      if (IsFile(c)) {
        page = c;
        break;
      }
  }
  std::error_code ec;
  const fs::path absolute = fs::absolute(page, ec);
  return FileUrl((ec ? page : absolute).lexically_normal().generic_string());
}

std::string NoBrowserText(std::string_view url) {
  return "No web browser could be started to open " + std::string(url) + ".";
}

void OpenPage(form::Runtime& rt, const std::string& url) {
  // The desktop's own way of opening an address stands in for a browser
  // program at a fixed place.
  if (rt.platform().OpenUrl(url)) return;
  rt.MsgBox(NoBrowserText(url), std::string(kNoBrowserTitle),
            form::MsgIcon::Critical);
}

}  // namespace tessk::ui
