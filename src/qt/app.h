// The desktop program: the runtime, the desktop platform, the Qt timer
// driver, the program's windows and a view for each.
#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>
#include <memory>

#include "form/form.h"
#include "qt/driver.h"
#include "qt/view.h"
#include "ui/program.h"

namespace tessk::qt {

// The program's look, set once on the application before any window: the
// Fusion style with the small check and option indicators the layout is
// measured for, the window icon, and text on drawing surfaces with real
// glyphs.
void InstallDesktopLook();

class DesktopApp : public QObject {
  Q_OBJECT

 public:
  DesktopApp();
  // With other platform services than the desktop's (a test records them).
  explicit DesktopApp(form::Platform& platform);
  ~DesktopApp() override;
  // Shows the intro window.
  void Start();
  // Opens a snapshot file in the main window at once, skipping the intro;
  // when it cannot be opened (told in a message box), shows the intro.
  void StartWith(const std::string& path);
  // Shows the main window with a run's link clicked, written and run to
  // its tick (ui::StartWithLink); a bad link is told in a message box and
  // the intro shows.
  void StartLink(const std::string& link);
  ui::Program& program() { return program_; }
  form::Runtime& rt() { return rt_; }
  // The view of a window model (nullptr when it has none).
  FormView* ViewOf(const form::Form* f) const { return views_.value(f); }

 private:
  void Created(form::Form& f);
  void Changed(form::Form& f);
  void Destroyed(form::Form& f);

  QtPlatform platform_;
  form::Runtime rt_;
  QtDriver driver_{rt_};
  ui::Program program_{rt_};
  QHash<const form::Form*, FormView*> views_;
  QTimer collect_;
};

}  // namespace tessk::qt
