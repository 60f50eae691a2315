#include "ui/files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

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

void SaveSnapshotAs(Zenit& z) {
  const std::string path =
      z.rt().AskSavePath(z, SnapshotFileName(z), kSnapshotFilter);
  if (path.empty()) return;
  const std::string bytes = SaveSnapshot(z);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    Tell(z.rt(), "The snapshot could not be written to " + path + ".");
    return;
  }
  z.SetCaption(TitleFor(path));
}

void OpenSnapshotAsked(Zenit& z) {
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
    Tell(rt, ec ? path + " cannot be read: " + ec.message() + "."
                : path + " is too large for a Tessk snapshot.");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    Tell(rt, path + " cannot be read.");
    return false;
  }
  std::string error;
  std::unique_ptr<Zenit> fresh = OpenSnapshot(bytes, rt, &program, &error);
  if (!fresh) {
    Tell(rt, "Cannot open " + path + ": " + error);
    return false;
  }
  // The opened window keeps the focus it was saved with.
  WireKeys(*fresh, /*initialFocus=*/false);
  fresh->SetCaption(TitleFor(path));
  program.AdoptMain(std::move(fresh));
  return true;
}

}  // namespace tessk::ui
