/*
 * Mirrors one form onto the page window numbered id_, naming each control by its index in the
 * form's control table. The constructor builds the whole window and then hooks the form's
 * observer. From then on, each property change is queued once per control and property, and
 * onChange fires when the queue stops being empty. OnFrame flushes the queue, pacing texts that
 * change on every frame, and then sends the changed rectangle of each surface. Detach ends the
 * mirroring and removes the page's window; the destructor calls it too.
 */
#include "web/view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "form/numtext.h"
#include "form/sight.h"
#include "web/bridge.h"

namespace tessk::web {

using form::Control;
using form::Kind;
using form::Prop;

namespace {

// Rounds down, so with k twips to a pixel, 2.5k twips gives 2 and -0.5k gives -1.
int Px(double twips) {
  return form::CInt<int>(std::floor(twips / form::kTwipsPerPixel));
}

}  // namespace

FormView::FormView(form::Form& f, int id) : form_(f), id_(id) {
  page::CreateForm(id_, f.Name().c_str(), f.WidthTwips() / form::kTwipsPerPixel,
                   f.HeightTwips() / form::kTwipsPerPixel, f.BackColor(),
                   f.Picture().c_str());
  if (form::Surface* s = f.surface())
    page::CreateSurface(id_, s->WidthPx(), s->HeightPx());
  Build();
  // Hooked only after Build, so the queue holds only changes made after the full build was sent.
  form_.observer = [this](Control& c, Prop p) {
    // Focus is not queued: the page moves it at once.
    if (p == Prop::Focus) {
      page::Focus(id_, IdOf(&c));
      return;
    }
    // The set is keyed on the control and the property's number. A second change to the same pair
    // before a flush adds nothing, and the queue keeps the order of first changes.
    if (!pendingSet_.insert({&c, static_cast<int>(p)}).second) return;
    pending_.emplace_back(&c, p);
    // onChange fires only for the first entry, so a burst of changes asks for one wake.
    if (pending_.size() == 1 && onChange) onChange();
  };
}

FormView::~FormView() { Detach(); }

void FormView::Detach() {
  // Safe to call twice; the destructor calls it again after an explicit Detach.
  if (detached_) return;
  detached_ = true;
  form_.observer = nullptr;
  pending_.clear();
  pendingSet_.clear();
  textShown_.clear();
  page::DestroyForm(id_);
}

// Linear search through the table. A control not in the table, such as a missing container, gives
// -1.
int FormView::IdOf(const Control* c) const {
  const auto& all = form_.Controls();
  const auto it = std::find(all.begin(), all.end(), c);
  return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

Control* FormView::ControlAt(int id) const {
  const auto& all = form_.Controls();
  // Null once detached or for a number outside the table, so page events for stale controls find
  // nothing.
  if (detached_ || id < 0 || id >= static_cast<int>(all.size())) return nullptr;
  return all[static_cast<std::size_t>(id)];
}

void FormView::Build() {
  // Controls in the order of the control table: the page stacks later ones
  // on top and takes the focus through them in that order, as the desktop
  // does. Containers come before what they hold.
  const auto& all = form_.Controls();
  // Timers keep -1 here, since they get no element on the page.
  tabStops_.assign(all.size(), -1);
  for (std::size_t i = 0; i < all.size(); ++i) {
    Control& c = *all[i];
    if (c.kind() == Kind::Timer) continue;
    const bool multiLine =
        c.kind() == Kind::TextBox && static_cast<form::TextBox&>(c).MultiLine();
    page::Create(id_, static_cast<int>(i), static_cast<int>(c.kind()),
                 IdOf(c.Container()), multiLine);
    page::Name(id_, static_cast<int>(i), c.FullName().c_str());
    tabStops_[i] = TabStopNow(c) ? 1 : 0;
    page::Tabs(id_, static_cast<int>(i), tabStops_[i] != 0, c.Focusable());
    if (c.kind() == Kind::PictureBox)
      if (form::Surface* s = static_cast<form::PictureBox&>(c).surface())
        page::PictureSurface(id_, static_cast<int>(i), s->WidthPx(),
                             s->HeightPx());
  }
  // Properties go in a second pass, after every element exists.
  for (Control* c : all) ApplyAll(*c);
  // Everything was just sent in full, so anything queued meanwhile is dropped.
  pending_.clear();
  pendingSet_.clear();
  if (Control* f = form_.Focus()) page::Focus(id_, IdOf(f));
}

void FormView::ShowWindow() {
  if (detached_) return;
  page::TitleForm(
      id_, (form_.Caption().empty() ? std::string("Tessk") : form_.Caption())
               .c_str());
  // An unloaded form stays hidden even while its Visible is true.
  page::ShowForm(id_, form_.Visible() && !form_.Unloaded());
}

void FormView::ApplyAll(Control& c) {
  // BackColor is absent because ForeColor sends both colors. Caption and Text both send the same
  // text, and Surface, Interval and Focus send nothing here.
  for (Prop p : {Prop::Geometry, Prop::Font, Prop::Caption, Prop::Text,
                 Prop::ToolTip, Prop::ForeColor, Prop::Value, Prop::Range,
                 Prop::Locked, Prop::Enabled, Prop::Visible, Prop::Picture,
                 Prop::LineCoords, Prop::ShapeColors, Prop::Overlay})
    Apply(c, p);
}

void FormView::Apply(Control& c, Prop p) {
  if (c.kind() == Kind::Timer) return;
  const int id = IdOf(&c);
  switch (p) {
    case Prop::Geometry:
      // A line has no box: its geometry is its end points.
      if (c.kind() == Kind::Line) {
        Apply(c, Prop::LineCoords);
        break;
      }
      page::Geometry(id_, id, Px(c.Left()), Px(c.Top()),
                     std::max(0, Px(c.Width())), std::max(0, Px(c.Height())));
      ApplyLook(c);
      break;
    case Prop::Visible: page::Visible(id_, id, c.Visible()); break;
    case Prop::Enabled: page::Enabled(id_, id, c.Enabled()); break;
    case Prop::Caption:
    case Prop::Text:
      // A text box shows its Text; every other control shows its Caption.
      page::Text(id_, id,
                 c.kind() == Kind::TextBox
                     ? static_cast<form::TextBox&>(c).Text().c_str()
                     : c.Caption().c_str());
      break;
    case Prop::ToolTip: page::ToolTip(id_, id, c.ToolTip().c_str()); break;
    case Prop::Font:
      page::Font(id_, id, c.FontName().c_str(), c.FontSize(), c.FontBold());
      ApplyLook(c);
      ApplyColors(c);
      break;
    case Prop::ForeColor:
    case Prop::BackColor: ApplyColors(c); break;
    case Prop::Value: ApplyValue(c); break;
    case Prop::Range:
      if (c.kind() == Kind::ScrollBar) {
        auto& s = static_cast<form::ScrollBar&>(c);
        // The ends are ordered, so Min 10 and Max 0 send lo 0 and hi 10. The value is sent again
        // because the page may have clamped it to the old range.
        page::Range(id_, id, std::min(s.Min(), s.Max()),
                    std::max(s.Min(), s.Max()), s.SmallChange(),
                    s.LargeChange());
        page::Value(id_, id, s.Value());
      }
      break;
    case Prop::Locked:
      if (c.kind() == Kind::TextBox) {
        auto& t = static_cast<form::TextBox&>(c);
        page::Locked(id_, id, t.Locked(), t.MaxLength());
      }
      break;
    case Prop::Picture: page::Picture(id_, id, c.Picture().c_str()); break;
    case Prop::LineCoords:
      if (c.kind() == Kind::Line) {
        auto& l = static_cast<form::LineControl&>(c);
        page::LineCoords(id_, id, l.X1() / form::kTwipsPerPixel,
                         l.Y1() / form::kTwipsPerPixel,
                         l.X2() / form::kTwipsPerPixel,
                         l.Y2() / form::kTwipsPerPixel, l.BorderWidth());
      }
      break;
    case Prop::ShapeColors:
      if (c.kind() == Kind::Shape) {
        auto& s = static_cast<form::Shape&>(c);
        page::ShapeLook(id_, id, s.BorderColor(), s.FillColor(),
                        s.BorderWidth(), s.Filled(), s.Round());
      }
      break;
    case Prop::Overlay:
      if (c.kind() == Kind::PictureBox)
        ApplyOverlay(static_cast<form::PictureBox&>(c));
      break;
    case Prop::Surface:
    case Prop::Interval:
    case Prop::Focus: break;
  }
}

// What follows the size and the font: alignment, border, the graphical
// style and the mouse cursor.
void FormView::ApplyLook(Control& c) {
  page::Look(id_, IdOf(&c), static_cast<int>(c.Alignment()), c.Border(),
             c.Graphical(), c.Cursor().c_str());
}

void FormView::ApplyColors(Control& c) {
  page::Colors(id_, IdOf(&c), c.ForeColor(), c.BackColor(), c.HasBackColor(),
               c.Transparent());
}

void FormView::ApplyValue(Control& c) {
  switch (c.kind()) {
    case Kind::CheckBox:
      page::Value(id_, IdOf(&c), static_cast<form::CheckBox&>(c).Value());
      break;
    case Kind::OptionButton:
      // The option's bool becomes 1 or 0; other kinds have no value to send.
      page::Value(id_, IdOf(&c),
                  static_cast<form::OptionButton&>(c).Value() ? 1 : 0);
      break;
    case Kind::ScrollBar:
      page::Value(id_, IdOf(&c), static_cast<form::ScrollBar&>(c).Value());
      break;
    default: break;
  }
}

void FormView::ApplyOverlay(form::PictureBox& p) {
  const auto& o = p.GetOverlay();
  // Only as many points as both lists hold are sent: 5 xs and 3 ys send 3 points.
  const int n = static_cast<int>(std::min(o.x.size(), o.y.size()));
  page::Overlay(id_, IdOf(&p), o.color, o.x.data(), o.y.data(), n);
}

void FormView::Flush(bool calm) {
  // Handlers may queue further changes while we apply: take the batch first.
  auto batch = std::move(pending_);
  // The moved-from queue is cleared so that it is certainly empty before it is reused.
  pending_.clear();
  pendingSet_.clear();
  std::set<const Control*> shown;
  bool sight = false;
  for (auto& [c, p] : batch) {
    // Trace with calm set for a clock caption that changes every frame: frame 1 shows it and
    // records it in textShown_. Frame 2 finds it recorded, queues it again and leaves it out of
    // shown. Frame 3 therefore shows it again.
    if (p == Prop::Text || p == Prop::Caption || p == Prop::ToolTip) {
      // A text that changes frame after frame (the read-outs of a running
      // pair, the clock, their tooltips) shows every other frame: the
      // browser lays out and paints half as often, and nobody reads digits
      // at 60 a second. A text that changes once shows at once.
      if (calm && textShown_.count(c)) {
        // Requeued entries keep HasPending true, so the deferred text shows on the next frame.
        if (pendingSet_.insert({c, static_cast<int>(p)}).second)
          pending_.emplace_back(c, p);
        continue;
      }
      shown.insert(c);
    }
    Apply(*c, p);
    // These changes can uncover, cover or disable controls, so tab stops are checked again.
    sight = sight || p == Prop::Visible || p == Prop::Geometry ||
            p == Prop::Enabled || p == Prop::BackColor;
  }
  // Only a calm flush replaces the record; a flush without calm shows every text.
  if (calm) textShown_ = std::move(shown);
  if (sight) UpdateTabStops();
}

// The page's Tab goes where the model's would: a control covered by another
// one, or cut away by its panel, is no tab stop while it is.
bool FormView::TabStopNow(const Control& c) const {
  // Controls that never take focus keep their TabStop as it is; the others also need the form to
  // let them take focus now.
  return c.TabStop() && (!form::TakesFocus(c.kind()) || form_.CanTakeFocus(c));
}

void FormView::UpdateTabStops() {
  const auto& all = form_.Controls();
  // New entries start at -1, so each control added after Build is sent on its first check.
  tabStops_.resize(all.size(), -1);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Control& c = *all[i];
    // One kept from the focus never changes (the page was told at once).
    if (!form::TakesFocus(c.kind()) || !c.Focusable()) continue;
    const signed char now = TabStopNow(c) ? 1 : 0;
    // The page is told only when the stop actually changed.
    if (tabStops_[i] == now) continue;
    tabStops_[i] = now;
    page::Tabs(id_, static_cast<int>(i), now != 0, c.Focusable());
  }
}

void FormView::Repaint(form::Surface& s, int control) {
  // The changed area is taken from the surface, so the next frame starts from no change.
  const form::Surface::Area a = s.TakeChanged();
  if (a.Empty()) return;
  // The area's ends are inclusive, as Pixels expects.
  page::Pixels(id_, control, s.Pixels().data(), s.WidthPx(), a.x0, a.y0, a.x1,
               a.y1);
}

template <class F>
void FormView::EachSurface(F&& f) const {
  // The window's own surface comes first, as control -1, then each picture box under its table
  // index.
  if (form::Surface* s = form_.surface()) f(*s, -1);
  const auto& all = form_.Controls();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]->kind() == Kind::PictureBox)
      if (form::Surface* s = static_cast<form::PictureBox*>(all[i])->surface())
        f(*s, static_cast<int>(i));
}

bool FormView::HasPending() const {
  // A detached view never asks for a frame.
  if (detached_) return false;
  bool changed = !pending_.empty();
  EachSurface(
      [&](const form::Surface& s, int) { changed = changed || s.Changed(); });
  return changed;
}

void FormView::OnFrame() {
  if (detached_) return;
  // Properties go before pixels, so each surface is painted with its control's new geometry.
  Flush(true);
  EachSurface([this](form::Surface& s, int control) { Repaint(s, control); });
}

}  // namespace tessk::web
