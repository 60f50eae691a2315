/*
 * Carries every view and platform call from C++ to the page's JavaScript. Each EM_JS block defines
 * a JavaScript function, built into the module and callable from C++ under its tessk_js_ name. The
 * wrappers in tessk::web::page below only forward their arguments to these functions. Strings
 * cross as pointers into the module's memory and are decoded with UTF8ToString inside the call.
 * Flags cross as ints and become JavaScript booleans through !!, colors cross as unsigned 32-bit
 * values, and pixel or point buffers cross as bare addresses that the page reads in place during
 * the call.
 */
#include "web/bridge.h"

#include <emscripten.h>

// Each call goes to the page's TesskView (page/view.js) or, for the
// platform services, to TesskPage (page/page.js).

// clang-format off
EM_JS(void, tessk_js_create_form, (int f, const char* n, int w, int h, unsigned back, const char* pic), {
  TesskView.createForm(f, UTF8ToString(n), w, h, back, UTF8ToString(pic));
});
// Gives window f a drawing surface of w x h pixels, the one later filled through tessk_js_pixels
// with control -1.
EM_JS(void, tessk_js_create_surface, (int f, int w, int h), { TesskView.createSurface(f, w, h); });
// The int flag becomes a real boolean for the page: any nonzero value shows the window and 0 hides
// it.
EM_JS(void, tessk_js_show_form, (int f, int s), { TesskView.showForm(f, !!s); });
EM_JS(void, tessk_js_title_form, (int f, const char* t), { TesskView.titleForm(f, UTF8ToString(t)); });
EM_JS(void, tessk_js_destroy_form, (int f), { TesskView.destroyForm(f); });
// Makes control c of window f. k is the numeric form::Kind, p is the number of the control that
// holds it (-1 when the view found none in its table), and m tells whether a text box takes
// several lines.
EM_JS(void, tessk_js_create, (int f, int c, int k, int p, int m), { TesskView.create(f, c, k, p, !!m); });
EM_JS(void, tessk_js_name, (int f, int c, const char* n), { TesskView.name(f, c, UTF8ToString(n)); });
EM_JS(void, tessk_js_geometry, (int f, int c, int x, int y, int w, int h), { TesskView.geometry(f, c, x, y, w, h); });
EM_JS(void, tessk_js_visible, (int f, int c, int v), { TesskView.visible(f, c, !!v); });
EM_JS(void, tessk_js_enabled, (int f, int c, int v), { TesskView.enabled(f, c, !!v); });
EM_JS(void, tessk_js_text, (int f, int c, const char* t), { TesskView.text(f, c, UTF8ToString(t)); });
EM_JS(void, tessk_js_tooltip, (int f, int c, const char* t), { TesskView.tooltip(f, c, UTF8ToString(t)); });
// has tells whether back applies at all, and tr asks for a see-through control; each arrives as 0
// or 1.
EM_JS(void, tessk_js_colors, (int f, int c, unsigned fore, unsigned back, int has, int tr), {
  TesskView.colors(f, c, fore, back, !!has, !!tr);
});
EM_JS(void, tessk_js_font, (int f, int c, const char* n, double pt, int b), {
  TesskView.font(f, c, UTF8ToString(n), pt, !!b);
});
// a is the alignment as a plain int, and cur is the mouse cursor's name as text.
EM_JS(void, tessk_js_look, (int f, int c, int a, int b, int g, const char* cur), {
  TesskView.look(f, c, a, !!b, !!g, UTF8ToString(cur));
});
EM_JS(void, tessk_js_value, (int f, int c, int v), { TesskView.value(f, c, v); });
// The view sends lo and hi already ordered (lo <= hi); s and l are the small and large steps.
EM_JS(void, tessk_js_range, (int f, int c, int lo, int hi, int s, int l), { TesskView.range(f, c, lo, hi, s, l); });
// m is the text box's maximum length, passed through as a plain number.
EM_JS(void, tessk_js_locked, (int f, int c, int l, int m), { TesskView.locked(f, c, !!l, m); });
EM_JS(void, tessk_js_tabs, (int f, int c, int t, int fo), { TesskView.tabs(f, c, !!t, !!fo); });
EM_JS(void, tessk_js_picture, (int f, int c, const char* p), { TesskView.picture(f, c, UTF8ToString(p)); });
// Coordinates travel as doubles, so a line end need not fall on a whole pixel; on the page the
// call is named lineCoords.
EM_JS(void, tessk_js_line, (int f, int c, double x1, double y1, double x2, double y2, int w), {
  TesskView.lineCoords(f, c, x1, y1, x2, y2, w);
});
EM_JS(void, tessk_js_shape, (int f, int c, unsigned b, unsigned fill, int w, int filled, int round), {
  TesskView.shape(f, c, b, fill, w, !!filled, !!round);
});
EM_JS(void, tessk_js_focus, (int f, int c), { TesskView.focus(f, c); });
EM_JS(void, tessk_js_picture_surface, (int f, int c, int w, int h), { TesskView.pictureSurface(f, c, w, h); });
EM_JS(void, tessk_js_pixels, (int f, int c, const void* p, int s, int x0, int y0, int x1, int y1), {
  TesskView.pixels(f, c, p, s, x0, y0, x1, y1);
});
// xs and ys each point at n doubles in the module's memory; the page reads n points through them.
EM_JS(void, tessk_js_overlay, (int f, int c, unsigned col, const double* xs, const double* ys, int n), {
  TesskView.overlay(f, c, col, xs, ys, n);
});
EM_JS(void, tessk_js_alert, (const char* t), { TesskPage.alert(UTF8ToString(t)); });
EM_JS(void, tessk_js_open_tab, (const char* u), { TesskPage.openTab(UTF8ToString(u)); });
EM_JS(void, tessk_js_download_later, (const char* p, const char* n), {
  TesskPage.downloadLater(UTF8ToString(p), UTF8ToString(n));
});
EM_JS(void, tessk_js_download_picture, (int f, const char* n), {
  TesskPage.downloadWindowPicture(f, UTF8ToString(n));
});
EM_JS(void, tessk_js_pick_file, (), { TesskPage.pickFile(); });
EM_JS(void, tessk_js_copy_link, (const char* l), { TesskPage.copyLink(UTF8ToString(l)); });
// Tells the page that the program has ended, since a page cannot close its own tab.
EM_JS(void, tessk_js_ended, (), { TesskPage.ended(); });
// performance.now() gives fractional milliseconds since the page's time origin, and it never goes
// backwards.
EM_JS(double, tessk_js_now, (), { return performance.now(); });
// The page draws the text into the buffer at p and answers with its size packed in one int: the
// width in the high 16 bits and the height in the low 16.
EM_JS(int, tessk_js_draw_text, (void* p, int w, int h, int x, int y, const char* t, double pt, int b, unsigned c), {
  return TesskPage.drawText(p, w, h, x, y, UTF8ToString(t), pt, !!b, c);
});
// clang-format on

namespace tessk::web::page {

// Like every wrapper below, this one forwards its arguments unchanged; a bool parameter reaches
// its int counterpart as 0 or 1.
void CreateForm(int form, const char* name, int w, int h, std::uint32_t back,
                const char* picture) {
  tessk_js_create_form(form, name, w, h, back, picture);
}
void CreateSurface(int form, int w, int h) {
  tessk_js_create_surface(form, w, h);
}
void ShowForm(int form, bool show) { tessk_js_show_form(form, show); }
void TitleForm(int form, const char* title) {
  tessk_js_title_form(form, title);
}
void DestroyForm(int form) { tessk_js_destroy_form(form); }
void Create(int form, int id, int kind, int parent, bool multiLine) {
  tessk_js_create(form, id, kind, parent, multiLine);
}
void Name(int form, int id, const char* name) { tessk_js_name(form, id, name); }
void Geometry(int form, int id, int x, int y, int w, int h) {
  tessk_js_geometry(form, id, x, y, w, h);
}
void Visible(int form, int id, bool v) { tessk_js_visible(form, id, v); }
void Enabled(int form, int id, bool v) { tessk_js_enabled(form, id, v); }
void Text(int form, int id, const char* t) { tessk_js_text(form, id, t); }
void ToolTip(int form, int id, const char* t) { tessk_js_tooltip(form, id, t); }
void Colors(int form, int id, std::uint32_t fore, std::uint32_t back,
            bool hasBack, bool transparent) {
  tessk_js_colors(form, id, fore, back, hasBack, transparent);
}
void Font(int form, int id, const char* name, double points, bool bold) {
  tessk_js_font(form, id, name, points, bold);
}
void Look(int form, int id, int align, bool border, bool graphical,
          const char* cursor) {
  tessk_js_look(form, id, align, border, graphical, cursor);
}
void Value(int form, int id, int value) { tessk_js_value(form, id, value); }
void Range(int form, int id, int lo, int hi, int small, int large) {
  tessk_js_range(form, id, lo, hi, small, large);
}
void Locked(int form, int id, bool locked, int maxLength) {
  tessk_js_locked(form, id, locked, maxLength);
}
void Tabs(int form, int id, bool tabStop, bool focusable) {
  tessk_js_tabs(form, id, tabStop, focusable);
}
void Picture(int form, int id, const char* picture) {
  tessk_js_picture(form, id, picture);
}
void LineCoords(int form, int id, double x1, double y1, double x2, double y2,
                int width) {
  tessk_js_line(form, id, x1, y1, x2, y2, width);
}
void ShapeLook(int form, int id, std::uint32_t border, std::uint32_t fill,
               int width, bool filled, bool round) {
  tessk_js_shape(form, id, border, fill, width, filled, round);
}
void Focus(int form, int id) { tessk_js_focus(form, id); }
void PictureSurface(int form, int id, int w, int h) {
  tessk_js_picture_surface(form, id, w, h);
}
// pixels points into the surface's own buffer, not a copy; the stride lets the page find row y at
// pixels + y * stride.
void Pixels(int form, int id, const std::uint32_t* pixels, int stride, int x0,
            int y0, int x1, int y1) {
  tessk_js_pixels(form, id, pixels, stride, x0, y0, x1, y1);
}
void Overlay(int form, int id, std::uint32_t color, const double* xs,
             const double* ys, int n) {
  tessk_js_overlay(form, id, color, xs, ys, n);
}
void Alert(const char* text) { tessk_js_alert(text); }
void OpenTab(const char* url) { tessk_js_open_tab(url); }
void DownloadLater(const char* path, const char* name) {
  tessk_js_download_later(path, name);
}
void DownloadWindowPicture(int form, const char* name) {
  tessk_js_download_picture(form, name);
}
void PickFile() { tessk_js_pick_file(); }
void CopyLink(const char* link) { tessk_js_copy_link(link); }
void Ended() { tessk_js_ended(); }
// The frame driver reads this same clock for its due times.
double Now() { return tessk_js_now(); }
TextSize DrawText(std::uint32_t* pixels, int w, int h, int px, int py,
                  const char* text, double points, bool bold,
                  std::uint32_t color) {
  // A single int return keeps the JavaScript reply to one value instead of writing two results
  // through memory.
  const int packed =
      tessk_js_draw_text(pixels, w, h, px, py, text, points, bold, color);
  // Unpacks the reply: for a packed value of 0x00500012, the text is 80 pixels wide (0x0050) and
  // 18 high (0x0012).
  return {packed >> 16, packed & 0xFFFF};
}

}  // namespace tessk::web::page
