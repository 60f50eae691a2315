// Runs the model's timers on precise Qt timers, one GUI thread. A tick never
// starts while a handler or a modal message box is running.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QTimer>
#include <functional>

#include "form/form.h"

class QWidget;

namespace tessk::qt {

class QtDriver : public QObject {
  Q_OBJECT

 public:
  explicit QtDriver(form::Runtime& rt, QObject* parent = nullptr);
  ~QtDriver() override;
  // Runs after every tick (for example to delete windows that were unloaded).
  std::function<void()> afterTick;
  // Ticks skipped because the program was busy (a message box was open).
  long long Skipped() const { return skipped_; }

 private:
  struct Tracked {
    QTimer* q = nullptr;
    qint64 due = 0;          // when the next tick falls due (ns of clock_)
    bool restarted = false;  // the model restarted the timer during a tick
  };
  void Track(form::Timer& t);
  void Untrack(form::Timer& t);
  void Update(form::Timer& t);
  void Tick(form::Timer* t);
  // One tick: the handler once, then as often as the ticks owed meanwhile.
  void RunOwed(form::Timer* t);
  // One tick of a timer with a batch: the handler again and again for its
  // batch of real time.
  void RunBatch(form::Timer* t);
  // Runs the handler once; false when the run must stop there (the timer
  // was stopped, re-armed or dropped).
  bool FireOnce(form::Timer* t);

  form::Runtime& rt_;
  QHash<form::Timer*, Tracked> timers_;
  QElapsedTimer clock_;
  long long skipped_ = 0;
};

// A path as the file system spells it (the encoding of file names).
std::string FilePath(const QString& path);

// A picture of a window's view as the model stands now: every change not
// yet shown in a frame is shown first.
QPixmap WindowPicture(QWidget& view);

// Message boxes, web links, ending the program, files and the clipboard, on
// the desktop.
class QtPlatform : public form::Platform {
 public:
  void MsgBox(const std::string& text, const std::string& title,
              form::MsgIcon icon) override;
  bool OpenUrl(const std::string& url) override;
  void Quit() override;
  // Grabs the window's view at once, then asks where to save it.
  void SaveWindowPicture(form::Form& window, const std::string& name) override;
  std::string AskSavePath(form::Form& window, const std::string& name,
                          const std::string& filter) override;
  std::string AskOpenPath(form::Form& window,
                          const std::string& filter) override;
  // The link as it is: `tessk LINK` and `tessk-cli run --link` take it.
  void CopyLink(const std::string& link) override;

  // The widget that shows a window model (set by the program).
  std::function<QWidget*(form::Form&)> viewOf;
};

}  // namespace tessk::qt
