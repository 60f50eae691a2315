#!/usr/bin/env bash
# Builds the C libraries the WebAssembly build links, from Debian's source
# packages with emscripten: MPFR (over GMP's mini-gmp), zlib and FFTW. Each
# goes into a prefix of its own in a cache outside the checkout, named after
# its source package's version, the emscripten version and the recipe below,
# so a machine builds each once; a later call finds them and only prints.
#
# Prints the prefixes on standard output, separated by ';' (a CMake list):
#   cmake -DTESSK_WASM_DEPS="$(bash scripts/wasm-deps.sh)" ...
# Progress and build logs go to standard error and to a log file beside
# each prefix.
#
# The cache is ${TESSK_WASM_CACHE:-${XDG_CACHE_HOME:-~/.cache}/tessk/wasm}.
#
# MPFR's big integers come from mini-gmp, the one-file GMP subset MPFR
# supports in place of GMP (--with-mini-gmp): it builds in seconds where
# GMP's portable C code is a few hundred files and a long configure, and
# the state only asks MPFR for the rare argument the fast paths cannot
# round, so its slower big numbers cost nothing a run notices.
set -euo pipefail
cd "$(dirname "$0")/.."

# Bump when a build below changes, so every cache builds afresh.
recipe=2
cache=${TESSK_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessk/wasm}
jobs=$(nproc)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_OPTIONS=${NODE_OPTIONS:---no-experimental-fetch}
# Every build of the project's numbers keeps a*b+c apart (WebAssembly has
# no fused multiply-add, but the rule holds for every compiler).
cflags="-O2 -ffp-contract=off"

say() { echo "wasm-deps: $*" >&2; }

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo

# Debian's source index: a deb-src entry of our own for the release the
# machine runs, read by apt-get source.
ensure_sources() {
  local list=/etc/apt/sources.list.d/tessk-wasm-src.sources
  if [ ! -f "$list" ]; then
    local suite
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    say "adding Debian's source packages for $suite ($list)"
    $SUDO tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $SUDO apt-get update -q >&2
  fi
}

# The version apt-get source would fetch of a source package.
source_version() {
  local dsc
  dsc=$(apt-get source -q --print-uris --only-source "$1" 2>/dev/null |
    grep -o "[^/']*\.dsc'" | head -n 1) || true
  if [ -z "$dsc" ]; then
    ensure_sources
    dsc=$(apt-get source -q --print-uris --only-source "$1" |
      grep -o "[^/']*\.dsc'" | head -n 1)
  fi
  dsc=${dsc%.dsc\'}
  echo "${dsc#*_}"
}

emver=$(emcc -dumpversion 2>/dev/null)
# configure runs emcc, which links its test programs as emscripten does;
# make compiles with emscripten's clang and the flags emcc would give it
# (emcc --cflags), without emcc's Python around each of the hundreds of
# files, which takes most of the time on a small machine.
wasmcc="$(em-config LLVM_ROOT)/clang $(emcc --cflags)"

# Unpacks source package $1 into a fresh folder and prints the folder.
fetch() {
  local work
  work=$(mktemp -d "$cache/src-$1.XXXXXX")
  (cd "$work" && apt-get source -q --only-source "$1" >&2)
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# build NAME SOURCE_PACKAGE FUNCTION: runs FUNCTION SRC PREFIX unless the
# prefix is in the cache; prints the prefix.
build() {
  local name=$1 pkg=$2 fn=$3 version prefix
  version=$(source_version "$pkg")
  [ -n "$version" ] || { say "no source version for $pkg"; exit 1; }
  prefix="$cache/$name-${version//:/_}-em$emver-r$recipe"
  if [ ! -f "$prefix/.done" ]; then
    rm -rf "$prefix"
    mkdir -p "$prefix"
    local start=$SECONDS src
    say "building $name $version with emscripten $emver into $prefix"
    src=$(fetch "$pkg")
    # set -e holds inside the subshell only outside a condition.
    set +e
    (
      set -e
      cd "$src"
      "$fn" "$prefix"
    ) >"$prefix/build.log" 2>&1
    local rc=$?
    set -e
    if ((rc)); then
      tail -n 40 "$prefix/build.log" >&2
      say "building $name failed (log: $prefix/build.log)"
      exit 1
    fi
    rm -rf "$(dirname "$src")"
    echo "$((SECONDS - start))" >"$prefix/.done"
    say "built $name in $((SECONDS - start)) s"
  fi
  echo "$prefix"
}

build_zlib() {
  CFLAGS="$cflags" emconfigure ./configure --static --prefix="$1"
  emmake make -j "$jobs" CC="$wasmcc" libz.a
  emmake make install
}

add_randstate() {
  cat >>"$1" <<'EOF'
#ifndef TESSK_WASM_GMP_RANDSTATE
#define TESSK_WASM_GMP_RANDSTATE
typedef long int gmp_randstate_t[1];
#endif
EOF
}

build_mpfr() {
  local gmp
  gmp=$(fetch gmp)
  test -f "$gmp/mini-gmp/mini-gmp.c"
  CFLAGS="$cflags" emconfigure ./configure --prefix="$1" \
    --with-mini-gmp="$gmp/mini-gmp" --disable-shared --enable-static \
    --disable-thread-safe --disable-decimal-float --disable-float128
  emmake make -j "$jobs" -C src CC="$wasmcc" libmpfr.la
  emmake make -C src install-libLTLIBRARIES install-includeHEADERS \
    install-nodist_includeHEADERS
  # mpfr.pc is made at the top of the source tree, not in src.
  emmake make install-pkgconfigDATA
  # mpfr.h includes mini-gmp.h (its users define MPFR_USE_MINI_GMP), and
  # declares its random functions with GMP's random state type, which
  # mini-gmp lacks: MPFR's build has a stand-in that is not installed, so
  # the header gets one (the program calls none of those functions).
  cp "$gmp/mini-gmp/mini-gmp.h" "$1/include/"
  add_randstate "$1/include/mini-gmp.h"
  rm -rf "$(dirname "$gmp")"
}

# FFTW's double-precision library only: no threads, no SIMD (WebAssembly's
# is not among FFTW's), none of its test and benchmark programs.
build_fftw() {
  CFLAGS="$cflags" emconfigure ./configure --prefix="$1" \
    --disable-shared --enable-static --disable-fortran --disable-threads \
    --disable-openmp --disable-doc
  for d in support kernel simd-support dft rdft reodft api; do
    emmake make -j "$jobs" -C "$d" CC="$wasmcc"
  done
  emmake make -j "$jobs" CC="$wasmcc" libfftw3.la
  emmake make install-libLTLIBRARIES install-pkgconfigDATA
  emmake make -C api install-includeHEADERS
}

mkdir -p "$cache"
prefixes=()
prefixes+=("$(build zlib zlib build_zlib)")
prefixes+=("$(build mpfr mpfr4 build_mpfr)")
prefixes+=("$(build fftw fftw3 build_fftw)")
(IFS=';' && echo "${prefixes[*]}")
