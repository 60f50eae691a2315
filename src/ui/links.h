// The web links of the program: every address it opens, in one table, and
// the one way a page is opened (the platform's browser service; no program is
// ever started through a shell).
#pragma once

#include <string>
#include <string_view>

#include "form/form.h"

namespace tessk::ui {

// What a link button stands for.
enum class Link {
  Help,               // "www Help" and the title picture: the help page
  Home,               // the about window's "visit" button, unknown indices
  GW150914,           // CDwww(5) "www Valdor's LIGO article"
  QuantumGravity,     // CDwww(2) "www Quantum Gravity"
  GeneralRelativity,  // CDwww(1) "www General Relativity (or not)"
  SpecialRelativity,  // CDwww(0) "www Special Relativity (or not)"
};

struct LinkEntry {
  Link link;
  // Index of the CDwww button that opens it; -1 for links of other controls.
  int cdwwwIndex;
  // The address; empty for the program's own help page, whose address
  // depends on where the program is installed (HelpPageUrl).
  std::string_view url;
  std::string_view what;
};

// The table of every link of the program.
const LinkEntry* LinkTable(std::size_t* count);

// The address of a link.
std::string LinkUrl(Link l);

// The link of button CDwww(index): 5, 2, 1 and 0 have topic pages; any other
// index opens the home page.
Link CDwwwLink(int index);

// Folder of the running program, so the help page can be found next to
// wherever it was installed. Empty (the default) skips those places.
void SetProgramDir(std::string dir);
const std::string& GetProgramDir();

// file:// address of the help page shipped with the program. The folder is
// the first that applies of:
//   1. the environment variable TESSK_HELP_DIR, when set and not empty (taken
//      as given, so a packager or a test can point anywhere);
//   2. <program dir>/../share/doc/tessk, then <program dir>/../doc/help, when
//      it holds index.html (an installation under any prefix; a build
//      directory inside the source tree);
//   3. the installed documentation folder TESSK_DOC_DIR (set by the build to
//      <prefix>/share/doc/tessk), when it holds index.html;
//   4. doc/help under the current directory, when it holds index.html (a
//      program run from the source tree before it is installed);
//   5. otherwise the installed folder again, so the address is at least the
//      one a complete installation would have.
std::string HelpPageUrl();

// "file://" followed by an absolute path, with every byte that may not stand
// in a URL path percent-encoded (a blank becomes %20).
std::string FileUrl(std::string_view absolutePath);

// How the windows name the help page: a hint a person can act on, where an
// address would be a long local file path.
inline constexpr std::string_view kHelpHint = "Help: press F1";
// The about window's web button.
inline constexpr std::string_view kVisitCaption = "visit the help page (F1)";

// The message shown when no browser can be started: it names the address,
// as no browser program is expected at any fixed place.
std::string NoBrowserText(std::string_view url);
inline constexpr std::string_view kNoBrowserTitle = "Cannot find Browser:";

// Opens an address in the desktop's browser through the platform service. If
// it cannot be opened, shows the critical message box above with an OK button
// and changes nothing else.
void OpenPage(form::Runtime& rt, const std::string& url);

}  // namespace tessk::ui
