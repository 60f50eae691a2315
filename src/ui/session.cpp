/*
 * Follows the main window's run from each scenario click and decides whether a link can replay it.
 * Chosen opens a fresh RunLink at every click. Input sorts each piece of a person's input into a
 * write to record, something to ignore, or a spoiled link. Record and Spoil file writes and
 * reasons in early_/earlyWhy_ before the first click, and in link_/why_ after it. Open and
 * StartWithLink replay a link: check its writes, Start, run its ticks, then pause.
 */
#include "ui/session.h"

#include "scenarios/catalogue.h"
#include "ui/program.h"
#include "ui/zenit.h"

namespace tessk::ui {

namespace {

using What = form::UserInput::What;

// Reasons Link() hands back in `why`. kNoRun and kFromFile are used only while no click has made
// link_; Chosen stores the others in why_.
const char* const kNoRun =
    "No scenario was started in this window yet, so there is no run to link.";
const char* const kFromFile =
    "This run was opened from a file, which a link cannot hold: share the "
    "file instead (Ctrl+S saves it).";
const char* const kLaterRun =
    "This run followed another one in this window, which can change how it "
    "goes, so a link (which starts in a new window) cannot give it: start it "
    "first thing in a new window, or save it as a file (Ctrl+S).";
const char* const kNoScenario = "This run has no scenario a link can name.";
const char* const kInFileWindow =
    "This run began in a window opened from a file, which can change how it "
    "goes, so a link (which starts in a new window) cannot give it: start it "
    "first thing in a new window, or save it as a file (Ctrl+S).";

// Compares addresses, so it matches c only when it is an element of that very array.
template <class Array>
bool In(const Array& controls, const form::Control& c) {
  for (const auto& x : controls)
    if (&x == &c) return true;
  return false;
}

// The full name goes into the write so that Spoil can name the control when the write comes after
// the first tick.
Write WriteOf(const form::Control& c, std::string value) {
  return Write{c.Name(), c.Index(), std::move(value), c.FullName()};
}

}  // namespace

RunSession::RunSession(Zenit& z) : z_(z), driver_(z.rt()) {
  z.scenarios.onChosen = [this](int k) { Chosen(k); };
  z.onUserInput = [this](form::Control& c, const form::UserInput& in) {
    Input(c, in);
  };
}

void RunSession::Start(const RunStart& start) {
  Apply(start.before);
  // The seed must be in TXran before the click, because Chosen reads the seed from TXran at the
  // click.
  if (start.seed) z_.TXran.SetText(*start.seed);
  if (start.scenario >= 1 && start.scenario <= scenarios::kScenarioCount)
    z_.CDp[static_cast<std::size_t>(start.scenario)].UserClick();
  Apply(start.set);
}

// Each write also goes through Record: before any click it joins early_, before the first tick it
// joins link_->set, and after that it spoils the link.
void RunSession::Apply(const std::vector<Write>& writes) {
  for (const Write& w : writes) {
    ApplyWrite(z_, w);
    Record(w);
  }
}

bool RunSession::Open(const RunLink& link, std::string* why) {
  // Every write is checked before anything is done, so a link with a bad write leaves the window
  // untouched.
  for (const auto* list : {&link.before, &link.set})
    for (const Write& w : *list)
      if (std::string bad = CheckWrite(z_, w); !bad.empty()) {
        if (why) *why = bad;
        return false;
      }
  Start({link.scenario, link.seed, link.before, link.set});
  if (link.tick) Run(*link.tick);
  // Pauses only while a run timer is still on and Command5 shows; ShowsOnly lists Command5, so
  // this press does not spoil the link.
  if (link.pause && RunTimer() && z_.Command5.Visible()) z_.Command5.Press();
  return true;
}

form::Timer* RunSession::RunTimer() {
  // Ti wins when both timers are on.
  return z_.Ti.TimerEnabled()    ? &z_.Ti
         : z_.TiA.TimerEnabled() ? &z_.TiA
                                 : nullptr;
}

RunSession::Tick RunSession::TickOnce() {
  Tick t;
  t.timer = RunTimer();
  if (t.timer) t.ran = driver_.RunTicks(*t.timer, 1) == 1;
  return t;
}

std::int64_t RunSession::Run(std::int64_t n) {
  std::int64_t done = 0;
  while (done < n && TickOnce().ran) ++done;
  return done;
}

std::optional<RunLink> RunSession::Link(std::string* why) const {
  std::string none;
  // With no click yet, a nonzero ScenarioNo means the run did not come from this window's clicks.
  if (!link_)
    none = fromFile_ || z_.scen.ScenarioNo != 0 ? kFromFile : kNoRun;
  else
    none = why_;
  if (!none.empty()) {
    if (why) *why = none;
    return std::nullopt;
  }
  RunLink l = *link_;
  // The tick is read now, so a link copied at RecordTicks 4000 replays to tick 4000.
  l.tick = z_.wave.RecordTicks;
  return l;
}

void RunSession::Reset() {
  runs_ = 0;
  fromFile_ = false;
  link_.reset();
  why_.clear();
  early_.clear();
  earlyWhy_.clear();
  starter_ = nullptr;
  typing_ = nullptr;
  typed_.clear();
}

// A scenario click ends what came before: a new run, with the seed the
// click read and, for the window's first run, the writes made before it.
void RunSession::Chosen(int scenario) {
  // Counts every click, including one whose number names no scenario.
  ++runs_;
  starter_ = &z_.CDp[static_cast<std::size_t>(scenario)];
  link_ = RunLink{};
  link_->scenario = scenario;
  link_->seed = z_.TXran.Text();
  // Checked first, so even a file window's first run gets kInFileWindow.
  if (fromFile_) {
    why_ = kInFileWindow;
  } else if (runs_ == 1) {
    // Text typed before the click and never committed was there for it.
    if (typing_) early_.push_back(WriteOf(*typing_, typed_));
    link_->before = std::move(early_);
    // Cleared after the move, since a moved-from vector is left in an unspecified state.
    early_.clear();
    // Anything that spoiled the window before its first click spoils the first run.
    why_ = earlyWhy_;
  } else {
    why_ = kLaterRun;
  }
  typing_ = nullptr;
  // Overrides any reason set above.
  if (scenario < 1 || scenario > scenarios::kScenarioCount) why_ = kNoScenario;
}

void RunSession::Input(form::Control& c, const form::UserInput& in) {
  // Consumed once, so a later click on the same button is judged like any other input.
  if (&c == starter_) {  // the click that started the run
    starter_ = nullptr;
    return;
  }
  if (ShowsOnly(c)) return;
  switch (in.what) {
    case What::Edit:
      // Only remembers the text; the write is made at Commit or Leave, so many keystrokes become
      // one write of the final text.
      if (!Holdable(c) || !BeforeFirstTick()) return Spoil(c.FullName());
      typing_ = &c;
      typed_ = in.text;
      return;
    case What::Commit:
    case What::Leave:
      if (typing_ == &c) {
        typing_ = nullptr;
        return Record(WriteOf(c, typed_));
      }
      // Leaving a box whose leaving acts (the body editor's take the body's
      // values) changes the run, typed into or not.
      if (in.what == What::Leave && c.kind() == form::Kind::TextBox &&
          static_cast<const form::TextBox&>(c).LostFocus)
        Spoil(c.FullName());
      return;
    case What::Scroll:
      if (!Holdable(c)) return Spoil(c.FullName());
      return Record(WriteOf(c, std::to_string(in.value)));
    case What::Click:
      if (c.kind() == form::Kind::CheckBox ||
          c.kind() == form::Kind::OptionButton) {
        if (!Holdable(c)) return Spoil(c.FullName());
        return Record(WriteOf(c, std::to_string(in.value)));
      }
      // Other kinds spoil the link only when a Click handler would run.
      if (c.Click) Spoil(c.FullName());
      return;
    case What::DblClick:
      if (c.DblClick) Spoil(c.FullName());
      return;
    case What::MouseUp:
      if (c.MouseUp) Spoil(c.FullName());
      return;
  }
}

bool RunSession::ShowsOnly(const form::Control& c) const {
  const Zenit& z = z_;
  // Controls that change only the view; their input is never recorded and never spoils.
  return &c == &z.Command5 || &c == &z.Command4 || &c == &z.CDrepair ||
         &c == &z.Chboo || &c == &z.Command6 || &c == &z.CDfrab ||
         &c == &z.Command3 || &c == &z.ImMoon || In(z.CDwww, c) ||
         &c == &z.Command1 || &c == &z.TXran;
}

bool RunSession::Holdable(const form::Control& c) const {
  const Zenit& z = z_;
  // The body editor belongs to a paused run and works on the body it
  // shows, which a link's writes, made while the run goes, do not have.
  if (&c == &z.TxTyp || &c == &z.TXTOden || &c == &z.Qui || &c == &z.Chon ||
      In(z.Opadd, c) || In(z.Hsp, c) || In(z.TXTp, c))
    return false;
  switch (c.kind()) {
    case form::Kind::CheckBox:
    case form::Kind::OptionButton:
    case form::Kind::ScrollBar: return true;
    case form::Kind::TextBox:
      // A link's write does not leave the box, so its handler would not run.
      return !static_cast<const form::TextBox&>(c).LostFocus;
    default: return false;
  }
}

// A RecordTicks of 0 means the run has not ticked yet.
bool RunSession::BeforeFirstTick() const { return z_.wave.RecordTicks == 0; }

void RunSession::Record(const Write& w) {
  // Before any click, the write waits in early_ whatever the tick count.
  if (runs_ == 0) {
    early_.push_back(w);
    return;
  }
  if (!BeforeFirstTick()) {
    Spoil(w.spelled);
    return;
  }
  // Once why_ is set, the link is already spoiled, so the write is dropped.
  if (link_ && why_.empty()) link_->set.push_back(w);
}

void RunSession::Spoil(const std::string& control) {
  const bool began = runs_ > 0 && !BeforeFirstTick();
  std::string why =
      began ? "This run was changed by hand after it began (" + control +
                  "), which a link cannot hold: save it as a file (Ctrl+S) "
                  "to share it."
            : "This run was changed by hand (" + control +
                  ") in a way a link cannot hold: save it as a file (Ctrl+S) "
                  "to share it.";
  std::string& slot = runs_ == 0 ? earlyWhy_ : why_;
  // Only the first reason is kept.
  if (slot.empty()) slot = std::move(why);
}

void CopyRunLink(Zenit& z) {
  std::string why;
  if (const auto link = z.session.Link(&why))
    z.rt().platform().CopyLink(FormatRunLink(*link));
  else
    z.rt().MsgBox(why, Zenit::kTitle, form::MsgIcon::Information);
}

namespace {

// The writes of a link checked against a window of its own: "" when all
// are fine, else what is wrong with the first bad one.
std::string CheckLinkWrites(const RunLink& link) {
  // A headless window of its own: no main window exists yet while the link is checked.
  form::HeadlessPlatform platform;
  form::Runtime rt(platform);
  const Zenit probe(rt);
  for (const auto* list : {&link.before, &link.set})
    for (const Write& w : *list)
      if (std::string bad = CheckWrite(probe, w); !bad.empty()) return bad;
  return "";
}

}  // namespace

bool StartWithLink(Program& program, const std::string& text) {
  std::string error;
  const std::optional<RunLink> link = ParseRunLink(text, &error);
  // A parse error is kept as it is; only a link that parsed has its writes checked.
  if (link) error = CheckLinkWrites(*link);
  if (!link || !error.empty()) {
    // The intro shows behind the message box.
    program.Start();
    program.rt().MsgBox("This link holds no run Tessk can show: " + error + ".",
                        Zenit::kTitle, form::MsgIcon::Exclamation);
    return false;
  }
  program.ShowMain();
  Zenit* z = program.main();
  // False when there is no main window, or when Open refuses a write.
  return z && z->session.Open(*link, &error);
}

}  // namespace tessk::ui
