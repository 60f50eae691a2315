// Qt view of a window model: one widget per control, kept in step with the
// model through the form's observer, forwarding what the person does to the
// model's setters. The window's drawing surface is painted behind the
// controls; picture boxes paint theirs. Repaints are coalesced to the
// screen's refresh rate.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "form/form.h"
#include "qt/text.h"

class QShortcut;

namespace tessk::qt {

class FormView : public QWidget {
  Q_OBJECT

 public:
  explicit FormView(form::Form& f, QWidget* parent = nullptr);
  ~FormView() override;

  form::Form& model() { return form_; }
  // The widget that shows a control (nullptr for timers).
  QWidget* WidgetFor(const form::Control* c) const;
  // Applies every pending property change now.
  void Flush();
  // Re-applies every property of every control.
  void SyncAll();
  // Stops all contact with the model (it is about to be deleted).
  void Detach();
  // Set for a window that takes files dropped on it: called with the path.
  std::function<void(const std::string& path)> onFileDropped;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void Build();
  QWidget* Create(form::Control& c);
  QWidget* CreateTextBox(form::TextBox& t);
  QWidget* CreateButton(form::Control& c);
  void ApplyFocusPolicy(const form::Control& c, QWidget& w);
  void AddShortcuts();
  // Shows one changed property of a control on its widget: one function per
  // kind of property.
  void Apply(form::Control& c, form::Prop p);
  void ApplyGeometry(form::Control& c, QWidget& w);
  void ApplyFont(form::Control& c, QWidget& w);
  void ApplyLook(form::Control& c, QWidget& w);
  void ApplyText(form::Control& c, QWidget& w);
  void ApplyColors(form::Control& c, QWidget& w);
  void ApplyValue(form::Control& c, QWidget& w);
  void ApplyRange(form::Control& c, QWidget& w);
  void ApplyLocked(form::Control& c, QWidget& w);
  void ApplyPicture(form::Control& c, QWidget& w);
  void FitText(form::Control& c, QWidget& w);
  void ApplyAll(form::Control& c);
  void OnFrame();
  void Forwarded();  // after a person's input reached the model

  form::Form& form_;
  QHash<const form::Control*, QWidget*> widgets_;
  QHash<QObject*, form::Control*> controlOf_;
  std::vector<std::pair<form::Control*, form::Prop>> pending_;
  QSet<QPair<const form::Control*, int>> pendingSet_;
  // The font the model gives a widget, and what it was last fitted for.
  struct Fit {
    QFont base;
    QString key;  // the text, every digit taken as 0
    QSize room;
    bool done = false;
  };
  QHash<const QWidget*, Fit> fits_;
  std::vector<QShortcut*> shortcuts_;
  QTimer frame_;
  bool applying_ = false;
  bool detached_ = false;
};

}  // namespace tessk::qt
