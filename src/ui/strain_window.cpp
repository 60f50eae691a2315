/*
 * Compares the main window's recorded run with the shipped detector strain and shows the result in
 * a window of its own, without holding up the run. Compare packs the record into a Request. Start
 * runs CompareWithStrain on a std::thread, or inline when no thread can be made, and the worker
 * stores the outcome in a shared Job under its mutex. The TiStrain timer polls that Job, joins the
 * thread, starts the one queued request if there is one, and hands the outcome to Finish, which
 * updates the status line, the main graph's tooltip and the picture. The picture goes through the
 * installed StrainPainter, which is the plain one unless another is set.
 */
#include "ui/strain_window.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "form/numtext.h"
#include "ui/links.h"
#include "ui/program.h"
#include "ui/zenit.h"

namespace tessk::ui {

using form::RGB;

namespace {

// The picture's size, pixels (the size of tessk-cli's --strain-png).
constexpr int kPictureWidth = 1000;
constexpr int kPictureHeight = 700;
// Picture sizes are in pixels; multiplying by kTw turns them into the twips that the form geometry
// and the surface's Line coordinates use.
constexpr int kTw = form::kTwipsPerPixel;

// The plain painter of the toolkit-free core: frames, curves and the title
// in the surface's own text.
class PlainStrainPainter : public StrainPainter {
 public:
  // Writes the title and the numbers line, then draws two stacked framed panels, h1 above l1, each
  // holding its data curve in colour and its template in black.
  void Paint(form::Surface& s, const wave::StrainPicture& p) override {
    s.Cls();
    s.ForeColor = RGB(0, 0, 0);
    s.FontSize = 10;
    s.CurrentX = 10 * kTw;
    s.CurrentY = 6 * kTw;
    s.Print(p.title);
    s.CurrentX = 10 * kTw;
    s.Print(p.numbers);
    // With fewer than two time samples there is no time span to map onto the width, so only the
    // text is drawn.
    if (p.time.size() < 2) return;
    const double w = s.WidthPx() * kTw, h = s.HeightPx() * kTw;
    const double left = 60 * kTw, right = w - 20 * kTw;
    const double top = 70 * kTw, gap = 20 * kTw;
    // Two equal panels share the height left after a 70-pixel top band, a 40-pixel bottom margin
    // and the 20-pixel gap: on a 700-pixel surface each is (700 - 70 - 40 - 20) / 2 = 285 pixels,
    // held in twips.
    const double panel = (h - top - 40 * kTw - gap) / 2;
    auto draw = [&](double y0, const std::vector<double>& data,
                    const std::vector<double>& fit, form::Color colour) {
      // The scale is the largest finite magnitude over both data and template, so the two curves
      // of one panel share a scale; NaN and infinite samples do not count.
      double peak = 0;
      for (const auto* v : {&data, &fit})
        for (double x : *v)
          if (std::isfinite(x)) peak = std::max(peak, std::abs(x));
      // All-zero or all-non-finite input leaves peak at 0; setting it to 1 keeps Y from dividing
      // by zero.
      if (!(peak > 0)) peak = 1;
      const double t0 = p.time.front(), t1 = p.time.back();
      auto X = [&](double t) {
        // Maps the first sample's time to the left frame edge and the last sample's time to the
        // right edge, linearly in between.
        return left + (t - t0) / (t1 - t0) * (right - left);
      };
      auto Y = [&](double v) {
        // A value equal to peak lands 0.45 of a panel above the centre line, so the tallest
        // excursion stays inside the frame with a small margin.
        return y0 + panel / 2 - v / peak * panel * 0.45;
      };
      const form::Color frame = RGB(0, 0, 0);
      s.Line(left, y0, right, y0, frame);
      s.Line(right, y0, right, y0 + panel, frame);
      s.Line(right, y0 + panel, left, y0 + panel, frame);
      s.Line(left, y0 + panel, left, y0, frame);
      // Each curve stops at the shorter of its own length and the time vector, so a template
      // shorter than the data is drawn only as far as it reaches.
      for (const auto& [v, c] :
           {std::pair{&data, colour}, std::pair{&fit, RGB(0, 0, 0)}})
        for (std::size_t i = 1; i < v->size() && i < p.time.size(); ++i)
          s.Line(X(p.time[i - 1]), Y((*v)[i - 1]), X(p.time[i]), Y((*v)[i]), c);
    };
    draw(top, p.h1, p.h1Template, RGB(200, 40, 40));
    draw(top + panel + gap, p.l1, p.l1Template, RGB(30, 140, 60));
  }
};

PlainStrainPainter g_plain;
// The painter in use; SetStrainPainter(nullptr) points it back at g_plain.
StrainPainter* g_painter = &g_plain;

bool HoldsStrainFiles(const std::filesystem::path& dir) {
  // FindStrainFiles needs somewhere to write its fault; the text is discarded because only whether
  // the folder holds the files matters here.
  wave::StrainFault dummy;
  return static_cast<bool>(wave::FindStrainFiles(dir.string(), &dummy));
}

}  // namespace

using wave::StrainFault;

StrainPainter& CurrentStrainPainter() { return *g_painter; }
// A null argument restores the plain painter, so g_painter is never null and CurrentStrainPainter
// can always dereference it.
void SetStrainPainter(StrainPainter* p) { g_painter = p ? p : &g_plain; }

std::string ShippedStrainFolder() {
  namespace fs = std::filesystem;
  // A non-empty variable is returned as given, without checking that the folder holds the files;
  // an empty one counts as unset.
  if (const char* env = std::getenv("TESSK_STRAIN_DIR"); env && *env)
    return env;
  const fs::path installed = fs::path(TESSK_DOC_DIR) / "gw150914";
  std::vector<fs::path> candidates;
  // The two places relative to the program come first, and only when the program's directory is
  // known.
  if (const fs::path bin = GetProgramDir(); !bin.empty()) {
    candidates.push_back(bin / ".." / "share" / "doc" / "tessk" / "gw150914");
    candidates.push_back(bin / ".." / "data" / "gw150914");
  }
  candidates.push_back(installed);
  candidates.push_back(fs::path("data") / "gw150914");
  for (const fs::path& c : candidates)
    if (HoldsStrainFiles(c)) return c.lexically_normal().string();
  // When no candidate holds the files, the installed folder is returned so that the load reports
  // its absence.
  return installed.string();
}

// Returns early with only a fault when the folder cannot be loaded or holds no default event.
// Otherwise it fills snr, reference and line, and adds a picture only when the record yielded an
// SNR.
StrainOutcome CompareWithStrain(const std::string& folder,
                                const std::vector<double>& record,
                                const std::string& title) {
  StrainOutcome o;
  StrainFault fault;
  const auto data = wave::LoadStrainFolder(folder, &fault);
  if (!data) {
    o.fault = fault;
    return o;
  }
  const std::optional<double> event = data->DefaultEvent();
  if (!event) {
    o.fault = StrainFault{data->H1File(), "the files do not hold GW150914"};
    return o;
  }
  o.snr = wave::CompareRecord(*data, *event, record);
  o.reference = wave::ReferenceSnr(*data, *event);
  const std::string name = wave::EventName(*event);
  o.line = wave::SnrLine(name, o.snr, o.reference);
  if (o.snr) {
    // The template is the record stretched by the factor the SNR search found, at the strain's
    // sample rate and length.
    const std::vector<double> h = wave::RecordTemplate(
        record, o.snr->stretch, data->Rate(), data->Length());
    o.picture = wave::MakeStrainPicture(*data, h, *o.snr, name, title, o.line);
  }
  return o;
}

// A comparison on the worker thread, and its result once it is done.
struct FormStrain::Job {
  std::mutex lock;
  std::condition_variable doneSignal;
  bool done = false;
  StrainOutcome outcome;
  std::string tooltip;
};

// The window is the picture's size in twips plus room for the margins and the status row; folder
// is resolved once, here.
FormStrain::FormStrain(form::Runtime& rt, Program* p)
    : Form(rt, "FormStrain", kPictureWidth * kTw + 240,
           kPictureHeight * kTw + 1200, RGB(255, 255, 255)),
      program(p),
      folder(ShippedStrainFolder()) {
  SetCaption("GW150914 in H1 and L1 - Tessk");
  BuildLayout();
  CDclose.Click = [this] { CDclose_Click(); };
  TiStrain.Tick = [this] { TiStrain_Timer(); };
  AddShortcut(
      {"F12", form::StandardKey::None, "save a picture of the window",
       [this] { this->rt().SaveWindowPicture(*this, "tessk-h1-l1.png"); }});
  CDclose.SetFocus();
}

// A std::thread that is still joinable when destroyed ends the program through std::terminate, so
// a running comparison is waited for.
FormStrain::~FormStrain() {
  if (worker_.joinable()) worker_.join();
}

void FormStrain::BuildLayout() {
  LaStatus.Attach(*this, "LaStatus", -1, nullptr);
  LaStatus.SetGeometry(120, 120, kPictureWidth * kTw - 1800, 720);
  LaStatus.SetFont("MS Sans Serif", 9.75, false);
  LaStatus.SetBackColor(RGB(255, 255, 255));
  LaStatus.SetCaption("Press D in the main window to compare its run.");

  CDclose.Attach(*this, "CDclose", -1, nullptr);
  CDclose.SetGeometry(kPictureWidth * kTw - 1320, 120, 1440, 495);
  CDclose.SetCaption("Close");

  PicStrain.Attach(*this, "PicStrain", -1, nullptr);
  PicStrain.SetGeometry(120, 960, kPictureWidth * kTw, kPictureHeight * kTw);
  PicStrain.CreateSurface(RGB(255, 255, 255));

  TiStrain.Attach(*this, "TiStrain", -1, nullptr);
  // Polls every 100 ms, but only while Start has a job in flight.
  TiStrain.SetInterval(100);
  TiStrain.SetTimerEnabled(false);
}

// The title names the scenario and the record's length; for example, scenario 3 after 1200 ticks
// gives "Scenario 3, 1200 ticks, against GW150914 in H1 and L1".
void FormStrain::Compare(Zenit& main, bool show, const std::string& tooltip) {
  Request r;
  r.record = main.waveform.Record();
  r.title = "Scenario " +
            std::to_string(form::CInt<int>(main.scen.ScenarioNo)) + ", " +
            std::to_string(main.wave.RecordTicks) +
            " ticks, against GW150914 in H1 and L1";
  r.tooltip = tooltip;
  if (show) {
    // Shown afresh even when the person closed only its view.
    if (Visible()) SetVisible(false);
    SetVisible(true);
  }
  // A background request made while a job exists leaves the status line alone, so the window keeps
  // describing the comparison it is showing or running.
  if (show || !job_) {
    LaStatus.SetCaption("Comparing the record of " +
                        std::to_string(main.wave.RecordTicks) +
                        " ticks with the strain of H1 and L1 ...");
  }
  // While busy, the request waits in next_; a later one overwrites it, so at most one request
  // waits, and it is always the newest.
  if (Working()) {
    next_ = std::move(r);  // runs when the present one is done
    return;
  }
  Start(std::move(r));
}

void FormStrain::Start(Request r) {
  // Assigning to a joinable std::thread would call std::terminate, so the previous worker is
  // joined first.
  if (worker_.joinable()) worker_.join();
  auto job = std::make_shared<Job>();
  job->tooltip = r.tooltip;
  job_ = job;
  // The worker gets its own copies of folder, record and title, so it reads nothing of the form
  // while it runs.
  auto work = [job, folder = folder, record = std::move(r.record),
               title = std::move(r.title)] {
    StrainOutcome o = CompareWithStrain(folder, record, title);
    // done and outcome change together under the lock, and the notify wakes WaitForWorker.
    const std::lock_guard<std::mutex> hold(job->lock);
    job->outcome = std::move(o);
    job->done = true;
    job->doneSignal.notify_all();
  };
  // With the inline fallback the job is already done when the timer first fires, and worker_ stays
  // unjoinable.
  try {
    worker_ = std::thread(work);
  } catch (const std::system_error&) {
    // A platform without threads: the comparison runs here and now.
    work();
  }
  TiStrain.SetTimerEnabled(true);
}

// A queued request counts as work even after the running job has finished.
bool FormStrain::Working() const {
  if (next_) return true;
  if (!job_) return false;
  const std::lock_guard<std::mutex> hold(job_->lock);
  return !job_->done;
}

// Blocks until the current job is done but neither joins nor delivers it; the timer still does
// both. The predicate also returns at once when the job is already done.
void FormStrain::WaitForWorker() {
  if (!job_) return;
  std::unique_lock<std::mutex> hold(job_->lock);
  job_->doneSignal.wait(hold, [this] { return job_->done; });
}

// On each tick the timer stops when there is no job, and waits for the next tick when the job is
// not yet done.
void FormStrain::TiStrain_Timer() {
  if (!job_) {
    TiStrain.SetTimerEnabled(false);
    return;
  }
  StrainOutcome o;
  {
    const std::lock_guard<std::mutex> hold(job_->lock);
    if (!job_->done) return;
    // The outcome is moved out under the lock, so the worker's write is complete when it is read.
    o = std::move(job_->outcome);
  }
  // Copied before job_.reset() drops the Job that holds it.
  const std::string tooltip = job_->tooltip;
  if (worker_.joinable()) worker_.join();
  job_.reset();
  if (next_) {
    Request r = std::move(*next_);
    next_.reset();
    // The queued request starts before this result is shown, so it is already running while Finish
    // handles the current one.
    Start(std::move(r));
  } else {
    TiStrain.SetTimerEnabled(false);
  }
  Finish(o, tooltip);
}

// The tooltip is extended only if it still reads as it did when requested, so one that changed
// meanwhile is left alone. The SNR gets two decimals, e.g. 12.3456 shows as "12.35".
void FormStrain::Finish(const StrainOutcome& o, const std::string& tooltip) {
  Zenit* main = program ? program->main() : nullptr;
  if (main && !tooltip.empty() && main->Pict.ToolTip() == tooltip)
    main->Pict.SetToolTip(
        tooltip + ", network SNR " +
        (o.snr ? form::Format(o.snr->network, "0.00") : std::string("n/a")));
  // A fault leaves the old picture in place. It goes to the status line, and to a message box only
  // when the window is visible or the request had no tooltip.
  if (o.fault) {
    LaStatus.SetCaption("No comparison: " + o.fault->Message());
    // Told where the person looks; the run goes on.
    if (Visible() || tooltip.empty())
      rt().MsgBox(o.fault->Message(), "GW150914 in H1 and L1",
                  form::MsgIcon::Exclamation);
    return;
  }
  form::Surface& s = *PicStrain.surface();
  // No SNR means no picture: the surface is cleared so an earlier picture does not stand beside
  // the new line.
  if (!o.picture) {
    s.Cls();
    LaStatus.SetCaption(o.line + " (the run is too short for a template)");
    return;
  }
  LaStatus.SetCaption(o.line);
  CurrentStrainPainter().Paint(s, *o.picture);
}

void FormStrain::CDclose_Click() { SetVisible(false); }

void ShowStrainComparison(Zenit& z) {
  // A window made without a program has no strain window to ask.
  if (!z.program) return;
  z.program->StrainWindow().Compare(z, true);
}

void ShowGw150914WithSnr(Zenit& z) {
  z.waveform.ShowGw150914();
  const std::string tip = z.Pict.ToolTip();
  // A comparison runs only when the tooltip starts with the match prefix (rfind at 0 tests the
  // start) and does not read "n/a".
  if (!z.program || tip.rfind("GW150914 match ", 0) != 0 ||
      tip == "GW150914 match n/a")
    return;
  z.program->StrainWindow().Compare(z, false, tip);
}

}  // namespace tessk::ui
