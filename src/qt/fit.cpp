#include "qt/fit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "qt/widgets.h"

namespace tessk::qt {

namespace {

// Pixels a one-line text box keeps free at each side of its text.
constexpr int kEditMargin = 2;
// Pixels a flat button keeps free around its caption.
constexpr int kButtonMargin = 2;
// A group box's title keeps this much of the width for its frame corners.
constexpr int kTitleMargin = 16;

QSize Room(const QRect& r) { return QSize(std::max(0, r.width()), r.height()); }

QRect ButtonRoom(const QAbstractButton& b, QStyle::SubElement contents) {
  QStyleOptionButton opt;
  opt.initFrom(&b);
  opt.text = b.text();
  return b.style()->subElementRect(contents, &opt, &b);
}

// A check or option box's caption room, ending where another control
// covers the box (MarkButton::CaptionEnd).
template <class Box>
QSize MarkRoom(const Box& b, QStyle::SubElement contents) {
  QRect r = ButtonRoom(b, contents);
  if (b.CaptionEnd() >= 0) r.setRight(std::min(r.right(), b.CaptionEnd() - 1));
  return Room(r);
}

QSize Less(QSize s, int covered) {
  return QSize(std::max(0, s.width() - std::max(0, covered)), s.height());
}

}  // namespace

TextRoom RoomOf(const QWidget& w, int covered) {
  // A graphical button, mark button or text box also scales its margins.
  const int button = PenOf(w, kButtonMargin), edit = PenOf(w, kEditMargin);
  if (auto* l = qobject_cast<const QLabel*>(&w))
    return {Room(l->contentsRect()), l->wordWrap()};
  // Check and option boxes wrap their captions (see MarkButton).
  if (auto* c = dynamic_cast<const CheckWidget*>(&w))
    return {MarkRoom(*c, QStyle::SE_CheckBoxContents), true};
  if (auto* r = dynamic_cast<const OptionWidget*>(&w))
    return {MarkRoom(*r, QStyle::SE_RadioButtonContents), true};
  if (auto* c = qobject_cast<const QCheckBox*>(&w))
    return {Room(ButtonRoom(*c, QStyle::SE_CheckBoxContents)), true};
  if (auto* r = qobject_cast<const QRadioButton*>(&w))
    return {Room(ButtonRoom(*r, QStyle::SE_RadioButtonContents)), true};
  if (auto* b = dynamic_cast<const ButtonWidget*>(&w)) {
    if (b->Graphical())
      return {Less(Room(b->rect().adjusted(button, button, -button, -button)),
                   covered)};
    // The style's room, and at least the margin of a flat button.
    const QSize style = Room(ButtonRoom(*b, QStyle::SE_PushButtonContents));
    return {Less(
        QSize(std::min(style.width(), b->width() - 2 * button), style.height()),
        covered)};
  }
  if (auto* e = qobject_cast<const QLineEdit*>(&w))
    return {Less(Room(e->rect().adjusted(edit, 0, -edit, 0)), covered)};
  if (auto* g = qobject_cast<const QGroupBox*>(&w))
    return {Less(QSize(std::max(0, g->width() - kTitleMargin), g->height()),
                 covered)};
  return {Less(w.size(), covered)};
}

QString TextOf(const QWidget& w) {
  if (auto* l = qobject_cast<const QLabel*>(&w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return b->text();
  if (auto* e = dynamic_cast<const BoxEdit*>(&w)) return e->Shown();
  if (auto* e = qobject_cast<const QLineEdit*>(&w)) return e->text();
  if (auto* g = qobject_cast<const QGroupBox*>(&w)) return g->title();
  return {};
}

bool Fits(const QFont& f, const QString& text, const TextRoom& room) {
  const QFontMetrics fm(f);
  if (room.wrap) {
    const QRect b =
        fm.boundingRect(QRect(0, 0, room.size.width(), 1 << 20),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return b.width() <= room.size.width() && b.height() <= room.size.height();
  }
  for (const QString& line : text.split('\n'))
    if (fm.horizontalAdvance(line) > room.size.width()) return false;
  return true;
}

QFont FitFont(const QFont& base, const QString& text, const TextRoom& room) {
  if (text.isEmpty() || Fits(base, text, room)) return base;
  QFont f = base;
  for (int stretch : {90, 80}) {
    f.setStretch(stretch);
    if (Fits(f, text, room)) return f;
  }
  const int size = base.pixelSize();
  for (int px = size - 1; px >= std::max(1, size / 2); --px) {
    f.setPixelSize(px);
    if (Fits(f, text, room)) return f;
  }
  return f;
}

}  // namespace tessk::qt
