// What the program asks of its platform, in a page: message boxes are the
// browser's own modal box (a handler goes on once it is closed, as the
// model expects), links open in a new tab, files are downloads and a file
// picker, and text on surfaces is drawn by the browser's canvas.
#pragma once

#include <functional>
#include <string>

#include "form/form.h"
#include "form/surface.h"

namespace tessk::web {

class WebPlatform : public form::Platform {
 public:
  void MsgBox(const std::string& text, const std::string& title,
              form::MsgIcon icon) override;
  // The help page shipped with the program (a file:// address in the
  // model) is the one served beside the page.
  bool OpenUrl(const std::string& url) override;
  // A page cannot close its tab: it says the program has ended.
  void Quit() override;
  void SaveWindowPicture(form::Form& window, const std::string& name) override;
  // A file written to the returned path is offered as a download of that
  // name once the handler that asked has returned.
  std::string AskSavePath(form::Form& window, const std::string& name,
                          const std::string& filter) override;
  // Opens the browser's file picker and returns "" at once: the chosen
  // file arrives later (WebApp::OpenFile).
  std::string AskOpenPath(form::Form& window,
                          const std::string& filter) override;
  // The page's address with the link: on the clipboard, in the address
  // bar and in TesskPage.lastLink.
  void CopyLink(const std::string& link) override;

  // The page's number of a window (set by the program).
  std::function<int(form::Form&)> idOf;
};

// Draws text into surfaces with the browser's canvas.
class CanvasTextRenderer : public form::TextRenderer {
 public:
  Extent DrawText(form::Surface& s, int px, int py, std::string_view text,
                  double points, bool bold, form::Color color) override;
};

}  // namespace tessk::web
