// The desktop program running in real time: scenario 1 on the Qt timer
// driver with the window shown (offscreen unless a display is chosen), at a
// time rate of 1 ms, at the default 15 ms, and fast-forward at 15 ms.
// Reports the steps delivered per second of wall time, the share of one core
// the process used, the frames the window showed per second (its repaints:
// one frame may paint the window more than once, under a transparent
// label), the paint events the window itself received per second, and how
// late a 20 ms timer of the same event loop fired at worst (how responsive
// the window stays). Idle: the main window open, no scenario chosen yet,
// and after a run is paused. A second benchmark times scenario 12 from its
// click to its ringdown report (step 14 586) under fast-forward.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "qt/app.h"
#include "qt/view.h"
#include "support/support.h"
#include "ui/keys.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "qt_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    tessk::qt::InstallDesktopLook();
    return a;
  }();
  return *app;
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Counts the frames a window shows (its repaint requests) and the paint
// events it receives itself.
class PaintCounter : public QObject {
 public:
  int frames = 0;
  int paints = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::UpdateRequest) ++frames;
    if (e->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(o, e);
  }
};

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// range(0): the time rate written into TXt; range(1): seconds measured;
// range(2): 1 for fast-forward.
void BM_DesktopRun(benchmark::State& state) {
  App();
  const int rate = static_cast<int>(state.range(0));
  const int seconds = static_cast<int>(state.range(1));
  const bool fast = state.range(2) != 0;
  double steps = 0, wall = 0, cpu = 0, frames = 0, paints = 0, worstLate = 0;
  for (auto _ : state) {
    tessk::qt::DesktopApp desktop;
    desktop.program().ShowMain();
    tessk::Zenit& z = *desktop.program().main();
    tessk::qt::FormView& view = *desktop.ViewOf(&z);
    PaintCounter counter;
    view.installEventFilter(&counter);
    // As a person does: a rate typed into the box, then a scenario.
    z.TXt.SetText(std::to_string(rate));
    z.CDp[1].UserClick();
    if (fast) tessk::ui::ToggleFastForward(z);
    Wait(500);  // settle

    // A 20 ms timer of the same loop: how late it fires is how late the
    // window answers a person's input.
    QElapsedTimer probeClock;
    qint64 lastProbe = -1;
    double late = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const qint64 now = probeClock.nsecsElapsed();
      if (lastProbe >= 0) late = std::max(late, (now - lastProbe) / 1e6 - 20.0);
      lastProbe = now;
    });
    probeClock.start();
    probe.start(20);

    long long ticks = 0;
    auto step = z.Ti.Tick;
    z.Ti.Tick = [&ticks, step] {
      ++ticks;
      step();
    };
    const int frames0 = counter.frames, paints0 = counter.paints;
    const double cpu0 = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    Wait(seconds * 1000);
    const double w = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    cpu += CpuSeconds() - cpu0;
    wall += w;
    steps += static_cast<double>(ticks);
    frames += counter.frames - frames0;
    paints += counter.paints - paints0;
    worstLate = std::max(worstLate, late);
    state.SetIterationTime(w);
  }
  state.counters["steps_per_s"] = steps / wall;
  state.counters["cpu_share"] = cpu / wall;
  state.counters["frames_per_s"] = frames / wall;
  state.counters["paints_per_s"] = paints / wall;
  state.counters["worst_late_ms"] = worstLate;
}

BENCHMARK(BM_DesktopRun)
    ->ArgNames({"TXt", "s", "ff"})
    ->Args({1, 5, 0})
    ->Args({15, 10, 0})
    ->Args({15, 5, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The window while little changes: range(0) 0 right after start-up (the
// chaser runs over the scenario buttons every 15 ms), 1 a run paused (only
// the edited body's marker blinks, every 500 ms).
void BM_DesktopIdle(benchmark::State& state) {
  App();
  const bool paused = state.range(0) != 0;
  double wall = 0, cpu = 0, frames = 0;
  for (auto _ : state) {
    tessk::qt::DesktopApp desktop;
    desktop.program().ShowMain();
    tessk::Zenit& z = *desktop.program().main();
    tessk::qt::FormView& view = *desktop.ViewOf(&z);
    PaintCounter counter;
    view.installEventFilter(&counter);
    if (paused) {
      z.CDp[1].UserClick();
      Wait(300);
      z.Command5.UserClick();  // Pause
    }
    Wait(500);  // settle
    const int frames0 = counter.frames;
    const double cpu0 = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    Wait(5000);
    const double w = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    cpu += CpuSeconds() - cpu0;
    wall += w;
    frames += counter.frames - frames0;
    state.SetIterationTime(w);
  }
  state.counters["cpu_share"] = cpu / wall;
  state.counters["frames_per_s"] = frames / wall;
}

BENCHMARK(BM_DesktopIdle)
    ->ArgNames({"paused"})
    ->Args({0})
    ->Args({1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Scenario 12 under fast-forward, from the click to its ringdown report.
void BM_FastForwardToRingdown(benchmark::State& state) {
  App();
  for (auto _ : state) {
    tessk::qt::DesktopApp desktop;
    desktop.program().ShowMain();
    tessk::Zenit& z = *desktop.program().main();
    Wait(300);  // the window is shown
    tessk::ui::ToggleFastForward(z);
    QEventLoop loop;
    QElapsedTimer clock;
    double reported = 0, steps = 0;
    auto step = z.Ti.Tick;
    z.Ti.Tick = [&] {
      step();
      ++steps;
      // 1111: the ringdown is reported.
      if (z.eng.MergeState != tessk::engine::Merge::kReported || reported > 0)
        return;
      reported = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
      z.Ti.SetTimerEnabled(false);
      loop.quit();
    };
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    clock.start();
    z.TXran.SetText("33333");  // the seed of the command-line runner
    z.CDp[12].UserClick();
    loop.exec();
    state.SetIterationTime(reported);
    state.counters["steps"] = steps;
  }
}

BENCHMARK(BM_FastForwardToRingdown)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
