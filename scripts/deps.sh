#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# when any is missing. Safe to run again.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      qt6-base-dev libgl-dev libglx-dev libvulkan-dev libfftw3-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      clang clang-format libclang-rt-14-dev fonts-dejavu-core fonts-dejavu-extra
      qt6-charts-dev libqt6opengl6-dev parallel nlohmann-json3-dev
      zlib1g-dev libmpfr-dev libfast-float-dev libdragonbox-dev
      libhdf5-dev libnlopt-dev ccache
      emscripten nodejs googletest dpkg-dev chromium python3
      xvfb xdotool openbox)
# libqt6opengl6-dev: Qt Charts' CMake package needs Qt6OpenGL's, which Debian
# ships there; parallel runs the sweep shards in the cluster test;
# nlohmann-json3-dev and zlib1g-dev write and read snapshots; libmpfr-dev
# decides the elementary functions' rare hard cases and checks them in tests;
# libhdf5-dev reads the detectors' strain files (the detector comparison)
# and libnlopt-dev polishes tessk-cli fit (both optional in the build);
# ccache keeps compiled objects between builds and trees.
# libfast-float-dev and libdragonbox-dev turn numbers into text and back
# where the standard library cannot (the WebAssembly build's libc++).
# The WebAssembly build: emscripten and node to run it, GoogleTest's
# sources (googletest) for its tests, dpkg-dev for apt-get source (its C
# libraries are built from Debian's sources, scripts/wasm-deps.sh);
# chromium runs the page's tests, python3 serves the page.
# xvfb, xdotool and openbox: the windows on a real X server with a window
# manager (scripts/x11-test.sh).
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
