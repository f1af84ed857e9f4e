#!/usr/bin/env bash
# Checks the GUI harness itself on a small probe window: waiting for a window, reading its
# (Chinese) title, a click, an Alt menu path, an accelerator, a held key, a registry read, the
# sound sink, the program's exit and that no Wine process is left behind.
# usage: harness-selftest.sh [WINDOWS_BUILD_DIR]   (the build folder only hosts the work folder)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"

work_dir=$(realpath -m "${WG_BUILD_DIR:-build/windows}/gui-tests/harness")
rm -rf "$work_dir"
mkdir -p "$work_dir"
probe="$work_dir/harness_probe.exe"
timeout 120 x86_64-w64-mingw32-gcc -municode -mwindows -O1 -o "$probe" "$here/harness_probe.c" ||
    wg_fail "the probe does not build"

wg_begin "$work_dir"
wg_sound_sink "$work_dir/sound.raw"
[ -f "$HOME/.asoundrc" ] || wg_fail "no sound sink written"

wg_start "$probe"
id=$(wg_wait_window '^Probe: ready$' 30) || wg_fail "the probe window never appeared"

wg_click "$id" 100 120
wg_wait_title "$id" '^Probe: click [0-9]+,[0-9]+$' 10 || wg_fail "the click did not arrive"

wg_menu "$id" f m
wg_wait_title "$id" '^Probe: 标记$' 10 || wg_fail "the Alt menu path did not run the command"
[ "$(wg_reg_query 'HKCU\Software\PalimarHarnessProbe' Number)" = 0x1 ] || wg_fail "registry read: Number"

wg_key "$id" ctrl+k
wg_wait_title "$id" '^Probe: accelerator$' 10 || wg_fail "the accelerator did not arrive"
[ "$(wg_reg_query 'HKCU\Software\PalimarHarnessProbe' Last)" = "Probe: accelerator" ] ||
    wg_fail "registry read: Last"

wg_hold "$id" h 0.6
wg_wait_title "$id" '^Probe: held [0-9]+ ms$' 10 || wg_fail "the held key did not arrive"
held=$(wg_reg_query 'HKCU\Software\PalimarHarnessProbe' Number)
[ $((held)) -ge 450 ] && [ $((held)) -le 2000 ] || wg_fail "the key was held for $((held)) ms, not about 600"

if wg_reg_query 'HKCU\Software\PalimarHarnessProbe' Missing >/dev/null; then
    wg_fail "a missing registry value was read"
fi

wg_menu "$id" f x
wg_wait_exit 20 || wg_fail "the probe did not exit after File > Exit"
wg_wait_no_window '^Probe' 5 || wg_fail "the probe window is still there"
echo "PASS harness self-test"
