#!/usr/bin/env bash
# The windows on a real X server with a window manager: for each screen size
# (default 1366x768, the common laptop, and 1280x720, a classroom
# projector) it starts Xvfb with openbox and runs the X11 test (keys and
# clicks through the X server; screenshots of the whole screen into
# BUILD/x11-shots). With --figures it also measures, on that server, the
# desktop benchmark's run at 15 ms a step and its idle window, and the
# program itself: tessk started, START pressed, scenario 1 clicked, the share
# of a core its process (and the X server's) used over ten seconds.
#
#   bash scripts/x11-test.sh [--figures] BUILD [WxH...]
set -euo pipefail
cd "$(dirname "$0")/.."
figures=0
if [ "${1:-}" = "--figures" ]; then
  figures=1
  shift
fi
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1366x768 1280x720)
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || {
    echo "x11-test: $tool is missing (bash scripts/deps.sh)" >&2
    exit 1
  }
done
shots="$build/x11-shots"
mkdir -p "$shots"
ticks=$(getconf CLK_TCK)

# Clock ticks of CPU a process has used (user and system).
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# A display number nobody uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done

xvfb_pid=""
wm_pid=""
app_pid=""
stop() {
  for pid in $app_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  app_pid=""
  wm_pid=""
  xvfb_pid=""
}
trap stop EXIT

status=0
for size in "${sizes[@]}"; do
  echo "== screen $size"
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$display"
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 1

  if ! QT_QPA_PLATFORM=xcb TESSK_SHOT_DIR="$shots" "$build/x11_test"; then
    status=1
  fi

  if [ "$figures" = 1 ]; then
    if [ -x "$build/qt_bench" ]; then
      QT_QPA_PLATFORM=xcb "$build/qt_bench" \
        --benchmark_filter='BM_DesktopRun/TXt:15|BM_DesktopIdle' 2>/dev/null |
        grep '^BM_' || true
    fi
    # The program as a person starts it.
    QT_QPA_PLATFORM=xcb "$build/tessk" >/dev/null 2>&1 &
    app_pid=$!
    sleep 3
    xdotool key Return
    sleep 2
    window=$(xdotool search --name '^Tessk$' | tail -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # Scenario 1's button stands at 2340, 1080 twips (its middle): 15 twips
    # to a pixel at full size, the window's width says the scale.
    x=$((X + 2340 * WIDTH / 15360))
    y=$((Y + 1080 * HEIGHT / 11520))
    xdotool mousemove "$x" "$y" click 1
    sleep 3
    a0=$(cpu_of "$app_pid")
    x0=$(cpu_of "$xvfb_pid")
    sleep 10
    a1=$(cpu_of "$app_pid")
    x1=$(cpu_of "$xvfb_pid")
    echo "tessk at ${WIDTH}x${HEIGHT}+$X+$Y, scenario 1 at 15 ms:" \
      "tessk $(awk -v t="$((a1 - a0))" -v h="$ticks" 'BEGIN{printf "%.1f", 100*t/h/10}')%," \
      "Xvfb $(awk -v t="$((x1 - x0))" -v h="$ticks" 'BEGIN{printf "%.1f", 100*t/h/10}')% of a core"
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
  fi
  stop
done
echo "screenshots in $shots"
exit "$status"
