#include "qt/driver.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageWriter>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

#include "qt/view.h"
#include "ui/files.h"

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
  if (rt_.Busy()) {
    ++skipped_;
    it->due = clock_.nsecsElapsed() + qint64{t->Interval()} * 1'000'000;
    return;
  }
  if (t->BatchMs() > 0)
    RunBatch(t);
  else
    RunOwed(t);
  if (afterTick) afterTick();
}

bool QtDriver::FireOnce(form::Timer* t) {
  auto before = timers_.find(t);
  if (before == timers_.end()) return false;
  before->restarted = false;
  {
    form::Runtime::BusyScope busy(rt_);
    t->Fire_Tick();
  }
  // The tick may have stopped or restarted its timer, or unloaded the
  // window that owns it.
  auto it = timers_.find(t);
  return it != timers_.end() && !it->restarted && t->TimerEnabled() &&
         t->Interval() > 0;
}

void QtDriver::RunOwed(form::Timer* t) {
  const qint64 interval = qint64{t->Interval()} * 1'000'000;
  for (int run = 0; run < kMaxBurst; ++run) {
    if (!FireOnce(t) || interval <= 0) return;
    auto it = timers_.find(t);
    it->due += interval;
    const qint64 now = clock_.nsecsElapsed();
    if (now - it->due > kMaxLagNs) it->due = now + interval;
    if (now < it->due) return;
  }
}

void QtDriver::RunBatch(form::Timer* t) {
  const qint64 end = clock_.nsecsElapsed() + qint64{t->BatchMs()} * 1'000'000;
  // A step that shows a message box ends the batch: the person has just
  // closed it and should see what follows at the normal pace of frames.
  const std::uint64_t boxes = rt_.MsgBoxCount();
  while (FireOnce(t) && rt_.MsgBoxCount() == boxes &&
         clock_.nsecsElapsed() < end) {
  }
  // The next tick counts from the end of this one; no ticks are owed.
  auto it = timers_.find(t);
  if (it != timers_.end())
    it->due = clock_.nsecsElapsed() + qint64{t->Interval()} * 1'000'000;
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

void QtPlatform::SaveWindowPicture(form::Form& window,
                                   const std::string& name) {
  QWidget* view = viewOf ? viewOf(window) : nullptr;
  if (!view) return;
  // The picture shows the moment of the request, not of the answer: the
  // step the name is taken at, with every change of the model shown, not
  // the last frame.
  const QPixmap shot = WindowPicture(*view);
  QString dir =
      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::homePath();
  const QString path = QFileDialog::getSaveFileName(
      view, "Save a picture of the window",
      QDir(dir).filePath(QString::fromStdString(name)), "PNG pictures (*.png)");
  if (path.isEmpty()) return;
  QImageWriter writer(path, "PNG");
  if (writer.write(shot.toImage())) return;
  const std::string reason = writer.errorString().toLower().toStdString();
  QMessageBox::warning(
      view, "Picture not saved",
      QString::fromStdString(ui::CannotSave(FilePath(path), reason)));
}

QPixmap WindowPicture(QWidget& view) {
  if (auto* v = qobject_cast<FormView*>(&view)) v->Flush();
  return view.grab();
}

std::string FilePath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

namespace {

// Where the file questions start: the documents folder, else the home one.
QString StartFolder() {
  QString dir =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::homePath();
  return dir;
}

}  // namespace

std::string QtPlatform::AskSavePath(form::Form& window, const std::string& name,
                                    const std::string& filter) {
  QWidget* view = viewOf ? viewOf(window) : nullptr;
  return FilePath(QFileDialog::getSaveFileName(
      view, "Save a snapshot of the run",
      QDir(StartFolder()).filePath(QString::fromStdString(name)),
      QString::fromStdString(filter)));
}

std::string QtPlatform::AskOpenPath(form::Form& window,
                                    const std::string& filter) {
  QWidget* view = viewOf ? viewOf(window) : nullptr;
  return FilePath(QFileDialog::getOpenFileName(
      view, "Open a snapshot", StartFolder(), QString::fromStdString(filter)));
}

void QtPlatform::CopyLink(const std::string& link) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(link));
}

void QtPlatform::Quit() {
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

}  // namespace tessk::qt
