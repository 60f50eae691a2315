#include "ui/program.h"

#include "ui/about.h"
#include "ui/intro.h"
#include "ui/keys.h"
#include "ui/strain_window.h"
#include "ui/zenit.h"

namespace tessk::ui {

Program::Program(form::Runtime& rt) : rt_(rt) {}

Program::~Program() = default;

void Program::Created(form::Form& f, bool show) {
  if (onFormCreated) onFormCreated(f);
  if (show) f.SetVisible(true);
}

FormStrain& Program::StrainWindow() {
  if (!strain_) {
    strain_ = std::make_unique<FormStrain>(rt_, this);
    Created(*strain_, false);
  }
  return *strain_;
}

void Program::Start() {
  if (ended_ || intro_) return;
  intro_ = std::make_unique<FormIntro>(rt_, this);
  Created(*intro_);
}

void Program::ShowMain() {
  if (ended_) return;
  if (!main_) {
    main_ = std::make_unique<Zenit>(rt_, this);  // runs Form_Load
    WireKeys(*main_);
    Created(*main_);
    return;
  }
  // A window closed for good is not shown again.
  if (!main_->Unloaded()) main_->SetVisible(true);
}

void Program::AdoptMain(std::unique_ptr<Zenit> fresh) {
  if (ended_ || !fresh) return;
  if (main_) {
    // The run opened in place of the old one shows at the scale the person
    // chose for the old one.
    fresh->TakeZoomOf(*main_);
    main_->Unload();
    replaced_.push_back(std::move(main_));
  }
  main_ = std::move(fresh);
  main_->session.OpenedFromFile();
  Created(*main_);
}

void Program::ShowAbout() {
  if (ended_) return;
  if (!about_) {
    about_ = std::make_unique<FormBrimo>(rt_, this);
    Created(*about_);
    return;
  }
  if (!about_->Unloaded()) about_->SetVisible(true);
}

void Program::End() {
  if (ended_) return;
  ended_ = true;
  if (intro_) intro_->Unload();
  if (main_) main_->Unload();
  if (about_) about_->Unload();
  if (strain_) strain_->Unload();
  rt_.platform().Quit();
}

template <class W>
void Program::Drop(std::unique_ptr<W>& w) {
  if (!w || !w->Unloaded()) return;
  if (onFormDestroyed) onFormDestroyed(*w);
  w.reset();
}

void Program::Collect() {
  if (rt_.Busy()) return;  // a tick or a message box is still running
  Drop(intro_);
  Drop(main_);
  for (auto& w : replaced_) Drop(w);
  std::erase(replaced_, nullptr);
  Drop(about_);
  Drop(strain_);
}

void EndProgramFrom(form::Form& window, Program* program) {
  if (program) {
    program->End();
  } else {
    window.Unload();
    window.rt().platform().Quit();
  }
}

}  // namespace tessk::ui
