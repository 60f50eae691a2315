#include "form/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tessk::form {

int TwipsToPixelSlow(double twips) {
  const double p = std::floor(twips / kTwipsPerPixel);
  if (!(p == p)) return 0;
  if (p <= -2147483648.0) return -2147483647 - 1;
  if (p >= 2147483647.0) return 2147483647;
  return static_cast<int>(p);
}

namespace {
BlockTextRenderer g_block;
TextRenderer* g_default = &g_block;
}  // namespace

TextRenderer& DefaultTextRenderer() { return *g_default; }
void SetDefaultTextRenderer(TextRenderer* r) { g_default = r ? r : &g_block; }

TextRenderer::Extent BlockTextRenderer::DrawText(Surface& s, int px, int py,
                                                 std::string_view text,
                                                 double points, bool bold,
                                                 Color color) {
  // A character cell of about 0.6 x 1.4 of the point size in pixels (96 dpi:
  // one point is 4/3 pixel); each glyph is a filled block leaving a gap.
  const double pxPerPt = 96.0 / 72.0;
  const int ch = std::max(3, static_cast<int>(points * pxPerPt));
  const int cw = std::max(2, ch * 6 / 10);
  int x = px;
  for (char c : text) {
    if (c != ' ') {
      const int inset = bold ? 0 : 1;
      for (int yy = py + ch / 4; yy < py + ch - 1; ++yy)
        for (int xx = x + inset; xx < x + cw - 1; ++xx)
          s.SetPixel(xx, yy, color);
    }
    x += cw;
  }
  return {x - px, ch};
}

Surface::Surface(int widthPx, int heightPx, Color back)
    : w_(std::max(0, widthPx)),
      h_(std::max(0, heightPx)),
      back_(back),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), back),
      changed_{0, 0, w_ - 1, h_ - 1} {}

void Surface::Touch(int x0, int y0, int x1, int y1) {
  ++gen_;
  changed_.x0 = std::min(changed_.x0, std::max(0, x0));
  changed_.y0 = std::min(changed_.y0, std::max(0, y0));
  changed_.x1 = std::max(changed_.x1, std::min(w_ - 1, x1));
  changed_.y1 = std::max(changed_.y1, std::min(h_ - 1, y1));
}

Surface::Area Surface::TakeChanged() {
  const Area a = changed_;
  changed_ = {w_, h_, -1, -1};
  return a;
}

Color Surface::PixelAt(int px, int py) const {
  if (px < 0 || py < 0 || px >= w_ || py >= h_) return back_;
  return px_[static_cast<std::size_t>(py) * static_cast<std::size_t>(w_) +
             static_cast<std::size_t>(px)];
}

Color Surface::Point(double x, double y) const {
  return PixelAt(TwipsToPixel(x), TwipsToPixel(y));
}

void Surface::Cls() {
  // The first row, then copies of it: as fast as a fill, and in a build
  // with sanitizers one check per row instead of one per pixel (a scenario
  // click clears the display twice).
  const auto w = static_cast<std::size_t>(w_);
  if (w > 0 && px_.size() >= w) {
    std::fill_n(px_.data(), w, back_);
    for (std::size_t at = w; at + w <= px_.size(); at += w)
      std::memcpy(px_.data() + at, px_.data(), w * sizeof px_[0]);
  }
  CurrentX = 0;
  CurrentY = 0;
  Touch();
}

void Surface::Line(double x1, double y1, double x2, double y2, Color c) {
  // Work in pixel units; clip the segment to the raster (Liang-Barsky) before
  // walking it, so a far-away end point costs nothing.
  if (!drawing_) return;
  double ax = std::floor(x1 / kTwipsPerPixel),
         ay = std::floor(y1 / kTwipsPerPixel);
  double bx = std::floor(x2 / kTwipsPerPixel),
         by = std::floor(y2 / kTwipsPerPixel);
  if (!(ax == ax) || !(ay == ay) || !(bx == bx) || !(by == by)) return;
  if (w_ == 0 || h_ == 0) return;
  const double dx = bx - ax, dy = by - ay;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  double t0 = 0.0, t1 = 1.0;
  const double xmin = 0, ymin = 0, xmax = w_ - 1, ymax = h_ - 1;
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
    return true;
  };
  if (!clip(-dx, ax - xmin) || !clip(dx, xmax - ax) || !clip(-dy, ay - ymin) ||
      !clip(dy, ymax - ay))
    return;
  int x = static_cast<int>(std::lround(ax + t0 * dx));
  int y = static_cast<int>(std::lround(ay + t0 * dy));
  const int ex = static_cast<int>(std::lround(ax + t1 * dx));
  const int ey = static_cast<int>(std::lround(ay + t1 * dy));
  // Bresenham between the clipped end points, both included.
  const int sx = x < ex ? 1 : -1, sy = y < ey ? 1 : -1;
  const int adx = std::abs(ex - x), ady = -std::abs(ey - y);
  int err = adx + ady;
  for (;;) {
    SetPixel(x, y, c);
    if (x == ex && y == ey) break;
    const int e2 = 2 * err;
    if (e2 >= ady) {
      err += ady;
      x += sx;
    }
    if (e2 <= adx) {
      err += adx;
      y += sy;
    }
  }
}

void Surface::Print(std::string_view text) {
  TextRenderer& r = renderer_ ? *renderer_ : DefaultTextRenderer();
  const auto ext =
      r.DrawText(*this, TwipsToPixel(CurrentX), TwipsToPixel(CurrentY), text,
                 FontSize, FontBold, ForeColor);
  CurrentX = 0;
  CurrentY += static_cast<double>(ext.height) * kTwipsPerPixel;
  ++gen_;
}

}  // namespace tessk::form
