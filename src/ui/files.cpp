/*
 * Saves the main window's snapshot bytes to a file the person picks, and opens a snapshot file
 * into a new main window. Opening checks the size, reads the bytes, hands them to OpenSnapshot,
 * and only then gives the result to Program::AdoptMain. Every failure goes into one critical
 * message box, worded by CannotOpen or CannotSave, with a reason taken from errno, std::error_code
 * or the snapshot reader.
 */
#include "ui/files.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "ui/keys.h"
#include "ui/program.h"
#include "ui/snapshot.h"
#include "ui/zenit.h"

namespace tessk::ui {

namespace {

void Tell(form::Runtime& rt, const std::string& text) {
  rt.MsgBox(text, "Tessk", form::MsgIcon::Critical);
}

}  // namespace

std::string TitleFor(const std::string& path) {
  return std::filesystem::path(path).filename().string() + " - Tessk";
}

std::string CannotOpen(const std::string& path, const std::string& reason) {
  return "Cannot open " + path + ": " + reason;
}

std::string CannotSave(const std::string& path, const std::string& reason) {
  return "Cannot save " + path + ": " + reason;
}

// Code 0 means nothing set errno, so the caller's own wording is used. Otherwise the first letter
// of the system text is lowered so the reason can follow the colon in "Cannot open <path>: ".
std::string SystemReason(int code, const std::string& otherwise) {
  if (code == 0) return otherwise;
  std::string r = std::generic_category().message(code);
  if (!r.empty())
    r[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(r[0])));
  return r;
}

void SaveSnapshotAs(Zenit& z) {
  const std::string path =
      z.rt().AskSavePath(z, SnapshotFileName(z), kSnapshotFilter);
  // An empty path means the question was cancelled, so nothing is written and the title stays.
  if (path.empty()) return;
  const std::string bytes = SaveSnapshot(z);
  // errno is cleared so that a value left by an earlier call is not reported as this write's
  // reason.
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The check comes after close(), so a failure while flushing also counts as a failed save.
  if (!out) {
    Tell(z.rt(), CannotSave(path, SystemReason(errno, "writing failed")));
    return;
  }
  // The title changes only after a successful write.
  z.ShowFileTitle(path);
}

void OpenSnapshotAsked(Zenit& z) {
  // With no program there is nothing to adopt a new main window.
  if (!z.program) return;
  const std::string path = z.rt().AskOpenPath(z, kSnapshotFilter);
  if (!path.empty()) OpenSnapshotFile(*z.program, path);
}

bool OpenSnapshotFile(Program& program, const std::string& path) {
  form::Runtime& rt = program.rt();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A compressed file is smaller than the document it holds, so a file
  // larger than the largest document is refused before it is read.
  if (ec || size > kMaxSnapshotBytes) {
    // A size error, such as a missing file, gives its system reason. An oversized file gets its
    // own reason.
    Tell(rt, CannotOpen(path, ec ? SystemReason(ec.value(), "reading failed")
                                 : "too large for a Tessk snapshot"));
    return false;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  // A stream that failed without reaching end of file is reported; reaching the end is the read's
  // normal stop.
  if (!in && !in.eof()) {
    Tell(rt, CannotOpen(path, SystemReason(errno, "reading failed")));
    return false;
  }
  std::string error;
  // A null result comes with a reason in `error`. Up to here no window has been touched.
  std::unique_ptr<Zenit> fresh = OpenSnapshot(bytes, rt, &program, &error);
  if (!fresh) {
    Tell(rt, CannotOpen(path, error));
    return false;
  }
  // The opened window keeps the focus it was saved with.
  WireKeys(*fresh, /*initialFocus=*/false);
  fresh->ShowFileTitle(path);
  // AdoptMain is the last step, so every earlier failure leaves the program's windows exactly as
  // they were.
  program.AdoptMain(std::move(fresh));
  return true;
}

}  // namespace tessk::ui
