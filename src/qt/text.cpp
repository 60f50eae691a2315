#include "qt/text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "qt/pictures.h"

namespace tessk::qt {

namespace {

// Draws text into a surface's pixels with QPainter on a QImage that wraps the
// same buffer, so the text lands in order among the pixels.
class QtTextRenderer : public form::TextRenderer {
 public:
  Extent DrawText(form::Surface& s, int px, int py, std::string_view text,
                  double points, bool bold, form::Color color) override {
    const QFont f = FontFor("MS Sans Serif", points, bold);
    const QFontMetrics fm(f);
    const QString t =
        QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    const int w = fm.horizontalAdvance(t);
    const int h = fm.height();
    if (s.WidthPx() > 0 && s.HeightPx() > 0) {
      QImage img(reinterpret_cast<uchar*>(s.Pixels().data()), s.WidthPx(),
                 s.HeightPx(), s.WidthPx() * 4, QImage::Format_RGB32);
      {
        QPainter p(&img);
        p.setFont(f);
        p.setPen(
            QColor(form::Red(color), form::Green(color), form::Blue(color)));
        p.drawText(px, py + fm.ascent(), t);
      }
      // QPainter sets the unused top byte; keep pixels as 0x00RRGGBB so
      // read-back compares equal to colours written by the program.
      const int x0 = std::max(0, px - 2),
                x1 = std::min(s.WidthPx(), px + w + 4);
      const int y0 = std::max(0, py - 2),
                y1 = std::min(s.HeightPx(), py + h + 4);
      auto& pix = s.Pixels();
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          pix[static_cast<std::size_t>(y) *
                  static_cast<std::size_t>(s.WidthPx()) +
              static_cast<std::size_t>(x)] &= 0x00FFFFFFu;
      s.Touch(x0, y0, x1 - 1, y1 - 1);
    }
    return {w, h};
  }
};

QtTextRenderer g_renderer;

}  // namespace

QImage SurfaceImage(const form::Surface& s) {
  if (s.WidthPx() <= 0 || s.HeightPx() <= 0) return {};
  // Pixels are 0x00RRGGBB, which RGB32 reads with the top byte ignored.
  return QImage(reinterpret_cast<const uchar*>(s.Pixels().data()), s.WidthPx(),
                s.HeightPx(), s.WidthPx() * 4, QImage::Format_RGB32);
}

void InstallQtTextRenderer() { form::SetDefaultTextRenderer(&g_renderer); }

}  // namespace tessk::qt
