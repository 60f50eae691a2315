// The page's program: the web view of the windows, started from the page's
// address, one frame at a time on the browser's animation frames. Besides
// the page's events (src/web/app.cpp) it gives the browser tests a few
// hooks: the state as a trace row of tessk-cli, stepping the run timer
// while the frames hold still, and a surface's pixels.
#include <emscripten.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "app/cli/runner.h"
#include "ui/snapshot.h"
#include "ui/zenit.h"
#include "web/app.h"

namespace {

tessk::web::WebApp* g_app = nullptr;

tessk::ui::Zenit* Main() { return g_app ? g_app->program().main() : nullptr; }

}  // namespace

extern "C" {

// The main window's state as the trace row tessk-cli writes for it (its
// tick counted from the scenario click); "" without a main window.
EMSCRIPTEN_KEEPALIVE const char* tessk_test_row() {
  static std::string row;
  row.clear();
  if (tessk::ui::Zenit* z = Main()) {
    std::ostringstream out;
    tessk::cli::WriteTraceRow(out, tessk::ui::InfoOf(*z).tick, *z);
    row = out.str();
    if (!row.empty() && row.back() == '\n') row.pop_back();
  }
  return row.c_str();
}

// Holds the frames' timers still (1) or lets them run (0).
EMSCRIPTEN_KEEPALIVE void tessk_test_hold(int hold) {
  if (g_app) g_app->Hold(hold != 0);
}

// Runs n ticks of the run timer (Ti, or TiA for the construct) as
// tessk-cli does, on virtual time; returns the ticks that ran.
EMSCRIPTEN_KEEPALIVE int tessk_test_step(int n) {
  tessk::ui::Zenit* z = Main();
  return z ? static_cast<int>(z->session.Run(n)) : 0;
}

// The pixels (0x00RRGGBB) of the orbit display (0) or the graph (1), and
// their width.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* tessk_test_pixels(int which,
                                                            int* width,
                                                            int* height) {
  tessk::ui::Zenit* z = Main();
  if (!z) return nullptr;
  tessk::form::Surface& s = which ? z->Graph() : z->Screen();
  *width = s.WidthPx();
  *height = s.HeightPx();
  return s.Pixels().data();
}

// Ticks the frames ran so far (all timers), for the speed figures.
EMSCRIPTEN_KEEPALIVE double tessk_test_ticks() {
  return g_app ? static_cast<double>(g_app->driver().Ticks()) : 0;
}

}  // extern "C"

// The page hands its address as the one argument.
int main(int argc, char** argv) {
  static tessk::web::WebApp app;
  g_app = &app;
  app.Start(argc > 1 ? argv[1] : "");
  app.RequestFrame();
  return 0;
}
