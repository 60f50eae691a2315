// Snapshots: a run saved and opened in a fresh window goes on bit for bit
// as the run that never stopped; what a file holds reads back with the same
// bits; every state field is in the file; bad files are refused with a
// message that names the problem, leaving the program as it was.
#include "ui/snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/runner.h"
#include "control_writer.h"
#include "fuzz_input.h"
#include "support/support.h"
#include "ui/snapshot_fields.h"

namespace tessk {
namespace {

using Json = nlohmann::json;
using support::Window;

// The trace rows of the run timer's next n ticks, from the state as it is
// (the row of tick `from` first).
std::string TraceRows(Window& w, std::int64_t from, std::int64_t n) {
  std::ostringstream rows;
  cli::WriteTraceRow(rows, from, w.z);
  for (std::int64_t k = 1; k <= n; ++k) {
    if (w.Run(1) == 0) break;
    cli::WriteTraceRow(rows, from + k, w.z);
  }
  return rows.str();
}

// "" when a and b are equal, else where they first differ (a short piece of
// each): traces and documents are too long to print whole.
std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  const auto at = static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()),
                    b.begin())
          .first -
      a.begin());
  const std::size_t from = at < 60 ? 0 : at - 60;
  return "at byte " + std::to_string(at) + ":\n  " + a.substr(from, 120) +
         "\n  " + b.substr(from, 120);
}

// Opens a snapshot in a window of its own, as the program does; nullptr
// (and a failure) when it is refused.
std::unique_ptr<Window> Open(const std::string& bytes) {
  auto w = std::make_unique<Window>();
  std::string error;
  if (ui::LoadSnapshot(bytes, w->z, &error)) return w;
  ADD_FAILURE() << "refused: " << error;
  return nullptr;
}

// ------------------------------------------------------------ the guarantee

struct Case {
  const char* name;
  int scenario;
  std::int64_t k1, k2;
  // Writes after the scenario click (state or controls).
  std::function<void(Window&)> setUp = [](Window&) {};
  // Done after k1 ticks, before saving.
  std::function<void(Window&)> atSave = [](Window&) {};
  // Done in both windows before the k2 ticks (a person's action).
  std::function<void(Window&)> beforeGoingOn = [](Window&) {};
  // Holds in the saved window: the case shows what it is named for.
  std::function<bool(const Zenit&)> saved = [](const Zenit&) { return true; };
  // Holds after the k2 ticks.
  std::function<bool(const Zenit&)> after = [](const Zenit&) { return true; };
};

// A minor body on its way into body 1, a few steps away.
void AimMinorBody(Window& w) {
  auto& e = w.z.eng;
  e.TopBody = 3;
  e.MinorRadius = 15;
  e.Gone[3] = 0;
  e.Grav[3] = 0.5;
  e.PosX[3] = e.PosX[1] + 400;
  e.PosY[3] = e.PosY[1];
  e.MomX[3] = e.MomX[1] - 40;
  e.MomY[3] = e.MomY[1];
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {.name = "stable orbit", .scenario = 1, .k1 = 400, .k2 = 400},
      {.name = "capture and merger",
       .scenario = 6,
       .k1 = 1470,
       .k2 = 400,
       .saved =
           [](const Zenit& z) {
             return z.eng.MergeState == engine::Merge::kNone;
           },
       .after =
           [](const Zenit& z) {
             return z.eng.MergeState == engine::Merge::kReported;
           }},
      {.name = "gravity delay, trail ring wrapped",
       .scenario = 1,
       .k1 = 10150,
       .k2 = 300,
       .setUp =
           [](Window& w) { w.z.Cosmos[engine::kGravityDelay].SetValue(1); },
       .saved =
           [](const Zenit& z) {
             return z.eng.TickWraps == 1 && z.eng.DelayTicks > 0;
           }},
      {.name = "minor body impact",
       .scenario = 1,
       .k1 = 50,
       .k2 = 100,
       .atSave = AimMinorBody,
       .saved = [](const Zenit& z) { return z.eng.Gone[3] == 0; },
       .after = [](const Zenit& z) { return z.eng.Gone[3] == 1; }},
      {.name = "border death pending",
       .scenario = 17,
       .k1 = 1425,
       .k2 = 10,
       .saved =
           [](const Zenit& z) {
             return z.eng.BorderDeath == engine::kBorderDied &&
                    z.Ti.TimerEnabled();
           },
       .after = [](const Zenit& z) { return !z.Ti.TimerEnabled(); }},
      {.name = "construct under way",
       .scenario = 27,
       .k1 = 500,
       .k2 = 800,
       .saved = [](const Zenit& z) { return z.TiA.TimerEnabled(); },
       .after = [](const Zenit& z) { return !z.TiA.TimerEnabled(); }},
      {.name = "paused with the editor open",
       .scenario = 3,
       .k1 = 600,
       .k2 = 300,
       .atSave =
           [](Window& w) {
             w.z.Command5.UserClick();  // Pause: the editor opens
             w.z.Qui.UserSetValue(2);   // body 2 chosen
             w.driver.Advance(2000);    // the marker blinks meanwhile
           },
       .beforeGoingOn = [](Window& w) { w.z.Command5.UserClick(); },
       .saved =
           [](const Zenit& z) {
             return !z.Ti.TimerEnabled() && z.TiF.TimerEnabled() &&
                    ui::InfoOf(z).editorOpen;
           }},
      {.name = "every physics option ticked",
       .scenario = 5,
       .k1 = 700,
       .k2 = 500,
       .setUp =
           [](Window& w) {
             for (auto& c : w.z.Cosmos) c.SetValue(1);
             w.z.ChBlack.SetValue(1);
           }},
      {.name = "a box typed into and not yet left",
       .scenario = 1,
       .k1 = 300,
       .k2 = 300,
       .setUp =
           [](Window& w) {
             // The delay's frame, where the box is, shows while its
             // distances are asked for.
             w.z.Cosmos[engine::kGravityDelay].SetValue(1);
             w.z.ChDist.SetValue(1);
           },
       .atSave =
           [](Window& w) {
             // The gravity delay goes on with the velocity it had until
             // the person leaves the box.
             w.z.TXGspeed.SetFocus();
             w.z.TXGspeed.UserSetText("9");
           },
       .saved =
           [](const Zenit& z) {
             return z.TXGspeed.BeingEdited() &&
                    z.TXGspeed.CommittedValue() != 9;
           },
       .after = [](const Zenit& z) { return z.TXGspeed.BeingEdited(); }},
  };
  return cases;
}

TEST(Snapshot, OpenedRunGoesOnAsTheRunThatNeverStopped) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Window a;
    a.Click(c.scenario);
    c.setUp(a);
    ASSERT_EQ(a.Run(c.k1), c.k1);
    c.atSave(a);
    ASSERT_TRUE(c.saved(a.z));
    const std::string bytes = ui::SaveSnapshot(a.z);
    const std::string json = ui::SnapshotJson(a.z);

    auto b = Open(bytes);
    ASSERT_TRUE(b);
    EXPECT_EQ(FirstDifference(ui::SnapshotJson(b->z), json), "")
        << "opened differs from saved";
    c.beforeGoingOn(a);
    c.beforeGoingOn(*b);
    const std::int64_t tick = ui::InfoOf(a.z).tick;
    const std::string straight = TraceRows(a, tick, c.k2);
    EXPECT_EQ(FirstDifference(TraceRows(*b, tick, c.k2), straight), "");
    EXPECT_TRUE(c.after(b->z));
    EXPECT_TRUE(a.z.Screen().Pixels() == b->z.Screen().Pixels());
    EXPECT_TRUE(a.z.Graph().Pixels() == b->z.Graph().Pixels());
    EXPECT_EQ(FirstDifference(ui::SnapshotJson(b->z), ui::SnapshotJson(a.z)),
              "");
  }
}

TEST(Snapshot, OpeningKeepsARunningRunRunningAndAPausedOnePaused) {
  Window running;
  running.Click(12);
  running.Run(100);
  ui::SnapshotInfo info;
  Window b;
  std::string error;
  ASSERT_TRUE(ui::LoadSnapshot(ui::SaveSnapshot(running.z), b.z, &error, &info))
      << error;
  EXPECT_EQ(info.scenario, 12);
  EXPECT_EQ(info.tick, 100);
  EXPECT_EQ(info.program, TESSK_VERSION);
  EXPECT_TRUE(info.running);
  EXPECT_FALSE(info.editorOpen);
  EXPECT_EQ(b.Run(5), 5);
  EXPECT_EQ(ui::SnapshotFileName(b.z), "tessk-12-105.tessk");

  running.z.Command5.UserClick();  // Pause
  Window c;
  ASSERT_TRUE(
      ui::LoadSnapshot(ui::SaveSnapshot(running.z), c.z, &error, &info));
  EXPECT_FALSE(info.running);
  EXPECT_TRUE(info.editorOpen);
  EXPECT_TRUE(c.z.TXTp[0].Visible());
  EXPECT_EQ(c.Run(5), 0);
}

// ---------------------------------------------------- numbers and texts

TEST(Snapshot, NumbersAndTextsReadBackWithTheSameBits) {
  Window a;
  a.Click(1);
  auto& e = a.z.eng;
  const double specials[] = {
      std::numeric_limits<double>::quiet_NaN(),
      -std::numeric_limits<double>::quiet_NaN(),
      std::bit_cast<double>(std::uint64_t{0x7FF0000000000123}),  // payload
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      -0.0,
      std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::max(),
      0.1 + 0.2,
      1e22,
      123456789012345680.0,
      -9007199254740993.0};
  for (std::size_t k = 0; k < std::size(specials); ++k) {
    e.PosX[10 + k] = specials[k];
    e.TrailY[20000 + k][2] = specials[k];
  }
  a.z.wave.MountRecord.assign(specials, specials + std::size(specials));
  a.z.wave.RecordTicks = std::ssize(specials);
  a.z.wave.PenTrailX.assign(std::size(specials), 0.0);  // as many ticks
  a.z.wave.PenTrailSweep.assign(std::size(specials), 0);
  e.ColR[7] = -0.0f;
  a.z.TXmo.SetText("caf\xc3\xa9 \xff\xfe \"q\" \\ \x01\n");  // not UTF-8
  a.z.Label7.SetCaption("\xe2\x82\xac 5");
  a.rt.rng().Next();

  auto b = Open(ui::SaveSnapshot(a.z));
  ASSERT_TRUE(b);
  for (std::size_t k = 0; k < std::size(specials); ++k) {
    const auto bits = std::bit_cast<std::uint64_t>(specials[k]);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(b->z.eng.PosX[10 + k]), bits) << k;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(b->z.eng.TrailY[20000 + k][2]),
              bits);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(b->z.wave.MountRecord[k]), bits);
  }
  EXPECT_TRUE(std::signbit(b->z.eng.ColR[7]));
  EXPECT_EQ(b->z.TXmo.Text(), a.z.TXmo.Text());
  EXPECT_EQ(b->z.Label7.Caption(), a.z.Label7.Caption());
  EXPECT_EQ(b->rt.rng().State(), a.rt.rng().State());
  EXPECT_EQ(ui::SaveSnapshot(b->z), ui::SaveSnapshot(a.z));
}

// ------------------------------------------------ every field in the file

// Every byte of a state struct lies in a field its table lists, or in the
// padding before a field (less than that field's alignment): a field added
// without its line leaves a hole bigger than that.
template <class S>
void ExpectTableCoversStruct(const char* what) {
  SCOPED_TRACE(what);
  static S s;
  struct Span {
    std::uintptr_t at, size, align;
    std::string name;
  };
  std::vector<Span> spans;
  const auto base = reinterpret_cast<std::uintptr_t>(&s);
  ui::StateFields(s, [&](const char* name, auto& m, form::Bounds = {}) {
    using M = std::remove_reference_t<decltype(m)>;
    spans.push_back({reinterpret_cast<std::uintptr_t>(&m) - base, sizeof(M),
                     alignof(M), name});
  });
  std::sort(spans.begin(), spans.end(),
            [](const Span& x, const Span& y) { return x.at < y.at; });
  std::uintptr_t end = 0;
  for (const Span& f : spans) {
    EXPECT_GE(f.at, end) << f.name << " overlaps the field before it";
    EXPECT_LT(f.at - end, f.align) << "an unlisted field before " << f.name;
    end = f.at + f.size;
  }
  EXPECT_LT(sizeof(S) - end, alignof(S)) << "an unlisted field at the end";
}

TEST(Snapshot, StateTablesListEveryField) {
  ExpectTableCoversStruct<engine::EngineState>("EngineState");
  ExpectTableCoversStruct<wave::WaveState>("WaveState");
  ExpectTableCoversStruct<wave::ConstructState>("ConstructState");
  ExpectTableCoversStruct<scenarios::ScenarioState>("ScenarioState");
}

// ------------------------------------------------------------ bad files

// A small real snapshot, as its document.
const Json& Sample() {
  static const Json doc = [] {
    Window w;
    w.Click(3);
    w.Run(20);
    return Json::parse(ui::SnapshotJson(w.z));
  }();
  return doc;
}

// The document of a freshly loaded main window.
const std::string& FreshJson() {
  static const std::string json = ui::SnapshotJson(Window().z);
  return json;
}

// Why a file is refused: reading it alone, with no window, says why, and
// opening it into a window says the same and leaves the window and its
// runtime as they were.
std::string Refusal(const std::string& bytes) {
  std::string read;
  EXPECT_FALSE(ui::ReadSnapshot(bytes, &read));
  Window w;
  const std::uint64_t rng = w.rt.rng().State();
  std::string error;
  EXPECT_FALSE(ui::LoadSnapshot(bytes, w.z, &error));
  EXPECT_EQ(error, read);
  EXPECT_EQ(w.rt.rng().State(), rng) << "the runtime was touched";
  EXPECT_TRUE(ui::SnapshotJson(w.z) == FreshJson()) << "the window was touched";
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  return error;
}

TEST(Snapshot, MalformedJsonIsRefusedWithTheParsersOwnWords) {
  // The reader keeps the parser's error instead of having it thrown; the
  // message is the one its throwing parse gives.
  const std::string good = Sample().dump();
  const std::string texts[] = {
      good.substr(0, good.size() - 40),  // truncated
      good + " x",                       // something after the document
      "{\"format\": tessk}",             // a bare word
      "{\"tick\": 1e999}",               // beyond the double range
      "{\"tick\": 1,}",                  // a comma too many
      "{\"program\": \"\\ud800\"}",      // half a surrogate pair
      "{\"program\": \"a\u0001\"}",      // a control character
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size() < 60 ? text : text.substr(text.size() - 60));
    std::string what;
    try {
      ADD_FAILURE() << "the parser takes it: " << Json::parse(text).dump();
    } catch (const Json::exception& e) {
      what = e.what();
    }
    ASSERT_NE(what.find("] "), std::string::npos) << what;
    EXPECT_EQ(Refusal(text), "corrupted: not valid JSON (" +
                                 what.substr(what.find("] ") + 2) + ")");
  }
}

TEST(Snapshot, BadFilesAreRefusedWithTheirProblemNamed) {
  const std::string good = Sample().dump();
  const std::string packed = ui::SaveSnapshot(Open(good)->z);
  std::string flipped = packed;
  flipped[packed.size() / 2] =
      static_cast<char>(flipped[packed.size() / 2] ^ 1);
  std::string badCrc = packed;
  badCrc[packed.size() - 6] = static_cast<char>(badCrc[packed.size() - 6] ^ 1);
  struct Bytes {
    std::string bytes;
    const char* says;
  } files[] = {
      {"", "empty"},
      {"PK\x03\x04 a zip file", "not a Tessk snapshot"},
      {packed.substr(0, packed.size() / 3), "truncated"},
      {flipped, "corrupted"},
      {badCrc, "checksum"},
      {packed + "x", "after its end"},
      {good.substr(0, good.size() - 40), "not valid JSON"},
      {"[1, 2]", "not a Tessk snapshot"},
      {"{\"format\": \"tessk-snapshot\"}", "version: missing"},
      {"{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}", "nested"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.says);
    EXPECT_NE(Refusal(f.bytes).find(f.says), std::string::npos)
        << Refusal(f.bytes);
  }

  const std::string nan = "NaN";
  struct Edit {
    std::function<void(Json&)> edit;
    const char* says;
  } edits[] = {
      {[](Json& d) { d["format"] = "other"; }, "not a Tessk snapshot"},
      {[](Json& d) { d["version"] = 2; }, "newer Tessk"},
      {[](Json& d) { d["eng"]["TopBody"] = 40000; }, "eng.TopBody: 40000"},
      {[](Json& d) { d["eng"]["Gone"].push_back(1); },
       "eng.Gone: more than 1000"},
      {[](Json& d) { d["eng"]["PosX"].erase(0); }, "eng.PosX: expected 1000"},
      {[](Json& d) { d["eng"]["TrailX"] = Json::array({1.5}); }, "eng.Trail"},
      {[](Json& d) { d["wave"]["MountRecord"].push_back(3.5); },
       "wave.MountRecord"},
      {[](Json& d) { d["controls"]["Label7"]["Width"] = -15; },
       "controls.Label7.Width: -15 is outside"},
      {[&](Json& d) { d["scen"]["ScenarioNo"] = nan; }, "scen.ScenarioNo: NaN"},
      {[](Json& d) { d["eng"]["TickCount"] = 2.5; }, "not a whole number"},
      {[](Json& d) { d["eng"]["ColR"][1] = 0.1; }, "not a whole number"},
      {[](Json& d) { d["eng"]["PosX"][1] = "soon"; }, "eng.PosX[1]"},
      {[](Json& d) {
         d["eng"]["Gone"][0] = Json{{"zeros", 1LL << 40}};
       },
       "more than 1000"},
      {[](Json& d) { d["controls"]["Cosmos(2)"]["Value"] = 3; },
       "controls.Cosmos(2).Value: 3"},
      {[](Json& d) { d["controls"]["Qui"]["Value"] = 40000; },
       "controls.Qui.Value"},
      {[](Json& d) { d["controls"]["Ti"]["Kind"] = "Label"; }, "Timer"},
      {[](Json& d) { d["controls"]["Nope"] = Json::object(); },
       "controls.Nope"},
      {[](Json& d) { d["eng"]["Extra"] = 1; }, "unknown entry 'Extra'"},
      {[](Json& d) { d["eng"]["Two\nlines"] = 1; }, "'Two\\x0alines'"},
      {[](Json& d) { d["tick"] = 21; }, "tick"},
      {[](Json& d) { d["runtime"]["Rng"] = "xyz"; }, "runtime.Rng"},
      {[](Json& d) { d["window"]["Surface"]["Pixels"] = "AAAA"; },
       "window.Surface.Pixels: corrupted"},
      {[](Json& d) { d["controls"]["Pict"]["Surface"]["Width"] = 5; },
       "Pict.Surface.Width"},
      // Runs of zeros, each within its field, that would take gigabytes
      // together.
      {[](Json& d) {
         d["wave"]["MountRecord"] =
             Json::array({Json{{"zeros", (1 << 22) - 100}}});
       },
       "eng.TrailX: too large: the file's arrays hold more than 4194304 "
       "values together"},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.says);
    Json d = Sample();
    e.edit(d);
    const std::string says = Refusal(d.dump());
    EXPECT_NE(says.find(e.says), std::string::npos) << says;
  }
}

TEST(Snapshot, ARefusedFileLeavesTheRunningWindowAsItWas) {
  // As the program opens a file: a new window on the same runtime, handed
  // over only on success.
  Window w;
  w.Click(5);
  w.Run(300);
  const std::string before = ui::SnapshotJson(w.z);
  const std::size_t timers = w.rt.timers().size();
  Json d = Sample();
  d["eng"]["Gone"][1] = 2;
  std::string error;
  EXPECT_EQ(ui::OpenSnapshot(d.dump(), w.rt, nullptr, &error), nullptr);
  EXPECT_NE(error.find("eng.Gone[1]: 2 is outside 0..1"), std::string::npos)
      << error;
  EXPECT_EQ(w.rt.timers().size(), timers);  // none of the new window's left
  EXPECT_EQ(FirstDifference(ui::SnapshotJson(w.z), before), "");
  EXPECT_EQ(w.Run(10), 10);
}

TEST(Snapshot, AFileWithoutSomeFieldsKeepsAFreshWindowsValuesThere) {
  // What a later program adds is missing from an older file: it opens, and
  // those fields are as a fresh window has them.
  Json d = Sample();
  d["wave"].erase("Strain");
  d["controls"].erase("TXmo");
  Window w;
  std::string error;
  ASSERT_TRUE(ui::LoadSnapshot(d.dump(), w.z, &error)) << error;
  Window fresh;
  EXPECT_EQ(w.z.wave.Strain, fresh.z.wave.Strain);
  EXPECT_EQ(w.z.TXmo.Text(), fresh.z.TXmo.Text());
  EXPECT_EQ(w.z.wave.RecordTicks, 20);
}

TEST(Snapshot, AFileFromBeforeThePenTrailOpens) {
  // A file written before the graph's pen trail was kept lacks both its
  // fields: its recorded ticks have no dot standing.
  Json d = Sample();
  d["wave"].erase("PenTrailX");
  d["wave"].erase("PenTrailSweep");
  Window w;
  std::string error;
  ASSERT_TRUE(ui::LoadSnapshot(d.dump(), w.z, &error)) << error;
  EXPECT_EQ(w.z.wave.PenTrailX, std::vector<double>(20, 0.0));
  EXPECT_EQ(w.z.wave.PenTrailSweep, std::vector<std::uint64_t>(20, 0));
  EXPECT_EQ(w.Run(10), 10);
  EXPECT_EQ(w.z.wave.PenTrailX.size(), 30u);

  // One of the two without the other comes from no program: refused.
  Json half = Sample();
  half["wave"].erase("PenTrailSweep");
  const std::string says = Refusal(half.dump());
  EXPECT_NE(says.find("wave.PenTrail: 0 entries for 20 ticks recorded"),
            std::string::npos)
      << says;
}

TEST(Snapshot, FilesOfEarlierProgramsOpenAndGoOn) {
  // The snapshot fuzz target's seeds, written by the program when
  // snapshots came: after their first byte, a file.
  struct Seed {
    const char* file;
    const char* refused;  // nullptr: it opens
  } seeds[] = {
      {"scenario1-20ticks.tessk", nullptr},
      {"scenario27-construct.tessk", nullptr},
      {"scenario3-paused.json", nullptr},
      {"controls-only.json", nullptr},
      {"wave-only.json", nullptr},
      // The header's tick with no wave: the fresh window's 0 ticks.
      {"state-only.json", "tick: disagrees with wave.RecordTicks"},
  };
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.file);
    std::ifstream in(
        std::string(TESSK_FUZZ_CORPUS) + "/snapshot_fuzz/" + seed.file,
        std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)),
                            std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1u);
    const std::string file = bytes.substr(1);
    if (seed.refused) {
      EXPECT_EQ(Refusal(file), seed.refused);
      continue;
    }
    auto w = Open(file);
    ASSERT_TRUE(w);
    auto again = Open(ui::SaveSnapshot(w->z));
    ASSERT_TRUE(again);
    EXPECT_EQ(
        FirstDifference(ui::SnapshotJson(again->z), ui::SnapshotJson(w->z)),
        "");
    const std::int64_t tick = ui::InfoOf(w->z).tick;
    EXPECT_EQ(
        FirstDifference(TraceRows(*again, tick, 50), TraceRows(*w, tick, 50)),
        "");
  }
}

// ------------------------------------------------ reading, then applying

TEST(Snapshot, TheDocumentReadAppliedToAFreshWindowIsTheSavedWindow) {
  Window a;
  a.Click(12);
  a.Run(200);
  a.z.Command5.UserClick();  // paused: the editor open, the marker blinking
  const std::string json = ui::SnapshotJson(a.z);
  std::string error;
  const auto doc = ui::ReadSnapshot(ui::SaveSnapshot(a.z), &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(doc->program, TESSK_VERSION);
  Window b;
  ui::ApplySnapshot(*doc, b.z);
  EXPECT_EQ(FirstDifference(ui::SnapshotJson(b.z), json), "");
  EXPECT_EQ(b.rt.rng().State(), a.rt.rng().State());

  // A document captured from a window holds all of it, no file between.
  Window c;
  ui::ApplySnapshot(ui::CaptureSnapshot(a.z), c.z);
  EXPECT_EQ(FirstDifference(ui::SnapshotJson(c.z), json), "");
}

// ------------------------------------------------- a window used again

// What a person (or the control writer) does in a window, done alike in a
// window used again and in a fresh one.
struct Session {
  const char* name;
  std::function<void(Zenit&, form::VirtualDriver&, form::HeadlessPlatform&)>
      run;
};

std::vector<Session> Sessions() {
  std::vector<Session> sessions = {
      {"typed into a box and not left",
       [](Zenit& z, form::VirtualDriver& d, form::HeadlessPlatform&) {
         z.CDp[1].UserClick();
         d.RunTicks(z.Ti, 20);
         z.Cosmos[engine::kGravityDelay].UserClick();
         z.TXGspeed.SetFocus();
         z.TXGspeed.UserSetText("9");
         d.RunTicks(z.Ti, 20);
       }},
      {"paused with the editor open",
       [](Zenit& z, form::VirtualDriver& d, form::HeadlessPlatform&) {
         z.CDp[3].UserClick();
         d.RunTicks(z.Ti, 50);
         z.Command5.UserClick();
         d.Advance(1500);
       }},
      {"the construct",
       [](Zenit& z, form::VirtualDriver& d, form::HeadlessPlatform&) {
         z.CDp[27].UserClick();
         d.RunTicks(z.TiA, 200);
       }},
      {"every option, another seed, the trail ring wrapped",
       [](Zenit& z, form::VirtualDriver& d, form::HeadlessPlatform&) {
         for (auto& c : z.Cosmos) c.SetValue(1);
         z.TXran.SetText("777");
         z.CDp[20].UserClick();
         d.RunTicks(z.Ti, 10200);
       }},
      {"closed for good",
       [](Zenit& z, form::VirtualDriver& d, form::HeadlessPlatform&) {
         z.CDp[5].UserClick();
         d.RunTicks(z.Ti, 10);
         z.Command1.UserClick();
       }},
  };
  // Writes as the fuzz targets make them, from random bytes.
  for (std::uint64_t seed = 1; seed <= 12; ++seed)
    sessions.push_back(
        {"random writes",
         [seed](Zenit& z, form::VirtualDriver& d, form::HeadlessPlatform& p) {
           form::Rng rng;
           rng.SetState(seed);
           std::vector<std::uint8_t> bytes(1500);
           for (auto& b : bytes)
             b = static_cast<std::uint8_t>(rng.Next() * 256);
           fuzz::Input in(bytes.data(), bytes.size());
           fuzz::WriteSession(z, d, p, in);
         }});
  return sessions;
}

TEST(ReusedWindow, RestoredAfterAnySessionIsAFreshlyLoadedWindow) {
  support::ReusedWindow reused;
  for (const Session& s : Sessions()) {
    SCOPED_TRACE(s.name);
    Zenit& z = reused.Restore();
    EXPECT_EQ(FirstDifference(ui::SnapshotJson(z), FreshJson()), "")
        << "restored differs from a freshly loaded window";
    EXPECT_TRUE(reused.platform.boxes.empty() && reused.platform.urls.empty());
    s.run(z, reused.driver, reused.platform);
    // The same session in a fresh window goes the same way: nothing that
    // ran in the window before reaches it.
    Window fresh;
    s.run(fresh.z, fresh.driver, fresh.platform);
    EXPECT_EQ(FirstDifference(ui::SnapshotJson(z), ui::SnapshotJson(fresh.z)),
              "");
    EXPECT_EQ(z.Unloaded(), fresh.z.Unloaded());
    EXPECT_EQ(reused.platform.urls, fresh.platform.urls);
    EXPECT_EQ(reused.platform.boxes.size(), fresh.platform.boxes.size());
  }
}

}  // namespace
}  // namespace tessk
