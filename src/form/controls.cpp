/*
 * Implements the controls' setters and the entry points for a person's input. Most setters return
 * early when the value is unchanged; otherwise they store it, tell the form's observer which
 * property changed through Notify, and then run the control's handler. The User* methods go
 * through the same setters, then report the input to the form's onUserInput listener through
 * TellInput. Number read-outs remember the bits and pattern they were formatted from, so an
 * unchanged number is not formatted again. A timer reports changes to its interval, its enabled
 * state or a restore to the form's runtime.
 */
#include "form/controls.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "form/charconv.h"
#include "form/form.h"
#include "form/numtext.h"

namespace tessk::form {

const char* KindName(Kind k) {
  switch (k) {
    case Kind::TextBox: return "TextBox";
    case Kind::CheckBox: return "CheckBox";
    case Kind::OptionButton: return "OptionButton";
    case Kind::ScrollBar: return "ScrollBar";
    case Kind::CommandButton: return "CommandButton";
    case Kind::Label: return "Label";
    case Kind::Frame: return "Frame";
    case Kind::PictureBox: return "PictureBox";
    case Kind::Image: return "Image";
    case Kind::Line: return "Line";
    case Kind::Shape: return "Shape";
    case Kind::Timer: return "Timer";
  }
  return "?";
}

// An index of -1 gives the bare name; index 3 gives the name followed by "(3)".
std::string Control::FullName() const {
  if (index_ < 0) return name_;
  return name_ + "(" + std::to_string(index_) + ")";
}

// The fields are set before Register, so they are in place once the form holds the pointer.
void Control::Attach(Form& f, std::string name, int index, Control* container) {
  form_ = &f;
  name_ = std::move(name);
  index_ = index;
  container_ = container;
  f.Register(this);
}

// Does nothing before Attach, or while the form has no observer.
void Control::Notify(Prop p) {
  if (form_ && form_->observer) form_->observer(*this, p);
}

void Control::SetLeft(double v) {
  if (left_ == v) return;
  left_ = v;
  Notify(Prop::Geometry);
}
void Control::SetTop(double v) {
  if (top_ == v) return;
  top_ = v;
  Notify(Prop::Geometry);
}
void Control::SetHeight(double v) {
  if (height_ == v) return;
  height_ = v;
  Notify(Prop::Geometry);
}
void Control::Move(double left, double top) {
  if (left_ == left && top_ == top) return;
  left_ = left;
  top_ = top;
  Notify(Prop::Geometry);
}
// Unlike the single setters, this one notifies even when nothing changed.
void Control::SetGeometry(double left, double top, double width,
                          double height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Notify(Prop::Geometry);
}

void Control::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Notify(Prop::Visible);
}

// Walks up the container chain, so a control inside a hidden frame is not showing even though its
// own flag is set.
bool Control::Showing() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

void Control::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  Notify(Prop::Enabled);
}

// Compares bit patterns rather than doubles, so a NaN matches itself while 0.0 and -0.0 differ.
// Patterns match by pointer or by content; nullptr matches only nullptr.
bool Control::NumberMemo::Same(double v, const char* p) const {
  return valid && bits == BitCast<std::uint64_t>(v) &&
         (p == pattern || (p && pattern && std::strcmp(p, pattern) == 0));
}

void Control::NumberMemo::Set(double v, const char* p) {
  valid = true;
  bits = BitCast<std::uint64_t>(v);
  pattern = p;
}

namespace {
std::string NumberText(double v, const char* pattern) {
  return pattern ? Format(v, pattern) : Str(v);
}
}  // namespace

// The memo is set after SetCaption, because SetCaption clears it.
void Control::SetCaptionNumber(double v, const char* pattern) {
  if (captionMemo_.Same(v, pattern)) return;
  SetCaption(NumberText(v, pattern));
  captionMemo_.Set(v, pattern);
}

// The tooltip memo always uses a null pattern; the suffix is compared on its own.
void Control::SetToolTipNumber(double v, std::string_view suffix) {
  if (tipMemo_.Same(v, nullptr) && tipSuffix_ == suffix) return;
  std::string t = Str(v);
  t.append(suffix);
  SetToolTip(t);
  tipMemo_.Set(v, nullptr);
  tipSuffix_.assign(suffix);
}

// Any direct write drops the memo, so a later number write formats again instead of trusting text
// that may have been replaced.
void Control::SetCaption(std::string_view s) {
  captionMemo_.valid = false;
  if (caption_ == s) return;
  caption_.assign(s);
  Notify(Prop::Caption);
}

void Control::SetToolTip(std::string_view s) {
  tipMemo_.valid = false;
  if (tooltip_ == s) return;
  tooltip_.assign(s);
  Notify(Prop::ToolTip);
}

void Control::SetForeColor(Color c) {
  if (fore_ == c) return;
  fore_ = c;
  Notify(Prop::ForeColor);
}

void Control::SetBackColor(Color c) {
  hasBack_ = true;
  if (back_ == c) return;
  back_ = c;
  Notify(Prop::BackColor);
}

void Control::SetFont(std::string_view name, double size, bool bold) {
  fontName_.assign(name);
  fontSize_ = size;
  fontBold_ = bold;
  Notify(Prop::Font);
}
void Control::SetFontBold(bool bold) {
  if (fontBold_ == bold) return;
  fontBold_ = bold;
  Notify(Prop::Font);
}

void Control::SetPicture(std::string_view id) {
  if (picture_ == id) return;
  picture_.assign(id);
  Notify(Prop::Picture);
}

void Control::SetFocus() {
  if (form_) form_->MoveFocus(this);
}

// Restored captions and tooltips need not match the old memos. Every listed property is announced;
// Overlay and Focus are not in the list.
void Control::Restored() {
  captionMemo_.valid = false;
  tipMemo_.valid = false;
  tipSuffix_.clear();
  for (Prop p :
       {Prop::Geometry, Prop::Font, Prop::Caption, Prop::Text, Prop::ToolTip,
        Prop::ForeColor, Prop::BackColor, Prop::Value, Prop::Range,
        Prop::Locked, Prop::Enabled, Prop::Visible, Prop::Picture,
        Prop::LineCoords, Prop::ShapeColors, Prop::Interval, Prop::Surface})
    Notify(p);
}

// The handler runs before the listener hears of the click.
void Control::UserClick() {
  Fire(Click);
  TellInput({UserInput::What::Click, 0, {}});
}
void Control::UserDblClick() {
  Fire(DblClick);
  TellInput({UserInput::What::DblClick, 0, {}});
}
// Only the handler receives the point; the listener learns just that the button was released.
void Control::UserMouseUp(double x, double y) {
  if (MouseUp) MouseUp(x, y);
  TellInput({UserInput::What::MouseUp, 0, {}});
}

void Control::TellInput(const UserInput& input) {
  if (form_ && form_->onUserInput) form_->onUserInput(*this, input);
}

// ---- TextBox

void TextBox::SetText(std::string_view s) {
  // A pending number must become text first; otherwise the comparison below would see the old
  // text, and a later read would overwrite s.
  if (stale_) Materialize();
  editing_ = false;
  textMemo_.valid = false;
  if (text_ == s) return;
  text_.assign(s);
  // The value is recomputed before Change runs, so a handler that reads Value() sees the new one.
  value_ = Val(text_);
  Notify(Prop::Text);
  Fire(Change);
}

void TextBox::SetNumber(double v) { SetText(Str(v)); }

// The value comes from the made text, not from the memo's number, so it matches what the shown
// digits convert to.
void TextBox::Materialize() const {
  stale_ = false;
  text_ = NumberText(BitCast<double>(textMemo_.bits), textMemo_.pattern);
  value_ = Val(text_);
}

void TextBox::SetTextNumber(double v, const char* pattern) {
  if (textMemo_.Same(v, pattern)) return;
  if (!Change) {
    // Nothing reacts to this text at once: keep the number and make the
    // text when somebody reads it. The pattern is a literal that outlives
    // the box, as every caller passes one.
    textMemo_.Set(v, pattern);
    // The view is told now and reads the text later through Text(), which makes it then. No Change
    // runs, since none is set.
    stale_ = true;
    editing_ = false;
    Notify(Prop::Text);
    return;
  }
  const std::string t = NumberText(v, pattern);
  SetText(t);
  // A change handler may have written another text meanwhile: the memo only
  // vouches for the text it produced.
  if (text_ == t) textMemo_.Set(v, pattern);
}

// Restoring wrote text_ directly, so any number still waiting to be formatted is dropped and the
// value is recomputed from the restored text.
void TextBox::Restored() {
  stale_ = false;
  textMemo_.valid = false;
  value_ = Val(text_);
  Control::Restored();
}

void TextBox::UserSetText(std::string_view s) {
  if (locked_) return;
  // With MaxLength 5, "123456" becomes "12345".
  if (maxLength_ > 0 && s.size() > static_cast<std::size_t>(maxLength_))
    s = s.substr(0, static_cast<std::size_t>(maxLength_));
  // Both are captured before SetText, which clears editing_. The committed value is taken only at
  // the first edit of a run, so later keystrokes keep the value from before typing began.
  const bool began = editing_;
  const double before = Value();
  SetText(s);
  // An edit to a box without the focus counts at once.
  if (form() && form()->Focus() == this) {
    if (!began) committed_ = before;
    editing_ = true;
  }
  TellInput({UserInput::What::Edit, 0, std::string(s)});
}

void TextBox::UserCommit() {
  editing_ = false;
  TellInput({UserInput::What::Commit, 0, {}});
}

void TextBox::UserLeave() {
  editing_ = false;
  Fire(LostFocus);
  TellInput({UserInput::What::Leave, 0, {}});
}

void TextBox::SetLocked(bool l) {
  if (locked_ == l) return;
  locked_ = l;
  Notify(Prop::Locked);
}

// ---- CheckBox

void CheckBox::SetValue(int v) {
  // 5 becomes 2 and -1 becomes 0; Click runs only when the stored value moves.
  v = std::clamp(v, 0, 2);
  if (value_ == v) return;
  value_ = v;
  Notify(Prop::Value);
  Fire(Click);
}

void CheckBox::UserClick() {
  // 0 becomes 1, 1 becomes 0, and 2 becomes 1. The listener receives the new value.
  const int v = value_ == 1 ? 0 : 1;
  SetValue(v);
  TellInput({UserInput::What::Click, v, {}});
}

// ---- OptionButton

void OptionButton::SetValue(bool v) {
  if (!v) {
    if (!value_) return;
    value_ = false;
    Notify(Prop::Value);
    return;
  }
  // The other buttons of the same container are cleared by writing their fields directly: each is
  // notified, but none runs Click.
  const bool repeated = value_;
  if (!repeated) {
    if (form())
      for (Control* c : form()->Controls())
        if (c != this && c->kind() == Kind::OptionButton &&
            c->Container() == Container()) {
          auto* o = static_cast<OptionButton*>(c);
          if (o->value_) {
            o->value_ = false;
            o->Notify(Prop::Value);
          }
        }
    value_ = true;
    Notify(Prop::Value);
  }
  // The flag belongs to this run of the handler: one that selects this
  // button again (or anew) sees its own answer, and this one's comes back.
  const bool outer = reselected_;
  reselected_ = repeated;
  Fire(Click);
  reselected_ = outer;
}

void OptionButton::UserClick() {
  SetValue(true);
  TellInput({UserInput::What::Click, 1, {}});
}

// ---- ScrollBar

void ScrollBar::UserSetValue(int v) {
  SetValue(v);
  TellInput({UserInput::What::Scroll, v, {}});
}

// The range works either way round. With Min 10 and Max 0, a value of 15 becomes 10.
void ScrollBar::SetValue(int v) {
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (value_ == v) return;
  value_ = v;
  Notify(Prop::Value);
  Fire(Change);
}

// SetValue pulls the current value into the new range and runs Change if the value moves.
void ScrollBar::SetMin(int v) {
  min_ = v;
  Notify(Prop::Range);
  SetValue(value_);
}

void ScrollBar::SetMax(int v) {
  max_ = v;
  Notify(Prop::Range);
  SetValue(value_);
}

void ScrollBar::SetSteps(int small, int large) {
  small_ = small;
  large_ = large;
  Notify(Prop::Range);
}

// ---- CommandButton

void CommandButton::UserClick() {
  // A click moves the focus to the button first, as on the desktop, so a
  // text box being edited gets its focus-loss event before the click.
  if (TabStop() && Focusable()) SetFocus();
  Fire(Click);
  TellInput({UserInput::What::Click, 0, {}});
}

// ---- PictureBox

void PictureBox::CreateSurface(Color back) {
  // The pixel size is the twips size divided by kTwipsPerPixel, truncated by the cast. The back
  // colour is set before the observer hears of the new surface.
  surface_ = std::make_unique<Surface>(
      static_cast<int>(Width() / kTwipsPerPixel),
      static_cast<int>(Height() / kTwipsPerPixel), back);
  SetBackColor(back);
  Notify(Prop::Surface);
}

void PictureBox::SetOverlay(Overlay o) {
  overlay_ = std::move(o);
  Notify(Prop::Overlay);
}

void PictureBox::ClearOverlay() {
  // Skips when there are no points. SetOverlay, by contrast, always notifies.
  if (overlay_.x.empty() && overlay_.y.empty()) return;
  overlay_ = Overlay{};
  Notify(Prop::Overlay);
}

// ---- Line and Shape

void LineControl::SetCoords(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  Notify(Prop::LineCoords);
}

void LineControl::SetY2(double y) {
  if (y2_ == y) return;
  y2_ = y;
  Notify(Prop::LineCoords);
}

void Shape::SetBorderColor(Color c) {
  if (border_ == c) return;
  border_ = c;
  Notify(Prop::ShapeColors);
}

void Shape::SetFillColor(Color c) {
  if (fill_ == c) return;
  fill_ = c;
  Notify(Prop::ShapeColors);
}

// ---- Timer

Timer::~Timer() {
  // Takes the timer out of the runtime, so the runtime is not left with a pointer to a destroyed
  // timer.
  if (form()) form()->rt().RemoveTimer(this);
}

void Timer::SetInterval(int ms) {
  // Setting the interval restarts the count-down, even to the same value.
  interval_ = ms;
  Notify(Prop::Interval);
  // TimerChanged is called even when the value is unchanged, which restarts the count-down.
  if (form()) form()->rt().TimerChanged(*this);
}

void Timer::Restored() {
  Control::Restored();
  // The observer is told first, then the runtime counts down from the restored state.
  if (form()) form()->rt().TimerChanged(*this);
}

void Timer::SetTimerEnabled(bool e) {
  // Enabling a running timer again returns here, so its count-down is not restarted. Going through
  // SetEnabled also notifies the Enabled property.
  if (Enabled() == e) return;
  SetEnabled(e);
  if (form()) form()->rt().TimerChanged(*this);
}

}  // namespace tessk::form
