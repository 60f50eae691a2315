// Web view of a window model: one page element per control (page/view.js),
// kept in step with the model through the form's observer, forwarding what
// the person does to the model's setters, as the Qt view does with
// widgets. The window's surface and the picture boxes' surfaces are
// canvases; each frame copies only the box of pixels that changed.
#pragma once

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
  void Forwarded() { Flush(); }
  // Shows or hides the window and its title.
  void ShowWindow();
  // Stops all contact with the model (it is about to be deleted).
  void Detach();

 private:
  void Build();
  void Flush();
  void Apply(form::Control& c, form::Prop p);
  void ApplyAll(form::Control& c);
  void ApplyLook(form::Control& c);
  void ApplyColors(form::Control& c);
  void ApplyValue(form::Control& c);
  void ApplyOverlay(form::PictureBox& p);
  void Repaint(form::Surface& s, int control);
  int IdOf(const form::Control* c) const;

  form::Form& form_;
  int id_;
  std::vector<std::pair<form::Control*, form::Prop>> pending_;
  std::set<std::pair<const form::Control*, int>> pendingSet_;
  bool detached_ = false;
};

}  // namespace tessk::web
