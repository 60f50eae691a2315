#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 600), one
# after the other. What a run finds is merged into the corpus under
# tests/fuzz_corpus/NAME, keeping only inputs that add coverage; a failing
# input is written to build-fuzz/crashes/NAME/ (replay: build-fuzz/NAME
# FILE). Each target's extra flags are fuzz/NAME.flags, its dictionary
# fuzz/NAME.dict; its whole output goes to build-fuzz/fuzz_NAME.log.
# At the end a table gives, per target: the inputs run, inputs per second
# (of the clock, and of the processor time the target had), the coverage
# reached (edges and features, as libFuzzer counts them), the
# corpus size before and after the merge, and whether it failed.
# Usage: scripts/fuzz.sh [SECONDS] [NAME...]   (NAME: val_fuzz, ...)
# A long campaign on a shared machine: nice -n 10 bash scripts/fuzz.sh 3600.
set -euo pipefail
TIMEFORMAT='%U %S'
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
# A quarantine of freed memory smaller than AddressSanitizer's 256 MiB: a
# use after free is still caught within the last 64 MiB freed, many inputs'
# worth, and fresh memory is not paged in input after input (it takes a
# third of the time of the fastest targets otherwise).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
table=()
for t in "${targets[@]}"; do
  corpus=tests/fuzz_corpus/$t
  # A target whose whole corpus takes long to replay keeps the short step's
  # seeds in tests/fuzz_corpus/NAME and the rest in NAME.more: a campaign
  # reads both and merges its finds into NAME.more.
  more=()
  [ -d "$corpus.more" ] && more=("$corpus.more")
  keep=${more[0]:-$corpus}
  new=build-fuzz/fuzz_new/$t
  crashes=build-fuzz/crashes/$t
  mkdir -p "$corpus" "$new" "$crashes"
  log=build-fuzz/fuzz_$t.log
  flags=()
  [ -f "fuzz/$t.flags" ] && mapfile -t flags <"fuzz/$t.flags"
  [ -f "fuzz/$t.dict" ] && flags+=("-dict=fuzz/$t.dict")
  before=$(find "$corpus" "${more[@]}" -type f | wc -l)
  echo "== $t: ${secs} s"
  result=ok
  # -reload=0: one process owns the corpus, so it need not list the
  # directory again every second for other jobs' finds (a tenth of the
  # reading target's time with a thousand files).
  # The processor time it took too: on a shared machine the inputs per
  # second of the clock say more about the other loads than about the
  # target.
  if ! { time build-fuzz/"$t" -max_total_time="$secs" -timeout=20 \
    -rss_limit_mb=3072 -reload=0 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "${flags[@]}" "$new" "$corpus" "${more[@]}" \
    >"$log" 2>&1; } 2>"$log.cpu"; then
    status=1
    result=FAILED
    grep -aE 'ERROR|property failed|runtime error|Test unit written' -A2 \
      "$log" | head -20 || true
  fi
  runs=$(grep -a 'stat::number_of_executed_units' "$log" | awk '{print $2}')
  rate=$(grep -a 'stat::average_exec_per_sec' "$log" | awk '{print $2}')
  cpu=$(awk -v n="${runs:-0}" 'NF == 2 && $1 + $2 > 0 \
    { printf "%.0f", n / ($1 + $2) }' "$log.cpu")
  # The last status line: "#N ... cov: EDGES ft: FEATURES corp: ...".
  last=$(grep -a -E '^#[0-9]+.* cov: ' "$log" | tail -1)
  cov=$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<<"$last")
  ft=$(sed -E 's/.* ft: ([0-9]+).*/\1/' <<<"$last")
  build-fuzz/"$t" -merge=1 "$keep" "$new" >/dev/null 2>&1 ||
    true
  rm -rf "$new"
  after=$(find "$corpus" "${more[@]}" -type f | wc -l)
  table+=("$(printf '%-20s %12s %10s %10s %8s %8s %7s -> %-7s %s' "$t" \
    "${runs:-?}" "${rate:-?}" "${cpu:-?}" "${cov:-?}" "${ft:-?}" "$before" \
    "$after" "$result")")
done
printf '\n%-20s %12s %10s %10s %8s %8s %18s\n' target inputs "inputs/s" \
  "per CPU s" edges features "corpus"
printf '%s\n' "${table[@]}"
exit $status
