#!/usr/bin/env bash
# Runs the Windows build's tests under Wine in a fresh prefix, then checks that the Windows
# runner shows the same frames as the Linux runner.
# usage: test-windows.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR [JOBS]
set -euo pipefail

windows_dir=$(realpath "$1")
linux_dir=$(realpath "$2")
jobs=${3:-2}
here=$(dirname "$(realpath "$0")")

export WINEPREFIX="$windows_dir/wineprefix"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'timeout 60 wineserver -k >/dev/null 2>&1 || true' EXIT

bash "$here/wine-prefix.sh"

cd "$windows_dir"
status=0
ctest --output-on-failure -j "$jobs" || status=1
bash "$here/compare-runners.sh" "$windows_dir/bin/palimar-headless.exe" "$linux_dir/bin/palimar-headless" \
    "$windows_dir/bin/demo.gba" "$windows_dir"/tests/programs/*.gba || status=1
exit $status
