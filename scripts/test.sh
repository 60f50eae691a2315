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
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
ctest --output-on-failure -j "$(nproc)" --timeout 1200
