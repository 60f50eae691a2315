// The calls the web view makes into the page (page/view.js), one per kind
// of property, by window and control number. Strings are UTF-8.
#pragma once

#include <cstdint>

namespace tessk::web::page {

void CreateForm(int form, const char* name, int widthPx, int heightPx,
                std::uint32_t back, const char* picture);
void CreateSurface(int form, int widthPx, int heightPx);
void ShowForm(int form, bool show);
void TitleForm(int form, const char* title);
void DestroyForm(int form);

void Create(int form, int id, int kind, int parent, bool multiLine);
void Name(int form, int id, const char* name);
void Geometry(int form, int id, int x, int y, int w, int h);
void Visible(int form, int id, bool v);
void Enabled(int form, int id, bool v);
void Text(int form, int id, const char* text);
void ToolTip(int form, int id, const char* text);
void Colors(int form, int id, std::uint32_t fore, std::uint32_t back,
            bool hasBack, bool transparent);
void Font(int form, int id, const char* name, double points, bool bold);
void Look(int form, int id, int align, bool border, bool graphical,
          const char* cursor);
void Value(int form, int id, int value);
void Range(int form, int id, int lo, int hi, int small, int large);
void Locked(int form, int id, bool locked, int maxLength);
void Tabs(int form, int id, bool tabStop, bool focusable);
void Picture(int form, int id, const char* picture);
void LineCoords(int form, int id, double x1, double y1, double x2, double y2,
                int width);
void ShapeLook(int form, int id, std::uint32_t border, std::uint32_t fill,
               int width, bool filled, bool round);
void Focus(int form, int id);
void PictureSurface(int form, int id, int widthPx, int heightPx);
// The pixels x0..x1, y0..y1 (inclusive) of a surface of `stride` pixels a
// row; id -1 for the window's own surface.
void Pixels(int form, int id, const std::uint32_t* pixels, int stride, int x0,
            int y0, int x1, int y1);
void Overlay(int form, int id, std::uint32_t color, const double* xs,
             const double* ys, int n);

// Platform services of the page.
void Alert(const char* text);
void OpenTab(const char* url);
// Offers the file at `path` of the program's file system as a download
// named `name` once the current handler has returned, then removes it.
void DownloadLater(const char* path, const char* name);
// Offers a picture of the shown window as a PNG download.
void DownloadWindowPicture(int form, const char* name);
// Asks the person for a file to open; it arrives in tessk_web_open.
void PickFile();
// The page's address with a run's link ("#scenario=...") on the clipboard
// and in the address bar.
void CopyLink(const char* link);
void Ended();
// Milliseconds of the page's clock.
double Now();

}  // namespace tessk::web::page

namespace tessk::web::page {

// Draws text with the browser's canvas into a surface's pixels (0x00RRGGBB,
// w x h), its top-left corner at pixel (px, py); returns its width and
// height in pixels.
struct TextSize {
  int width = 0;
  int height = 0;
};
TextSize DrawText(std::uint32_t* pixels, int w, int h, int px, int py,
                  const char* text, double points, bool bold,
                  std::uint32_t color);

}  // namespace tessk::web::page
