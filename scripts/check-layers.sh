#!/usr/bin/env bash
# Fails when a layer includes a header of a layer above it, when the
# toolkit-free code includes a Qt header, or when the engine writes a
# control or shows a message box. The build already refuses an
# upward include (each layer compiles against an include root that holds
# only itself and the layers below); this names the place plainly and also
# catches a relative path around that root.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(math form engine wave scenarios ui)
status=0
for i in "${!layers[@]}"; do
  above=("${layers[@]:$((i + 1))}" qt web app)
  pattern=$(printf '|%s/' "${above[@]}")
  pattern="#include [\"<](\\.\\./)*(${pattern:1})"
  if grep -rEn "$pattern" "src/${layers[$i]}"; then
    echo "src/${layers[$i]} includes a layer above it" >&2
    status=1
  fi
done
# The two views stand side by side: neither includes the other, nor app.
for view in qt web; do
  other=$([ "$view" = qt ] && echo web || echo qt)
  if [ -d "src/$view" ] &&
     grep -rEn "#include [\"<](\\.\\./)*(${other}|app)/" "src/$view"; then
    echo "src/$view includes the other view or the programs" >&2
    status=1
  fi
done
if grep -rEn '#include <Q' src/web 2>/dev/null; then
  echo "Qt header included in the web view" >&2
  status=1
fi
if grep -rEn '#include <Q' src/math src/form src/engine src/wave src/scenarios src/ui; then
  echo "Qt header included in the toolkit-free core" >&2
  status=1
fi
# Nor the command-line runner's core: only its picture part (src/app/cli/qt).
if grep -rEn '#include <Q' src/app/cli --exclude-dir=qt; then
  echo "Qt header included in the command-line runner's core" >&2
  status=1
fi
# The engine reads controls but writes none and shows no message box: what
# the window shows after a step goes up in its report (engine/report.h).
# Comments may name the setters.
setter='(\.|->)(Set[A-Z][A-Za-z]*|MsgBox|User[A-Z][A-Za-z]*|Press)[[:space:]]*\('
for f in src/engine/*.h src/engine/*.cpp; do
  hits=$(sed -E 's#//.*$##' "$f" | grep -nE "$setter" || true)
  if [ -n "$hits" ]; then
    printf '%s\n' "$hits" | sed "s#^#$f:#"
    echo "$f writes a control or shows a message box: report it" >&2
    status=1
  fi
done
exit $status
