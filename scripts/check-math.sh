#!/usr/bin/env bash
# Fails when the code that computes the program's state calls an elementary
# function of the C library (sin, cos, atan, pow, exp, log, ...): their last
# bits differ between C libraries and even between CPUs under one glibc, so
# the state takes them from the correctly rounded tessk::math instead.
# Exact operations (sqrt, floor, fmod, fabs) are fine. The GW150914 match
# (src/wave/match.cpp) is a figure computed beside the state, with FFTW, and
# may use them.
set -euo pipefail
cd "$(dirname "$0")/.."
names='sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh'
names+='|exp|exp2|expm1|log|log10|log2|log1p|pow|cbrt|hypot|erf|erfc'
names+='|tgamma|lgamma|sincos'
pattern="(^|[^A-Za-z0-9_.>:])((std)?::)?(${names})[fl]?[[:space:]]*\\("
status=0
while IFS= read -r -d '' f; do
  [ "$f" = src/wave/match.cpp ] && continue
  # Comments may name the functions.
  hits=$(sed -E 's#//.*$##' "$f" | grep -nE "$pattern" || true)
  if [ -n "$hits" ]; then
    printf '%s\n' "$hits" | sed "s#^#$f:#"
    status=1
  fi
done < <(find src/form src/engine src/wave src/scenarios src/ui \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if ((status)); then
  echo "C library elementary function in the state's code: use tessk::math" >&2
fi
exit $status
