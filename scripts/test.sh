#!/usr/bin/env bash
# Installs what is missing, checks the format and the direction of the
# layers, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, runs the fuzz targets and
# the determinism table in a clang build, and builds the Release
# configuration of every target (what users and benchmarks build).
# Warnings are errors in all three builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
bash scripts/check-layers.sh
jobs=$(nproc)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSK_SANITIZE=ON -DTESSK_WERROR=ON -DTESSK_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 1200
# The windows on a real X server with a window manager, at a laptop's and a
# projector's screen size.
bash scripts/x11-test.sh build-asan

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
ctest --test-dir build-release -L determinism --output-on-failure
