#include "qt/app.h"

#include <QGuiApplication>
#include <QScreen>

namespace tessk::qt {

DesktopApp::DesktopApp() {
  program_.onFormCreated = [this](form::Form& f) { Created(f); };
  program_.onFormDestroyed = [this](form::Form& f) { Destroyed(f); };
  // Unloaded windows are deleted between events, never inside a handler.
  driver_.afterTick = [this] { program_.Collect(); };
  connect(&collect_, &QTimer::timeout, this, [this] { program_.Collect(); });
  collect_.start(100);
}

DesktopApp::~DesktopApp() {
  program_.onFormCreated = nullptr;
  program_.onFormDestroyed = nullptr;
  for (FormView* v : views_) delete v;
  views_.clear();
}

void DesktopApp::Start() { program_.Start(); }

void DesktopApp::Created(form::Form& f) {
  auto* v = new FormView(f);
  views_.insert(&f, v);
  // Windows open in the middle of the screen.
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    v->move(g.center() - QPoint(v->width() / 2, v->height() / 2));
  }
  f.onFormChanged = [this](form::Form& ff) { Changed(ff); };
  Changed(f);
}

void DesktopApp::Changed(form::Form& f) {
  FormView* v = views_.value(&f);
  if (!v) return;
  const bool show = f.Visible() && !f.Unloaded();
  if (show && !v->isVisible()) {
    v->show();
    v->raise();
    v->activateWindow();
  } else if (!show && v->isVisible()) {
    v->hide();
  }
}

void DesktopApp::Destroyed(form::Form& f) {
  f.onFormChanged = nullptr;
  if (FormView* v = views_.take(&f)) {
    v->hide();
    v->deleteLater();
    // The view must not reach the model any more: it is deleted right after.
    v->Detach();
  }
}

}  // namespace tessk::qt
