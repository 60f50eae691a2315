// The program in a page: the runtime, the page's platform services, the
// animation-frame timer driver, the program's windows and a view for each,
// as the desktop's DesktopApp has them. The page's events arrive through
// the tessk_web_* functions (app.cpp), which find the one WebApp.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "form/form.h"
#include "ui/program.h"
#include "web/driver.h"
#include "web/platform.h"
#include "web/view.h"

namespace tessk::web {

class WebApp {
 public:
  WebApp();
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // The one app of the page (nullptr before it is made).
  static WebApp* Current();

  // Shows the intro window, or, for an address that holds a run
  // (#scenario=...), the main window with that run: clicked, written and
  // run to its tick (ui::StartWithLink). A link that cannot be read is
  // told in a message box and the intro shows.
  void Start(const std::string& address);
  // One animation frame: the timers' ticks due by now, then every view.
  void Frame(double nowMs);
  // Asks for an animation frame. After each frame the page asks for the
  // next wake itself: a frame when the views have something to show (at
  // most every 40 ms; the ticks due run on it), a page timer that asks for
  // it then, or for a slow timer's tick, nothing while nothing runs. The
  // browser then renders only the frames that show something (20 a second
  // while a run goes), not one every vsync.
  void RequestFrame();
  // Something changed (a timer, what a view shows): asks for the next
  // wake.
  void Wake();
  // Stops (or lets again) the frame driver ticking timers, for a test that
  // steps the run itself.
  void Hold(bool hold) {
    held_ = hold;
    Wake();
  }
  // A snapshot file the person chose or dropped, opened as the desktop
  // opens a file (a bad one is told in a message box; the run goes on).
  void OpenFile(const std::string& name, const std::string& bytes);
  // A key the person pressed; true when it ran an action.
  bool Key(int form, const std::string& key);

  ui::Program& program() { return program_; }
  form::Runtime& rt() { return rt_; }
  FormView* ViewOf(int id) const;
  FrameDriver& driver() { return driver_; }

 private:
  void Created(form::Form& f);
  void Destroyed(form::Form& f);
  static int OnAnimationFrame(double nowMs, void* app);
  static void OnTimeout(void* app);
  // After a frame or a timeout: asks for the next wake.
  void Schedule(double nowMs);
  // Sets the page's timer to wake it at atMs (none at +infinity).
  void SetTimer(double atMs, double nowMs);
  bool ViewsPending() const;
  int IdOf(form::Form& f) const;

  WebPlatform platform_;
  CanvasTextRenderer text_;
  form::Runtime rt_{platform_};
  FrameDriver driver_{rt_};
  ui::Program program_{rt_};
  std::map<int, std::unique_ptr<FormView>> views_;
  int nextId_ = 1;
  bool held_ = false;
  double lastViewMs_ = -1e9;  // when the views last showed the model
  bool frameAsked_ = false;   // an animation frame is on its way
  bool inFrame_ = false;      // an animation frame runs
  long timeout_ = 0;          // the page's timer waking us, 0 if none
  double timeoutAt_ = 0;      // when it fires (ms of the page's clock)
};

}  // namespace tessk::web
