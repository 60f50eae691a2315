// The run session of the main window: one run as a person or a link starts
// it, the ticks that the command line, a link and the page's tests run on
// virtual time, and the link that gives the run again.
//
// A run starts at a scenario click: the seed in TXran, the scenario's button
// clicked as a person clicks it, and writes to controls before and after the
// click, made as code makes them (ui/writes.h). `tessk-cli run`, a link
// (ui/run_link.h) and a person's click all start it so.
//
// A link replays its run in a window just opened: the writes before the
// click, the seed, the click, the writes after it, the ticks. The session
// keeps the run's link while that replay gives the same run, by this rule
// ("changed by hand"):
//   - Only the window's first run has a link. A later run goes on from what
//     the one before left behind (the trail of the gravity delay, the
//     graph's pen), which a window just opened does not have; so does any
//     run in a window opened from a file.
//   - What only changes how the run is shown never counts: Pause and
//     continue, Clear, "Repair orbit line", how bodies are drawn, "More
//     Variables" and "Fine Tuning" (they uncover boxes), the help and web
//     buttons, "X", the seed box (read at a scenario click only), a click
//     that reaches no handler, and every key (keys reach no control's input:
//     Space, fast-forward, pictures, files, zoom, L).
//   - A person's write before the run's first tick becomes a write of the
//     link, before or after the click as it was made: a check box ticked or
//     cleared, an option chosen, a scroll bar moved, a text typed into a box
//     (when the person presses Enter or leaves the box).
//   - Any other input before the first tick spoils the link: a click on a
//     label or picture that acts, a double-click, a box that acts when it is
//     left (the velocity of gravity, the rate, the body editor's boxes), the
//     body editor's controls. So does any input at all after the first
//     tick. Link() then says why, in one sentence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "form/form.h"
#include "ui/run_link.h"
#include "ui/writes.h"

namespace tessk::ui {

class Program;
class Zenit;

// How a run starts: what `tessk-cli run --before --seed --scenario --set`
// and a link give.
struct RunStart {
  int scenario = 1;                 // clicked when 1..kScenarioCount
  std::optional<std::string> seed;  // written into TXran before the click
  std::vector<Write> before;        // made before the click, in order
  std::vector<Write> set;           // made after the click, in order
};

class RunSession {
 public:
  // Listens to the window's scenario clicks and to a person's input.
  explicit RunSession(Zenit& z);
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  // ---- Starting a run.
  // The writes before the click, the seed, the scenario clicked as a person
  // clicks it (a number outside 1..kScenarioCount clicks nothing), then the
  // writes after it. The writes are assumed checked (CheckWrite).
  void Start(const RunStart& start);
  // Writes made by code after the start (or to a run opened from a file):
  // writes of the link before the first tick, a change after it.
  void Apply(const std::vector<Write>& writes);
  // A link's run: its writes checked against the window (a bad one is named
  // in `why`, and nothing is done), Start, the link's ticks, and Pause
  // at the end when it says `pause`.
  bool Open(const RunLink& link, std::string* why);

  // ---- Ticks on virtual time, with the other timers that fall due first.
  // The run timer: Ti while it is on, else TiA (the construct's) while it
  // is on; nullptr when neither is.
  form::Timer* RunTimer();
  struct Tick {
    form::Timer* timer = nullptr;  // the run timer (nullptr: none is on)
    bool ran = false;  // it ticked (an interval of 0 or less never ticks)
  };
  // One tick of the run timer.
  Tick TickOnce();
  // Up to n ticks, fewer when the run timer stops; the ticks that ran.
  std::int64_t Run(std::int64_t n);

  // ---- The link.
  // The run's link at its tick now (the run's own count of steps, as
  // snapshots count it); nullopt with `why` set when it has none.
  std::optional<RunLink> Link(std::string* why) const;

  // The window's state came from a file: none of its runs has a link,
  // since a window just opened does not hold what the file brought.
  void OpenedFromFile() { fromFile_ = true; }

  // Forgets every run and input, as in a window just opened (for a window
  // put back as it was loaded).
  void Reset();

 private:
  void Chosen(int scenario);
  void Input(form::Control& c, const form::UserInput& in);
  // The control changes only how the run is shown.
  bool ShowsOnly(const form::Control& c) const;
  // A write of control c that a link can hold.
  bool Holdable(const form::Control& c) const;
  void Record(const Write& w);
  void Spoil(const std::string& control);
  bool BeforeFirstTick() const;

  Zenit& z_;
  form::VirtualDriver driver_;
  int runs_ = 0;                 // scenario clicks since the window opened
  bool fromFile_ = false;        // the window was opened from a file
  std::optional<RunLink> link_;  // the run's start and writes, no tick
  std::string why_;              // why the run has no link ("": it has)
  std::vector<Write> early_;     // writes before the first click
  std::string earlyWhy_;         // what spoiled the first run before its click
  // The scenario button whose click is telling its input (not a change).
  const form::Control* starter_ = nullptr;
  // A text box the person typed into and has not committed, and its text.
  const form::Control* typing_ = nullptr;
  std::string typed_;
};

// The L key: the run's link to the platform (the clipboard), or why it has
// none in a message box.
void CopyRunLink(Zenit& z);

// Starts the program with a link: the main window with its run, clicked,
// written and run to its tick. A text that is no link of a run, or one
// with a write the window cannot take, is told in a message box and the
// intro shows; false then.
bool StartWithLink(Program& program, const std::string& text);

}  // namespace tessk::ui
