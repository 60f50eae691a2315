#include "form/sight.h"

#include <algorithm>
#include <array>

#include "form/form.h"

namespace tessk::form {

namespace {

// Containers are nested a few deep at most (a box in a frame in a panel).
constexpr int kDepth = 8;

// c and its containers, outermost first; the count in `n`.
int Chain(const Control& c, std::array<const Control*, kDepth>& out) {
  std::array<const Control*, kDepth> up{};
  int n = 0;
  for (const Control* k = &c; k && n < kDepth; k = k->Container()) up[n++] = k;
  for (int i = 0; i < n; ++i) out[i] = up[n - 1 - i];
  return n;
}

bool Within(const Control& c, const Control& outer) {
  for (const Control* k = c.Container(); k; k = k->Container())
    if (k == &outer) return true;
  return false;
}

// d may hide c: showing, opaque, drawn over it and neither its container
// nor its content.
bool MayHide(const Control& d, const Control& c) {
  return &d != &c && d.Showing() && Opaque(d) && !Within(c, d) &&
         !Within(d, c) && DrawnOver(d, c);
}

}  // namespace

Box Box::Meet(const Box& o) const {
  return {std::max(left, o.left), std::max(top, o.top),
          std::min(right, o.right), std::min(bottom, o.bottom)};
}

bool Box::Holds(const Box& o) const {
  return o.Empty() || (o.left >= left && o.right <= right && o.top >= top &&
                       o.bottom <= bottom);
}

Box WindowBox(const Control& c) {
  double x = c.Left(), y = c.Top();
  for (const Control* k = c.Container(); k; k = k->Container()) {
    x += k->Left();
    y += k->Top();
  }
  return {x, y, x + c.Width(), y + c.Height()};
}

Box ShownBox(const Control& c) {
  Box b = WindowBox(c);
  for (const Control* k = c.Container(); k; k = k->Container())
    b = b.Meet(WindowBox(*k));
  if (const Form* f = c.form())
    b = b.Meet(Box{0, 0, static_cast<double>(f->WidthTwips()),
                   static_cast<double>(f->HeightTwips())});
  return b;
}

bool Opaque(const Control& c) {
  switch (c.kind()) {
    case Kind::PictureBox:
    case Kind::TextBox:
    case Kind::CommandButton:
    case Kind::ScrollBar: return true;
    case Kind::Label:
    case Kind::Frame:
    case Kind::Image:
    case Kind::CheckBox:
    case Kind::OptionButton: return c.HasBackColor() && !c.Transparent();
    case Kind::Line:
    case Kind::Shape:
    case Kind::Timer: break;
  }
  return false;
}

bool DrawnOver(const Control& d, const Control& c) {
  std::array<const Control*, kDepth> dc{}, cc{};
  const int dn = Chain(d, dc), cn = Chain(c, cc);
  int i = 0;
  while (i < dn && i < cn && dc[i] == cc[i]) ++i;
  // One is the other's container (or the same control).
  if (i == dn || i == cn) return false;
  return dc[i]->Order() > cc[i]->Order();
}

const Control* CoverOf(const Control& c) {
  const Form* f = c.form();
  if (!f) return nullptr;
  const Box seen = ShownBox(c);
  if (seen.Empty()) return nullptr;
  // A rim of less than a pixel left uncovered shows nothing a person could
  // make out (a check box whose top pixel row peeks out above a panel).
  constexpr double kRim = kTwipsPerPixel;
  Box inner{seen.left + kRim, seen.top + kRim, seen.right - kRim,
            seen.bottom - kRim};
  if (inner.Empty()) inner = seen;
  for (const Control* d : f->Controls())
    if (MayHide(*d, c) && ShownBox(*d).Holds(inner)) return d;
  return nullptr;
}

bool InSight(const Control& c) {
  return c.Showing() && !ShownBox(c).Empty() && !CoverOf(c);
}

bool TakesFocus(Kind k) {
  switch (k) {
    case Kind::TextBox:
    case Kind::CheckBox:
    case Kind::OptionButton:
    case Kind::CommandButton: return true;
    default: return false;
  }
}

bool OneLine(const Control& c) {
  // A line of text is about 1.2 times its font's size; a point is 20 twips.
  const double line = c.FontSize() * 20 * 1.2;
  return c.kind() != Kind::Label || c.Height() < 2 * line;
}

Span CaptionRoom(const Control& c) {
  const Box own = WindowBox(c);
  const Box shown = ShownBox(c);
  Span room{std::max(own.left, shown.left), std::min(own.right, shown.right)};
  const Form* f = c.form();
  if (!f || shown.Empty()) return {0, 0};
  if (!OneLine(c)) return {room.left - own.left, room.right - own.left};
  const double third = (own.bottom - own.top) / 3;
  const Box band{own.left, own.top + third, own.right, own.bottom - third};
  // A cover that moves the start of the room may bring another one into
  // play: go on until nothing changes.
  for (bool moved = true; moved;) {
    moved = false;
    for (const Control* d : f->Controls()) {
      if (!MayHide(*d, c)) continue;
      const Box over = ShownBox(*d);
      const Box met = over.Meet(band);
      if (met.Empty() || !(over.right > room.left) || !(over.left < room.right))
        continue;
      if (over.left <= room.left) {
        room.left = over.right;
        moved = true;
      } else {
        room.right = over.left;
      }
    }
  }
  return {room.left - own.left, room.right - own.left};
}

}  // namespace tessk::form
