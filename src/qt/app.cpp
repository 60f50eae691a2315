#include "qt/app.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>

#include "qt/pictures.h"
#include "qt/strain_chart.h"
#include "qt/text.h"
#include "qt/widgets.h"
#include "ui/files.h"
#include "ui/session.h"
#include "ui/zenit.h"

namespace tessk::qt {

namespace {

// Fusion with the classic 13-pixel check and option indicators and a narrow
// gap before the caption: the layout gives check boxes just the room for
// that, and parameter boxes stand on the right-hand end of some of them.
class DesktopStyle : public QProxyStyle {
 public:
  DesktopStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  // Both at the zoom of the window the box is in.
  int pixelMetric(PixelMetric m, const QStyleOption* o,
                  const QWidget* w) const override {
    switch (m) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight: return w ? PenOf(*w, 13) : 13;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing: return w ? PenOf(*w, 4) : 4;
      default: return QProxyStyle::pixelMetric(m, o, w);
    }
  }
};

}  // namespace

void InstallDesktopLook() {
  QApplication::setStyle(new DesktopStyle);
  QApplication::setWindowIcon(WindowIcon());
  InstallQtTextRenderer();
  InstallQtStrainPainter();
}

DesktopApp::DesktopApp() : DesktopApp(platform_) {}

DesktopApp::DesktopApp(form::Platform& platform) : rt_(platform) {
  platform_.viewOf = [this](form::Form& f) -> QWidget* { return ViewOf(&f); };
  program_.onFormCreated = [this](form::Form& f) { Created(f); };
  program_.onFormDestroyed = [this](form::Form& f) { Destroyed(f); };
  // Unloaded windows are deleted between events, never inside a handler; a
  // tick may have drawn: the views show it in their next frame.
  driver_.afterTick = [this] {
    program_.Collect();
    for (FormView* v : views_) v->Ticked();
  };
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

void DesktopApp::StartWith(const std::string& path) {
  if (!ui::OpenSnapshotFile(program_, path)) program_.Start();
}

void DesktopApp::StartLink(const std::string& link) {
  ui::StartWithLink(program_, link);
}

void DesktopApp::Created(form::Form& f) {
  auto* v = new FormView(f);
  views_.insert(&f, v);
  // A snapshot dropped on the main window opens in its place.
  if (dynamic_cast<ui::Zenit*>(&f)) {
    v->setAcceptDrops(true);
    v->onFileDropped = [this](const std::string& path) {
      ui::OpenSnapshotFile(program_, path);
    };
  }
  // Windows open as large as fits the screen's free area with their frame
  // (none: they are drawn without one), up to their full size, in the
  // middle of the screen; a window replacing the main window keeps the
  // scale chosen for it.
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    const QSize frame = v->frameGeometry().size() - v->size();
    if (!f.Fitted())
      f.FitTo({g.width(), g.height()}, {frame.width(), frame.height()});
    v->move(g.x() + (g.width() - v->width()) / 2,
            g.y() + (g.height() - v->height()) / 2);
  }
  f.onFormChanged = [this](form::Form& ff) { Changed(ff); };
  Changed(f);
}

void DesktopApp::Changed(form::Form& f) {
  FormView* v = views_.value(&f);
  if (!v) return;
  v->setWindowTitle(
      QString::fromStdString(f.Caption().empty() ? f.Name() : f.Caption()));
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
