#include "web/app.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>
#include <fstream>

#include "ui/files.h"
#include "ui/session.h"
#include "web/bridge.h"

namespace tessk::web {

namespace {

WebApp* g_app = nullptr;

// Of a frame of about 16.7 ms, what the timers' ticks may take; the rest
// is the browser's, to lay out and paint.
constexpr double kFrameBudgetMs = 12;
// The shortest time between two frames the views show: on a 60 Hz screen
// every third frame, 20 a second. Every other frame (30 a second, as the
// desktop shows) cost 12-14 % of a core at the 15 ms rate, mostly the
// browser's own work for a frame (style, layout, paint, compositing); 20 a
// second keep the motion readable for 8-9 %.
constexpr double kViewFrameMs = 40;
// Browsers' timers keep whole milliseconds, firing up to about 2 ms before the
// clock reaches the time asked: they are asked a millisecond late, and a
// frame 2 ms short of the views' 40 ms still shows them.
constexpr double kTimerSlackMs = 2;

}  // namespace

WebApp* WebApp::Current() { return g_app; }

WebApp::WebApp() {
  g_app = this;
  form::SetDefaultTextRenderer(&text_);
  platform_.idOf = [this](form::Form& f) { return IdOf(f); };
  driver_.onChange = [this] { Wake(); };
  program_.onFormCreated = [this](form::Form& f) { Created(f); };
  program_.onFormDestroyed = [this](form::Form& f) { Destroyed(f); };
}

WebApp::~WebApp() {
  program_.onFormCreated = nullptr;
  program_.onFormDestroyed = nullptr;
  views_.clear();
  if (g_app == this) g_app = nullptr;
}

int WebApp::IdOf(form::Form& f) const {
  for (const auto& [id, v] : views_)
    if (&v->model() == &f) return id;
  return -1;
}

FormView* WebApp::ViewOf(int id) const {
  auto it = views_.find(id);
  return it == views_.end() ? nullptr : it->second.get();
}

void WebApp::Created(form::Form& f) {
  const int id = nextId_++;
  auto view = std::make_unique<FormView>(f, id);
  FormView* v = view.get();
  views_.emplace(id, std::move(view));
  f.onFormChanged = [v](form::Form&) { v->ShowWindow(); };
  v->onChange = [this] { Wake(); };
  v->ShowWindow();
}

void WebApp::Destroyed(form::Form& f) {
  f.onFormChanged = nullptr;
  const int id = IdOf(f);
  if (id >= 0) views_.erase(id);
}

void WebApp::Start(const std::string& address) {
  const auto hash = address.find('#');
  if (hash == std::string::npos || hash + 1 == address.size())
    program_.Start();
  else
    ui::StartWithLink(program_, address.substr(hash));
}

bool WebApp::Key(int form, const std::string& key) {
  FormView* v = ViewOf(form);
  if (!v) return false;
  // A page has no program to end: Ctrl+Q is the browser's. The page
  // scales the window to the browser's own window, and the browser's zoom
  // keys zoom it: the window's zoom keys are left to the browser.
  if (key == "Ctrl+Q" || key == "Ctrl++" || key == "Ctrl+-" || key == "Ctrl+0")
    return false;
  const bool ran = v->model().PressKey(key);
  v->Forwarded();
  return ran;
}

void WebApp::OpenFile(const std::string& name, const std::string& bytes) {
  // The file goes through the file system the program sees, so it opens
  // exactly as a file opens on the desktop, with the same messages.
  const std::string path = name.empty() ? std::string("snapshot.tessk") : name;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ui::OpenSnapshotFile(program_, path);
  std::remove(path.c_str());
}

void WebApp::Frame(double nowMs) {
  if (!held_) driver_.RunDue(nowMs, kFrameBudgetMs);
  program_.Collect();
  // The views show the model every 40 ms at most: the browser lays out and
  // paints the page each time, the dearest part of a frame. A person's
  // input is shown at once (Forwarded).
  if (nowMs - lastViewMs_ < kViewFrameMs - kTimerSlackMs) return;
  lastViewMs_ = nowMs;
  for (auto& [id, v] : views_) v->OnFrame();
}

bool WebApp::ViewsPending() const {
  for (const auto& [id, v] : views_)
    if (v->HasPending()) return true;
  return false;
}

void WebApp::RequestFrame() {
  if (frameAsked_) return;
  frameAsked_ = true;
  emscripten_request_animation_frame(&WebApp::OnAnimationFrame, this);
}

void WebApp::Wake() {
  // A frame asks for the next wake when it ends.
  if (!inFrame_) Schedule(page::Now());
}

int WebApp::OnAnimationFrame(double nowMs, void* app) {
  auto* self = static_cast<WebApp*>(app);
  self->frameAsked_ = false;
  // The frame's time is when its vsync began, which can lie before the
  // moment the frame was asked for; the clock's time now keeps the views'
  // 40 ms (asked for after 40 ms, they show in the frame that comes).
  const double now = std::max(nowMs, page::Now());
  self->inFrame_ = true;
  self->Frame(now);
  self->inFrame_ = false;
  self->Schedule(now);
  return EM_FALSE;
}

void WebApp::OnTimeout(void* app) {
  auto* self = static_cast<WebApp*>(app);
  self->timeout_ = 0;
  self->Schedule(page::Now());
}

void WebApp::Schedule(double nowMs) {
  const double due = held_ ? INFINITY : driver_.NextDueMs();
  // The ticks run on animation frames, each frame every tick due by then.
  // They wait for the views' next frame (at most one every 40 ms): what a
  // tick changes shows only on a frame anyway, and each frame the browser
  // renders costs it more than the ticks do. A timer due later (a slow
  // rate) has its frame at its time; ticks still owed after a frame (its
  // budget spent, as with many bodies at the 1 ms rate) and fast-forward
  // have the very next frame.
  const double viewsAt = lastViewMs_ + kViewFrameMs;
  double frameAt = due <= nowMs      ? nowMs
                   : due == INFINITY ? INFINITY
                                     : std::max(due, viewsAt);
  if (ViewsPending()) frameAt = std::min(frameAt, viewsAt);
  // A frame asked for sooner than 40 ms after the views' last showing could
  // come too soon to show them (the browser may not yet have run the frame
  // after it); asked for then, it comes with the vsync after. A page timer
  // asks for it at that time, or for a tick further off. A hidden tab's
  // frames wait until it shows again, so its run pauses.
  if (frameAt <= nowMs + kTimerSlackMs) {
    SetTimer(INFINITY, nowMs);
    RequestFrame();
  } else {
    SetTimer(frameAt, nowMs);
  }
}

void WebApp::SetTimer(double atMs, double nowMs) {
  if (timeout_ && (atMs == INFINITY || std::abs(timeoutAt_ - atMs) >= 0.5)) {
    emscripten_clear_timeout(timeout_);
    timeout_ = 0;
  }
  if (timeout_ || atMs == INFINITY) return;
  timeoutAt_ = atMs;
  timeout_ = emscripten_set_timeout(
      &WebApp::OnTimeout, std::max(0.0, std::ceil(atMs - nowMs)) + 1, this);
}

}  // namespace tessk::web

// ---- the page's events, by window and control number

using tessk::web::WebApp;

namespace {

tessk::web::FormView* View(int form) {
  WebApp* app = WebApp::Current();
  return app ? app->ViewOf(form) : nullptr;
}

// Runs a person's input on control `id` of window `form`, then shows what
// the handlers did.
template <class F>
void Input(int form, int id, F&& f) {
  tessk::web::FormView* v = View(form);
  if (!v) return;
  tessk::form::Control* c = v->ControlAt(id);
  if (!c || v->model().rt().Busy()) return;
  f(*c);
  if ((v = View(form))) v->Forwarded();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tessk_web_click(int form, int id) {
  Input(form, id, [](tessk::form::Control& c) { c.UserClick(); });
}

EMSCRIPTEN_KEEPALIVE void tessk_web_dblclick(int form, int id) {
  Input(form, id, [](tessk::form::Control& c) { c.UserDblClick(); });
}

EMSCRIPTEN_KEEPALIVE void tessk_web_edit(int form, int id, const char* text) {
  Input(form, id, [text](tessk::form::Control& c) {
    if (c.kind() == tessk::form::Kind::TextBox)
      static_cast<tessk::form::TextBox&>(c).UserSetText(text);
  });
}

EMSCRIPTEN_KEEPALIVE void tessk_web_commit(int form, int id) {
  Input(form, id, [](tessk::form::Control& c) {
    if (c.kind() == tessk::form::Kind::TextBox)
      static_cast<tessk::form::TextBox&>(c).UserCommit();
  });
}

EMSCRIPTEN_KEEPALIVE void tessk_web_scroll(int form, int id, int value) {
  Input(form, id, [value](tessk::form::Control& c) {
    if (c.kind() == tessk::form::Kind::ScrollBar)
      static_cast<tessk::form::ScrollBar&>(c).UserSetValue(value);
  });
}

EMSCRIPTEN_KEEPALIVE void tessk_web_focus(int form, int id) {
  tessk::web::FormView* v = View(form);
  if (!v) return;
  if (tessk::form::Control* c = v->ControlAt(id)) {
    v->model().MoveFocus(c);
    if ((v = View(form))) v->Forwarded();
  }
}

EMSCRIPTEN_KEEPALIVE void tessk_web_form_click(int form) {
  tessk::web::FormView* v = View(form);
  if (!v || !v->model().Click) return;
  v->model().Click();
  if ((v = View(form))) v->Forwarded();
}

EMSCRIPTEN_KEEPALIVE int tessk_web_key(int form, const char* key) {
  WebApp* app = WebApp::Current();
  return app && app->Key(form, key) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tessk_web_open(const char* name, const char* bytes,
                                         int size) {
  if (WebApp* app = WebApp::Current())
    app->OpenFile(name, std::string(bytes, static_cast<std::size_t>(size)));
}

}  // extern "C"
