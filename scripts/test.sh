#!/usr/bin/env bash
# Installs what is missing, checks the format, the direction of the layers
# and that the state's code calls no C library elementary function, builds
# everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test, runs the fuzz targets and the determinism table in a clang
# build, builds the Release configuration of every target (what users and
# benchmarks build), runs the determinism table in a build for this very
# CPU (-march=native), and builds the WebAssembly core and page with
# emscripten: the determinism table and every scenario's trace under node
# must give the native bits, and the page is tested in headless Chromium.
# The determinism table also runs with glibc's FMA and AVX2 paths masked in
# each native build. Warnings are errors in every build.
#
# Every build compiles through ccache (installed by deps.sh; its cache is
# ~/.cache/ccache, shared by every checkout), so a machine that has run the
# command before compiles only what changed. At the end it prints how long
# each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

# ---- stages and their times
stage_names=()
stage_secs=()
stage_name=""
stage_from=$SECONDS
# Ends the running stage and begins the next ("" only ends it).
stage() {
  if [ -n "$stage_name" ]; then
    stage_names+=("$stage_name")
    stage_secs+=($((SECONDS - stage_from)))
  fi
  stage_name=$1
  stage_from=$SECONDS
  [ -z "$1" ] || echo "==== $1"
}
stage_times() {
  local status=$1
  stage ""
  echo "==== stage times"
  local i
  for i in "${!stage_names[@]}"; do
    printf '%-44s %5d s\n' "${stage_names[$i]}" "${stage_secs[$i]}"
  done
  printf '%-44s %5d s (%d min)%s\n' "total" "$SECONDS" $((SECONDS / 60)) \
    "$( ((status)) && echo ', failed' || true)"
}
# A background job still running when the command ends is stopped.
wasm_deps_pid=""
on_exit() {
  local status=$?
  if [ -n "$wasm_deps_pid" ]; then
    kill -- "-$wasm_deps_pid" 2>/dev/null || kill "$wasm_deps_pid" 2>/dev/null ||
      true
  fi
  stage_times "$status"
}
trap on_exit EXIT

stage "packages and checks"
bash scripts/deps.sh
bash scripts/check-format.sh
bash scripts/check-layers.sh
bash scripts/check-math.sh
jobs=$(nproc)
# Objects are found again whatever folder the checkout is in, with debug
# information that names the folder of the compile that made them.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_OPTIONS=${NODE_OPTIONS:---no-experimental-fetch}

# The WebAssembly build's C libraries (built once from Debian's sources into
# a cache outside the checkout, scripts/wasm-deps.sh) are made in the
# background from the start, at a lower priority: their configure scripts
# run one program at a time, and the builds and tests before the
# WebAssembly stage keep the other core busy meanwhile.
wasm_deps_out=$(mktemp)
wasm_deps_log=$(mktemp)
# (A process group of its own, so that stopping it stops its builds too.)
setsid nice -n 5 bash scripts/wasm-deps.sh >"$wasm_deps_out" \
  2>"$wasm_deps_log" &
wasm_deps_pid=$!

stage "AddressSanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSK_SANITIZE=ON -DTESSK_WERROR=ON -DTESSK_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The long math sweeps (label math) run in the Release build below.
stage "AddressSanitizer tests"
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 1200 \
  -LE '^math$'
# The windows on a real X server with a window manager, at a laptop's and a
# projector's screen size.
stage "X11 test"
bash scripts/x11-test.sh build-asan

# A short run of every fuzz target (a clang build with libFuzzer, also under
# both sanitizers; scripts/fuzz.sh runs them for longer), and the
# determinism table again, so both compilers are shown to give the same bits.
stage "clang fuzz build"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSK_FUZZ=ON -DTESSK_BUILD_QT=OFF \
  -DTESSK_BUILD_TESTS=OFF -DTESSK_BUILD_BENCH=OFF -DTESSK_FUZZ_SECONDS=5 \
  -DTESSK_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
stage "fuzz targets and determinism (clang)"
ctest --test-dir build-fuzz -L 'fuzz|determinism' --output-on-failure -j "$jobs"

# The Release configuration of every target, as a user builds it.
stage "Release build"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSK_WERROR=ON >/dev/null
cmake --build build-release -j "$jobs"
# The determinism table again, and the elementary functions against MPFR on
# ten million arguments per range.
stage "Release determinism and math sweeps"
ctest --test-dir build-release -L '^(determinism|math)$' --output-on-failure -j "$jobs"

# The determinism table once more, compiled for this very CPU: -march=native
# lets the compiler use FMA and AVX2 (contraction stays off), and the bits
# must not move.
stage "native build and determinism"
cmake -S . -B build-native -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-march=native -DTESSK_BUILD_QT=OFF \
  -DTESSK_BUILD_BENCH=OFF -DTESSK_WERROR=ON >/dev/null
cmake --build build-native -j "$jobs" --target determinism_test
ctest --test-dir build-native -L determinism --output-on-failure

# The WebAssembly build (its C libraries built once from Debian's sources
# into a cache outside the checkout): the determinism table and the
# number-text conversions under node, and all 27 scenarios' traces of
# 20 000 ticks equal to the native program's byte for byte.
stage "WebAssembly libraries (the rest of their background build)"
if ! wait "$wasm_deps_pid"; then
  wasm_deps_pid=""
  cat "$wasm_deps_log" >&2
  echo "test.sh: the WebAssembly build's C libraries failed to build" >&2
  exit 1
fi
wasm_deps_pid=""
cat "$wasm_deps_log"
wasm_deps=$(cat "$wasm_deps_out")
stage "WebAssembly build"
emcmake cmake -S . -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSK_WERROR=ON -DTESSK_WASM_DEPS="$wasm_deps" \
  -DTESSK_NATIVE_CLI="$PWD/build-release/tessk-cli" >/dev/null
cmake --build build-web/wasm -j "$jobs"
stage "WebAssembly tests"
ctest --test-dir build-web/wasm -L wasm --output-on-failure --timeout 3000

# The page: built into build-web/site (its pictures drawn by the Release
# build's tool) and tested in headless Chromium through puppeteer-core,
# pinned in tests/web/package-lock.json.
stage "page build"
TESSK_WEB_PICTURES="$PWD/build-release/tessk-web-pictures" \
  bash scripts/web.sh --build
stage "page tests"
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
TESSK_CLI="$PWD/build-release/tessk-cli" node --test tests/web/
