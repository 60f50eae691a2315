// What a person can see of a window: where each control lies on it, which
// controls are drawn over which (the order of registration, within the
// containers), which are hidden by another one, and so which can take the
// keyboard focus and how much room a caption has before another control
// covers it. Views show these decisions; they do not make them.
#pragma once

#include "form/controls.h"

namespace tessk::form {

class Form;

// A box in twips of the window (left and top inclusive, right and bottom
// exclusive).
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return !(right > left) || !(bottom > top); }
  // The part this box shares with another (empty when they do not meet).
  Box Meet(const Box& o) const;
  // The whole of o lies within this box (an empty o lies anywhere).
  bool Holds(const Box& o) const;
};

// The control's box in twips of the window.
Box WindowBox(const Control& c);
// The part of the control's box that its containers and the window leave
// in view: the box cut to the box of every container and of the window.
Box ShownBox(const Control& c);
// The control fills its box, hiding whatever lies under it: picture boxes,
// text boxes, buttons and scroll bars; labels, frames, images, check and
// option boxes where they have a back colour of their own and are not
// transparent. Lines, shapes and timers hide nothing.
bool Opaque(const Control& c);
// d is drawn over c: of the two controls' containers (or themselves) that
// are children of the same container, d's was registered later. A control
// is drawn neither over nor under its own containers and contents.
bool DrawnOver(const Control& d, const Control& c);
// The opaque control showing over c that hides the shown part of c, all
// but a rim of less than a pixel, or nullptr (the frame over the
// fine-tuning boxes hides them; a check box whose right end lies under a
// parameter box is still seen).
const Control* CoverOf(const Control& c);
// The control is showing, some part of it lies within its containers and
// no other control hides it: a person sees it.
bool InSight(const Control& c);
// The kinds a person can give the keyboard focus to: text boxes, check and
// option boxes and command buttons. Scroll bars are worked with the mouse
// only and never take it.
bool TakesFocus(Kind k);

// A caption written on one line: every kind but a label, and a label less
// than two lines of its font high (a line being 1.2 times the font's size).
bool OneLine(const Control& c);

// The span of a control's width, in twips from its own left edge, where its
// caption can be written without another control covering it: its shown
// box less what opaque controls drawn over it cover of the band a caption
// of one line is written in (the middle third of its height, where the line
// lies whether it stands at the top or in the middle). A cover over the
// left end moves the start of the room to the cover's right edge; one
// further right ends the room at its left edge. Empty (right <= left) when
// nothing is left. A label of several lines wraps its words within its own
// box and gets that whole box.
struct Span {
  double left = 0, right = 0;
};
Span CaptionRoom(const Control& c);

}  // namespace tessk::form
