// What one step has to show in the window, gathered while the step runs: the
// engine writes no control and shows no message box itself. The layer above
// is handed the report once per step, after the physics phases and before
// the wave-form step (WaveformHooks::StepReported), and puts it on the
// window there; the wave-form step then writes some of the same read-outs at
// a ringdown, over it.
//
// Each entry holds what the step's last write of that control would have
// been, so showing the report leaves every control as those writes did.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessk::engine {

// The read-outs of a pair body as pass 1 leaves them (mass and spin as they
// were before the spin decay of the same pass).
struct PairReadout {
  double speed = 0;    // TXvolight: speed, proportion of C
  double mass = 0;     // TXmass and its tooltip: gravity, solar masses
  double spin = 0;     // TXspin: radians per step
  double surface = 0;  // TXspinC: surface speed of the spin, proportion of C
  double edge = 0;     // TXspinT: speed plus surface speed, proportion of C
};

// The pair's distance read-outs (TXapart, TXmin, TXmax and their tooltips),
// km.
struct PairDistances {
  double apart = 0;
  double min = 0;
  double max = 0;
};

// A modal message box to show, with its title.
struct ReportBox {
  std::string text;
  std::string title;
  bool operator==(const ReportBox&) const = default;
};

// Something that happened in the step, for whoever tells a run's story (the
// window shows it through the other entries of the report and the graph's
// markers, not through these).
struct StepEvent {
  enum Kind : std::uint8_t {
    kGravityDelayOff,  // a velocity of gravity of 0 switched the delay off
    kPairBodyOff,      // pair body `body` lacked radius or gravity: it is
                       // switched off, its partner stopped (the pair check)
    kEdgeAtC,          // the edge of pair body `body` reached C (Orrin
                       // Theory: it sheds spin and mass)
    kBorderDeath,      // body `body` crossed the border under "die" and
                       // is switched off (whether it was present or not);
                       // the run ends at the start of the next step
    kTouch,            // the pair touch as solids (`body` pulled by `other`)
    kBind,             // the pair bind as fluids (`body` pulled by `other`)
    kBounce,           // pair body `body` bounces off `other`
    kCapture,          // pair body `body` captured `other` (merger begins)
    kImpact,           // `body` absorbed the minor body `other`; the step
                       // ends there
    kMerged,           // the merger is complete; `body` is the merged body
                       // (0 when neither pair body is left)
  };
  Kind kind;
  int body = 0;
  int other = 0;
  bool operator==(const StepEvent&) const = default;
};

struct StepReport {
  // Message boxes, in the order the step raised them.
  std::vector<ReportBox> boxes;
  // "Verify Einstein:" was shown: LVLV goes unticked after the boxes.
  bool verified = false;
  // Read-outs of pair bodies 1 and 2 (entry 0 unused); none for a body that
  // is gone.
  std::array<std::optional<PairReadout>, 3> readouts{};
  // LaLim(1) and LaLim(2) under the velocity limit: "<0", "~", ">0" or "0";
  // nullptr where the limit did not look at the body.
  std::array<const char*, 3> limitSigns{};
  // Pair distances, when the step measured the pair.
  std::optional<PairDistances> distances;
  // The pair body a capture took (its mass reads 0), else 0.
  int captured = 0;
  // The merger completed: the distance read-out shows 0.
  bool apartCleared = false;
  // The recording switch (Check1) goes off: a pair body is gone or merged.
  bool recordingOff = false;
  // The gravity-delay read-outs: instantGravity for "0.0" in TXdelay
  // (gravity acts at once), else the delay across the pair in seconds and
  // in whole steps (TXitd).
  bool instantGravity = false;
  std::optional<double> delaySeconds;
  std::optional<double> delaySteps;
  // TXbuf, the note on the trail ring's history: its text, nullptr for
  // unchanged, and whether it shows.
  const char* bufferText = nullptr;
  std::optional<bool> bufferShown;
  // What happened, in order.
  std::vector<StepEvent> events;

  // Empties the report for the next step, keeping the lists' storage.
  void Clear() {
    boxes.clear();
    events.clear();
    verified = false;
    readouts = {};
    limitSigns = {};
    distances.reset();
    captured = 0;
    apartCleared = false;
    recordingOff = false;
    instantGravity = false;
    delaySeconds.reset();
    delaySteps.reset();
    bufferText = nullptr;
    bufferShown.reset();
  }
  // Whether the step raised event `kind` (for body `body` when not 0).
  bool Has(StepEvent::Kind kind, int body = 0) const {
    for (const StepEvent& e : events)
      if (e.kind == kind && (body == 0 || e.body == body)) return true;
    return false;
  }
};

}  // namespace tessk::engine
