#!/usr/bin/env bash
# Starts the emulator on the demo cartridge from the build's program folder.
set -euo pipefail
build_dir=$(cd "${1:-build/release}" && pwd)
cd "$build_dir/bin"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty)."
    echo "Start it under a virtual display instead: xvfb-run -s '-screen 0 800x600x24' make run"
    exit 1
fi

if [ ! -f gba.bios ]; then
    # No BIOS image to boot through: a private settings folder starts the demo directly,
    # leaving the user's own settings and the emulator's defaults alone.
    XDG_CONFIG_HOME=$(mktemp -d)
    export XDG_CONFIG_HOME
    mkdir -p "$XDG_CONFIG_HOME/Corvalen Studio"
    printf '[General]\nUseExternalBIOS=0\nBootFromBIOS=0\n' >"$XDG_CONFIG_HOME/Corvalen Studio/Palimar.conf"
fi
exec ./Palimar_Win32 demo.gba
