#!/usr/bin/env bash
# Runs the Windows build's tests under Wine in a fresh prefix, checks that the Windows runner
# shows the same frames as the Linux runner, then runs the GUI scripts scripts/windows-gui/*.sh
# (each in a prefix of its own, copied from the fresh one). Everything runs under one X server:
# the device tests open (hidden) windows too.
# usage: test-windows.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR [JOBS]
set -euo pipefail

if [ -z "${PALIMAR_UNDER_XVFB:-}" ]; then
    export PALIMAR_UNDER_XVFB=1
    exec timeout --kill-after=30 3600 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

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
# A suite that fails runs once more: Wine here now and then fails to start a process or loses
# its server under load. The same suites run on Linux without a second chance.
ctest --output-on-failure -j "$jobs" --repeat until-pass:2 || status=1
bash "$here/compare-runners.sh" "$windows_dir/bin/palimar-headless.exe" "$linux_dir/bin/palimar-headless" \
    "$windows_dir/bin/demo.gba" "$windows_dir"/tests/programs/*.gba || status=1

# The template prefix is copied only once its server has written everything and gone.
timeout 60 wineserver -w || true
export WG_BUILD_DIR="$windows_dir" WG_PREFIX_TEMPLATE="$WINEPREFIX"
for script in "$here"/windows-gui/*.sh; do
    [ "$(basename "$script")" != common.sh ] || continue
    echo "== $(basename "$script")"
    if ! timeout --kill-after=10 600 bash "$script"; then
        echo "FAILED $(basename "$script")"
        status=1
    fi
done
exit $status
