// The widgets that show the control kinds of a window model where Qt's own
// would look or behave otherwise than the layout asks: check and option boxes
// whose mark only the model sets, flat buttons in exactly their colours, text
// boxes with a thin border, framed panels, pictures, lines and shapes.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "form/controls.h"

class QPainter;
class QStylePainter;
class QStyleOptionButton;

namespace tessk::qt {

// The zoom factor of the window a widget is in (form/zoom.h): the view of a
// window sets it on its top-level widget; 1 where none is set.
double ZoomOf(const QWidget& w);
// A width in pixels at factor 1 (a pen, an edge, a margin) at the zoom of
// the widget's window: rounded, at least 1.
int PenOf(const QWidget& w, double pixelsAtOne);
// The name of the top-level widget's property that holds the factor.
inline constexpr const char* kZoomProperty = "tesskZoom";

// Check and option boxes react to a click anywhere on their area, not only
// on the indicator and caption. A click never changes the mark by itself:
// the model decides (a chosen option stays chosen, a box may refuse to be
// unticked), and the mark shows what it decided. The caption wraps onto
// further lines where the box is tall enough, as the layout expects.
template <class Base>
class MarkButton : public Base {
 public:
  using Base::Base;

 protected:
  bool hitButton(const QPoint& pos) const override {
    return this->rect().contains(pos);
  }
  void nextCheckState() override {}
  void paintEvent(QPaintEvent* e) override;

 public:
  // Where the caption must end (pixels from the left edge) because another
  // control covers the box from there on; -1: at the box's right edge.
  void SetCaptionEnd(int x) {
    if (captionEnd_ == x) return;
    captionEnd_ = x;
    this->update();
  }
  int CaptionEnd() const { return captionEnd_; }

 private:
  void PaintCaption(QStylePainter& p, const QStyleOptionButton& opt,
                    const QString& caption) const;
  int captionEnd_ = -1;
};

// A check box; greyed (partly checked) it shows a dimmed tick, as a box that
// is ticked but not to be changed.
using CheckWidget = MarkButton<QCheckBox>;
using OptionWidget = MarkButton<QRadioButton>;

// A command button. In the graphical style it is flat: its face in exactly
// the back colour, a one-pixel edge, its caption or picture in the middle.
class ButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;
  void SetGraphical(bool g);
  bool Graphical() const { return graphical_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void PaintEdge(QPainter& p, const QColor& face) const;
  bool graphical_ = false;
};

// A one-line text box: filled with its back colour (so nothing under it is
// repainted with it) and, with a border, edged by a line halfway between its
// text and back colours, which fits any height the layout gives.
//
// A read-out (a box the person cannot type into) that has no focus only
// paints the text code writes into it, where the line edit would: a box
// written every step costs no editing of text. The text becomes the line
// edit's own when the box takes the focus (to be selected and copied) or
// is unlocked.
class BoxEdit : public QLineEdit {
 public:
  explicit BoxEdit(QWidget* parent);
  void SetBorder(bool b);
  // Shows a text written by code; `fromStart`: its start in view.
  void ShowText(const QString& s, bool fromStart);
  // The text the box shows.
  QString Shown() const { return painted_ ? shown_ : text(); }
  void SetLocked(bool locked);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  // The painted text becomes the line edit's.
  void TakeText();
  void PaintText(QPainter& p) const;
  bool border_ = false;
  bool painted_ = false;  // shown_ is painted; the line edit's text is old
  QString shown_;
};

// A panel without a caption; with a border, edged by a grey line.
class PanelFrame : public QFrame {
 public:
  using QFrame::QFrame;
  void SetBorder(bool b);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  bool border_ = false;
};

// A picture box or image: paints its surface (scaled to the widget), or
// its built-in picture, or its back colour.
class PictureWidget : public QWidget {
 public:
  // A picture box, or an image with a back colour, covers all of its area,
  // so nothing under it is repainted with it.
  PictureWidget(form::Control& c, QWidget* parent) : QWidget(parent), c_(c) {
    setAttribute(Qt::WA_OpaquePaintEvent,
                 c.kind() == form::Kind::PictureBox || c.HasBackColor());
  }
  // The built-in picture, drawn at the widget's size (null to redraw it).
  QPixmap cache;
  // The widget's pixels that show the surface pixels of box a (inclusive
  // corners), with a pixel more around where the scaling blends them.
  QRect SurfaceToWidget(const form::Surface::Area& a) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void PaintOverlay(QPainter& p, const form::PictureBox::Overlay& o) const;
  form::Control& c_;
};

// Paints the part `r` (pixels of the target) of a surface drawn scaled to
// fill `size`: pixel for pixel at the same size, sharp at whole factors of
// the device's pixels, smooth at any other.
void PaintSurface(QPainter& p, const form::Surface& s, const QSize& size,
                  const QRect& r, double devicePixelRatio);
// The target pixels (of a surface drawn scaled to `size`) that show the
// surface pixels of box a, widened by a pixel where the scaling blends them.
QRect SurfaceRect(const form::Surface& s, const QSize& size,
                  const form::Surface::Area& a);

// A line control: a transparent widget over the boxes the line has stood in,
// so a line that moves every step repaints only the few pixels around where
// it was and is, not the panel under it, and the widget moves only when the
// line leaves the space it had before.
class LineWidget : public QWidget {
 public:
  LineWidget(form::LineControl& l, QWidget* parent);
  // Puts the widget over the line where it now is: `afresh` just over it
  // (the line was placed anew, or the window's zoom changed), else over
  // that and where it stood before.
  void Place(bool afresh);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  // A point of the line (twips of its container) in pixels of the
  // container's widget at the window's zoom.
  QPointF At(double x, double y) const;
  form::LineControl& l_;
  QRect drawn_;  // the line's box, pixels of the container's widget
};

class ShapeWidget : public QWidget {
 public:
  ShapeWidget(form::Shape& s, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  form::Shape& s_;
};

QColor Q(form::Color c);

}  // namespace tessk::qt
