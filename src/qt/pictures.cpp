/*
 * Draws every picture the program shows with QPainter at the requested pixel size, so nothing is
 * loaded from image files. Picture hands an id to one private drawing function, Cursor and
 * WindowIcon reuse it for the planet pictures, and Collage builds itself from Banner and Ligo. All
 * lettering goes through FontFor, which maps a face the layout names to an installed one and turns
 * points into pixels, so every picture sizes its text by the same rule.
 */
#include "qt/pictures.h"

#include <QFontDatabase>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "form/numtext.h"
#include "ui/links.h"
#include "wave/gw150914.h"

namespace tessk::qt {

namespace {

// How the banner points to the help page.
QString HelpHint() {
  // The length is passed explicitly, so the hint needs no terminating zero.
  return QString::fromUtf8(ui::kHelpHint.data(),
                           static_cast<int>(ui::kHelpHint.size()));
}

// The published event (Figure 1 of the discovery paper, H1): the measured
// strain in a light colour and the numerical-relativity wave-form over it in
// red, strain in units of 1e-21 against time in seconds after 09:50:45 UTC.
QPixmap Ligo(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The plot box leaves 22 pixels at the left for the strain labels and 14 below for the time
  // labels; at 200 x 86, as Collage draws it, the box runs from x 22 to 196 and y 10 to 72.
  const int left = 22, right = w - 4, top = 10, bottom = h - 14;
  // The data run from 0.25 to 0.46 s; the wave-form swings to 1.24.
  const double t0 = 0.24, t1 = 0.47, range = 1.35;
  auto xOf = [&](double t) {
    return left + (t - t0) / (t1 - t0) * (right - left);
  };
  // Zero strain sits at the box's vertical middle and ±range at its edges; in the 200 x 86 picture
  // yOf(0) is 41 and yOf(1) is 41 − 31/1.35, about 18.
  auto yOf = [&](double s) {
    return (top + bottom) / 2.0 - s / range * (bottom - top) / 2.0;
  };
  p.setPen(QPen(QColor(180, 180, 180), 0.5));
  p.drawLine(QPointF(left, yOf(0)), QPointF(right, yOf(0)));
  // The time and strain vectors are read by the same index, and the first sample starts the path
  // so no line runs in from the origin.
  auto curve = [&](const wave::gw150914::Series& s, QColor colour) {
    QPainterPath path;
    for (std::size_t i = 0; i < s.time.size(); ++i) {
      const QPointF pt(xOf(s.time[i]), yOf(s.strain[i]));
      if (i == 0)
        path.moveTo(pt);
      else
        path.lineTo(pt);
    }
    p.setPen(QPen(colour, 1.0));
    p.drawPath(path);
  };
  // The measured strain is drawn first so the red wave-form lies on top of it.
  curve(wave::gw150914::ObservedH(), QColor(150, 180, 230));
  curve(wave::gw150914::WaveformH(), QColor(200, 30, 30));
  p.setPen(Qt::black);
  p.drawRect(left, top, right - left, bottom - top);
  QFont f = FontFor("MS Sans Serif", 5.5, false);
  p.setFont(f);
  // Zero is labelled without decimals, the other two ticks with one decimal.
  for (double s : {1.0, 0.0, -1.0}) {
    const int y = form::CInt<int>(yOf(s));
    p.drawLine(left - 2, y, left, y);
    p.drawText(QRect(0, y - 5, left - 3, 10), Qt::AlignRight | Qt::AlignVCenter,
               s == 0 ? QString("0") : QString::number(s, 'f', 1));
  }
  // The last tick stays unlabelled: the axis title stands there.
  for (double t : {0.25, 0.35, 0.45}) {
    const int x = form::CInt<int>(xOf(t));
    p.drawLine(x, bottom, x, bottom + 2);
    if (t < 0.4)
      p.drawText(QRect(x - 15, bottom + 2, 30, 10), Qt::AlignHCenter,
                 QString::number(t, 'f', 2));
  }
  p.drawText(QRect(left, 0, right - left, 10), Qt::AlignHCenter,
             "Strain (10^-21)  GW150914");
  p.drawText(QRect(left, h - 8, right - left, 8), Qt::AlignRight, "Time (s)");
  return pm;
}

// The radius is 28 % of the smaller side and the centre sits at 36 % of the height; at 32 x 32
// that is a radius of about 9 centred at (16, 11.5).
QPixmap Planet(int w, int h, QColor body, bool ring) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double r = std::min(w, h) * 0.28;
  const QPointF c(w / 2.0, h * 0.36);
  // The gradient's centre is shifted up and to the left of the ball's, so the ball looks lit from
  // there, darkening out to 1.3 radii.
  QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.3);
  g.setColorAt(0, body.lighter(170));
  g.setColorAt(1, body.darker(150));
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  p.drawEllipse(c, r, r);
  if (ring) {
    // The pen grows with the width and never drops below one pixel: 1.6 at 32 pixels, 6.4 at 128.
    p.setPen(QPen(QColor(220, 220, 160), std::max(1.0, w / 20.0)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 1.6, r * 0.45);
  }
  // The lettering: light with a dark outline, readable on light and dark
  // backgrounds alike (the pictures also serve as mouse cursors).
  const QFont f = FontFor("DejaVu Sans", std::max(4.0, h / 5.0), true);
  // Text as a path can be stroked and filled separately and is centred by its real outline rather
  // than by font metrics.
  QPainterPath text;
  text.addText(0, 0, f, "TSK");
  const QRectF tb = text.boundingRect();
  text.translate(w / 2.0 - tb.center().x(), h * 0.86 - tb.center().y());
  p.setPen(QPen(QColor(0, 0, 0), std::max(1.0, w / 20.0)));
  p.setBrush(Qt::NoBrush);
  p.drawPath(text);
  // The fill, drawn after the outline, covers the inner half of the stroke, leaving the dark rim
  // only around the letters.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 140));
  p.drawPath(text);
  return pm;
}

QPixmap Moon(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, w, 0);
  g.setColorAt(0, QColor(120, 200, 255));
  g.setColorAt(1, QColor(200, 255, 160));
  QFont big = FontFor("Times New Roman", h / 7.0, true);
  p.setFont(big);
  // A pen with a gradient brush makes the title run from blue at the left edge to green at the
  // right.
  p.setPen(QPen(QBrush(g), 1));
  p.drawText(QRect(0, h / 8, w, h / 4), Qt::AlignCenter, "Tessk");
  QFont mid = FontFor("Times New Roman", h / 20.0, false);
  p.setFont(mid);
  p.setPen(QColor(160, 200, 160));
  p.drawText(QRect(0, h * 3 / 8, w, h / 10), Qt::AlignCenter, "version 11.400");
  QFont q = FontFor("Times New Roman", h / 11.0, true);
  p.setFont(q);
  p.setPen(QColor(255, 220, 120));
  p.drawText(QRect(0, h / 2, w, h / 4), Qt::AlignCenter,
             "velocity of gravity?");
  // Two small orbiting bodies under the lettering.
  p.setPen(QPen(QColor(80, 80, 80), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(w / 2.0, h * 0.85), w * 0.18, h * 0.06);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 160, 0));
  // The two bodies sit at the left and right ends of the orbit ellipse, with a fixed 6-pixel
  // radius at any picture size.
  p.drawEllipse(QPointF(w / 2.0 - w * 0.18, h * 0.85), 6, 6);
  p.setBrush(QColor(64, 192, 255));
  p.drawEllipse(QPointF(w / 2.0 + w * 0.18, h * 0.85), 6, 6);
  return pm;
}

QPixmap Scale(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::black);
  QPainter p(&pm);
  p.setPen(QColor(200, 255, 200));
  const int y = h / 3;
  // 3000 km = 200 pixels at 15 km per pixel.
  const int x0 = 6, len = 200 * (w - 12) / 215 + 0;
  p.drawLine(x0, y, x0 + len, y);
  QFont f = FontFor("MS Sans Serif", 6, false);
  p.setFont(f);
  for (int k = 0; k <= 6; ++k) {
    // Computing len * k / 6 before dividing makes the last tick land exactly on the bar's end;
    // even ticks are long and labelled 0, 1000, 2000 and 3000.
    const int x = x0 + len * k / 6;
    p.drawLine(x, y - (k % 2 ? 2 : 4), x, y + (k % 2 ? 2 : 4));
    if (k % 2 == 0)
      p.drawText(QRect(x - 20, y + 4, 40, h - y - 4), Qt::AlignHCenter,
                 QString::number(k * 500));
  }
  p.drawText(QRect(x0 + len - 14, 0, 30, y), Qt::AlignLeft, "km");
  return pm;
}

// The dish is a quadratic curve from the top left to the top middle, bowed down to three quarters
// of the height and closed by a straight rim.
QPixmap Dish(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 200, 200), 1));
  p.setBrush(QColor(90, 90, 110));
  p.drawRect(QRectF(w * 0.1, h * 0.8, w * 0.35, h * 0.18));  // base
  p.drawLine(QPointF(w * 0.27, h * 0.8), QPointF(w * 0.27, h * 0.5));
  QPainterPath dish;
  dish.moveTo(w * 0.05, h * 0.1);
  dish.quadTo(w * 0.27, h * 0.75, w * 0.5, h * 0.1);
  dish.closeSubpath();
  p.setBrush(QColor(220, 220, 230));
  p.drawPath(dish);
  // The feed arm is drawn after the dish so it shows over the filled bowl.
  p.drawLine(QPointF(w * 0.27, h * 0.45), QPointF(w * 0.27, h * 0.05));
  QFont f = FontFor("MS Sans Serif", 7, true);
  p.setFont(f);
  p.setPen(QColor(160, 255, 160));
  p.drawText(QRect(static_cast<int>(w * 0.52), 0, w / 2, h), Qt::AlignVCenter,
             "detector");
  return pm;
}

QPixmap Banner(int w, int h) {
  QPixmap pm(w, h);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(10, 20, 40));
  g.setColorAt(1, QColor(40, 70, 100));
  QPainter p(&pm);
  // The gradient fill covers every pixel, so the pixmap needs no fill of its own first.
  p.fillRect(pm.rect(), g);
  p.setRenderHint(QPainter::Antialiasing);
  // Orbits of a pair around their centre.
  p.setPen(QPen(QColor(255, 160, 0, 160), 2));
  p.drawEllipse(QPointF(w * 0.5, h * 0.64), w * 0.2, h * 0.09);
  p.setPen(QPen(QColor(64, 192, 255, 160), 2));
  p.drawEllipse(QPointF(w * 0.5, h * 0.64), w * 0.26, h * 0.12);
  p.setPen(QColor(230, 240, 255));
  p.setFont(FontFor("Times New Roman", h / 6.0, true));
  p.drawText(QRect(0, 0, w, h / 2), Qt::AlignCenter, "Tessk");
  p.setFont(FontFor("Times New Roman", h / 22.0, false));
  p.drawText(QRect(0, h * 2 / 5, w, h / 8), Qt::AlignCenter,
             "A binary pair, its gravity, and the wave-form it leaves behind");
  p.drawText(QRect(0, h * 3 / 4, w, h / 8), Qt::AlignCenter,
             "by the Tessk developers");
  p.setFont(FontFor("DejaVu Sans Mono", h / 34.0, false));
  p.setPen(QColor(150, 190, 230));
  p.drawText(QRect(0, h * 7 / 8, w, h / 8), Qt::AlignCenter, HelpHint());
  return pm;
}

QPixmap Start(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(QColor(32, 48, 0));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(220, 255, 80));
  g.setColorAt(1, QColor(100, 170, 0));
  // Through FontFor, h * 0.45 points become 0.6 h pixels, so the word fills most of the height.
  p.setFont(FontFor("DejaVu Sans", h * 0.45, true));
  p.setPen(QPen(QBrush(g), 1));
  p.drawText(pm.rect(), Qt::AlignCenter, "START");
  return pm;
}

// The layout runs from the top third down: the banner, a 200 x 86 wave-form centred 10 pixels
// below it, then the thanks line and the credits at fixed offsets from h / 3.
QPixmap Collage(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.drawPixmap(0, 0, Banner(w, h / 3));  // carries the help hint
  p.drawPixmap((w - 200) / 2, h / 3 + 10, Ligo(200, 86));
  p.setPen(QColor(192, 255, 128));
  p.setFont(FontFor("Times New Roman", 11, true));
  p.drawText(QRect(10, h / 3 + 110, w - 20, 30), Qt::AlignCenter,
             "Thank you for trying Tessk");
  p.setFont(FontFor("Times New Roman", 9, false));
  p.drawText(
      QRect(10, h / 3 + 150, w - 20, h / 3),
      Qt::AlignHCenter | Qt::TextWordWrap,
      "Simulation, detector model and pictures: the Tessk developers.\n"
      "Free software under the GNU GPL, version 3 or later.\n\n"
      "GW150914 data (measured strain and numerical-relativity "
      "wave-form):\nLIGO Scientific Collaboration and Virgo Collaboration,\n"
      "GW Open Science Center; B. P. Abbott et al.,\n"
      "Phys. Rev. Lett. 116, 061102 (2016), Figure 1. Licence CC BY 4.0.\n\n"
      "Click anywhere to close.");
  return pm;
}

}  // namespace

QFont FontFor(const QString& face, double points, bool bold) {
  // The layout's faces are narrow ones; of the installed faces the condensed
  // DejaVu cuts come closest to their widths, so captions fit the places the
  // layout gives them. A face the layout names that is installed is used as
  // it is.
  QString family;
  // An installed face wins; otherwise the name's words are checked in order, so a name holding
  // both Mono and Sans gets the monospaced face.
  if (QFontDatabase::hasFamily(face))
    family = face;
  else if (face.contains("Courier") || face.contains("Mono"))
    family = "DejaVu Sans Mono";
  else if (face.contains("Sans") || face.contains("Arial"))
    family = "DejaVu Sans Condensed";  // "MS Sans Serif", "Arial"
  else if (face.contains("Times") || face.contains("Serif") ||
           face.contains("Roman"))
    family = "DejaVu Serif Condensed";
  else
    family = "DejaVu Sans Condensed";
  // The size is set in pixels rather than points: 5.5 points give lround(7.33) = 7 pixels, 9
  // points give 12, and anything under 0.375 points is held at 1.
  QFont f(family);
  // A point is 4/3 of a pixel on the 96-dpi layout the window is drawn for.
  f.setPixelSize(
      std::max(1, static_cast<int>(std::lround(points * 4.0 / 3.0))));
  f.setBold(bold);
  return f;
}

QPixmap Picture(const QString& id, int w, int h) {
  // A zero or negative size gives a null pixmap before any drawing; ids must match exactly, case
  // included.
  if (w <= 0 || h <= 0) return {};
  if (id == "ligo") return Ligo(w, h);
  if (id == "moon") return Moon(w, h);
  if (id == "scale") return Scale(w, h);
  if (id == "dish") return Dish(w, h);
  if (id == "banner") return Banner(w, h);
  if (id == "start") return Start(w, h);
  if (id == "collage") return Collage(w, h);
  // Both planets come from Planet; only the blue one has a ring.
  if (id == "planet_blue") return Planet(w, h, QColor(60, 110, 255), true);
  if (id == "planet_red") return Planet(w, h, QColor(230, 60, 40), false);
  return {};
}

QCursor Cursor(const QString& id) {
  if (id == "planet_blue" || id == "planet_red")
    return QCursor(Picture(id, 32, 32), 16, 11);
  return QCursor(Qt::ArrowCursor);
}

QIcon WindowIcon() {
  // 32 x 32 is the icon's own size; larger ones are drawn afresh for
  // desktops that show icons bigger.
  QIcon icon;
  // Each size is drawn anew rather than scaled, so lines and lettering stay sharp; the icon picks
  // among them by size.
  for (int size : {32, 64, 128})
    icon.addPixmap(Picture("planet_blue", size, size));
  return icon;
}

}  // namespace tessk::qt
