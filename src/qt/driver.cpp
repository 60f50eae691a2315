#include "qt/driver.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace tessk::qt {

namespace {

// A tick that comes late (a frame was being painted) is followed at once by
// the ticks that fell due meanwhile, at most this many in a row, so a 1 ms
// rate delivers its steps while the window still gets its turn.
constexpr int kMaxBurst = 4;
// Ticks owed for longer than this (the program was busy with a message box
// or stalled) are dropped, never made up in a rush.
constexpr qint64 kMaxLagNs = 50'000'000;

}  // namespace

QtDriver::QtDriver(form::Runtime& rt, QObject* parent)
    : QObject(parent), rt_(rt) {
  clock_.start();
  for (form::Timer* t : rt_.timers()) Track(*t);
  rt_.onTimerListChanged = [this](form::Timer& t, bool added) {
    if (added)
      Track(t);
    else
      Untrack(t);
  };
  rt_.onTimerChanged = [this](form::Timer& t) { Update(t); };
}

QtDriver::~QtDriver() {
  rt_.onTimerListChanged = nullptr;
  rt_.onTimerChanged = nullptr;
}

void QtDriver::Track(form::Timer& t) {
  if (timers_.contains(&t)) return;
  auto* q = new QTimer(this);
  q->setTimerType(Qt::PreciseTimer);
  connect(q, &QTimer::timeout, this, [this, p = &t] { Tick(p); });
  timers_.insert(&t, Tracked{q});
  Update(t);
}

void QtDriver::Untrack(form::Timer& t) {
  auto it = timers_.find(&t);
  if (it == timers_.end()) return;
  it->q->stop();
  it->q->deleteLater();
  timers_.erase(it);
}

void QtDriver::Update(form::Timer& t) {
  auto it = timers_.find(&t);
  if (it == timers_.end()) return;
  // An interval of 0 or less never ticks (the timer stays switched on).
  if (t.TimerEnabled() && t.Interval() > 0) {
    it->q->start(t.Interval());
    it->due = clock_.nsecsElapsed() + qint64{t.Interval()} * 1'000'000;
  } else {
    it->q->stop();
  }
  it->restarted = true;
}

void QtDriver::Tick(form::Timer* t) {
  auto it = timers_.find(t);
  if (it == timers_.end()) return;
  const qint64 interval = qint64{t->Interval()} * 1'000'000;
  if (rt_.Busy()) {
    ++skipped_;
    it->due = clock_.nsecsElapsed() + interval;
    return;
  }
  for (int run = 0; run < kMaxBurst; ++run) {
    it->restarted = false;
    {
      form::Runtime::BusyScope busy(rt_);
      t->Fire_Tick();
    }
    // The tick may have stopped or restarted its timer, or unloaded the
    // window that owns it.
    it = timers_.find(t);
    if (it == timers_.end() || it->restarted || !t->TimerEnabled() ||
        interval <= 0)
      break;
    it->due += interval;
    const qint64 now = clock_.nsecsElapsed();
    if (now - it->due > kMaxLagNs) it->due = now + interval;
    if (now < it->due) break;
  }
  if (afterTick) afterTick();
}

void QtPlatform::MsgBox(const std::string& text, const std::string& title,
                        form::MsgIcon icon) {
  QString t = QString::fromStdString(text);
  t.replace('\r', '\n');
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(t);
  box.setStandardButtons(QMessageBox::Ok);
  switch (icon) {
    case form::MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case form::MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case form::MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case form::MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
  }
  box.exec();
}

bool QtPlatform::OpenUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void QtPlatform::Quit() {
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

}  // namespace tessk::qt
