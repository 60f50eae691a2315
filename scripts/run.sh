#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSK_BUILD_TESTS=OFF -DTESSK_BUILD_BENCH=OFF >/dev/null
cmake --build build --target tessk -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] \
   && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Tessk is built (build/tessk) but there is no display to show it on:"
  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Run it from a desktop"
  echo "session, or try it headless with: QT_QPA_PLATFORM=offscreen build/tessk"
  exit 1
fi
exec build/tessk "$@"
