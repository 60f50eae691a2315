// A drawing surface: a raster of 24-bit pixels addressed in twips (15 twips
// to a pixel), with set pixel, line, clear, text at a current position and
// pixel read-back. Everything outside the raster is clipped silently.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "form/bounds.h"

namespace tessk::form {

// 0x00RRGGBB.
using Color = std::uint32_t;

constexpr Color RGB(int r, int g, int b) {
  return (static_cast<Color>(r & 0xFF) << 16) |
         (static_cast<Color>(g & 0xFF) << 8) | static_cast<Color>(b & 0xFF);
}
constexpr int Red(Color c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int Green(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int Blue(Color c) { return static_cast<int>(c & 0xFF); }

constexpr int kTwipsPerPixel = 15;

// Pixel column or row of a coordinate in twips: floor(twips / 15), saturated
// to the int range (NaN -> 0), so any double is a valid argument.
int TwipsToPixelSlow(double twips);
inline int TwipsToPixel(double twips) {
  // Most points are on or near the raster: there truncation is the floor and
  // needs no library call. Everything else (negative, huge, NaN) goes the
  // careful way.
  const double q = twips / kTwipsPerPixel;
  if (q >= 0 && q < 2147483647.0) return static_cast<int>(q);
  return TwipsToPixelSlow(twips);
}

class Surface;

// Draws text into a surface's pixels. The toolkit-free core has a plain
// built-in renderer (block glyphs); the Qt layer installs one that draws real
// glyphs into the same pixel buffer, so text lands in its order among pixels.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Draws text with its top-left corner at pixel (px, py). Returns the width
  // and height of the text in pixels.
  struct Extent {
    int width = 0;
    int height = 0;
  };
  virtual Extent DrawText(Surface& s, int px, int py, std::string_view text,
                          double points, bool bold, Color color) = 0;
};

// The built-in renderer: each character is a small block of pixels, sized by
// the point size. Good enough to see that text was printed where it should.
class BlockTextRenderer : public TextRenderer {
 public:
  Extent DrawText(Surface& s, int px, int py, std::string_view text,
                  double points, bool bold, Color color) override;
};

// The renderer used by surfaces that have none of their own. Defaults to a
// BlockTextRenderer; the Qt layer replaces it at start-up.
TextRenderer& DefaultTextRenderer();
void SetDefaultTextRenderer(TextRenderer* r);

class Surface {
 public:
  Surface(int widthPx, int heightPx, Color back);

  int WidthPx() const { return w_; }
  int HeightPx() const { return h_; }
  Color BackColor() const { return back_; }
  void SetBackColor(Color c) { back_ = c; }

  // Coordinates are twips.
  void PSet(double x, double y, Color c) {
    if (drawing_) SetPixel(TwipsToPixel(x), TwipsToPixel(y), c);
  }
  void Line(double x1, double y1, double x2, double y2, Color c);
  // Fills the whole surface with the back colour; CurrentX/Y go to 0.
  void Cls();
  // Colour of the pixel under (x, y) in twips; the back colour outside.
  Color Point(double x, double y) const;
  Color PixelAt(int px, int py) const;

  // Text output at the current position, as a picture prints it: after the
  // text, CurrentX returns to 0 and CurrentY moves down one line.
  double CurrentX = 0;
  double CurrentY = 0;
  double FontSize = 8.25;
  bool FontBold = false;
  Color ForeColor = RGB(0, 0, 0);
  void Print(std::string_view text);

  const std::vector<std::uint32_t>& Pixels() const { return px_; }
  std::vector<std::uint32_t>& Pixels() { return px_; }

  // Counts every drawing operation (pixel writes, clears, text).
  std::uint64_t Generation() const { return gen_; }
  // Something wrote pixels directly: the whole raster, or the given pixels
  // (inclusive corners), counts as changed.
  void Touch() { Touch(0, 0, w_ - 1, h_ - 1); }
  void Touch(int x0, int y0, int x1, int y1);

  // The box around every pixel written since the last call, in pixels with
  // inclusive corners (empty when x1 < x0), which the call then forgets. A
  // view repaints only that box.
  struct Area {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0 || y1 < y0; }
  };
  Area TakeChanged();
  // Whether anything was written since the last TakeChanged.
  bool Changed() const { return !changed_.Empty(); }

  void SetTextRenderer(TextRenderer* r) { renderer_ = r; }

  // Everything of a surface a saved window keeps besides its size and
  // pixels, one line each, as Control::Properties hands them on.
  template <class Self, class V>
  static void Properties(Self& s, V&& v) {
    v("BackColor", s.back_, kColourBounds);
    v("CurrentX", s.CurrentX, kAnyValue);
    v("CurrentY", s.CurrentY, kAnyValue);
    v("FontSize", s.FontSize, Bounds{0, 1000, true});
    v("FontBold", s.FontBold);
    v("ForeColor", s.ForeColor, kColourBounds);
  }

  // A run whose pictures nobody looks at (the command-line runner without
  // picture outputs) switches drawing off: points and lines then cost
  // nothing. Nothing in the model reads pixels back, so the run itself is
  // unchanged. Text output and Cls still work as usual.
  void SetDrawing(bool on) { drawing_ = on; }
  bool Drawing() const { return drawing_; }

  // Direct pixel write (pixel coordinates), clipped.
  void SetPixel(int px, int py, Color c) {
    if (px < 0 || py < 0 || px >= w_ || py >= h_) return;
    std::uint32_t& p =
        px_[static_cast<std::size_t>(py) * static_cast<std::size_t>(w_) +
            static_cast<std::size_t>(px)];
    ++gen_;
    if (p == c) return;  // the same colour again: nothing to repaint
    p = c;
    if (px < changed_.x0) changed_.x0 = px;
    if (px > changed_.x1) changed_.x1 = px;
    if (py < changed_.y0) changed_.y0 = py;
    if (py > changed_.y1) changed_.y1 = py;
  }

 private:
  int w_;
  int h_;
  Color back_;
  std::vector<std::uint32_t> px_;
  std::uint64_t gen_ = 0;
  Area changed_;  // what changed since TakeChanged; all of it at first
  TextRenderer* renderer_ = nullptr;
  bool drawing_ = true;
};

}  // namespace tessk::form
