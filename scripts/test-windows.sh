#!/usr/bin/env bash
# Runs the Windows build's tests under Wine in a fresh prefix, checks that the Windows runner
# shows the same frames as the Linux runner, then runs the GUI scripts scripts/windows-gui/*.sh
# (each in a prefix of its own, copied from the fresh one) under one X server.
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

gui_scripts=()
for script in "$here"/windows-gui/*.sh; do
    [ "$(basename "$script")" = common.sh ] || gui_scripts+=("$script")
done
if [ ${#gui_scripts[@]} -gt 0 ]; then
    # The template prefix is copied only once its server has written everything and gone.
    timeout 60 wineserver -w || true
    export WG_BUILD_DIR="$windows_dir" WG_PREFIX_TEMPLATE="$WINEPREFIX"
    timeout 1800 xvfb-run -a bash -c '
        status=0
        for script in "$@"; do
            echo "== $(basename "$script")"
            timeout --kill-after=10 600 bash "$script" || { echo "FAILED $(basename "$script")"; status=1; }
        done
        exit $status' gui "${gui_scripts[@]}" || status=1
fi
exit $status
