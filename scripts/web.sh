#!/usr/bin/env bash
# Builds the page into build-web/site/ (a static folder: index.html, the
# program's .js and .wasm, the help page, pictures, fonts and the GW150914
# data's licence) and serves it on http://127.0.0.1:8080/ with python3's
# http.server. `--build` only builds. Installs what is missing first.
#
# The folder can be put on any static web host as it is; the page works
# offline once it has been loaded (sw.js keeps its files).
#
# TESSK_WEB_PICTURES may name a native tessk-web-pictures already built
# (the test command passes its Release build's); else one is built in
# build-web/native.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
[ "${1:-}" = --build ] && build_only=1
port=${TESSK_WEB_PORT:-8080}

bash scripts/deps.sh
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_OPTIONS=${NODE_OPTIONS:---no-experimental-fetch}
jobs=$(nproc)

deps=$(bash scripts/wasm-deps.sh)
emcmake cmake -S . -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSK_WASM_DEPS="$deps" >/dev/null
cmake --build build-web/wasm --target tessk-web -j "$jobs"

pictures=${TESSK_WEB_PICTURES:-}
if [ -z "$pictures" ]; then
  cmake -S . -B build-web/native -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTESSK_BUILD_TESTS=OFF -DTESSK_BUILD_BENCH=OFF >/dev/null
  cmake --build build-web/native --target tessk-web-pictures -j "$jobs"
  pictures=build-web/native/tessk-web-pictures
fi

site=build-web/site
rm -rf "$site"
mkdir -p "$site/fonts" "$site/data"
cp src/web/page/index.html src/web/page/view.js src/web/page/page.js \
  src/web/page/style.css src/web/page/sw.js "$site/"
cp build-web/wasm/tessk.js build-web/wasm/tessk.wasm "$site/"
cp -r doc/help "$site/help"
cp -r data/gw150914 "$site/data/"
QT_QPA_PLATFORM=offscreen "$pictures" "$site/pictures"
for f in DejaVuSansCondensed DejaVuSansCondensed-Bold DejaVuSerifCondensed \
         DejaVuSerifCondensed-Bold; do
  cp "/usr/share/fonts/truetype/dejavu/$f.ttf" "$site/fonts/"
done
# The files the page keeps for working offline, with a version that
# changes with them.
(cd "$site" && find . -type f ! -name sw.js | sed 's#^\./##' | sort) \
  >"$site/files.txt"
version=$(cd "$site" && cat $(cat files.txt) | sha256sum | cut -c1-16)
sed -i "s/@VERSION@/$version/" "$site/sw.js"
echo "Built the page in $site/ ($(du -sh "$site" | cut -f1))"

((build_only)) && exit 0
echo "Serving Tessk at http://127.0.0.1:$port/ (Ctrl+C ends)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
