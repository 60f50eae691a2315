#include "qt/widgets.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <type_traits>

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

QPointF PixelPoint(double xTwips, double yTwips) {
  return QPointF(xTwips / form::kTwipsPerPixel, yTwips / form::kTwipsPerPixel);
}

}  // namespace

QColor Q(form::Color c) {
  return QColor(form::Red(c), form::Green(c), form::Blue(c));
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
}

template <class Base>
void MarkButton<Base>::PaintCaption(QStylePainter& p,
                                    const QStyleOptionButton& opt,
                                    const QString& caption) const {
  constexpr bool kCheck = std::is_same_v<Base, QCheckBox>;
  constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
  const QRect room = this->style()->subElementRect(
      kCheck ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
      &opt, this);
  p.setPen(this->palette().color(this->foregroundRole()));
  p.drawText(room, kFlags, caption);
  if (!(opt.state & QStyle::State_HasFocus) || caption.isEmpty()) return;
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.rect = p.boundingRect(room, kFlags, caption).adjusted(-1, 0, 1, 0);
  p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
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
    return;
  }
  QPainter p(this);
  const QColor face = palette().color(QPalette::Button);
  p.fillRect(rect(), face);
  PaintEdge(p, face);
  // Pressed, the content moves one pixel down and right.
  const int down = isDown() ? 1 : 0;
  const QRect inner = rect().adjusted(2, 2, -2, -2).translated(down, down);
  if (!icon().isNull()) {
    const QPixmap pm = icon().pixmap(iconSize());
    p.drawPixmap(inner.center() - QPoint(pm.width() / 2, pm.height() / 2), pm);
  }
  p.setPen(palette().color(QPalette::ButtonText));
  p.setFont(font());
  p.drawText(inner, Qt::AlignCenter, text());
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(3, 3, -4, -4));
  }
}

// Raised: light above and left, dark below and right; pressed, the other way
// round.
void ButtonWidget::PaintEdge(QPainter& p, const QColor& face) const {
  const QRect r = rect();
  const QColor light = face.lighter(140), dark = face.darker(160);
  p.setPen(isDown() ? dark : light);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(isDown() ? light : dark);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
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

void BoxEdit::paintEvent(QPaintEvent* e) {
  {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
  }
  QLineEdit::paintEvent(e);
  if (!border_) return;
  QPainter p(this);
  p.setPen(
      Mix(palette().color(QPalette::Text), palette().color(QPalette::Base)));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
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
  p.setPen(kPanelEdge);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- PictureWidget

// The line laid over a picture's pixels: two pixels wide, broken where a
// coordinate is NaN.
void PictureWidget::PaintOverlay(QPainter& p,
                                 const form::PictureBox::Overlay& o) {
  if (o.x.empty()) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Q(o.color), 2));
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
    run << QPointF(o.x[i] / form::kTwipsPerPixel,
                   o.y[i] / form::kTwipsPerPixel);
  }
  flush();
}

void PictureWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const form::Surface* s = nullptr;
  if (c_.kind() == form::Kind::PictureBox)
    s = static_cast<form::PictureBox&>(c_).surface();
  if (s) {
    const QRect r = e->rect();
    p.drawImage(r.topLeft(), SurfaceImage(*s), r);
    PaintOverlay(p, static_cast<form::PictureBox&>(c_).GetOverlay());
    return;
  }
  if (c_.HasBackColor() || c_.kind() == form::Kind::PictureBox)
    p.fillRect(rect(), Q(c_.BackColor()));
  if (c_.Picture().empty()) return;
  if (cache.size() != size())
    cache = Picture(QString::fromStdString(c_.Picture()), width(), height());
  if (!cache.isNull()) p.drawPixmap(0, 0, cache);
}

// ---- LineWidget

LineWidget::LineWidget(form::LineControl& l, QWidget* parent)
    : QWidget(parent), l_(l) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::Place() {
  // Half the pen on either side of the line, rounded up.
  const int pad = (std::max(1, l_.BorderWidth()) + 1) / 2;
  const QRectF box =
      QRectF(PixelPoint(l_.X1(), l_.Y1()), PixelPoint(l_.X2(), l_.Y2()))
          .normalized();
  setGeometry(box.toAlignedRect().adjusted(-pad, -pad, pad, pad));
  update();
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(Q(l_.ForeColor()), std::max(1, l_.BorderWidth())));
  p.translate(-pos());
  p.drawLine(PixelPoint(l_.X1(), l_.Y1()), PixelPoint(l_.X2(), l_.Y2()));
}

// ---- ShapeWidget

ShapeWidget::ShapeWidget(form::Shape& s, QWidget* parent)
    : QWidget(parent), s_(s) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = std::max(1, s_.BorderWidth());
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
