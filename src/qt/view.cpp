#include "qt/view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>
#include <cmath>

#include "form/numtext.h"
#include "qt/driver.h"
#include "qt/fit.h"
#include "qt/pictures.h"
#include "qt/widgets.h"

namespace tessk::qt {

using form::Control;
using form::Kind;
using form::Prop;

namespace {

int Px(double twips) {
  return form::CInt<int>(std::floor(twips / form::kTwipsPerPixel));
}

Qt::Alignment HorizontalAlignment(form::Align a) {
  switch (a) {
    case form::Align::Center: return Qt::AlignHCenter;
    case form::Align::Right: return Qt::AlignRight;
    case form::Align::Left: break;
  }
  return Qt::AlignLeft;
}

QString Text(const std::string& s) {
  QString t = QString::fromUtf8(s.data(), static_cast<int>(s.size()));
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  return t;
}

}  // namespace

FormView::FormView(form::Form& f, QWidget* parent) : QWidget(parent), form_(f) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(f.WidthTwips() / form::kTwipsPerPixel,
               f.HeightTwips() / form::kTwipsPerPixel);
  setWindowTitle(
      QString::fromStdString(f.Caption().empty() ? f.Name() : f.Caption()));
  setWindowIcon(WindowIcon());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Q(f.BackColor()));
  setPalette(pal);
  setAutoFillBackground(false);
  Build();
  AddShortcuts();
  form_.observer = [this](Control& c, Prop p) {
    if (p == Prop::Focus) {
      if (QWidget* w = widgets_.value(&c)) w->setFocus(Qt::OtherFocusReason);
      return;
    }
    const QPair<const Control*, int> key(&c, static_cast<int>(p));
    if (pendingSet_.contains(key)) return;
    pendingSet_.insert(key);
    pending_.emplace_back(&c, p);
  };
  connect(&frame_, &QTimer::timeout, this, &FormView::OnFrame);
  // About the screen's refresh rate: repaints and property updates are
  // gathered and shown at most once per frame, never once per step.
  frame_.start(16);
}

FormView::~FormView() { Detach(); }

void FormView::Detach() {
  if (detached_) return;
  detached_ = true;
  form_.observer = nullptr;
  frame_.stop();
  for (QWidget* w : widgets_) w->removeEventFilter(this);
  // Widgets that still hold signal connections to the model are disabled so
  // no late input reaches it.
  for (QWidget* w : widgets_) {
    w->disconnect(this);
    w->blockSignals(true);
  }
  for (QShortcut* k : shortcuts_) k->setEnabled(false);
  pending_.clear();
  pendingSet_.clear();
}

QWidget* FormView::WidgetFor(const Control* c) const {
  return widgets_.value(c);
}

void FormView::Build() {
  // First every widget on the window, then each under its container, then
  // stacked in the order of the control table (later ones on top).
  for (Control* c : form_.Controls()) {
    if (c->kind() == Kind::Timer) continue;
    if (QWidget* w = Create(*c)) {
      widgets_.insert(c, w);
      controlOf_.insert(w, c);
      w->installEventFilter(this);
    }
  }
  for (Control* c : form_.Controls())
    if (QWidget* w = widgets_.value(c)) {
      QWidget* container = widgets_.value(c->Container());
      QWidget* parentW = container ? container : this;
      if (w->parentWidget() != parentW) w->setParent(parentW);
    }
  for (Control* c : form_.Controls())
    if (QWidget* w = widgets_.value(c)) {
      w->raise();
      ApplyFocusPolicy(*c, *w);
    }
  SyncAll();
  // The control the model gave the focus has it when the window opens.
  if (QWidget* w = widgets_.value(form_.Focus())) w->setFocus();
}

void FormView::ApplyFocusPolicy(const Control& c, QWidget& w) {
  if (w.focusPolicy() == Qt::NoFocus) return;  // labels, pictures, frames
  if (!c.Focusable())
    w.setFocusPolicy(Qt::NoFocus);
  else if (!c.TabStop())
    w.setFocusPolicy(Qt::ClickFocus);
}

// A local file dragged onto a window that takes files.
static bool DroppedFile(const QMimeData* data, QString* path) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return false;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return false;
  if (path) *path = url.toLocalFile();
  return true;
}

void FormView::dragEnterEvent(QDragEnterEvent* e) {
  if (onFileDropped && DroppedFile(e->mimeData(), nullptr))
    e->acceptProposedAction();
}

void FormView::dropEvent(QDropEvent* e) {
  QString path;
  if (detached_ || !onFileDropped || !DroppedFile(e->mimeData(), &path)) return;
  e->acceptProposedAction();
  onFileDropped(FilePath(path));
}

// The key sequence of a shortcut: the desktop's own for a standard key.
static QKeySequence KeysOf(const form::Shortcut& s) {
  switch (s.standard) {
    case form::StandardKey::HelpContents: return QKeySequence::HelpContents;
    case form::StandardKey::Quit: return QKeySequence::Quit;
    case form::StandardKey::Save: return QKeySequence::Save;
    case form::StandardKey::Open: return QKeySequence::Open;
    case form::StandardKey::None: break;
  }
  return QKeySequence::fromString(QString::fromStdString(s.key),
                                  QKeySequence::PortableText);
}

// The window's keys work wherever the focus is in it; the model decides
// whether a key runs (a text box being edited keeps the keys it types).
void FormView::AddShortcuts() {
  for (const form::Shortcut& s : form_.Shortcuts()) {
    const QKeySequence keys = KeysOf(s);
    auto* k = new QShortcut(keys, this);
    k->setContext(Qt::WindowShortcut);
    k->setAutoRepeat(false);
    connect(k, &QShortcut::activated, this, [this, key = s.key] {
      if (detached_) return;
      form_.PressKey(key);
      Forwarded();
    });
    shortcuts_.push_back(k);
  }
}

QWidget* FormView::Create(Control& c) {
  switch (c.kind()) {
    case Kind::TextBox: return CreateTextBox(static_cast<form::TextBox&>(c));
    case Kind::CheckBox:
    case Kind::OptionButton:
    case Kind::CommandButton: return CreateButton(c);
    case Kind::ScrollBar: {
      auto& s = static_cast<form::ScrollBar&>(c);
      auto* b = new QScrollBar(Qt::Horizontal, this);
      connect(b, &QScrollBar::valueChanged, this, [this, &s](int v) {
        if (applying_) return;
        s.UserSetValue(v);
        Forwarded();
      });
      return b;
    }
    case Kind::Label: {
      auto* l = new QLabel(this);
      l->setWordWrap(true);
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return l;
    }
    case Kind::Frame:
      if (!c.Caption().empty() && c.Border()) return new QGroupBox(this);
      return new PanelFrame(this);
    case Kind::PictureBox:
    case Kind::Image: return new PictureWidget(c, this);
    case Kind::Line:
      return new LineWidget(static_cast<form::LineControl&>(c), this);
    case Kind::Shape:
      return new ShapeWidget(static_cast<form::Shape&>(c), this);
    case Kind::Timer: return nullptr;
  }
  return nullptr;
}

QWidget* FormView::CreateTextBox(form::TextBox& t) {
  if (t.MultiLine()) {
    auto* e = new QPlainTextEdit(this);
    e->setReadOnly(true);
    // A text of several lines without scroll bars: what does not fit is cut
    // off at the bottom.
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return e;
  }
  auto* e = new BoxEdit(this);
  connect(e, &QLineEdit::textEdited, this, [this, &t](const QString& s) {
    t.UserSetText(s.toStdString());
    Forwarded();
  });
  connect(e, &QLineEdit::returnPressed, this, [this, &t] {
    // Enter makes what was typed count; as on the desktop it does not move
    // the focus, so no focus-loss handler runs.
    t.UserCommit();
    Forwarded();
  });
  return e;
}

QWidget* FormView::CreateButton(Control& c) {
  QAbstractButton* b = nullptr;
  if (c.kind() == Kind::CheckBox) {
    auto* box = new CheckWidget(this);
    box->setTristate(true);
    b = box;
  } else if (c.kind() == Kind::OptionButton) {
    auto* option = new OptionWidget(this);
    option->setAutoExclusive(false);
    b = option;
  } else {
    b = new ButtonWidget(this);
  }
  // Check and option boxes show the back colour around their mark.
  if (c.kind() != Kind::CommandButton) b->setBackgroundRole(QPalette::Window);
  connect(b, &QAbstractButton::clicked, this, [this, &c] {
    c.UserClick();
    Forwarded();
  });
  return b;
}

void FormView::SyncAll() {
  for (Control* c : form_.Controls()) ApplyAll(*c);
  pending_.clear();
  pendingSet_.clear();
}

void FormView::ApplyAll(Control& c) {
  for (Prop p : {Prop::Geometry, Prop::Font, Prop::Caption, Prop::Text,
                 Prop::ToolTip, Prop::ForeColor, Prop::Value, Prop::Range,
                 Prop::Locked, Prop::Enabled, Prop::Visible})
    Apply(c, p);
}

void FormView::Apply(Control& c, Prop p) {
  QWidget* w = widgets_.value(&c);
  if (!w) return;
  applying_ = true;
  switch (p) {
    case Prop::Geometry: ApplyGeometry(c, *w); break;
    case Prop::Visible: w->setVisible(c.Visible()); break;
    case Prop::Enabled: w->setEnabled(c.Enabled()); break;
    case Prop::Caption:
    case Prop::Text: ApplyText(c, *w); break;
    case Prop::ToolTip: w->setToolTip(Text(c.ToolTip())); break;
    case Prop::Font: ApplyFont(c, *w); break;
    case Prop::ForeColor:
    case Prop::BackColor: ApplyColors(c, *w); break;
    case Prop::Value: ApplyValue(c, *w); break;
    case Prop::Range: ApplyRange(c, *w); break;
    case Prop::Locked: ApplyLocked(c, *w); break;
    case Prop::Picture: ApplyPicture(c, *w); break;
    case Prop::LineCoords: static_cast<LineWidget&>(*w).Place(); break;
    case Prop::ShapeColors:
    case Prop::Surface:
    case Prop::Overlay:
    case Prop::Interval: w->update(); break;
    case Prop::Focus: break;
  }
  applying_ = false;
}

void FormView::ApplyGeometry(Control& c, QWidget& w) {
  if (c.kind() == Kind::Line)
    static_cast<LineWidget&>(w).Place();
  else
    w.setGeometry(Px(c.Left()), Px(c.Top()), std::max(0, Px(c.Width())),
                  std::max(0, Px(c.Height())));
  ApplyLook(c, w);
  FitText(c, w);
}

void FormView::ApplyFont(Control& c, QWidget& w) {
  const QFont f =
      FontFor(QString::fromStdString(c.FontName()), c.FontSize(), c.FontBold());
  fits_[&w] = Fit{f, {}, {}, false};
  w.setFont(f);
  ApplyLook(c, w);
  ApplyColors(c, w);
  FitText(c, w);
}

// Narrows the control's font where its text would not fit, and gives the
// font back where it fits again. While the person edits a text box its font
// stays, so the text does not change size under the caret.
void FormView::FitText(Control& c, QWidget& w) {
  if (c.kind() == Kind::TextBox && static_cast<form::TextBox&>(c).BeingEdited())
    return;
  auto it = fits_.find(&w);
  if (it == fits_.end()) return;
  const QString text = TextOf(w);
  const TextRoom room = RoomOf(w);
  // Read-outs and the clock change their digits every step, not the width
  // of their text (the faces' digits are all equally wide): a control is
  // fitted again only when its text changes in more than its digits.
  QString key = text;
  for (QChar& ch : key)
    if (ch.isDigit()) ch = u'0';
  if (it->key == key && it->room == room.size && it->done) return;
  it->key = key;
  it->room = room.size;
  it->done = true;
  const QFont f = FitFont(it->base, text, room);
  if (f != w.font()) w.setFont(f);
}

// What follows the size and the font: the cursor, the picture scaled to the
// new size, a label's alignment and the border of labels and frames.
void FormView::ApplyLook(Control& c, QWidget& w) {
  w.setCursor(Cursor(QString::fromStdString(c.Cursor())));
  if (!c.Picture().empty()) ApplyPicture(c, w);
  if (auto* b = dynamic_cast<ButtonWidget*>(&w)) b->SetGraphical(c.Graphical());
  if (auto* e = dynamic_cast<BoxEdit*>(&w)) e->SetBorder(c.Border());
  if (auto* f = dynamic_cast<PanelFrame*>(&w)) f->SetBorder(c.Border());
  if (auto* l = qobject_cast<QLabel*>(&w)) {
    l->setAlignment(Qt::AlignTop | HorizontalAlignment(c.Alignment()));
    if (c.Border()) l->setFrameShape(QFrame::Box);
  }
}

void FormView::ApplyText(Control& c, QWidget& w) {
  const QString s = c.kind() == Kind::TextBox
                        ? Text(static_cast<form::TextBox&>(c).Text())
                        : Text(c.Caption());
  if (auto* e = qobject_cast<QLineEdit*>(&w)) {
    if (e->text() == s) return;
    // Text written by code shows from its start, also in the box that has
    // the focus (a number longer than the box keeps its sign and first
    // digits in view); only what the person is typing keeps its caret.
    e->setText(s);
    if (!static_cast<form::TextBox&>(c).BeingEdited()) e->setCursorPosition(0);
  } else if (auto* pe = qobject_cast<QPlainTextEdit*>(&w)) {
    pe->setPlainText(s);
    pe->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  } else if (auto* l = qobject_cast<QLabel*>(&w)) {
    l->setText(s);
  } else if (auto* b = qobject_cast<QAbstractButton*>(&w)) {
    b->setText(s);
  } else if (auto* g = qobject_cast<QGroupBox*>(&w)) {
    g->setTitle(s);
  }
  FitText(c, w);
}

void FormView::ApplyColors(Control& c, QWidget& w) {
  QPalette pal = w.palette();
  const QColor fore = Q(c.ForeColor());
  pal.setColor(QPalette::WindowText, fore);
  pal.setColor(QPalette::ButtonText, fore);
  // Check and option boxes keep their black mark on white; the fore colour
  // is their caption's.
  if (c.kind() != Kind::CheckBox && c.kind() != Kind::OptionButton)
    pal.setColor(QPalette::Text, fore);
  if (c.HasBackColor()) {
    const QColor back = Q(c.BackColor());
    pal.setColor(QPalette::Window, back);
    // Panels pass their palette on to what they hold, so only a text box
    // takes the back colour as its base and only a button as its face.
    if (c.kind() == Kind::TextBox) pal.setColor(QPalette::Base, back);
    if (c.kind() == Kind::CommandButton) pal.setColor(QPalette::Button, back);
  }
  w.setPalette(pal);
  const bool fill = c.HasBackColor() && !c.Transparent() &&
                    c.kind() != Kind::TextBox && c.kind() != Kind::Line &&
                    c.kind() != Kind::Shape;
  w.setAutoFillBackground(fill);
  w.update();
}

void FormView::ApplyValue(Control& c, QWidget& w) {
  switch (c.kind()) {
    case Kind::CheckBox: {
      const int v = static_cast<form::CheckBox&>(c).Value();
      static_cast<QCheckBox&>(w).setCheckState(v == 1   ? Qt::Checked
                                               : v == 2 ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
      break;
    }
    case Kind::OptionButton:
      static_cast<QRadioButton&>(w).setChecked(
          static_cast<form::OptionButton&>(c).Value());
      break;
    case Kind::ScrollBar:
      static_cast<QScrollBar&>(w).setValue(
          static_cast<form::ScrollBar&>(c).Value());
      break;
    default: break;
  }
}

void FormView::ApplyRange(Control& c, QWidget& w) {
  if (c.kind() != Kind::ScrollBar) return;
  auto& s = static_cast<form::ScrollBar&>(c);
  auto& b = static_cast<QScrollBar&>(w);
  b.setRange(std::min(s.Min(), s.Max()), std::max(s.Min(), s.Max()));
  b.setSingleStep(s.SmallChange());
  b.setPageStep(s.LargeChange());
  b.setValue(s.Value());
}

void FormView::ApplyLocked(Control& c, QWidget& w) {
  // The maximum length is applied by the model to what the person types
  // (QLineEdit's own limit would also cut text written by code).
  if (auto* e = qobject_cast<QLineEdit*>(&w))
    e->setReadOnly(static_cast<form::TextBox&>(c).Locked());
}

void FormView::ApplyPicture(Control& c, QWidget& w) {
  if (auto* pw = dynamic_cast<PictureWidget*>(&w)) pw->cache = QPixmap();
  if (auto* b = qobject_cast<QPushButton*>(&w); b && !c.Picture().empty()) {
    const QSize room(w.width() - 8, w.height() - 8);
    b->setIcon(QIcon(Picture(QString::fromStdString(c.Picture()), room.width(),
                             room.height())));
    b->setIconSize(room);
  }
  w.update();
}

void FormView::Flush() {
  // Handlers may queue further changes while we apply: take the batch first.
  auto batch = std::move(pending_);
  pending_.clear();
  pendingSet_.clear();
  for (auto& [c, p] : batch) Apply(*c, p);
}

void FormView::OnFrame() {
  Flush();
  if (form::Surface* s = form_.surface()) {
    // The surface knows the box it changed in since the last frame.
    const form::Surface::Area a = s->TakeChanged();
    if (!a.Empty()) update(QRect(QPoint(a.x0, a.y0), QPoint(a.x1, a.y1)));
  }
  for (Control* c : form_.Controls())
    if (c->kind() == Kind::PictureBox)
      if (auto* s = static_cast<form::PictureBox*>(c)->surface())
        if (QWidget* w = widgets_.value(c)) {
          const form::Surface::Area a = s->TakeChanged();
          if (!a.Empty())
            w->update(QRect(QPoint(a.x0, a.y0), QPoint(a.x1, a.y1)));
        }
}

void FormView::Forwarded() {
  // Bring the widgets in line with what the handlers did at once, so a box
  // that the model refused to change shows its real state.
  Flush();
}

void FormView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (detached_) return;
  if (form::Surface* s = form_.surface()) {
    const QRect r = e->rect();
    p.drawImage(r.topLeft(), SurfaceImage(*s), r);
  } else {
    p.fillRect(rect(), Q(form_.BackColor()));
    if (!form_.Picture().empty())
      p.drawPixmap(
          0, 0,
          Picture(QString::fromStdString(form_.Picture()), width(), height()));
  }
}

void FormView::mouseReleaseEvent(QMouseEvent* e) {
  if (detached_) return;
  if (e->button() == Qt::LeftButton && form_.Click) {
    form_.Click();
    Forwarded();
  }
}

bool FormView::eventFilter(QObject* o, QEvent* e) {
  Control* c = controlOf_.value(o);
  if (!c) return QWidget::eventFilter(o, e);
  switch (e->type()) {
    case QEvent::FocusIn:
      form_.MoveFocus(c);
      Forwarded();
      break;
    case QEvent::MouseButtonRelease:
      if (c->kind() == Kind::Label || c->kind() == Kind::Image ||
          c->kind() == Kind::PictureBox) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) {
          c->UserClick();
          Forwarded();
        }
      }
      break;
    case QEvent::MouseButtonDblClick:
      c->UserDblClick();
      Forwarded();
      break;
    default: break;
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace tessk::qt
