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

 private:
  void PaintCaption(QStylePainter& p, const QStyleOptionButton& opt,
                    const QString& caption) const;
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
class BoxEdit : public QLineEdit {
 public:
  explicit BoxEdit(QWidget* parent);
  void SetBorder(bool b);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  bool border_ = false;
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

// A picture box or image: paints its surface, or its built-in picture, or
// its back colour.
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

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  static void PaintOverlay(QPainter& p, const form::PictureBox::Overlay& o);
  form::Control& c_;
};

// A line control: a transparent widget just over the line's own box, so a
// line that moves every step repaints only the few pixels around it, not the
// panel under it.
class LineWidget : public QWidget {
 public:
  LineWidget(form::LineControl& l, QWidget* parent);
  // Puts the widget over the line where it now is.
  void Place();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  form::LineControl& l_;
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
