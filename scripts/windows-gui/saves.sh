#!/usr/bin/env bash
# Palimar_Win32.exe under Wine when a save cannot be written where it belongs:
#   - a read-only save file: the new save goes to the data folder's saves\ with a note over the
#     picture, and the old file stays as it was;
#   - nowhere to write (read-only save file, and a data folder whose saves\ cannot be made): the
#     box naming the file and the reason, then closing asks 保存到别处... / 重试 / 放弃更改;
#   - a second emulator on the same game: its title says 只读 and it writes no save.
# Screenshots of the note and of both boxes are kept in the work folder (saves-*.png).
# usage: saves.sh [WINDOWS_BUILD_DIR]   (or WG_BUILD_DIR in the environment)
set -euo pipefail

here=$(dirname "$(realpath "$0")")
# shellcheck source=common.sh
source "$here/common.sh"
[ -n "$WG_BUILD_DIR" ] || wg_fail "usage: saves.sh WINDOWS_BUILD_DIR"

work="$(realpath -m "$WG_BUILD_DIR")/gui-saves"
rm -rf "$work"
mkdir -p "$work/readonly" "$work/nowhere" "$work/shared"
wg_begin "$work"
exe="$WG_BUILD_DIR/bin/Palimar_Win32.exe"
options='HKCU\Software\Corvalen Studio\Palimar'
timeout 60 wine reg add "$options" /v UseExternalBIOS /t REG_DWORD /d 0 /f >/dev/null
timeout 60 wine reg add "$options" /v ScanSaveLib /t REG_DWORD /d 0 /f >/dev/null

# A played demo whose save file is read-only (the attribute Wine shows for mode 0444).
played_demo() { # FOLDER
    cp "$WG_BUILD_DIR/bin/demo.gba" "$1/demo.gba"
    head -c 65536 /dev/zero | tr '\0' '\377' >"$1/demo.nyxsav"
    printf '\x10\x00\x00\x00' >"$1/demo.info"
    chmod 0444 "$1/demo.nyxsav"
}

# Starts the emulator on a game and waits for its running caption; its window in `id`.
start_game() { # GAME
    wg_start "$exe" "Z:$1"
    id=$(wg_wait_window '^Palimar NYX' 30) || wg_fail "no emulator window for $1"
    wg_wait_title "$id" '^Palimar NYX [0-9]+FPS' 20 || wg_fail "the game did not run"
}

# --- a read-only save file --------------------------------------------------------------------
wg_log "read-only save file"
played_demo "$work/readonly"
export PALIMAR_DATA_DIR="Z:$work/data"
start_game "$work/readonly/demo.gba"
wg_click "$id"
wg_hold "$id" x 0.3 # A's alternate: the demo saves its score
for _ in $(seq 50); do compgen -G "$work/data/saves/demo.gba-*/demo.nyxsav" >/dev/null && break; sleep 0.1; done
moved=$(compgen -G "$work/data/saves/demo.gba-*/demo.nyxsav" | head -n 1) || wg_fail "no save in the data folder"
timeout "$WG_XTIMEOUT" import -window "$id" "$work/saves-note.png"
cmp -s <(head -c 65536 /dev/zero | tr '\0' '\377') "$work/readonly/demo.nyxsav" || wg_fail "the read-only save changed"
grep -q "its files now go to" "$work/data/PALIMARLOG.TXT" || wg_fail "no log line about the data folder"
wg_menu "$id" f x
status=0
wg_wait_exit 20 || status=$?
[ "$status" = 0 ] || wg_fail "exit code $status after closing"
[ "$(stat -c %s "$moved")" = 65536 ] || wg_fail "the moved save is $(stat -c %s "$moved") bytes"

# --- nowhere to write -------------------------------------------------------------------------
wg_log "nowhere to write"
played_demo "$work/nowhere"
mkdir -p "$work/blocked"
touch "$work/blocked/saves" # a file where the folder of saves would be
export PALIMAR_DATA_DIR="Z:$work/blocked"
start_game "$work/nowhere/demo.gba"
wg_click "$id"
wg_hold "$id" x 0.3
box=$(wg_wait_window '^存档无法写入$' 20) || wg_fail "no box about the save that could not be written"
timeout "$WG_XTIMEOUT" import -window "$box" "$work/saves-box.png"
wg_key "$box" Return
wg_wait_no_window '^存档无法写入$' 10 || wg_fail "the box did not close"
grep -q "WARNING: Could not write the save file" "$work/blocked/PALIMARLOG.TXT" || wg_fail "no log line about the save"
wg_menu "$id" f x
question=$(wg_wait_window '^存档尚未写入$' 20) || wg_fail "closing did not ask about the unwritten save"
timeout "$WG_XTIMEOUT" import -window "$question" "$work/saves-question.png"
wg_key "$question" Tab Tab Return # the third button: 放弃更改
status=0
wg_wait_exit 20 || status=$?
[ "$status" = 0 ] || wg_fail "exit code $status after 放弃更改"
cmp -s <(head -c 65536 /dev/zero | tr '\0' '\377') "$work/nowhere/demo.nyxsav" || wg_fail "the read-only save changed"

# --- two emulators on one game ----------------------------------------------------------------
wg_log "two emulators on one game"
export PALIMAR_DATA_DIR="Z:$work/data"
cp "$WG_BUILD_DIR/bin/demo.gba" "$work/shared/demo.gba"
start_game "$work/shared/demo.gba"
first=$id
first_pid=$WG_PID
second=""
wg_start "$exe" "Z:$work/shared/demo.gba"
for _ in $(seq 100); do
    for window in $(timeout "$WG_XTIMEOUT" xdotool search --onlyvisible --name '^Palimar NYX' 2>/dev/null); do
        [ "$window" != "$first" ] && second=$window
    done
    [ -n "$second" ] && break
    sleep 0.2
done
[ -n "$second" ] || wg_fail "no second emulator window"
wg_wait_title "$second" '只读$' 20 || wg_fail "the second window's title does not say 只读"
wg_title "$first" | grep -q '只读' && wg_fail "the first window's title says 只读"
wg_click "$second"
wg_hold "$second" x 0.3
sleep 2
[ ! -e "$work/shared/demo.nyxsav" ] || wg_fail "the second emulator wrote the save"
wg_menu "$second" f x
wg_wait_exit 20 || wg_fail "the second emulator did not close"
WG_PID=$first_pid
wg_menu "$first" f x
wg_wait_exit 20 || wg_fail "the first emulator did not close"
wg_log "saves: all checks passed"
