#include "form/form.h"

#include <algorithm>

#include "form/sight.h"

namespace tessk::form {

// ---- Runtime

void Runtime::MsgBox(const std::string& text, const std::string& title,
                     MsgIcon icon) {
  BusyScope busy(*this);
  ++msgBoxes_;
  platform_->MsgBox(text, title, icon);
}

void Runtime::SaveWindowPicture(Form& window, const std::string& name) {
  BusyScope busy(*this);
  platform_->SaveWindowPicture(window, name);
}

std::string Runtime::AskSavePath(Form& window, const std::string& name,
                                 const std::string& filter) {
  BusyScope busy(*this);
  return platform_->AskSavePath(window, name, filter);
}

std::string Runtime::AskOpenPath(Form& window, const std::string& filter) {
  BusyScope busy(*this);
  return platform_->AskOpenPath(window, filter);
}

void Runtime::AddTimer(Timer* t) {
  if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) return;
  timers_.push_back(t);
  if (onTimerListChanged) onTimerListChanged(*t, true);
}

void Runtime::RemoveTimer(Timer* t) {
  auto it = std::find(timers_.begin(), timers_.end(), t);
  if (it == timers_.end()) return;
  timers_.erase(it);
  if (onTimerListChanged) onTimerListChanged(*t, false);
}

void Runtime::TimerChanged(Timer& t) {
  // A timer that is switched on or given an interval counts down afresh.
  t.DueMs = now_ + t.Interval();
  if (onTimerChanged) onTimerChanged(t);
}

// ---- Form

Form::Form(Runtime& rt, std::string name, int widthTwips, int heightTwips,
           Color back)
    : rt_(&rt),
      name_(std::move(name)),
      width_(widthTwips),
      height_(heightTwips),
      back_(back) {}

// Timers remove themselves from the runtime as they are destroyed.
Form::~Form() = default;

void Form::CreateSurface() {
  surface_ = std::make_unique<Surface>(width_ / kTwipsPerPixel,
                                       height_ / kTwipsPerPixel, back_);
}

void Form::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  if (onFormChanged) onFormChanged(*this);
}

void Form::SetCaption(std::string_view s) {
  if (caption_ == s) return;
  caption_ = std::string(s);
  if (onFormChanged) onFormChanged(*this);
}

void Form::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  visible_ = false;
  for (Control* c : controls_)
    if (c->kind() == Kind::Timer) {
      auto* t = static_cast<Timer*>(c);
      t->SetTimerEnabled(false);
      rt_->RemoveTimer(t);
    }
  if (onFormChanged) onFormChanged(*this);
}

void Form::Reload() {
  if (!unloaded_) return;
  unloaded_ = false;
  for (Control* c : controls_)
    if (c->kind() == Kind::Timer) rt_->AddTimer(static_cast<Timer*>(c));
}

void Form::Register(Control* c) {
  c->order_ = static_cast<int>(controls_.size());
  controls_.push_back(c);
  if (c->kind() == Kind::Timer) rt_->AddTimer(static_cast<Timer*>(c));
}

Control* Form::Find(std::string_view name, int index) const {
  for (Control* c : controls_)
    if (c->Index() == index && c->Name() == name) return c;
  return nullptr;
}

void Form::MoveFocus(Control* c) {
  // Code that would give the focus to a control nobody can see or use
  // gives it to the window, so no key reaches a hidden box.
  if (c && !CanTakeFocus(*c)) c = nullptr;
  if (focus_ == c) return;
  Control* old = focus_;
  focus_ = c;
  if (c && observer) observer(*c, Prop::Focus);
  if (!c && onWindowFocus) onWindowFocus(*this);
  if (old && old->kind() == Kind::TextBox)
    static_cast<TextBox*>(old)->UserLeave();
}

Control* Form::Focus() const {
  // Views hand the focus on when its control goes out of sight and tell
  // the model; without a view nobody does, so it is let go here, where it
  // is next looked at.
  if (focus_ && !CanTakeFocus(*focus_)) focus_ = nullptr;
  return focus_;
}

bool Form::CanTakeFocus(const Control& c) const {
  if (c.form() != this || !TakesFocus(c.kind()) || !c.Focusable()) return false;
  for (const Control* k = &c; k; k = k->Container())
    if (!k->Enabled()) return false;
  return InSight(c);
}

Control* Form::NextTabStop(const Control* from, bool forward) const {
  const int n = static_cast<int>(controls_.size());
  if (n == 0) return nullptr;
  int at = from && from->form() == this ? from->Order() : (forward ? -1 : n);
  for (int k = 0; k < n; ++k) {
    at = forward ? (at + 1) % n : (at - 1 + n) % n;
    Control* c = controls_[static_cast<std::size_t>(at)];
    if (c->TabStop() && CanTakeFocus(*c)) return c;
  }
  return nullptr;
}

bool Form::PressTab(bool forward) {
  Control* next = NextTabStop(Focus(), forward);
  if (!next) return false;
  MoveFocus(next);
  return true;
}

bool Form::Editing() const {
  const Control* f = Focus();
  return f && f->kind() == Kind::TextBox &&
         !static_cast<const TextBox*>(f)->Locked();
}

namespace {
// A key without modifiers that stands for one character, or the space bar.
bool TypesText(std::string_view key) {
  return key.size() == 1 || key == "Space";
}
}  // namespace

bool Form::PressKey(std::string_view key) {
  if (Editing() && TypesText(key)) return false;
  for (const Shortcut& s : shortcuts_)
    if (s.key == key && s.action) {
      const Handler action = s.action;  // it may add keys or end the window
      action();
      return true;
    }
  return false;
}

void Form::RestoreFocus(Control* c) {
  if (c && !CanTakeFocus(*c)) c = nullptr;
  focus_ = c;
  if (c && observer) observer(*c, Prop::Focus);
  if (!c && onWindowFocus) onWindowFocus(*this);
}

void Form::SetZoom(double f) {
  f = ClampZoom(f);
  if (zoom_ == f) return;
  zoom_ = f;
  if (onZoomChanged) onZoomChanged(*this);
}

void Form::FitTo(PixelSize screen, PixelSize frame) {
  fitted_ = FittingZoom(width_, height_, screen, frame);
  hasFit_ = true;
  SetZoom(fitted_);
}

void Form::TakeZoomOf(const Form& other) {
  fitted_ = other.fitted_;
  hasFit_ = other.hasFit_;
  SetZoom(other.zoom_);
}

// ---- VirtualDriver

Timer* VirtualDriver::NextDue() const {
  Timer* best = nullptr;
  for (Timer* t : rt_.timers_) {
    if (!t->TimerEnabled() || t->Interval() <= 0) continue;
    if (t->form() && t->form()->Unloaded()) continue;
    if (!best || t->DueMs < best->DueMs) best = t;
  }
  return best;
}

void VirtualDriver::Fire(Timer& t) {
  if (t.DueMs > rt_.now_) rt_.now_ = t.DueMs;
  // The next tick is counted from this one; a handler that re-arms the timer
  // (new interval, off and on) overrides it.
  t.DueMs = rt_.now_ + t.Interval();
  Runtime::BusyScope busy(rt_);
  t.Fire_Tick();
}

bool VirtualDriver::Step() {
  if (rt_.Busy()) return false;
  Timer* t = NextDue();
  if (!t) return false;
  Fire(*t);
  return true;
}

void VirtualDriver::Advance(std::int64_t ms) {
  const std::int64_t target = rt_.now_ + std::max<std::int64_t>(0, ms);
  while (!rt_.Busy()) {
    Timer* t = NextDue();
    if (!t || t->DueMs > target) break;
    Fire(*t);
  }
  if (rt_.now_ < target) rt_.now_ = target;
}

std::int64_t VirtualDriver::RunTicks(Timer& target, std::int64_t n) {
  std::int64_t done = 0;
  while (done < n && !rt_.Busy()) {
    if (!target.TimerEnabled() || target.Interval() <= 0) break;
    if (target.form() && target.form()->Unloaded()) break;
    Timer* t = NextDue();
    if (!t) break;
    Fire(*t);
    if (t == &target) ++done;
  }
  return done;
}

}  // namespace tessk::form
