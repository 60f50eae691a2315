#include "web/driver.h"

#include <algorithm>
#include <limits>

#include "web/bridge.h"

namespace tessk::web {

namespace {

// Ticks owed for longer than this (a hidden tab, a message box, a slow
// frame) are dropped.
constexpr double kMaxLagMs = 100;

}  // namespace

FrameDriver::FrameDriver(form::Runtime& rt) : rt_(rt) {
  now_ = page::Now();
  for (form::Timer* t : rt_.timers()) Arm(*t, now_);
  rt_.onTimerListChanged = [this](form::Timer& t, bool added) {
    if (added) {
      Arm(t, page::Now());
    } else {
      due_.erase(&t);
      restarted_.erase(&t);
    }
    if (onChange) onChange();
  };
  rt_.onTimerChanged = [this](form::Timer& t) {
    Arm(t, page::Now());
    restarted_[&t] = true;
    if (onChange) onChange();
  };
}

FrameDriver::~FrameDriver() {
  rt_.onTimerListChanged = nullptr;
  rt_.onTimerChanged = nullptr;
}

void FrameDriver::Arm(form::Timer& t, double now) {
  due_[&t].at = now + t.Interval();
}

bool FrameDriver::Running(form::Timer& t) const {
  return t.TimerEnabled() && t.Interval() > 0 &&
         !(t.form() && t.form()->Unloaded()) && due_.count(&t);
}

double FrameDriver::NextDueMs() const {
  double at = std::numeric_limits<double>::infinity();
  for (form::Timer* t : rt_.timers()) {
    if (!Running(*t)) continue;
    if (t->BatchMs() > 0) return -std::numeric_limits<double>::infinity();
    at = std::min(at, due_.at(t).at);
  }
  return at;
}

form::Timer* FrameDriver::NextDue(double by) {
  form::Timer* best = nullptr;
  double at = by;
  // Ties go to the timer registered first, as in the virtual driver.
  for (form::Timer* t : rt_.timers()) {
    if (!Running(*t)) continue;
    const double d = due_.at(t).at;
    if (d <= at && (!best || d < at)) {
      best = t;
      at = d;
    }
  }
  return best;
}

bool FrameDriver::FireOnce(form::Timer& t) {
  restarted_[&t] = false;
  {
    form::Runtime::BusyScope busy(rt_);
    t.Fire_Tick();
  }
  ++ticks_;
  if (afterTick) afterTick();
  // The tick may have stopped or restarted its timer, or unloaded the
  // window that owns it.
  return due_.count(&t) && !restarted_[&t] && t.TimerEnabled() &&
         t.Interval() > 0;
}

void FrameDriver::RunBatch(form::Timer& t, double endMs) {
  // A step that shows a message box ends the batch.
  const auto boxes = rt_.MsgBoxCount();
  while (FireOnce(t) && rt_.MsgBoxCount() == boxes && page::Now() < endMs) {
  }
}

void FrameDriver::RunDue(double nowMs, double budgetMs) {
  now_ = nowMs;
  if (rt_.Busy()) return;
  const double start = page::Now();
  const double end = start + budgetMs;
  for (;;) {
    form::Timer* t = NextDue(now_);
    if (!t) break;
    Due& d = due_[t];
    // The next tick counts from this one's due time, so the rate holds
    // over frames of any length.
    d.at += t->Interval();
    if (now_ - d.at > kMaxLagMs) d.at = now_ + t->Interval();
    if (t->BatchMs() > 0) {
      // Fast-forward: the handler again and again for the rest of the
      // frame's budget (the desktop runs a batch per tick, back to back),
      // then the next frame.
      RunBatch(*t, end);
      auto it = due_.find(t);
      if (it != due_.end() && !restarted_[t])
        it->second.at = now_ + t->Interval();
    } else {
      FireOnce(*t);
    }
    if (page::Now() >= end) {
      // Out of time this frame: what is owed waits, within the lag limit.
      break;
    }
  }
}

}  // namespace tessk::web
