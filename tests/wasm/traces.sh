#!/usr/bin/env bash
# Every scenario's trace from the WebAssembly build, run by node, must equal
# the native program's byte for byte: the state's numbers are the same bits
# on both.
#   traces.sh NATIVE_TESSK_CLI WASM_TESSK_CLI_JS [TICKS]
set -euo pipefail
native=$1
wasm=$2
ticks=${3:-20000}
export NODE_OPTIONS=${NODE_OPTIONS:---no-experimental-fetch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$SECONDS
status=0
for n in $(seq 1 27); do
  "$native" run --scenario "$n" --steps "$ticks" --trace "$work/native-$n.csv" \
    --quiet >"$work/native-$n.out" 2>&1 &
  node "$wasm" run --scenario "$n" --steps "$ticks" \
    --trace "$work/wasm-$n.csv" --quiet >"$work/wasm-$n.out" 2>&1 || {
    echo "scenario $n: the WebAssembly program failed:" >&2
    cat "$work/wasm-$n.out" >&2
    status=1
  }
  wait $! || { echo "scenario $n: the native program failed" >&2; status=1; }
  if ! cmp -s "$work/native-$n.csv" "$work/wasm-$n.csv"; then
    line=$(cmp "$work/native-$n.csv" "$work/wasm-$n.csv" 2>&1 | grep -o 'line [0-9]*' || true)
    echo "scenario $n: the traces differ (${line:-in length})" >&2
    diff "$work/native-$n.csv" "$work/wasm-$n.csv" | head -n 4 >&2 || true
    status=1
  fi
  rows=$(($(wc -l <"$work/native-$n.csv") - 1))
  echo "scenario $n: $rows rows, $(wc -c <"$work/native-$n.csv") bytes"
done
echo "27 scenarios of $ticks ticks compared in $((SECONDS - start)) s"
exit $status
