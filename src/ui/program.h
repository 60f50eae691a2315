// The program: owns its three windows and leads from one to the next,
// intro -> main window -> about window -> end.
//
// Lifetime. A window that is unloaded is closed for good (hidden, its timers
// stopped), but the object stays alive until Collect() deletes it: a window
// is often unloaded from inside one of its own handlers (the intro's start
// button, the main window's "X"), and deleting it there would destroy the
// object whose handler is still running. Drivers (the Qt view's event loop,
// the headless runner, tests) call Collect() between events, never from a
// handler; it does nothing while the runtime is busy (a tick or a message box
// is running). After Collect() the accessor of a deleted window returns
// nullptr.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "form/form.h"

namespace tessk::ui {

class FormIntro;
class Program;
class FormBrimo;
class FormStrain;
class Zenit;

// Ends the program from one of its windows: through the program when there
// is one, else (a window made on its own, in a test) the window is unloaded
// and the platform asked to quit.
void EndProgramFrom(form::Form& window, Program* program);

class Program {
 public:
  explicit Program(form::Runtime& rt);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  form::Runtime& rt() { return rt_; }

  // Creates and shows the intro window; its timer runs from this moment.
  void Start();
  // Shows the main window, creating it first (which runs its load handler) if
  // none exists yet.
  void ShowMain();
  // Makes `fresh` the main window and shows it: a window opened from a
  // snapshot (see snapshot.h). The main window it replaces, if any, is
  // unloaded at once (its timers stop) and deleted by the next Collect().
  // The intro and about windows are left as they are.
  void AdoptMain(std::unique_ptr<Zenit> fresh);
  // Shows the about window, creating it first if none exists yet.
  void ShowAbout();
  // Ends the program at once: every window is unloaded (so no timer of any
  // window ticks again) and the platform is asked to quit. Nothing is shown
  // after this.
  void End();
  bool Ended() const { return ended_; }

  // Deletes the windows that have been unloaded (see above).
  void Collect();

  FormIntro* intro() { return intro_.get(); }
  Zenit* main() { return main_.get(); }
  FormBrimo* about() { return about_.get(); }
  FormStrain* strain() { return strain_.get(); }
  // The detector comparison's window (ui/strain_window.h), made hidden on
  // first use; its D key shows it.
  FormStrain& StrainWindow();

  // Called for every new window after its controls exist and before it is
  // shown, so a view can build widgets for it.
  std::function<void(form::Form&)> onFormCreated;
  // Called just before Collect() deletes a window, so a view can drop what it
  // built for it.
  std::function<void(form::Form&)> onFormDestroyed;

 private:
  void Created(form::Form& f, bool show = true);
  template <class W>
  void Drop(std::unique_ptr<W>& w);

  form::Runtime& rt_;
  std::unique_ptr<FormIntro> intro_;
  std::unique_ptr<Zenit> main_;
  std::vector<std::unique_ptr<Zenit>> replaced_;  // unloaded, not yet deleted
  std::unique_ptr<FormBrimo> about_;
  std::unique_ptr<FormStrain> strain_;
  bool ended_ = false;
};

}  // namespace tessk::ui
