/*
 * Draws the strain picture: a centred title block, then two stacked panels sharing one time axis,
 * H1 above and L1 below under its own label, each with data, template, grid and legend.
 * PaintStrainPicture lays out the area and calls PaintPanel once per panel. StrainPictureImage
 * paints into a fresh image, while QtStrainPainter paints straight into a surface's pixel buffer
 * and is handed to the ui layer by InstallQtStrainPainter.
 */
#include "qt/strain_chart.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/strain_window.h"

namespace tessk::qt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The colours of the open-data tutorials' figures: H1 red, L1 green, the
// template black.
const QColor kH1Colour(200, 40, 40);
const QColor kL1Colour(30, 140, 60);
const QColor kTemplateColour(0, 0, 0);
const QColor kGridColour(225, 225, 225);

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about
// `parts` pieces.
double NiceStep(double span, int parts) {
  // Zero, negative, NaN or infinite spans give a step of 1.
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double raw = span / parts;
  // raw lies between power and ten times power, so the first of 1, 2 or 5 times power not below
  // it, else 10 times power, is chosen; span 2.4 in 6 parts gives raw 0.4, power 0.1 and step 0.5.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

QString Tick(double v, double step) {
  // As many decimals as the step needs.
  const int decimals =
      std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
  // Values reached by adding steps miss zero by rounding; snapping them keeps the label from
  // reading -0.0.
  if (std::abs(v) < step * 1e-6) v = 0;
  return QString::number(v, 'f', decimals);
}

// Pointers into the picture being painted, read only during PaintPanel, so the picture must
// outlive that call.
struct Panel {
  const std::vector<double>* data;
  const std::vector<double>* fit;
  QColor colour;
  QString label;
};

void PaintPanel(QPainter& p, const QRectF& box, const std::vector<double>& t,
                const Panel& panel, bool xLabels) {
  // The scale is symmetric about zero and set by the largest finite magnitude of data and template
  // together; an all-zero or all-NaN panel falls back to 1.
  double top = 0;
  for (const auto* series : {panel.data, panel.fit})
    for (double v : *series)
      if (std::isfinite(v)) top = std::max(top, std::abs(v));
  if (!(top > 0)) top = 1;
  const double step = NiceStep(2 * top, 6);
  // Adds 5 % headroom, then rounds up to whole steps: top 1.2 gives step NiceStep(2.4, 6) = 0.5
  // and yMax ceil(2.52) × 0.5 = 1.5, so lines run from −1.5 to 1.5.
  const double yMax = std::ceil(top * 1.05 / step) * step;
  // PaintStrainPicture calls this only with at least two times, so front and back exist.
  const double t0 = t.front(), t1 = t.back();
  auto X = [&](double v) {
    return box.left() + (v - t0) / (t1 - t0) * box.width();
  };
  auto Y = [&](double v) {
    return box.center().y() - v / yMax * box.height() / 2;
  };

  const QFont small("DejaVu Sans", 9);
  const QFontMetrics fm(small);
  p.setFont(small);
  // Grid and tick labels.
  p.setPen(QPen(kGridColour, 1));
  const double tStep = NiceStep(t1 - t0, 5);
  // Lines start at the first multiple of the step not before t0; the tolerance keeps a line meant
  // to fall on t1 despite accumulated rounding.
  for (double v = std::ceil(t0 / tStep) * tStep; v <= t1 + 1e-9; v += tStep) {
    p.setPen(QPen(kGridColour, 1));
    p.drawLine(QPointF(X(v), box.top()), QPointF(X(v), box.bottom()));
    if (xLabels) {
      p.setPen(Qt::black);
      const QString s = Tick(v, tStep);
      p.drawText(QPointF(X(v) - fm.horizontalAdvance(s) / 2.0,
                         box.bottom() + fm.ascent() + 4),
                 s);
    }
  }
  for (double v = -yMax; v <= yMax + 1e-9 * yMax; v += step) {
    // The zero line is drawn darker than the other grid lines.
    p.setPen(QPen(
        std::abs(v) < step * 1e-6 ? QColor(180, 180, 180) : kGridColour, 1));
    p.drawLine(QPointF(box.left(), Y(v)), QPointF(box.right(), Y(v)));
    p.setPen(Qt::black);
    const QString s = Tick(v, step);
    p.drawText(QPointF(box.left() - fm.horizontalAdvance(s) - 6,
                       Y(v) + fm.ascent() / 2.0 - 1),
               s);
  }

  // The curves, clipped to the panel.
  p.save();
  // Clipping keeps curves that pass ±yMax inside the frame; save and restore drop the clip before
  // the frame and legend.
  p.setClipRect(box);
  auto curve = [&](const std::vector<double>& v, const QColor& c, double w) {
    QPainterPath path;
    bool started = false;
    for (std::size_t i = 0; i < v.size() && i < t.size(); ++i) {
      // A non-finite sample breaks the line, so missing data shows as a gap rather than a jump;
      // the loop stops at the shorter of the series and the time list.
      if (!std::isfinite(v[i])) {
        started = false;
        continue;
      }
      const QPointF pt(X(t[i]), Y(v[i]));
      if (started)
        path.lineTo(pt);
      else
        path.moveTo(pt);
      started = true;
    }
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
  };
  curve(*panel.data, panel.colour, 1.2);
  // The template is drawn second and wider, so it lies over the data.
  curve(*panel.fit, kTemplateColour, 1.8);
  p.restore();
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box);

  // The legend, top left inside the panel.
  const QStringList names = {panel.label,
                             "the run's template, where it fits best"};
  const QColor colours[] = {panel.colour, kTemplateColour};
  double width = 0;
  for (const QString& n : names)
    width = std::max<double>(width, fm.horizontalAdvance(n));
  // The legend is as wide as its longer name plus 40 pixels for the sample line (6 to 28) and the
  // gap before the text at 34.
  const QRectF legend(box.left() + 8, box.top() + 8, width + 40,
                      2 * fm.height() + 10);
  // Nearly opaque white, so curves under the legend stay faintly visible.
  p.fillRect(legend, QColor(255, 255, 255, 220));
  p.setPen(QPen(QColor(160, 160, 160), 1));
  p.drawRect(legend);
  for (int i = 0; i < 2; ++i) {
    const double y = legend.top() + 5 + fm.height() * (i + 0.5);
    p.setPen(QPen(colours[i], i == 0 ? 1.5 : 2.0));
    p.drawLine(QPointF(legend.left() + 6, y), QPointF(legend.left() + 28, y));
    p.setPen(Qt::black);
    p.drawText(QPointF(legend.left() + 34, y + fm.ascent() / 2.0 - 1),
               names[i]);
  }
}

}  // namespace

void PaintStrainPicture(QPainter& p, const QRectF& area,
                        const wave::StrainPicture& pic) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(area, Qt::white);
  const QFont bold("DejaVu Sans", 12, QFont::Bold);
  const QFont plain("DejaVu Sans", 10);
  const QFont small("DejaVu Sans", 9);
  const double w = area.width();
  double y = area.top() + 8;
  // Each title line is cut with an ellipsis to 20 pixels less than the width, centred, and moves y
  // down by its line height plus 2, so the panels start below whatever was written.
  auto centred = [&](const QFont& f, const std::string& text) {
    const QFontMetrics fm(f);
    p.setFont(f);
    p.setPen(Qt::black);
    const QString s =
        fm.elidedText(Q(text), Qt::ElideRight, static_cast<int>(w - 20));
    p.drawText(QPointF(area.left() + (w - fm.horizontalAdvance(s)) / 2,
                       y + fm.ascent()),
               s);
    y += fm.height() + 2;
  };
  centred(bold, pic.title);
  centred(plain, pic.numbers);
  centred(small, pic.subtitle);

  // With fewer than two times there is no axis, so only the title lines appear.
  if (pic.time.size() < 2) {
    p.restore();
    return;
  }
  // 78 pixels at the left hold the strain labels and the rotated title, 56 below hold the time
  // labels and the axis title.
  const double left = area.left() + 78, right = area.right() - 20;
  const double bottom = area.bottom() - 56;
  const double gap = 16;
  // The panels split the height left below the titles, less an 8-pixel gap under them and 16
  // between the two.
  const double h = (bottom - (y + 8) - gap) / 2;
  const QRectF upper(left, y + 8, right - left, h);
  const QRectF lower(left, y + 8 + h + gap, right - left, h);
  // Only the lower panel labels its times, since both share the axis.
  PaintPanel(p, upper, pic.time, {&pic.h1, &pic.h1Template, kH1Colour, "H1"},
             false);
  PaintPanel(p, lower, pic.time,
             {&pic.l1, &pic.l1Template, kL1Colour, Q(pic.l1Label)}, true);

  // Axis titles.
  p.setFont(plain);
  p.setPen(Qt::black);
  const QFontMetrics fm(plain);
  const QString xTitle = "time (s) from the template's peak in H1";
  p.drawText(QPointF(left + (right - left - fm.horizontalAdvance(xTitle)) / 2,
                     area.bottom() - 12),
             xTitle);
  const QString yTitle = "whitened strain";
  p.save();
  // Rotated text runs upward from the origin, so the origin is moved half the title's width below
  // the middle of the two panels to centre it there.
  p.translate(area.left() + 18, upper.top() +
                                    (lower.bottom() - upper.top()) / 2 +
                                    fm.horizontalAdvance(yTitle) / 2.0);
  p.rotate(-90);
  p.drawText(QPointF(0, 0), yTitle);
  p.restore();
  p.restore();
}

QImage StrainPictureImage(const wave::StrainPicture& picture, QSize size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  PaintStrainPicture(p, QRectF(QPointF(0, 0), QSizeF(size)), picture);
  // Ending the painter before returning makes the image's pixels final.
  p.end();
  return img;
}

namespace {

// Paints into a surface's own pixels, as the Qt text renderer does.
class QtStrainPainter : public ui::StrainPainter {
 public:
  void Paint(form::Surface& s, const wave::StrainPicture& picture) override {
    // A surface with no width or height is left as it is.
    if (s.WidthPx() <= 0 || s.HeightPx() <= 0) return;
    {
      // The image wraps the surface's own buffer, 4 bytes per pixel and WidthPx × 4 bytes per row,
      // so painting changes the surface directly; the block ends the painter before the pixels are
      // masked.
      QImage img(reinterpret_cast<uchar*>(s.Pixels().data()), s.WidthPx(),
                 s.HeightPx(), s.WidthPx() * 4, QImage::Format_RGB32);
      QPainter p(&img);
      PaintStrainPicture(p, QRectF(0, 0, s.WidthPx(), s.HeightPx()), picture);
    }
    // Pixels stay 0x00RRGGBB, as the program writes them.
    for (auto& px : s.Pixels()) px &= 0x00FFFFFFu;
    s.Touch();
  }
};

// One painter serves the whole program; being static, its address stays valid after
// InstallQtStrainPainter hands it over.
QtStrainPainter g_painter;

}  // namespace

void InstallQtStrainPainter() { ui::SetStrainPainter(&g_painter); }

}  // namespace tessk::qt
