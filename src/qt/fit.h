// Text that fits its control. The layout was drawn for narrow faces; where
// the face that stands in for one is wider than the space a control gives
// its text, the text is narrowed for that control: first a condensed cut of
// the face, then a smaller size, until it fits.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

namespace tessk::qt {

// The space a widget gives its text, and how the text is laid out there.
struct TextRoom {
  QSize size;
  bool wrap = false;  // words wrap onto further lines (labels)
};

// The room of a widget's text: its area less what the style draws around
// the text (an indicator, a frame, margins), and less what other controls
// cover of it: a label's margins and a check or option box's caption end
// say that themselves; for the others `covered` pixels of the width.
TextRoom RoomOf(const QWidget& w, int covered = 0);

// The text a widget shows.
QString TextOf(const QWidget& w);

// Whether the text fits the room in font f: every line within the width;
// wrapped text also within the height.
bool Fits(const QFont& f, const QString& text, const TextRoom& room);

// The base font if the text fits in it; else the first that fits of the
// base narrowed to 90 % and 80 % of its width, then made smaller a pixel at
// a time down to half its size; the smallest of them when none fits.
QFont FitFont(const QFont& base, const QString& text, const TextRoom& room);

}  // namespace tessk::qt
