#!/usr/bin/env bash
# The emulator's sound through DirectSound: the demo played for a few seconds into the recording
# sound device must carry its tune on both sides; without a sound device the same game runs
# silently and the title says so.
# usage: emulator-sound.sh [WINDOWS_BUILD_DIR]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"

build_dir=$(realpath "${WG_BUILD_DIR:-build/windows}")
exe="$build_dir/bin/Palimar_Win32.exe"
if [ ! -f "$exe" ]; then
    echo "SKIP emulator sound: $exe is not built"
    exit 0
fi
work_dir="$build_dir/gui-tests/emulator-sound"
rm -rf "$work_dir"
mkdir -p "$work_dir/game"
wg_begin "$work_dir"
export PALIMAR_DATA_DIR="Z:$work_dir/data"

# Plays the demo (a copy the emulator has not seen: it asks about the save type first) until
# the title shows the frame rate, SECONDS more, then closes it from the menu.
play_demo() {
    local seconds=$1 title=$2 id box
    rm -rf "$work_dir/game" && mkdir -p "$work_dir/game"
    cp "$build_dir/bin/demo.gba" "$work_dir/game/demo.gba"
    wg_start "$exe" "Z:$work_dir/game/demo.gba"
    id=$(wg_wait_window '^Palimar' 30) || wg_fail "no emulator window"
    if box=$(wg_wait_window '^发现唯一存档类型标记$' 15); then
        wg_key "$box" Return
    fi
    wg_wait_title "$id" "$title" 20 || wg_fail "the title never matched /$title/"
    sleep "$seconds"
    wg_menu "$id" f x
    wg_wait_exit 20 || wg_fail "the emulator did not close from the menu"
}

wg_sound_sink "$work_dir/sound.raw"
play_demo 4 '^Palimar NYX [0-9]+FPS$'
summary=$(wg_sound_summary "$work_dir/sound.raw")
wg_log "recorded: $summary"
# The tune (440-745 Hz) and the bass (110-242 Hz) play on both sides at the same level.
awk -v s="$summary" 'BEGIN {
    n = split(s, words, " ")
    for (i = 1; i <= n; i++) { split(words[i], pair, "="); v[pair[1]] = pair[2] }
    ok = v["left_peak"] > 0.05 && v["right_peak"] > 0.05 &&
         v["left_peak"] < 1.2 * v["right_peak"] && v["right_peak"] < 1.2 * v["left_peak"] &&
         v["left_hz"] > 100 && v["left_hz"] < 800 && v["right_hz"] > 100 && v["right_hz"] < 800
    exit !ok
}' || wg_fail "the demo's sound is not in the recording: $summary"

grep -q "FATAL" "$work_dir/data/PALIMARLOG.TXT" 2>/dev/null && wg_fail "a FATAL line with a sound device"

wg_no_sound
play_demo 1 '无声音'
grep -q " FATAL:Unable to create DirectSound Object!" "$work_dir/data/PALIMARLOG.TXT" ||
    wg_fail "no log line for the missing sound device"
echo "PASS emulator sound"
