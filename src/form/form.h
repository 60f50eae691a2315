// A window model: its controls, its drawing surface and its observer, and
// the runtime the windows of one program share (platform services, the random
// generator, timers and the no-reentry rule).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "form/controls.h"
#include "form/rng.h"
#include "form/surface.h"
#include "form/zoom.h"

namespace tessk::form {

enum class MsgIcon { None, Information, Exclamation, Critical };

// What the program asks of its platform: modal message boxes, opening a web
// address, ending the program, files, pictures and the clipboard. Nothing
// starts a program through a shell.
class Platform {
 public:
  virtual ~Platform() = default;
  // Shows a modal message box with an OK button; returns when it is closed.
  virtual void MsgBox(const std::string& text, const std::string& title,
                      MsgIcon icon) = 0;
  // Opens a web address in the desktop's browser; false when it cannot.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Asks the program to end.
  virtual void Quit() = 0;
  // Offers to save a picture of the window as it shows now, as a PNG file
  // with the given name proposed; returns when it is saved or given up.
  virtual void SaveWindowPicture(Form& window, const std::string& name) = 0;
  // Asks where to save a file, proposing the given name: the path chosen,
  // or "" when the person gives up. `filter` names the kind of file
  // ("Tessk snapshots (*.tessk)").
  virtual std::string AskSavePath(Form& window, const std::string& name,
                                  const std::string& filter) = 0;
  // Asks which file to open: its path, or "" when the person gives up.
  virtual std::string AskOpenPath(Form& window, const std::string& filter) = 0;
  // Gives the person a run's link to share ("#scenario=...", ui/run_link.h):
  // on the clipboard (a page puts its own address before it, and shows the
  // whole in its address bar).
  virtual void CopyLink(const std::string& link) = 0;
};

// Records every call, for tests and headless runs.
class HeadlessPlatform : public Platform {
 public:
  struct Box {
    std::string text;
    std::string title;
    MsgIcon icon;
  };
  void MsgBox(const std::string& text, const std::string& title,
              MsgIcon icon) override {
    boxes.push_back({text, title, icon});
  }
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return canOpen;
  }
  void Quit() override { ++quits; }
  void SaveWindowPicture(Form&, const std::string& name) override {
    pictures.push_back(name);
  }
  // Answers with the next of savePaths / openPaths ("" once they are used
  // up), recording the names proposed.
  std::string AskSavePath(Form&, const std::string& name,
                          const std::string&) override {
    proposed.push_back(name);
    return Next(savePaths);
  }
  std::string AskOpenPath(Form&, const std::string&) override {
    return Next(openPaths);
  }
  void CopyLink(const std::string& link) override { links.push_back(link); }

  std::vector<Box> boxes;
  std::vector<std::string> urls;
  bool canOpen = true;
  int quits = 0;
  std::vector<std::string> pictures;  // names proposed for window pictures
  std::vector<std::string> proposed;  // names proposed for saved files
  std::vector<std::string> savePaths, openPaths;  // the answers to give
  std::vector<std::string> links;                 // links copied

 private:
  static std::string Next(std::vector<std::string>& answers) {
    if (answers.empty()) return "";
    std::string a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

class Runtime {
 public:
  explicit Runtime(Platform& p) : platform_(&p) {}
  Platform& platform() { return *platform_; }
  void SetPlatform(Platform& p) { platform_ = &p; }
  Rng& rng() { return rng_; }
  const Rng& rng() const { return rng_; }

  // Shows a modal message box; no timer tick starts until it is closed.
  void MsgBox(const std::string& text, const std::string& title,
              MsgIcon icon = MsgIcon::None);
  // How many message boxes were shown so far.
  std::uint64_t MsgBoxCount() const { return msgBoxes_; }
  // Offers to save a picture of a window (a modal dialog: no tick starts
  // until it is closed).
  void SaveWindowPicture(Form& window, const std::string& name);
  // The platform's file questions, modal as a message box is.
  std::string AskSavePath(Form& window, const std::string& name,
                          const std::string& filter);
  std::string AskOpenPath(Form& window, const std::string& filter);

  // While Busy() no timer tick may start: a handler or a modal message box is
  // running. Drivers check it; ticks and message boxes hold a BusyScope.
  bool Busy() const { return busy_ > 0; }
  struct BusyScope {
    explicit BusyScope(Runtime& r) : rt(r) { ++rt.busy_; }
    ~BusyScope() { --rt.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    Runtime& rt;
  };

  // Timers register themselves; drivers are told when one is (re)armed.
  void AddTimer(Timer* t);
  void RemoveTimer(Timer* t);
  const std::vector<Timer*>& timers() const { return timers_; }
  // Told when a timer is switched on or off or gets a new interval, and when
  // a timer comes or goes (added = true / false).
  std::function<void(Timer&)> onTimerChanged;
  std::function<void(Timer&, bool added)> onTimerListChanged;
  void TimerChanged(Timer& t);

  // Virtual time, in milliseconds, of the virtual driver.
  std::int64_t NowMs() const { return now_; }

 private:
  friend class VirtualDriver;
  Platform* platform_;
  Rng rng_;
  int busy_ = 0;
  std::uint64_t msgBoxes_ = 0;
  std::vector<Timer*> timers_;
  std::int64_t now_ = 0;
};

// Where the desktop has a key of its own for an action, the window uses it.
enum class StandardKey {
  None,
  HelpContents,
  Quit,
  Save,
  Open,
  ZoomIn,
  ZoomOut
};

// A key that runs an action of the window wherever the focus is in it.
struct Shortcut {
  // The key as Qt's portable text writes it: "Space", "F", "F12", "Return",
  // "Ctrl+Q". With a standard key, the key it has on this kind of desktop.
  std::string key;
  StandardKey standard = StandardKey::None;
  std::string what;  // what it does, in a few words
  Handler action;
};

class Form {
 public:
  Form(Runtime& rt, std::string name, int widthTwips, int heightTwips,
       Color back);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Runtime& rt() { return *rt_; }
  const Runtime& rt() const { return *rt_; }
  const std::string& Name() const { return name_; }
  int WidthTwips() const { return width_; }
  int HeightTwips() const { return height_; }
  Color BackColor() const { return back_; }
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string_view id) { picture_ = std::string(id); }
  // The title the desktop shows for the window (its task bar entry).
  const std::string& Caption() const { return caption_; }
  // The window's title; a view is told of a change through onFormChanged.
  void SetCaption(std::string_view s);

  // The window's own drawing surface (created on demand by forms drawn on).
  void CreateSurface();
  Surface* surface() { return surface_.get(); }
  const Surface* surface() const { return surface_.get(); }

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  // Unloaded: closed for good; its timers stop.
  bool Unloaded() const { return unloaded_; }
  void Unload();
  // Takes an unloaded window back as it stands, hidden: its timers rejoin
  // the runtime in their first order, switched off. Whoever loads it again
  // sets its controls, its timers and its visibility.
  void Reload();

  void Register(Control* c);
  const std::vector<Control*>& Controls() const { return controls_; }
  // By name and index (-1 for a single control); nullptr if none.
  Control* Find(std::string_view name, int index = -1) const;

  // The control with the keyboard focus; nullptr while the window itself
  // has it. A control that left a person's sight after it took the focus
  // (hidden, covered, moved out of its panel, disabled) has lost it to the
  // window for good, as a window saved and opened again has: keys go to
  // the window, and Tab starts from the top.
  Control* Focus() const;
  // Gives c the focus; the control that had it gets its focus-loss event
  // first. A control that cannot take it (CanTakeFocus) does not: the
  // window does, as it does for nullptr.
  void MoveFocus(Control* c);
  // A person can give c the keyboard focus: a kind that takes it
  // (form::TakesFocus), not kept from it (Focusable), enabled with its
  // containers, and in sight (form::InSight: showing, within its
  // containers, not hidden under another control).
  bool CanTakeFocus(const Control& c) const;
  // The control Tab (forward) or Shift+Tab gives the focus to from `from`
  // (nullptr: the window): the next in the order of registration, round
  // the end, that is a tab stop and can take the focus; nullptr when none
  // can.
  Control* NextTabStop(const Control* from, bool forward) const;
  // A person presses Tab (forward) or Shift+Tab: the focus moves on to the
  // next tab stop. False when no control can take it.
  bool PressTab(bool forward);
  // A text box that the person can type into has the focus.
  bool Editing() const;

  // The window's keys, in the order they were added.
  void AddShortcut(Shortcut s) { shortcuts_.push_back(std::move(s)); }
  const std::vector<Shortcut>& Shortcuts() const { return shortcuts_; }
  // A key press that no control took: runs the action of the shortcut with
  // that key, unless the key types text and a text box is being edited (the
  // text box takes it). False when nothing ran.
  bool PressKey(std::string_view key);

  // Puts the focus back on c (nullptr: none) as a saved window had it: no
  // focus-loss event runs; the view is told. A control that cannot take
  // the focus leaves it with the window.
  void RestoreFocus(Control* c);

  // ---- The scale the window is shown at (form/zoom.h).
  double Zoom() const { return zoom_; }
  // Sets the factor, held within kZoomMin..kZoomMax; the view is told.
  void SetZoom(double f);
  // The factor that shows the whole window on the screen it opens on, as
  // FitTo worked it out (1 until then).
  double FittedZoom() const { return fitted_; }
  bool Fitted() const { return hasFit_; }
  // Works out the fitted factor for a screen's free area and the window's
  // frame (form::FittingZoom) and shows the window at it.
  void FitTo(PixelSize screen, PixelSize frame);
  // Takes over another window's factors: a window that replaces it shows
  // at the scale the person chose.
  void TakeZoomOf(const Form& other);
  // The zoom keys: one step in, one step out, back to the fitted factor.
  void ZoomInStep() { SetZoom(form::ZoomIn(zoom_)); }
  void ZoomOutStep() { SetZoom(form::ZoomOut(zoom_)); }
  void ZoomToFit() { SetZoom(fitted_); }

  // Property change notices for views.
  std::function<void(Control&, Prop)> observer;
  std::function<void(Form&)> onFormChanged;  // visibility / unload / title
  std::function<void(Form&)> onZoomChanged;
  // The focus went to the window itself (no control has it).
  std::function<void(Form&)> onWindowFocus;
  // A person's input reached one of the window's controls (controls.h:
  // UserInput), told once the control has taken it and its handlers ran.
  std::function<void(Control&, const UserInput&)> onUserInput;

  Handler Click;  // a click on the window's background
  // A person releases the mouse button over the window's background: the
  // point in twips of the window, at any scale (form/zoom.h).
  std::function<void(double x, double y)> MouseUp;

 private:
  Runtime* rt_;
  std::string name_;
  int width_;
  int height_;
  Color back_;
  std::string picture_;
  std::string caption_;
  std::vector<Shortcut> shortcuts_;
  std::unique_ptr<Surface> surface_;
  bool visible_ = false;
  bool unloaded_ = false;
  std::vector<Control*> controls_;
  // Let go by Focus() once its control is out of sight.
  mutable Control* focus_ = nullptr;
  double zoom_ = 1;
  double fitted_ = 1;
  bool hasFit_ = false;
};

// Runs timers in virtual time, deterministically: for tests and headless
// runs. Ticks happen in order of their due time (ties in registration order).
class VirtualDriver {
 public:
  explicit VirtualDriver(Runtime& rt) : rt_(rt) {}
  // Advances virtual time by ms, running every tick that falls due.
  void Advance(std::int64_t ms);
  // Runs time forward until timer t has ticked n times, or until it is
  // disabled or can never tick. Returns the ticks of t that ran.
  std::int64_t RunTicks(Timer& t, std::int64_t n);
  // Runs the next due tick of any timer; false if no timer can tick.
  bool Step();

 private:
  Timer* NextDue() const;
  void Fire(Timer& t);
  Runtime& rt_;
};

}  // namespace tessk::form
