// Web view of a window model: one page element per control (page/view.js),
// kept in step with the model through the form's observer, forwarding what
// the person does to the model's setters, as the Qt view does with
// widgets. The window's surface and the picture boxes' surfaces are
// canvases; each frame copies only the box of pixels that changed.
#pragma once

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "form/form.h"

namespace tessk::web {

class FormView {
 public:
  // `id` numbers the window for the page.
  FormView(form::Form& f, int id);
  ~FormView();
  FormView(const FormView&) = delete;
  FormView& operator=(const FormView&) = delete;

  form::Form& model() { return form_; }
  int id() const { return id_; }
  // The control with the page's number id (nullptr if none).
  form::Control* ControlAt(int id) const;
  // Applies every pending property change and repaints what changed on
  // the surfaces: once per animation frame.
  void OnFrame();
  // After a person's input reached the model: shows what the handlers did
  // at once.
  void Forwarded() {
    Flush(false);
    if (onChange) onChange();
  }
  // Whether the next OnFrame has anything to show.
  bool HasPending() const;
  // Runs when the model changes something the view shows (the page then
  // asks for a frame).
  std::function<void()> onChange;
  // Shows or hides the window and its title.
  void ShowWindow();
  // Stops all contact with the model (it is about to be deleted).
  void Detach();

 private:
  void Build();
  // `calm`: a text, caption or tooltip shown in the frame before waits for
  // the next one.
  void Flush(bool calm);
  void Apply(form::Control& c, form::Prop p);
  void ApplyAll(form::Control& c);
  void ApplyLook(form::Control& c);
  void ApplyColors(form::Control& c);
  void ApplyValue(form::Control& c);
  void ApplyOverlay(form::PictureBox& p);
  void Repaint(form::Surface& s, int control);
  // Calls f(surface, control) for the window's own surface (control -1)
  // and each picture box's.
  template <class F>
  void EachSurface(F&& f) const;
  int IdOf(const form::Control* c) const;
  bool TabStopNow(const form::Control& c) const;
  // Tells the page which controls are tab stops now (the covers and panels
  // change what a person sees); only the changes.
  void UpdateTabStops();

  form::Form& form_;
  int id_;
  std::vector<std::pair<form::Control*, form::Prop>> pending_;
  std::set<std::pair<const form::Control*, int>> pendingSet_;
  // The controls whose text, caption or tooltip the last frame showed.
  std::set<const form::Control*> textShown_;
  // Per control: 1 a tab stop as the page was last told, 0 not, -1 not
  // told yet.
  std::vector<signed char> tabStops_;
  bool detached_ = false;
};

}  // namespace tessk::web
