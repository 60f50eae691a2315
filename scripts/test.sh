#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
test -z "$(command -v clang-format)" || bash scripts/check-format.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSK_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$(nproc)"
# The core must not include any Qt header.
if grep -rEn '#include <Q' src/form src/engine src/wave src/scenarios src/ui; then
  echo "Qt header included in the toolkit-free core" >&2
  exit 1
fi
# Nor the command-line runner's core: only its PNG part (src/app/cli/qt) may.
if grep -rEn '#include <Q' src/app/cli --exclude-dir=qt; then
  echo "Qt header included in the command-line runner's core" >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 1200
# A short run of every fuzz target (a clang build with libFuzzer, also under
# both sanitizers); scripts/fuzz.sh runs them for longer.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSK_FUZZ=ON -DTESSK_BUILD_QT=OFF \
  -DTESSK_BUILD_TESTS=OFF -DTESSK_BUILD_BENCH=OFF -DTESSK_FUZZ_SECONDS=5 \
  >/dev/null
cmake --build build-fuzz -j "$(nproc)"
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$(nproc)"
