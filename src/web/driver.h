// Runs the model's timers on the browser's animation frames. Browsers hold
// a page's own timers to 4 ms or more and pause them in hidden tabs, so each
// frame runs every tick that fell due since the last one, in the order they
// fell due (as the virtual driver does), so a 1 ms timer makes 1000 ticks a
// second and a 15 ms one 66.7. A tick never starts while a handler or a
// message box runs.
#pragma once

#include <functional>
#include <unordered_map>

#include "form/form.h"

namespace tessk::web {

class FrameDriver {
 public:
  explicit FrameDriver(form::Runtime& rt);
  ~FrameDriver();
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  // Runs the ticks due by `nowMs` (the page's clock), spending at most
  // about `budgetMs` of real time on them; ticks owed beyond that are
  // dropped, never made up in a rush.
  void RunDue(double nowMs, double budgetMs);
  // When the next tick falls due (ms of the page's clock): -infinity while
  // a timer fast-forwards (it runs on every frame), +infinity when no timer
  // runs.
  double NextDueMs() const;
  // Ticks run so far (all timers).
  long long Ticks() const { return ticks_; }
  // Runs when a timer starts, stops or changes its interval.
  std::function<void()> onChange;
  // Runs after every tick (the program deletes unloaded windows there).
  std::function<void()> afterTick;

 private:
  struct Due {
    double at = 0;  // ms of the page's clock
  };
  void Arm(form::Timer& t, double now);
  // The timer runs (enabled, with an interval, its window loaded) and has
  // a due time.
  bool Running(form::Timer& t) const;
  form::Timer* NextDue(double by);
  bool FireOnce(form::Timer& t);
  void RunBatch(form::Timer& t, double endMs);

  form::Runtime& rt_;
  std::unordered_map<form::Timer*, Due> due_;
  std::unordered_map<form::Timer*, bool> restarted_;
  double now_ = 0;
  long long ticks_ = 0;
};

}  // namespace tessk::web
