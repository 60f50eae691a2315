#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 600). What a
# run finds is merged into the corpus under tests/fuzz_corpus/NAME, keeping
# only inputs that add coverage; a failing input is written to
# build-fuzz/crashes/NAME/ (replay: build-fuzz/NAME FILE).
# Usage: scripts/fuzz.sh [SECONDS] [NAME...]   (NAME: val_fuzz, ...)
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-600}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSK_FUZZ=ON -DTESSK_BUILD_QT=OFF \
  -DTESSK_BUILD_TESTS=OFF -DTESSK_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  corpus=tests/fuzz_corpus/$t
  new=build-fuzz/fuzz_new/$t
  crashes=build-fuzz/crashes/$t
  mkdir -p "$corpus" "$new" "$crashes"
  log=build-fuzz/fuzz_$t.log
  # Extra libFuzzer flags of a target, one a line (fuzz/NAME.flags).
  flags=()
  [ -f "fuzz/$t.flags" ] && mapfile -t flags <"fuzz/$t.flags"
  echo "== $t: ${secs} s"
  if ! build-fuzz/"$t" -max_total_time="$secs" -timeout=20 -rss_limit_mb=3072 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "${flags[@]}" \
      "$new" "$corpus" \
      >"$log" 2>&1; then
    status=1
    grep -aE 'ERROR|property failed|runtime error' -A2 "$log" | head -20 || true
  fi
  grep -aE 'stat::number_of_executed_units|stat::average_exec_per_sec' "$log"
  build-fuzz/"$t" -merge=1 "$corpus" "$new" >/dev/null 2>&1 || true
  rm -rf "$new"
  echo "corpus: $(ls "$corpus" | wc -l) inputs"
done
exit $status
