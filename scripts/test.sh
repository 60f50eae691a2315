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
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
bash scripts/check-layers.sh
bash scripts/check-math.sh
jobs=$(nproc)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSK_SANITIZE=ON -DTESSK_WERROR=ON -DTESSK_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The long math sweeps (label math) run in the Release build below.
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 1200 \
  -LE '^math$'

# A short run of every fuzz target (a clang build with libFuzzer, also under
# both sanitizers; scripts/fuzz.sh runs them for longer), and the
# determinism table again, so both compilers are shown to give the same bits.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSK_FUZZ=ON -DTESSK_BUILD_QT=OFF \
  -DTESSK_BUILD_TESTS=OFF -DTESSK_BUILD_BENCH=OFF -DTESSK_FUZZ_SECONDS=5 \
  -DTESSK_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz -L 'fuzz|determinism' --output-on-failure -j "$jobs"

# The Release configuration of every target, as a user builds it.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSK_WERROR=ON >/dev/null
cmake --build build-release -j "$jobs"
# The determinism table again, and the elementary functions against MPFR on
# ten million arguments per range.
ctest --test-dir build-release -L '^(determinism|math)$' --output-on-failure

# The determinism table once more, compiled for this very CPU: -march=native
# lets the compiler use FMA and AVX2 (contraction stays off), and the bits
# must not move.
cmake -S . -B build-native -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-march=native -DTESSK_BUILD_QT=OFF \
  -DTESSK_BUILD_BENCH=OFF -DTESSK_WERROR=ON >/dev/null
cmake --build build-native -j "$jobs" --target determinism_test
ctest --test-dir build-native -L determinism --output-on-failure

# The WebAssembly build (its C libraries built once from Debian's sources
# into a cache outside the checkout): the determinism table and the
# number-text conversions under node, and all 27 scenarios' traces of
# 20 000 ticks equal to the native program's byte for byte.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_OPTIONS=${NODE_OPTIONS:---no-experimental-fetch}
deps_start=$SECONDS
wasm_deps=$(bash scripts/wasm-deps.sh)
echo "WebAssembly libraries ready in $((SECONDS - deps_start)) s"
emcmake cmake -S . -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSK_WERROR=ON -DTESSK_WASM_DEPS="$wasm_deps" \
  -DTESSK_NATIVE_CLI="$PWD/build-release/tessk-cli" >/dev/null
cmake --build build-web/wasm -j "$jobs"
ctest --test-dir build-web/wasm -L wasm --output-on-failure --timeout 3000

# The page: built into build-web/site (its pictures drawn by the Release
# build's tool) and tested in headless Chromium through puppeteer-core,
# pinned in tests/web/package-lock.json.
TESSK_WEB_PICTURES="$PWD/build-release/tessk-web-pictures" \
  bash scripts/web.sh --build
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
TESSK_CLI="$PWD/build-release/tessk-cli" node --test tests/web/
