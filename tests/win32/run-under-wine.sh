#!/usr/bin/env bash
# Cross-compiles the Windows layer's test with mingw-w64 (-static) and runs it under wine in a
# fresh prefix. Usage: run-under-wine.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
out=$2
mkdir -p "$out/mingw-include"
ln -sfn /usr/include/nlohmann "$out/mingw-include/nlohmann"
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -I"$src/src" -I"$out/mingw-include" \
    "$src/tests/win32/tst_win32_layer.cpp" \
    "$src/src/core/platform/win32/idle_time_win32.cpp" \
    "$src/src/core/platform/win32/system_load_win32.cpp" \
    -o "$out/tst_win32_layer.exe"

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
prefix=$(mktemp -d /tmp/tallyvane-wine.XXXXXX)
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true; rm -rf "$prefix"' EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
"$wine" "$out/tst_win32_layer.exe"
