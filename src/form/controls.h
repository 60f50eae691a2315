// The toolkit-free window model: control kinds with every property the
// program reads or writes, and their events.
//
// Setting a value from code runs the control's click/change handler at once,
// before the setter returns, when the value changes (an option button runs
// its click each time it is selected). User input arrives
// through the same setters (the User* methods add only what a person's input
// differs by: the maximum length of a text box, a locked box, the check box
// cycle). Views learn of property changes through the form's observer.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "form/bounds.h"
#include "form/surface.h"

namespace tessk::form {

class Form;

enum class Kind {
  TextBox,
  CheckBox,
  OptionButton,
  ScrollBar,
  CommandButton,
  Label,
  Frame,
  PictureBox,
  Image,
  Line,
  Shape,
  Timer,
};

const char* KindName(Kind k);

// Which property changed, for the observer.
enum class Prop {
  Visible,
  Enabled,
  Geometry,
  Caption,  // caption of labels, buttons, frames, check and option boxes
  Text,     // text of a text box
  ToolTip,
  ForeColor,
  BackColor,
  Font,
  Value,  // check box, option button, scroll bar
  Range,  // scroll bar min/max/steps
  Locked,
  Picture,
  LineCoords,
  ShapeColors,
  Interval,
  Surface,  // the drawing surface of a picture box changed
  Overlay,  // the lines drawn over a picture box changed
  Focus,    // the control was given the keyboard focus by code
};

enum class Align { Left = 0, Right = 1, Center = 2 };

using Handler = std::function<void()>;

// A person's input that reached a control through one of its User* methods,
// as the control's form tells its listener (Form::onUserInput) once the
// control has taken it. Code writes are never told.
struct UserInput {
  enum class What {
    Click,     // a click (a check box's or option button's: `value`)
    DblClick,  // a double-click
    MouseUp,   // the mouse button released over a label, picture or image
    Edit,      // a text box took `text` from the person
    Commit,    // Enter in a text box: what was typed counts from now
    Leave,     // the person left a text box (its focus-loss event ran)
    Scroll,    // a scroll bar moved to `value`
  };
  What what = What::Click;
  int value = 0;     // Click: the value a check box or option button got
  std::string text;  // Edit: the text the box took (cut to its length)
};

class Control {
 public:
  Control(Kind k) : kind_(k) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  // Index within a control array, or -1 for a single control.
  int Index() const { return index_; }
  // "Cosmos(3)" or "TXt".
  std::string FullName() const;
  Form* form() const { return form_; }
  // The frame or picture box that holds this control; nullptr for the window.
  Control* Container() const { return container_; }

  // Registers the control with its form (called once, by the form's layout).
  void Attach(Form& f, std::string name, int index, Control* container);
  // Its place in the order of registration, which is the order of drawing
  // (a control registered later is drawn over one registered earlier) and
  // of the Tab key; -1 before it is registered.
  int Order() const { return order_; }

  // Geometry in twips, relative to the container.
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double v);
  void SetTop(double v);
  void SetHeight(double v);
  void Move(double left, double top);
  void SetGeometry(double left, double top, double width, double height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  // Visible itself and every container up to the window visible.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view s);
  const std::string& ToolTip() const { return tooltip_; }
  void SetToolTip(std::string_view s);
  // Caption / tooltip showing a number: Format(v, pattern), or Str(v) when
  // pattern is nullptr, followed by suffix. The number is not formatted again
  // while the same value and pattern are showing, so read-outs written every
  // step cost little when their value stands still.
  void SetCaptionNumber(double v, const char* pattern);
  void SetToolTipNumber(double v, std::string_view suffix);

  Color ForeColor() const { return fore_; }
  void SetForeColor(Color c);
  Color BackColor() const { return back_; }
  void SetBackColor(Color c);
  // False while the back colour is the toolkit's default (not set by layout).
  bool HasBackColor() const { return hasBack_; }
  // Labels: transparent background.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t) { transparent_ = t; }

  const std::string& FontName() const { return fontName_; }
  double FontSize() const { return fontSize_; }
  bool FontBold() const { return fontBold_; }
  void SetFont(std::string_view name, double size, bool bold);
  void SetFontBold(bool bold);

  Align Alignment() const { return align_; }
  void SetAlignment(Align a) { align_ = a; }
  // Frames, labels, text boxes and pictures: a visible border or not.
  bool Border() const { return border_; }
  void SetBorder(bool b) { border_ = b; }
  // Built-in picture shown by an image, picture box or graphical button.
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string_view id);
  // Built-in mouse cursor ("" for the default arrow).
  const std::string& Cursor() const { return cursor_; }
  void SetCursor(std::string_view id) { cursor_ = std::string(id); }
  // Graphical style of buttons, check and option boxes (shows the back colour).
  bool Graphical() const { return graphical_; }
  void SetGraphical(bool g) { graphical_ = g; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool t) { tabStop_ = t; }
  // False for a control that is only ever clicked and never takes the
  // keyboard focus, so no key press can reach it (a window's close button).
  bool Focusable() const { return focusable_; }
  void SetFocusable(bool f) { focusable_ = f; }

  // Gives this control the keyboard focus; the control that had it gets its
  // focus-loss event first. A control a person cannot see or use (hidden,
  // disabled, covered: Form::CanTakeFocus) does not take it: the window
  // does.
  void SetFocus();

  // ---- Saving and restoring a window.
  // Hands every property that a person or the program can change to
  // v(name, member, bounds), one line per property: a property added later
  // is saved and restored by adding its line. Each kind with properties of
  // its own has a Properties of its own that starts with these;
  // form::VisitProperties(c, v) picks the kind's. Self is the control's
  // class, const when saving. Restoring writes the members directly, which
  // runs no handler and tells no view; Restored() then does that part.
  template <class Self, class V>
  static void Properties(Self& self, V&& v) {
    // Control's own members, also where a kind has one of the same name.
    using Base =
        std::conditional_t<std::is_const_v<Self>, const Control, Control>;
    Base& c = self;
    v("Left", c.left_, kAnyValue);
    v("Top", c.top_, kAnyValue);
    v("Width", c.width_, kSizeBounds);
    v("Height", c.height_, kSizeBounds);
    v("Visible", c.visible_);
    v("Enabled", c.enabled_);
    v("Caption", c.caption_);
    v("ToolTip", c.tooltip_);
    v("ForeColor", c.fore_, kColourBounds);
    v("BackColor", c.back_, kColourBounds);
    v("HasBackColor", c.hasBack_);
    v("Transparent", c.transparent_);
    v("FontName", c.fontName_);
    v("FontSize", c.fontSize_, Bounds{0, 1000, true});
    v("FontBold", c.fontBold_);
    v("Alignment", c.align_, Bounds{0, 2, true, true});
    v("Border", c.border_);
    v("Picture", c.picture_);
    v("Cursor", c.cursor_);
    v("Graphical", c.graphical_);
    v("TabStop", c.tabStop_);
  }
  // After its properties were restored: forgets what was formatted for the
  // old ones and tells the view that every property may have changed.
  virtual void Restored();

  // Events shared by several kinds.
  Handler Click;
  Handler DblClick;
  // A person releases the mouse button over a label, picture or image: the
  // point in twips from the control's top left corner, whatever the scale
  // the view shows the window at (form/zoom.h). Runs before Click.
  std::function<void(double x, double y)> MouseUp;
  // A person clicks (the view calls this). Check boxes and option buttons
  // change their value; buttons, labels and pictures run Click.
  virtual void UserClick();
  void UserDblClick();
  void UserMouseUp(double x, double y);

 protected:
  void Notify(Prop p);
  // Tells the form's listener of a person's input the control has taken.
  void TellInput(const UserInput& input);
  // Runs a handler if it is set.
  static void Fire(const Handler& h) {
    if (h) h();
  }

 private:
  friend class Form;  // sets order_
  Kind kind_;
  std::string name_;
  int index_ = -1;
  int order_ = -1;
  Form* form_ = nullptr;
  Control* container_ = nullptr;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  std::string tooltip_;
  Color fore_ = RGB(0, 0, 0);
  Color back_ = RGB(240, 240, 240);
  bool hasBack_ = false;
  bool transparent_ = false;
  std::string fontName_ = "MS Sans Serif";
  double fontSize_ = 8.25;
  bool fontBold_ = false;
  Align align_ = Align::Left;
  bool border_ = false;
  std::string picture_;
  std::string cursor_;
  bool graphical_ = false;
  bool tabStop_ = true;
  bool focusable_ = true;

 protected:
  // What a text was formatted from, so the same number is not formatted
  // twice in a row; valid only while that text is showing.
  struct NumberMemo {
    bool valid = false;
    std::uint64_t bits = 0;
    const char* pattern = nullptr;
    bool Same(double v, const char* p) const;
    void Set(double v, const char* p);
  };
  NumberMemo captionMemo_;
  NumberMemo tipMemo_;
  std::string tipSuffix_;
};

class TextBox : public Control {
 public:
  // A text box has a border unless the layout takes it away.
  TextBox() : Control(Kind::TextBox) { SetBorder(true); }
  const std::string& Text() const {
    if (stale_) Materialize();
    return text_;
  }
  // Numeric value of the text (tolerant conversion), kept next to the text.
  double Value() const {
    if (stale_) Materialize();
    return value_;
  }
  // Code write: the text is kept whole; Change runs if the text differs.
  void SetText(std::string_view s);
  // Code write of a number as plain decimal text.
  void SetNumber(double v);
  // Code write of Format(v, pattern) (Str(v) when pattern is nullptr); the
  // number is not formatted again while the same value and pattern show.
  // A box without a change handler formats only when its text is read (the
  // view reads it once a frame), so a read-out written every step is cheap.
  void SetTextNumber(double v, const char* pattern);
  // A person's edit: cut to MaxLength, ignored while Locked.
  void UserSetText(std::string_view s);
  // The person presses Enter in the box: what they typed counts from now.
  void UserCommit();
  // The person leaves the box.
  void UserLeave();
  // While the person is editing the box (it has the focus and they changed
  // its text since it got it, or since Enter), the value it had when they
  // began; otherwise Value(). For a reader that must not act on half-typed
  // text; a code write ends the editing.
  double CommittedValue() const { return editing_ ? committed_ : Value(); }
  // The person has changed the text since they entered the box (or since
  // Enter), and code has not written it since.
  bool BeingEdited() const { return editing_; }

  template <class Self, class V>
  static void Properties(Self& c, V&& v) {
    Control::Properties(c, v);
    c.Text();  // a number kept as such becomes its text first
    v("Text", c.text_);
    v("MaxLength", c.maxLength_, Bounds{0, kAnyValue.hi, true});
    v("Locked", c.locked_);
    v("MultiLine", c.multiLine_);
    // What a person is typing counts only once they leave the box (or press
    // Enter): until then readers of CommittedValue() see the value before.
    v("Editing", c.editing_);
    v("CommittedValue", c.committed_, kAnyValue);
  }
  // The numeric value follows from the restored text.
  void Restored() override;

  int MaxLength() const { return maxLength_; }  // 0: no limit
  void SetMaxLength(int n) { maxLength_ = n; }
  bool Locked() const { return locked_; }
  void SetLocked(bool l);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool m) { multiLine_ = m; }

  Handler Change;
  Handler LostFocus;

 private:
  void Materialize() const;

  mutable std::string text_;
  mutable double value_ = 0;
  mutable bool stale_ = false;  // text_ is still to be made from textMemo_
  int maxLength_ = 0;
  bool locked_ = false;
  bool multiLine_ = false;
  bool editing_ = false;
  double committed_ = 0;
  NumberMemo textMemo_;
};

class CheckBox : public Control {
 public:
  CheckBox() : Control(Kind::CheckBox) {}
  // 0 unticked, 1 ticked, 2 greyed.
  int Value() const { return value_; }
  bool Ticked() const { return value_ == 1; }
  // Click runs when the value changes. Values outside 0..2 are kept within.
  void SetValue(int v);
  // A person's click: unticked -> ticked, ticked -> unticked, and a greyed
  // box becomes ticked (it looked ticked already, so a click confirms it).
  void UserClick() override;

  template <class Self, class V>
  static void Properties(Self& c, V&& v) {
    Control::Properties(c, v);
    v("Value", c.value_, Bounds{0, 2, true});
  }

 private:
  int value_ = 0;
};

class OptionButton : public Control {
 public:
  OptionButton() : Control(Kind::OptionButton) {}
  bool Value() const { return value_; }
  // Selecting deselects the other option buttons of the same container and
  // runs Click, every time: also when the button was selected already (a
  // group's handler acts on each choice, repeated or not). Deselecting runs
  // nothing.
  void SetValue(bool v);
  void UserClick() override;
  // True while Click runs for a button that was selected before it was
  // selected again, so a handler can tell a repeated choice from a new one.
  bool Reselected() const { return reselected_; }

  template <class Self, class V>
  static void Properties(Self& c, V&& v) {
    Control::Properties(c, v);
    v("Value", c.value_);
  }

 private:
  bool value_ = false;
  bool reselected_ = false;
};

class ScrollBar : public Control {
 public:
  ScrollBar() : Control(Kind::ScrollBar) {}
  int Value() const { return value_; }
  // Kept within Min..Max; Change runs when the value changes.
  void SetValue(int v);
  int Min() const { return min_; }
  int Max() const { return max_; }
  // Changing the range keeps the value inside it (Change runs if it moves).
  void SetMin(int v);
  void SetMax(int v);
  int SmallChange() const { return small_; }
  int LargeChange() const { return large_; }
  void SetSteps(int small, int large);
  void UserSetValue(int v);

  // The value is refused outside the range (ValueInRange) by the reader.
  template <class Self, class V>
  static void Properties(Self& c, V&& v) {
    Control::Properties(c, v);
    v("Value", c.value_, kAnyValue);
    v("Min", c.min_, kAnyValue);
    v("Max", c.max_, kAnyValue);
    v("SmallChange", c.small_, kAnyValue);
    v("LargeChange", c.large_, kAnyValue);
  }
  // The value lies within Min..Max (either way round), as SetValue keeps it.
  bool ValueInRange() const {
    return value_ >= std::min(min_, max_) && value_ <= std::max(min_, max_);
  }

  Handler Change;

 private:
  int value_ = 0;
  int min_ = 0;
  int max_ = 32767;
  int small_ = 1;
  int large_ = 1;
};

class CommandButton : public Control {
 public:
  CommandButton() : Control(Kind::CommandButton) {}
  // Pressing from code runs Click, as a person's click does.
  void Press() { Fire(Click); }
  void UserClick() override;
};

class Label : public Control {
 public:
  Label() : Control(Kind::Label) {}
};

class Frame : public Control {
 public:
  Frame() : Control(Kind::Frame) {}
};

class PictureBox : public Control {
 public:
  PictureBox() : Control(Kind::PictureBox) {}
  // A picture box that is drawn on owns a surface of its own size.
  void CreateSurface(Color back);
  Surface* surface() { return surface_.get(); }
  const Surface* surface() const { return surface_.get(); }

  // A line drawn over the surface without touching its pixels: the view
  // paints it last, so taking it away leaves the picture as it was. Points
  // in twips of the picture; a NaN coordinate breaks the line there.
  struct Overlay {
    std::vector<double> x, y;
    Color color = 0;
  };
  const Overlay& GetOverlay() const { return overlay_; }
  void SetOverlay(Overlay o);
  void ClearOverlay();

  // The surface's pixels are saved with the window apart from these.
  template <class Self, class V>
  static void Properties(Self& c, V&& v) {
    Control::Properties(c, v);
    v("OverlayX", c.overlay_.x, kAnyValue);
    v("OverlayY", c.overlay_.y, kAnyValue);
    v("OverlayColor", c.overlay_.color, kColourBounds);
  }

 private:
  std::unique_ptr<Surface> surface_;
  Overlay overlay_;
};

class Image : public Control {
 public:
  Image() : Control(Kind::Image) {}
};

class LineControl : public Control {
 public:
  LineControl() : Control(Kind::Line) {}
  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }
  void SetCoords(double x1, double y1, double x2, double y2);
  void SetY2(double y);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w) { borderWidth_ = w; }
  Color BorderColor() const { return ForeColor(); }

  template <class Self, class V>
  static void Properties(Self& c, V&& v) {
    Control::Properties(c, v);
    v("X1", c.x1_, kAnyValue);
    v("Y1", c.y1_, kAnyValue);
    v("X2", c.x2_, kAnyValue);
    v("Y2", c.y2_, kAnyValue);
    v("BorderWidth", c.borderWidth_, kAnyValue);
  }

 private:
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  int borderWidth_ = 1;
};

class Shape : public Control {
 public:
  Shape() : Control(Kind::Shape) {}
  Color BorderColor() const { return border_; }
  void SetBorderColor(Color c);
  Color FillColor() const { return fill_; }
  void SetFillColor(Color c);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w) { borderWidth_ = w; }
  // Filled (true) or transparent (false) inside.
  bool Filled() const { return filled_; }
  void SetFilled(bool f) { filled_ = f; }
  bool Round() const { return round_; }
  void SetRound(bool r) { round_ = r; }

  template <class Self, class V>
  static void Properties(Self& c, V&& v) {
    Control::Properties(c, v);
    v("BorderColor", c.border_, kColourBounds);
    v("FillColor", c.fill_, kColourBounds);
    v("BorderWidth", c.borderWidth_, kAnyValue);
    v("Filled", c.filled_);
    v("Round", c.round_);
  }

 private:
  Color border_ = RGB(0, 0, 0);
  Color fill_ = RGB(0, 0, 0);
  int borderWidth_ = 1;
  bool filled_ = false;
  bool round_ = false;
};

class Timer : public Control {
 public:
  Timer() : Control(Kind::Timer) { SetVisible(false); }
  ~Timer() override;
  // Milliseconds between ticks; 0 or less never ticks.
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool TimerEnabled() const { return Enabled(); }
  void SetTimerEnabled(bool e);
  // Runs the tick handler (the driver calls this).
  void Fire_Tick() { Fire(Tick); }
  // Above 0: each tick runs the handler again and again for about this many
  // milliseconds of real time (at least once), where the driver has a real
  // clock; ending early when the timer is stopped or re-armed or a message
  // box was shown. 0: one run per tick. Virtual time runs one per tick.
  int BatchMs() const { return batchMs_; }
  void SetBatchMs(int ms) { batchMs_ = ms; }

  // Whether it ticks is the property Enabled; when the next tick falls due
  // is the runtime's (DueMs), which a saved window keeps apart.
  template <class Self, class V>
  static void Properties(Self& c, V&& v) {
    Control::Properties(c, v);
    v("Interval", c.interval_, kAnyValue);
  }
  // The driver counts down afresh from the restored state.
  void Restored() override;

  Handler Tick;
  // When the next tick falls due, in the virtual driver's time.
  std::int64_t DueMs = 0;

 private:
  int interval_ = 0;
  int batchMs_ = 0;
};

// Control c as its kind T, const when c is.
template <class T, class C>
auto& AsKind(C& c) {
  if constexpr (std::is_const_v<C>)
    return static_cast<const T&>(c);
  else
    return static_cast<T&>(c);
}

// Hands the properties of control c, by its kind, to v (see
// Control::Properties). C is Control or const Control.
template <class C, class V>
void VisitProperties(C& c, V&& v) {
  static_assert(std::is_same_v<std::remove_const_t<C>, Control>);
  switch (c.kind()) {
    case Kind::TextBox: TextBox::Properties(AsKind<TextBox>(c), v); return;
    case Kind::CheckBox: CheckBox::Properties(AsKind<CheckBox>(c), v); return;
    case Kind::OptionButton:
      OptionButton::Properties(AsKind<OptionButton>(c), v);
      return;
    case Kind::ScrollBar:
      ScrollBar::Properties(AsKind<ScrollBar>(c), v);
      return;
    case Kind::CommandButton:
      CommandButton::Properties(AsKind<CommandButton>(c), v);
      return;
    case Kind::Label: Label::Properties(AsKind<Label>(c), v); return;
    case Kind::Frame: Frame::Properties(AsKind<Frame>(c), v); return;
    case Kind::PictureBox:
      PictureBox::Properties(AsKind<PictureBox>(c), v);
      return;
    case Kind::Image: Image::Properties(AsKind<Image>(c), v); return;
    case Kind::Line: LineControl::Properties(AsKind<LineControl>(c), v); return;
    case Kind::Shape: Shape::Properties(AsKind<Shape>(c), v); return;
    case Kind::Timer: Timer::Properties(AsKind<Timer>(c), v); return;
  }
}

// A control array: slots that a window's layout does not attach stay
// unregistered and unused (for example `La` uses only some of its indices).
template <class T, std::size_t N>
using Ctl = std::array<T, N>;

}  // namespace tessk::form
