#include "qt/driver.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace tessk::qt {

QtDriver::QtDriver(form::Runtime& rt, QObject* parent)
    : QObject(parent), rt_(rt) {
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
  timers_.insert(&t, q);
  Update(t);
}

void QtDriver::Untrack(form::Timer& t) {
  if (QTimer* q = timers_.take(&t)) {
    q->stop();
    q->deleteLater();
  }
}

void QtDriver::Update(form::Timer& t) {
  QTimer* q = timers_.value(&t);
  if (!q) return;
  // An interval of 0 or less never ticks (the timer stays switched on).
  if (t.TimerEnabled() && t.Interval() > 0)
    q->start(t.Interval());
  else
    q->stop();
}

void QtDriver::Tick(form::Timer* t) {
  if (!timers_.contains(t)) return;
  if (rt_.Busy()) {
    ++skipped_;
    return;
  }
  {
    form::Runtime::BusyScope busy(rt_);
    t->Fire_Tick();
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
