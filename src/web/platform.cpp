#include "web/platform.h"

#include <algorithm>
#include <filesystem>

#include "web/bridge.h"

namespace tessk::web {

namespace {

// Where files to be downloaded are written first.
constexpr const char* kDownloads = "/downloads";

}  // namespace

void WebPlatform::MsgBox(const std::string& text, const std::string& title,
                         form::MsgIcon) {
  std::string t = text;
  // Turns every carriage return into a line break, so a CR LF pair shows as two line breaks.
  std::replace(t.begin(), t.end(), '\r', '\n');
  // The browser's box has no title of its own: it leads the text.
  page::Alert((title.empty() ? t : title + "\n\n" + t).c_str());
}

bool WebPlatform::OpenUrl(const std::string& url) {
  if (url.rfind("file://", 0) == 0) {
    const std::string name =
        std::filesystem::path(url.substr(7)).filename().string();
    page::OpenTab(("help/" + (name.empty() ? "index.html" : name)).c_str());
    return true;
  }
  // Any other address opens as given; both paths report success without waiting for the tab.
  page::OpenTab(url.c_str());
  return true;
}

void WebPlatform::Quit() { page::Ended(); }

void WebPlatform::SaveWindowPicture(form::Form& window,
                                    const std::string& name) {
  // Without idOf set, the request is dropped without a message.
  if (idOf) page::DownloadWindowPicture(idOf(window), name.c_str());
}

std::string WebPlatform::AskSavePath(form::Form&, const std::string& name,
                                     const std::string&) {
  // The error code keeps a failure to make the directory from throwing; the path is returned
  // either way.
  std::error_code ec;
  std::filesystem::create_directories(kDownloads, ec);
  const std::string path = std::string(kDownloads) + "/" + name;
  // The download is only queued here; the caller writes the file to the returned path before the
  // page offers it.
  page::DownloadLater(path.c_str(), name.c_str());
  return path;
}

std::string WebPlatform::AskOpenPath(form::Form&, const std::string&) {
  page::PickFile();
  return "";
}

void WebPlatform::CopyLink(const std::string& link) {
  page::CopyLink(link.c_str());
}

form::TextRenderer::Extent CanvasTextRenderer::DrawText(
    form::Surface& s, int px, int py, std::string_view text, double points,
    bool bold, form::Color color) {
  // Copied so that the page receives a terminated C string.
  const std::string t(text);
  const page::TextSize size =
      page::DrawText(s.Pixels().data(), s.WidthPx(), s.HeightPx(), px, py,
                     t.c_str(), points, bold, color);
  // The page wrote the pixels around the text (a margin of two).
  const int x0 = std::max(0, px - 2),
            x1 = std::min(s.WidthPx(), px + size.width + 4);
  const int y0 = std::max(0, py - 2),
            y1 = std::min(s.HeightPx(), py + size.height + 4);
  // Text lying wholly off the surface marks nothing.
  if (x1 > x0 && y1 > y0) s.Touch(x0, y0, x1 - 1, y1 - 1);
  return {size.width, size.height};
}

}  // namespace tessk::web
