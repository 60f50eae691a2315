#include "qt/widgets.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "form/numtext.h"
#include "form/sight.h"
#include "form/zoom.h"
#include "qt/pictures.h"
#include "qt/text.h"

namespace tessk::qt {

namespace {

// Halfway between two colours.
QColor Mix(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2,
                (a.blue() + b.blue()) / 2);
}

// A dimmed tick on a light grey box.
const QColor kGreyedTick(128, 128, 128);
const QColor kGreyedBox(224, 224, 224);
// The edge of a framed panel: visible on the dark tints of the panels.
const QColor kPanelEdge(128, 128, 128);

// A dotted frame inside r: the mark of the control that has the focus,
// however it got it (the style shows it only after a key moved it).
void PaintFocus(QPainter& p, const QRect& r, const QColor& colour, int pen) {
  p.save();
  p.setPen(QPen(colour, pen, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
  p.restore();
}

}  // namespace

QColor Q(form::Color c) {
  return QColor(form::Red(c), form::Green(c), form::Blue(c));
}

double ZoomOf(const QWidget& w) {
  const QVariant z = w.window()->property(kZoomProperty);
  bool ok = false;
  const double f = z.toDouble(&ok);
  return ok && f > 0 ? f : 1.0;
}

int PenOf(const QWidget& w, double pixelsAtOne) {
  return form::ViewScale{ZoomOf(w)}.Pen(pixelsAtOne);
}

// ---- MarkButton

template <class Base>
void MarkButton<Base>::paintEvent(QPaintEvent*) {
  constexpr bool kCheck = std::is_same_v<Base, QCheckBox>;
  QStylePainter p(this);
  QStyleOptionButton opt;
  this->initStyleOption(&opt);
  const QString caption = opt.text;
  opt.text.clear();  // drawn below, wrapped
  if (kCheck && (opt.state & QStyle::State_NoChange)) {
    opt.state &= ~QStyle::State_NoChange;
    opt.state |= QStyle::State_On;
    opt.palette.setColor(QPalette::Text, kGreyedTick);  // the style's tick
    opt.palette.setColor(QPalette::Base, kGreyedBox);
  }
  p.drawControl(kCheck ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, opt);
  PaintCaption(p, opt, caption);
  // A box without a caption shows its focus around its mark.
  if (!this->hasFocus() || !caption.isEmpty()) return;
  PaintFocus(p,
             this->style()
                 ->subElementRect(kCheck ? QStyle::SE_CheckBoxIndicator
                                         : QStyle::SE_RadioButtonIndicator,
                                  &opt, this)
                 .adjusted(-2, -2, 1, 1),
             this->palette().color(this->foregroundRole()), PenOf(*this, 1));
}

template <class Base>
void MarkButton<Base>::PaintCaption(QStylePainter& p,
                                    const QStyleOptionButton& opt,
                                    const QString& caption) const {
  constexpr bool kCheck = std::is_same_v<Base, QCheckBox>;
  constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
  QRect room = this->style()->subElementRect(
      kCheck ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
      &opt, this);
  if (captionEnd_ >= 0) room.setRight(std::min(room.right(), captionEnd_ - 1));
  p.setPen(this->palette().color(this->foregroundRole()));
  p.drawText(room, kFlags, caption);
  if (!this->hasFocus() || caption.isEmpty()) return;
  PaintFocus(p, p.boundingRect(room, kFlags, caption).adjusted(-1, 0, 0, -1),
             this->palette().color(this->foregroundRole()), PenOf(*this, 1));
}

template class MarkButton<QCheckBox>;
template class MarkButton<QRadioButton>;

// ---- ButtonWidget

void ButtonWidget::SetGraphical(bool g) {
  if (graphical_ == g) return;
  graphical_ = g;
  update();
}

void ButtonWidget::paintEvent(QPaintEvent* e) {
  if (!graphical_) {
    QPushButton::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    const int in = PenOf(*this, 3);
    PaintFocus(p, rect().adjusted(in, in, -in - 1, -in - 1),
               palette().color(QPalette::ButtonText), PenOf(*this, 1));
    return;
  }
  QPainter p(this);
  const QColor face = palette().color(QPalette::Button);
  p.fillRect(rect(), face);
  PaintEdge(p, face);
  // Pressed, the content moves one pixel down and right.
  const int down = isDown() ? PenOf(*this, 1) : 0;
  const int edge = PenOf(*this, 2);
  const QRect inner =
      rect().adjusted(edge, edge, -edge, -edge).translated(down, down);
  if (!icon().isNull()) {
    const QPixmap pm = icon().pixmap(iconSize());
    p.drawPixmap(inner.center() - QPoint(pm.width() / 2, pm.height() / 2), pm);
  }
  p.setPen(palette().color(QPalette::ButtonText));
  p.setFont(font());
  p.drawText(inner, Qt::AlignCenter, text());
  if (hasFocus()) {
    const int in = PenOf(*this, 3);
    PaintFocus(p, rect().adjusted(in, in, -in - 1, -in - 1),
               palette().color(QPalette::ButtonText), PenOf(*this, 1));
  }
}

// Raised: light above and left, dark below and right; pressed, the other way
// round.
void ButtonWidget::PaintEdge(QPainter& p, const QColor& face) const {
  const QRect r = rect();
  const int w = PenOf(*this, 1);
  const QColor light = face.lighter(140), dark = face.darker(160);
  const QColor high = isDown() ? dark : light, low = isDown() ? light : dark;
  p.fillRect(QRect(r.left(), r.top(), r.width(), w), high);
  p.fillRect(QRect(r.left(), r.top(), w, r.height()), high);
  p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), low);
  p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), low);
}

// ---- BoxEdit

BoxEdit::BoxEdit(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoxEdit::SetBorder(bool b) {
  if (border_ == b) return;
  border_ = b;
  update();
}

void BoxEdit::ShowText(const QString& s, bool fromStart) {
  if (isReadOnly() && !hasFocus()) {
    if (Shown() == s) return;
    shown_ = s;
    painted_ = true;
    update();
    return;
  }
  TakeText();
  if (text() == s) return;
  setText(s);
  if (fromStart) setCursorPosition(0);
}

void BoxEdit::SetLocked(bool locked) {
  if (!locked) TakeText();
  setReadOnly(locked);
}

void BoxEdit::TakeText() {
  if (!painted_) return;
  painted_ = false;
  setText(shown_);
  setCursorPosition(0);
}

void BoxEdit::focusInEvent(QFocusEvent* e) {
  TakeText();  // before the line edit selects it, as Tab does
  QLineEdit::focusInEvent(e);
}

// The text where the line edit puts it with its caret at the start: its
// contents two pixels in, in the middle of their height.
void BoxEdit::PaintText(QPainter& p) const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect r =
      style()
          ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
          .marginsRemoved(textMargins());
  const QFontMetrics fm = fontMetrics();
  constexpr int kMargin = 2;  // the line edit's own, at any size
  const int top = r.y() + (r.height() - fm.height() + 1) / 2;
  const int x = r.x() + kMargin;
  p.setClipRect(r);
  p.setFont(font());
  p.setPen(palette().color(QPalette::Text));
  p.drawText(QPoint(x, top + fm.ascent()), shown_);
  p.setClipping(false);
}

void BoxEdit::paintEvent(QPaintEvent* e) {
  {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    if (painted_) PaintText(p);
  }
  if (!painted_) QLineEdit::paintEvent(e);
  // A box the person cannot type into shows no caret: a dotted frame shows
  // that it has the focus.
  const bool focusFrame = hasFocus() && isReadOnly();
  if (!border_ && !focusFrame) return;
  QPainter p(this);
  const int w = PenOf(*this, 1);
  const QColor text = palette().color(QPalette::Text);
  if (border_) {
    const QColor edge = Mix(text, palette().color(QPalette::Base));
    const QRect r = rect();
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), edge);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), edge);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), edge);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), edge);
  }
  if (focusFrame) PaintFocus(p, rect().adjusted(w, w, -w - 1, -w - 1), text, w);
}

// ---- PanelFrame

void PanelFrame::SetBorder(bool b) {
  if (border_ == b) return;
  border_ = b;
  update();
}

void PanelFrame::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (!border_) return;
  QPainter p(this);
  const int w = PenOf(*this, 1);
  const QRect r = rect();
  p.fillRect(QRect(r.left(), r.top(), r.width(), w), kPanelEdge);
  p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), kPanelEdge);
  p.fillRect(QRect(r.left(), r.top(), w, r.height()), kPanelEdge);
  p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), kPanelEdge);
}

// ---- PictureWidget

// The line laid over a picture's pixels: two pixels wide, broken where a
// coordinate is NaN.
void PictureWidget::PaintOverlay(QPainter& p,
                                 const form::PictureBox::Overlay& o) const {
  if (o.x.empty()) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Q(o.color), PenOf(*this, 2)));
  // Twips of the picture to pixels of the widget, which shows the whole
  // picture at the window's zoom.
  const double sx = width() * form::kTwipsPerPixel / std::max(1.0, c_.Width());
  const double sy =
      height() * form::kTwipsPerPixel / std::max(1.0, c_.Height());
  QPolygonF run;
  const auto flush = [&] {
    if (run.size() > 1) p.drawPolyline(run);
    run.clear();
  };
  for (std::size_t i = 0; i < o.x.size() && i < o.y.size(); ++i) {
    if (std::isnan(o.x[i]) || std::isnan(o.y[i])) {
      flush();
      continue;
    }
    run << QPointF(o.x[i] / form::kTwipsPerPixel * sx,
                   o.y[i] / form::kTwipsPerPixel * sy);
  }
  flush();
}

QRect PictureWidget::SurfaceToWidget(const form::Surface::Area& a) const {
  const form::Surface* s = nullptr;
  if (c_.kind() == form::Kind::PictureBox)
    s = static_cast<const form::PictureBox&>(c_).surface();
  return s ? SurfaceRect(*s, size(), a) : rect();
}

void PictureWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const form::Surface* s = nullptr;
  if (c_.kind() == form::Kind::PictureBox)
    s = static_cast<form::PictureBox&>(c_).surface();
  if (s) {
    PaintSurface(p, *s, size(), e->rect(), devicePixelRatioF());
    PaintOverlay(p, static_cast<form::PictureBox&>(c_).GetOverlay());
    return;
  }
  if (c_.HasBackColor() || c_.kind() == form::Kind::PictureBox)
    p.fillRect(rect(), Q(c_.BackColor()));
  if (c_.Picture().empty()) return;
  // Drawn for the device's pixels, so a dense screen shows it sharp.
  const double dpr = devicePixelRatioF();
  const QSize want(form::CInt<int>(width() * dpr),
                   form::CInt<int>(height() * dpr));
  if (cache.size() != want) {
    cache = Picture(QString::fromStdString(c_.Picture()), want.width(),
                    want.height(), ZoomOf(*this) * dpr);
    cache.setDevicePixelRatio(dpr);
  }
  if (!cache.isNull()) p.drawPixmap(0, 0, cache);
}

// ---- Surfaces drawn at a scale

namespace {

// The factor at which the surface's pixels land on the device's: whole
// factors are drawn sharp (each pixel a block), others smooth.
bool Whole(double f) { return std::abs(f - std::round(f)) < 1e-9; }

}  // namespace

void PaintSurface(QPainter& p, const form::Surface& s, const QSize& size,
                  const QRect& r, double devicePixelRatio) {
  const QImage img = SurfaceImage(s);
  if (img.isNull()) return;
  if (size == img.size()) {
    // Pixel for pixel, as the surface holds them.
    p.drawImage(r.topLeft(), img, r);
    return;
  }
  const double sx = static_cast<double>(size.width()) / img.width();
  const double sy = static_cast<double>(size.height()) / img.height();
  // The surface pixels under r, and one more on every side so a smooth
  // scaling blends them as it would for the whole picture.
  const QRect src =
      QRectF(r.x() / sx, r.y() / sy, r.width() / sx, r.height() / sy)
          .toAlignedRect()
          .adjusted(-1, -1, 1, 1)
          .intersected(img.rect());
  if (src.isEmpty()) return;
  const QRectF target(src.x() * sx, src.y() * sy, src.width() * sx,
                      src.height() * sy);
  p.save();
  p.setClipRect(r);
  p.setRenderHint(
      QPainter::SmoothPixmapTransform,
      !Whole(sx * devicePixelRatio) || !Whole(sy * devicePixelRatio));
  p.drawImage(target, img, src);
  p.restore();
}

QRect SurfaceRect(const form::Surface& s, const QSize& size,
                  const form::Surface::Area& a) {
  if (a.Empty() || s.WidthPx() <= 0 || s.HeightPx() <= 0) return {};
  const double sx = static_cast<double>(size.width()) / s.WidthPx();
  const double sy = static_cast<double>(size.height()) / s.HeightPx();
  if (sx == 1 && sy == 1) return QRect(QPoint(a.x0, a.y0), QPoint(a.x1, a.y1));
  return QRectF(a.x0 * sx, a.y0 * sy, (a.x1 - a.x0 + 1) * sx,
                (a.y1 - a.y0 + 1) * sy)
      .toAlignedRect()
      .adjusted(-1, -1, 1, 1);
}

// ---- LineWidget

LineWidget::LineWidget(form::LineControl& l, QWidget* parent)
    : QWidget(parent), l_(l) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPointF LineWidget::At(double x, double y) const {
  // Through the window's twips, so the line lies where the boxes around it
  // lie at every zoom (form::ViewScale converts edges the same way).
  const form::ViewScale scale{ZoomOf(*this)};
  if (scale.factor == 1)
    return QPointF(x / form::kTwipsPerPixel, y / form::kTwipsPerPixel);
  double ox = 0, oy = 0;
  if (const form::Control* in = l_.Container()) {
    const form::Box b = form::WindowBox(*in);
    ox = b.left;
    oy = b.top;
  }
  const double f = scale.factor / form::kTwipsPerPixel;
  return QPointF((ox + x) * f - scale.Px(ox), (oy + y) * f - scale.Px(oy));
}

void LineWidget::Place(bool afresh) {
  // Half the pen on either side of the line, rounded up.
  const int pad = (PenOf(*this, std::max(1, l_.BorderWidth())) + 1) / 2;
  const QRect box = QRectF(At(l_.X1(), l_.Y1()), At(l_.X2(), l_.Y2()))
                        .normalized()
                        .toAlignedRect()
                        .adjusted(-pad, -pad, pad, pad);
  if (afresh || !geometry().contains(box)) {
    setGeometry(afresh ? box : geometry().united(box));
    update();
  } else {
    update(drawn_.united(box).translated(-pos()));
  }
  drawn_ = box;
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(
      QPen(Q(l_.ForeColor()), PenOf(*this, std::max(1, l_.BorderWidth()))));
  p.translate(-pos());
  p.drawLine(At(l_.X1(), l_.Y1()), At(l_.X2(), l_.Y2()));
}

// ---- ShapeWidget

ShapeWidget::ShapeWidget(form::Shape& s, QWidget* parent)
    : QWidget(parent), s_(s) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = PenOf(*this, std::max(1, s_.BorderWidth()));
  p.setPen(QPen(Q(s_.BorderColor()), w));
  p.setBrush(s_.Filled() ? QBrush(Q(s_.FillColor())) : Qt::NoBrush);
  const QRectF r =
      QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0);
  if (s_.Round())
    p.drawEllipse(r);
  else
    p.drawRect(r);
}

}  // namespace tessk::qt
