// Qt view of a window model: one widget per control, kept in step with the
// model through the form's observer, forwarding what the person does to the
// model's setters. The window's drawing surface is painted behind the
// controls; picture boxes paint theirs.
//
// The whole window is drawn at the model's zoom factor (form/zoom.h):
// places, sizes, fonts, borders and pictures; the surfaces stay pixel for
// pixel in the model and are drawn scaled. Resizing the window by its edges
// sets the factor (keeping the window's shape); mouse positions go back to
// twips through the same factor.
//
// Repaints are gathered into frames of at most one per 16 ms, and a frame
// runs only when the model changed something: a property, or a surface
// (after a timer tick or a person's input). Each change repaints only the
// box it touched.
#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "form/form.h"
#include "form/zoom.h"
#include "qt/text.h"

class QShortcut;

namespace tessk::qt {

class EdgeGrip;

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
  // Something in the model may have changed: a frame follows within 16 ms
  // that shows it.
  void ScheduleFrame();
  // A timer ticked: as ScheduleFrame, and a frame about to fall due runs at
  // once.
  void Ticked();
  // Set for a window that takes files dropped on it: called with the path.
  std::function<void(const std::string& path)> onFileDropped;

  // The factor the window is drawn at, and the size of the whole window at
  // it.
  double Zoom() const { return scale_.factor; }
  QSize FormSize() const;
  // The twips of a point of a control's widget (its own pixels), measured
  // from the control's top left corner; for nullptr a point of the window.
  QPointF TwipsAt(const form::Control* c, const QPointF& local) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool focusNextPrevChild(bool next) override;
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
  // The part of a control's width that another control covers, from the
  // model's caption room (form/sight.h), and the caption fitted to the
  // rest.
  void ApplyRoom(form::Control& c, QWidget& w);
  void FitText(form::Control& c, QWidget& w);
  void ApplyAll(form::Control& c);
  // The rooms of the captions near the boxes that moved, appeared or went
  // since the last frame.
  void UpdateRooms();
  // The control's box in pixels of its container's widget.
  QRect PixelRect(const form::Control& c) const;
  // The control's box in pixels of the window.
  QRect WindowRect(const form::Control& c) const;
  // After the model's zoom changed: everything again at the new factor.
  void Rescale();
  // The window takes any size from half to three times the form's.
  void SetSizeLimits();
  // The window's size follows the factor (not while the person drags an
  // edge, then shortly after).
  void FitWindowToZoom();
  // The view asked the window system for this size a moment ago.
  bool Asked(const QSize& s);
  void PlaceGrips();
  // Applies the pending changes; without `texts`, new texts and captions
  // stay pending.
  void ApplyPending(bool texts);
  void OnFrame();
  void Forwarded();  // after a person's input reached the model

  form::Form& form_;
  form::ViewScale scale_;
  QHash<const form::Control*, QWidget*> widgets_;
  QHash<QObject*, form::Control*> controlOf_;
  QHash<const form::Control*, std::vector<form::Control*>> contents_;
  std::vector<std::pair<form::Control*, form::Prop>> pending_;
  QSet<QPair<const form::Control*, int>> pendingSet_;
  // The font the model gives a widget, what it was last fitted for, and
  // what other controls cover of it.
  struct Fit {
    QFont base;
    QString key;  // the text, every digit taken as 0
    QSize room;
    bool done = false;
    int covered = 0;  // pixels of the width (buttons, text boxes)
  };
  QHash<const QWidget*, Fit> fits_;
  // Boxes (pixels of the window) that moved, appeared or went since the
  // last frame: captions near them get their room again.
  std::vector<QRect> moved_;
  QHash<const form::Control*, QRect> shownAt_;
  std::vector<QShortcut*> shortcuts_;
  std::array<EdgeGrip*, 3> grips_{};
  QTimer frame_;
  QTimer settle_;  // the window's size after a drag of its edge
  QElapsedTimer asked_;
  std::vector<std::pair<QSize, qint64>> sizesAsked_;  // and when (ms)
  QPixmap background_;  // a window's picture at the window's size
  bool applying_ = false;
  bool detached_ = false;
  bool tabbing_ = false;
  bool resizing_ = false;
  bool textsShown_ = false;  // the last frame with new texts showed them
  QTimer textsLate_;         // shows texts that waited when no frame comes
};

}  // namespace tessk::qt
