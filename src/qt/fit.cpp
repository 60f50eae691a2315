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

QSize ButtonRoom(const QAbstractButton& b, QStyle::SubElement contents) {
  QStyleOptionButton opt;
  opt.initFrom(&b);
  opt.text = b.text();
  return Room(b.style()->subElementRect(contents, &opt, &b));
}

}  // namespace

TextRoom RoomOf(const QWidget& w) {
  if (auto* l = qobject_cast<const QLabel*>(&w))
    return {Room(l->contentsRect()), l->wordWrap()};
  // Check and option boxes wrap their captions (see MarkButton).
  if (auto* c = qobject_cast<const QCheckBox*>(&w))
    return {ButtonRoom(*c, QStyle::SE_CheckBoxContents), true};
  if (auto* r = qobject_cast<const QRadioButton*>(&w))
    return {ButtonRoom(*r, QStyle::SE_RadioButtonContents), true};
  if (auto* b = dynamic_cast<const ButtonWidget*>(&w)) {
    if (b->Graphical())
      return {Room(b->rect().adjusted(kButtonMargin, kButtonMargin,
                                      -kButtonMargin, -kButtonMargin))};
    return {ButtonRoom(*b, QStyle::SE_PushButtonContents)};
  }
  if (auto* e = qobject_cast<const QLineEdit*>(&w))
    return {Room(e->rect().adjusted(kEditMargin, 0, -kEditMargin, 0))};
  if (auto* g = qobject_cast<const QGroupBox*>(&w))
    return {QSize(std::max(0, g->width() - kTitleMargin), g->height())};
  return {w.size()};
}

QString TextOf(const QWidget& w) {
  if (auto* l = qobject_cast<const QLabel*>(&w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return b->text();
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
