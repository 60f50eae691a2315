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
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "form/numtext.h"
#include "form/sight.h"
#include "qt/driver.h"
#include "qt/fit.h"
#include "qt/pictures.h"
#include "qt/widgets.h"

namespace tessk::qt {

using form::Control;
using form::Kind;
using form::Prop;

namespace {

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

// The kinds that write a caption or a text that another control may cover.
bool Writes(Kind k) {
  switch (k) {
    case Kind::Label:
    case Kind::CheckBox:
    case Kind::OptionButton:
    case Kind::CommandButton:
    case Kind::TextBox: return true;
    default: return false;
  }
}

// A frame shows what changed this long after the first change since the
// last frame: at most one a refresh of a screen, and a run at 15 ms a step
// shows two steps a frame.
constexpr int kFrameMs = 16;

// Pixels of the edge strips a person drags to resize the window, and of the
// corner that resizes both ways.
constexpr int kGrip = 4;
constexpr int kGripCorner = 12;

}  // namespace

// A strip along the window's right or bottom edge, or its bottom right
// corner: dragging it resizes the window, which has no frame of its own.
// The window manager does the dragging where it can; elsewhere the strip
// follows the mouse itself.
class EdgeGrip : public QWidget {
 public:
  EdgeGrip(Qt::Edges edges, QWidget* window) : QWidget(window), edges_(edges) {
    const bool both = edges == (Qt::RightEdge | Qt::BottomEdge);
    setCursor(both                    ? Qt::SizeFDiagCursor
              : edges & Qt::RightEdge ? Qt::SizeHorCursor
                                      : Qt::SizeVerCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    QWindow* w = window()->windowHandle();
    if (w && w->startSystemResize(edges_)) return;
    dragFrom_ = e->globalPosition().toPoint();
    sizeFrom_ = window()->size();
    dragging_ = true;
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!dragging_) return;
    const QPoint d = e->globalPosition().toPoint() - dragFrom_;
    QSize s = sizeFrom_;
    if (edges_ & Qt::RightEdge) s.rwidth() += d.x();
    if (edges_ & Qt::BottomEdge) s.rheight() += d.y();
    window()->resize(s);
  }
  void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }
  void paintEvent(QPaintEvent*) override {}

 private:
  Qt::Edges edges_;
  QPoint dragFrom_;
  QSize sizeFrom_;
  bool dragging_ = false;
};

FormView::FormView(form::Form& f, QWidget* parent) : QWidget(parent), form_(f) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  scale_.factor = f.Zoom();
  setProperty(kZoomProperty, scale_.factor);
  setWindowTitle(
      QString::fromStdString(f.Caption().empty() ? f.Name() : f.Caption()));
  setWindowIcon(WindowIcon());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Q(f.BackColor()));
  setPalette(pal);
  setAutoFillBackground(false);
  Build();
  AddShortcuts();
  grips_ = {new EdgeGrip(Qt::RightEdge, this),
            new EdgeGrip(Qt::BottomEdge, this),
            new EdgeGrip(Qt::RightEdge | Qt::BottomEdge, this)};
  form_.observer = [this](Control& c, Prop p) {
    if (p == Prop::Focus) {
      if (QWidget* w = widgets_.value(&c))
        w->setFocus(tabbing_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
      return;
    }
    const QPair<const Control*, int> key(&c, static_cast<int>(p));
    if (!pendingSet_.contains(key)) {
      pendingSet_.insert(key);
      pending_.emplace_back(&c, p);
    }
    ScheduleFrame();
  };
  form_.onZoomChanged = [this](form::Form&) {
    Rescale();
    FitWindowToZoom();
  };
  // No control has the focus: the window itself takes the keys.
  form_.onWindowFocus = [this](form::Form&) { setFocus(Qt::OtherFocusReason); };
  // Repaints and property updates are gathered and shown at most once per
  // frame of about the screen's refresh rate, never once per step, and only
  // when something changed.
  frame_.setSingleShot(true);
  frame_.setInterval(kFrameMs);
  connect(&frame_, &QTimer::timeout, this, &FormView::OnFrame);
  textsLate_.setSingleShot(true);
  textsLate_.setInterval(3 * kFrameMs);
  connect(&textsLate_, &QTimer::timeout, this, [this] {
    textsShown_ = true;
    ApplyPending(true);
  });
  // While the person drags an edge the window takes any size (the form
  // drawn at the factor that fits it); a moment after, it takes the size
  // of that factor, the shape of the form.
  settle_.setSingleShot(true);
  settle_.setInterval(250);
  connect(&settle_, &QTimer::timeout, this, [this] {
    resizing_ = false;
    FitWindowToZoom();
  });
  SetSizeLimits();
  resize(FormSize());
  PlaceGrips();
  ScheduleFrame();
}

FormView::~FormView() { Detach(); }

void FormView::Detach() {
  if (detached_) return;
  detached_ = true;
  form_.observer = nullptr;
  form_.onZoomChanged = nullptr;
  form_.onWindowFocus = nullptr;
  frame_.stop();
  textsLate_.stop();
  settle_.stop();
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

void FormView::ScheduleFrame() {
  if (!detached_ && !frame_.isActive()) frame_.start();
}

void FormView::Ticked() {
  if (detached_) return;
  // A frame due within moments runs now, saving the program a wake-up of
  // its own (a run at 15 ms a step: the frame of every second step).
  constexpr int kSoonMs = 3;
  if (frame_.isActive() && frame_.remainingTime() <= kSoonMs) {
    frame_.stop();
    OnFrame();
    return;
  }
  ScheduleFrame();
}

QSize FormView::FormSize() const {
  return QSize(scale_.Px(form_.WidthTwips()), scale_.Px(form_.HeightTwips()));
}

QRect FormView::WindowRect(const Control& c) const {
  const form::Box b = form::WindowBox(c);
  const int x = scale_.Px(b.left), y = scale_.Px(b.top);
  return QRect(x, y, std::max(0, scale_.Px(b.right) - x),
               std::max(0, scale_.Px(b.bottom) - y));
}

QRect FormView::PixelRect(const Control& c) const {
  // Edges through the window's twips, so a box stands where its
  // neighbours in other containers say at every factor (form::ViewScale).
  QRect r = WindowRect(c);
  if (const Control* in = c.Container()) {
    const form::Box b = form::WindowBox(*in);
    r.translate(-scale_.Px(b.left), -scale_.Px(b.top));
  }
  return r;
}

QPointF FormView::TwipsAt(const Control* c, const QPointF& local) const {
  QPointF at = local;
  QWidget* w = c ? widgets_.value(c) : nullptr;
  if (w) at += QPointF(w->mapTo(this, QPoint(0, 0)));
  double x = scale_.Twips(at.x()), y = scale_.Twips(at.y());
  if (c) {
    const form::Box b = form::WindowBox(*c);
    x -= b.left;
    y -= b.top;
  }
  return QPointF(x, y);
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
    if (c->Container()) contents_[c->Container()].push_back(c);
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
  // The control the model gave the focus has it when the window opens; with
  // none, the window itself has it.
  if (QWidget* w = widgets_.value(form_.Focus()))
    w->setFocus();
  else
    setFocus();
}

// The model says which controls take the focus; Tab and Shift+Tab go the
// model's way (focusNextPrevChild), over the controls a person can see.
void FormView::ApplyFocusPolicy(const Control& c, QWidget& w) {
  if (!form::TakesFocus(c.kind()) || !c.Focusable())
    w.setFocusPolicy(Qt::NoFocus);
  else if (!c.TabStop())
    w.setFocusPolicy(Qt::ClickFocus);
}

bool FormView::focusNextPrevChild(bool next) {
  if (detached_) return QWidget::focusNextPrevChild(next);
  tabbing_ = true;
  form_.PressTab(next);
  tabbing_ = false;
  Forwarded();
  return true;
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
static QList<QKeySequence> KeysOf(const form::Shortcut& s) {
  switch (s.standard) {
    case form::StandardKey::HelpContents:
      return {QKeySequence(QKeySequence::HelpContents)};
    case form::StandardKey::Quit: return {QKeySequence(QKeySequence::Quit)};
    case form::StandardKey::Save: return {QKeySequence(QKeySequence::Save)};
    case form::StandardKey::Open: return {QKeySequence(QKeySequence::Open)};
    // Every key the desktop has for zooming, and Ctrl with the key that
    // bears + without Shift, as browsers take it.
    case form::StandardKey::ZoomIn: {
      QList<QKeySequence> keys =
          QKeySequence::keyBindings(QKeySequence::ZoomIn);
      keys << QKeySequence(Qt::CTRL | Qt::Key_Equal);
      return keys;
    }
    case form::StandardKey::ZoomOut:
      return QKeySequence::keyBindings(QKeySequence::ZoomOut);
    case form::StandardKey::None: break;
  }
  return {QKeySequence::fromString(QString::fromStdString(s.key),
                                   QKeySequence::PortableText)};
}

// The window's keys work wherever the focus is in it; the model decides
// whether a key runs (a text box being edited keeps the keys it types).
void FormView::AddShortcuts() {
  for (const form::Shortcut& s : form_.Shortcuts())
    for (const QKeySequence& keys : KeysOf(s)) {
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
    e->setTabChangesFocus(true);  // Tab goes the model's way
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
  moved_.clear();  // every caption was given its room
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
    case Prop::Visible:
      w->setVisible(c.Visible());
      moved_.push_back(WindowRect(c));
      break;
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
    case Prop::LineCoords: static_cast<LineWidget&>(*w).Place(false); break;
    case Prop::ShapeColors:
    case Prop::Surface:
    case Prop::Overlay:
    case Prop::Interval: w->update(); break;
    case Prop::Focus: break;
  }
  applying_ = false;
}

void FormView::ApplyGeometry(Control& c, QWidget& w) {
  if (c.kind() == Kind::Line) {
    static_cast<LineWidget&>(w).Place(true);
    return;
  }
  w.setGeometry(PixelRect(c));
  // Captions near the old and the new place may get another room.
  const QRect now = WindowRect(c);
  const auto was = shownAt_.find(&c);
  if (was == shownAt_.end() || *was != now) {
    if (was != shownAt_.end()) moved_.push_back(*was);
    moved_.push_back(now);
    shownAt_.insert(&c, now);
  }
  ApplyLook(c, w);
  ApplyRoom(c, w);
  // What the control holds stands at pixels of its own edges.
  for (Control* k : contents_.value(&c))
    if (QWidget* kw = widgets_.value(k)) ApplyGeometry(*k, *kw);
}

void FormView::ApplyFont(Control& c, QWidget& w) {
  const QFont f = FontFor(QString::fromStdString(c.FontName()),
                          c.FontSize() * scale_.factor, c.FontBold());
  Fit& fit = fits_[&w];
  fit = Fit{f, {}, {}, false, fit.covered};
  w.setFont(f);
  ApplyLook(c, w);
  ApplyColors(c, w);
  FitText(c, w);
}

void FormView::ApplyRoom(Control& c, QWidget& w) {
  if (!Writes(c.kind())) return;
  const form::Span room = form::CaptionRoom(c);
  const form::Box b = form::WindowBox(c);
  const int x0 = scale_.Px(b.left), wide = std::max(0, scale_.Px(b.right) - x0);
  // A control with no room at all is hidden from sight: it keeps its own.
  int left = 0, right = 0;
  if (room.right > room.left) {
    left = std::clamp(scale_.Px(b.left + room.left) - x0, 0, wide);
    right = std::clamp(x0 + wide - scale_.Px(b.left + room.right), 0, wide);
  }
  if (auto* l = qobject_cast<QLabel*>(&w)) {
    const QMargins m(left, 0, right, 0);
    if (l->contentsMargins() != m) l->setContentsMargins(m);
  } else if (auto* box = dynamic_cast<CheckWidget*>(&w)) {
    box->SetCaptionEnd(right > 0 ? wide - right : -1);
  } else if (auto* option = dynamic_cast<OptionWidget*>(&w)) {
    option->SetCaptionEnd(right > 0 ? wide - right : -1);
  } else {
    fits_[&w].covered = left + right;
  }
  FitText(c, w);
}

void FormView::UpdateRooms() {
  if (moved_.empty()) return;
  const std::vector<QRect> moved = std::move(moved_);
  moved_.clear();
  for (Control* c : form_.Controls()) {
    if (!Writes(c->kind()) || !c->Showing()) continue;
    QWidget* w = widgets_.value(c);
    if (!w) continue;
    const QRect at = WindowRect(*c);
    for (const QRect& m : moved)
      if (m.intersects(at)) {
        ApplyRoom(*c, *w);
        break;
      }
  }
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
  const TextRoom room = RoomOf(w, it->covered);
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
  if (auto* e = dynamic_cast<BoxEdit*>(&w)) {
    // Text written by code shows from its start, also in the box that has
    // the focus (a number longer than the box keeps its sign and first
    // digits in view); only what the person is typing keeps its caret.
    e->ShowText(s, !static_cast<form::TextBox&>(c).BeingEdited());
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
  if (auto* e = dynamic_cast<BoxEdit*>(&w))
    e->SetLocked(static_cast<form::TextBox&>(c).Locked());
}

void FormView::ApplyPicture(Control& c, QWidget& w) {
  if (auto* pw = dynamic_cast<PictureWidget*>(&w)) pw->cache = QPixmap();
  if (auto* b = qobject_cast<QPushButton*>(&w); b && !c.Picture().empty()) {
    const int m = PenOf(w, 4);
    const QSize room(w.width() - 2 * m, w.height() - 2 * m);
    const double dpr = w.devicePixelRatioF();
    QPixmap pm =
        Picture(QString::fromStdString(c.Picture()),
                form::CInt<int>(room.width() * dpr),
                form::CInt<int>(room.height() * dpr), scale_.factor * dpr);
    pm.setDevicePixelRatio(dpr);
    b->setIcon(QIcon(pm));
    b->setIconSize(room);
  }
  w.update();
}

void FormView::Flush() { ApplyPending(true); }

void FormView::ApplyPending(bool texts) {
  // Handlers may queue further changes while we apply: take the batch first.
  auto batch = std::move(pending_);
  pending_.clear();
  pendingSet_.clear();
  // Asked once a batch: whether the focus is still in sight is worked out
  // over the whole window.
  const Control* focus = form_.Focus();
  for (auto& [c, p] : batch) {
    if (!texts && (p == Prop::Text || p == Prop::Caption) && c != focus) {
      pendingSet_.insert(QPair<const Control*, int>(c, static_cast<int>(p)));
      pending_.emplace_back(c, p);
      continue;
    }
    Apply(*c, p);
  }
  UpdateRooms();
  if (pending_.empty()) textsLate_.stop();
}

void FormView::OnFrame() {
  // New texts and captions (the read-outs, the clock) show every other
  // frame while they change frame after frame: digits that change thirty
  // times a second are read no better than at fifteen. Texts that wait show
  // in the next frame, or a moment later when no frame comes.
  bool texts = true;
  for (const auto& [c, p] : pending_)
    if (p == Prop::Text || p == Prop::Caption) {
      texts = !textsShown_;
      textsShown_ = texts;
      break;
    }
  ApplyPending(texts);
  if (!pending_.empty() && !textsLate_.isActive()) textsLate_.start();
  if (form::Surface* s = form_.surface()) {
    // The surface knows the box it changed in since the last frame.
    const form::Surface::Area a = s->TakeChanged();
    if (!a.Empty()) update(SurfaceRect(*s, FormSize(), a));
  }
  for (Control* c : form_.Controls())
    if (c->kind() == Kind::PictureBox)
      if (auto* s = static_cast<form::PictureBox*>(c)->surface())
        if (auto* w = static_cast<PictureWidget*>(widgets_.value(c))) {
          const form::Surface::Area a = s->TakeChanged();
          if (!a.Empty()) w->update(w->SurfaceToWidget(a));
        }
}

void FormView::Forwarded() {
  // Bring the widgets in line with what the handlers did at once, so a box
  // that the model refused to change shows its real state; what they drew
  // follows in the next frame.
  Flush();
  ScheduleFrame();
}

void FormView::SetSizeLimits() {
  const auto sizeAt = [this](double f) {
    const form::ViewScale s{f};
    return QSize(s.Px(form_.WidthTwips()), s.Px(form_.HeightTwips()));
  };
  setMinimumSize(sizeAt(form::kZoomMin));
  setMaximumSize(sizeAt(form::kZoomMax));
}

void FormView::Rescale() {
  if (scale_.factor == form_.Zoom()) return;
  scale_.factor = form_.Zoom();
  setProperty(kZoomProperty, scale_.factor);
  background_ = QPixmap();
  for (Control* c : form_.Controls())
    if (QWidget* w = widgets_.value(c)) {
      applying_ = true;
      ApplyFont(*c, *w);
      ApplyGeometry(*c, *w);
      applying_ = false;
    }
  moved_.clear();
  PlaceGrips();
  update();
}

void FormView::FitWindowToZoom() {
  if (detached_ || resizing_ || isMaximized() || isFullScreen()) return;
  if (size() != FormSize()) {
    // The window system may answer later, and in the order asked: an
    // answer to an earlier request is no person's resize.
    if (!asked_.isValid()) asked_.start();
    sizesAsked_.emplace_back(FormSize(), asked_.elapsed());
    resize(FormSize());
  }
  // A window grown by a zoom key stays on the screen where it can.
  QScreen* s = screen();
  if (!s || !isVisible()) return;
  const QRect room = s->availableGeometry();
  const QRect g = frameGeometry();
  QPoint at = g.topLeft();
  if (g.width() <= room.width())
    at.setX(std::clamp(g.x(), room.left(), room.right() - g.width() + 1));
  if (g.height() <= room.height())
    at.setY(std::clamp(g.y(), room.top(), room.bottom() - g.height() + 1));
  if (at != g.topLeft()) move(at);
}

void FormView::PlaceGrips() {
  if (!grips_[0]) return;
  const int w = width(), h = height();
  grips_[0]->setGeometry(w - kGrip, 0, kGrip, std::max(0, h - kGripCorner));
  grips_[1]->setGeometry(0, h - kGrip, std::max(0, w - kGripCorner), kGrip);
  grips_[2]->setGeometry(w - kGripCorner, h - kGripCorner, kGripCorner,
                         kGripCorner);
  for (EdgeGrip* g : grips_) g->raise();
}

bool FormView::Asked(const QSize& s) {
  // Answers come within moments; older requests are forgotten.
  constexpr qint64 kAnswerMs = 1000;
  const qint64 now = asked_.isValid() ? asked_.elapsed() : 0;
  std::erase_if(sizesAsked_,
                [&](const auto& a) { return now - a.second > kAnswerMs; });
  return std::any_of(sizesAsked_.begin(), sizesAsked_.end(),
                     [&](const auto& a) { return a.first == s; });
}

void FormView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceGrips();
  if (detached_ || size() == FormSize() || Asked(size())) return;
  // The person (or the window manager) gave the window another size: the
  // whole window at the factor that fits it, keeping its shape.
  const double px = form::kTwipsPerPixel;
  const double f = form::ClampZoom(std::min(
      width() * px / form_.WidthTwips(), height() * px / form_.HeightTwips()));
  resizing_ = true;
  settle_.start();
  form_.SetZoom(f);
}

void FormView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (detached_) return;
  const QSize size = FormSize();
  const QRect r = e->rect();
  if (form::Surface* s = form_.surface()) {
    PaintSurface(p, *s, size, r, devicePixelRatioF());
  } else {
    p.fillRect(QRect(QPoint(0, 0), size).intersected(r), Q(form_.BackColor()));
    if (!form_.Picture().empty()) {
      const double dpr = devicePixelRatioF();
      const QSize want(form::CInt<int>(size.width() * dpr),
                       form::CInt<int>(size.height() * dpr));
      if (background_.size() != want) {
        background_ = Picture(QString::fromStdString(form_.Picture()),
                              want.width(), want.height(), scale_.factor * dpr);
        background_.setDevicePixelRatio(dpr);
      }
      p.drawPixmap(0, 0, background_);
    }
  }
  // Beyond the window's area (while an edge is dragged): its back colour.
  const QRegion beyond = QRegion(r) - QRegion(QRect(QPoint(0, 0), size));
  for (const QRect& b : beyond) p.fillRect(b, Q(form_.BackColor()));
}

void FormView::mouseReleaseEvent(QMouseEvent* e) {
  if (detached_ || e->button() != Qt::LeftButton) return;
  if (!form_.MouseUp && !form_.Click) return;
  if (form_.MouseUp) {
    const QPointF t = TwipsAt(nullptr, e->position());
    form_.MouseUp(t.x(), t.y());
  }
  if (form_.Click) form_.Click();
  Forwarded();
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
          const QPointF t = TwipsAt(c, me->position());
          c->UserMouseUp(t.x(), t.y());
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
