#!/usr/bin/env bash
# PalimarFront.exe driven like a user, with a stand-in emulator that records what it was given:
# its non-interactive self-check; options chosen in the menu and written to the registry (read back
# with `wine reg query`); a game typed into the Open dialog (Ctrl+O) started with its path as one
# argument while the launcher is hidden, the launcher back when the game ends; the history in a
# UTF-16 settings.ini with a Chinese path intact; a game named on the command line started at
# once; a missing one reported; a history item started again.
# usage: launcher.sh [WINDOWS_BUILD_DIR]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"

build_dir=$(realpath "${WG_BUILD_DIR:-build/windows}")
for program in PalimarFront.exe front_stand_in_emulator.exe demo.gba; do
    [ -f "$build_dir/bin/$program" ] || wg_fail "no $build_dir/bin/$program: build with make windows"
done
work_dir="$build_dir/gui-tests/launcher"
rm -rf "$work_dir"
mkdir -p "$work_dir"
wg_begin "$work_dir"

# The launcher's folder and the games' folders have spaces and Chinese in their names.
exe_dir="$work_dir/前端 启动器"
games="$work_dir/my games"
chinese_games="$work_dir/游戏 目录"
mkdir -p "$exe_dir" "$games" "$chinese_games"
cp "$build_dir/bin/PalimarFront.exe" "$exe_dir/"
cp "$build_dir/bin/front_stand_in_emulator.exe" "$exe_dir/Palimar_Win32.exe"
cp "$build_dir/bin/demo.gba" "$games/first game.gba"
cp "$build_dir/bin/demo.gba" "$chinese_games/口袋 妖怪.gba"
windows_path() {
    local path=${1//\//\\}
    echo "Z:$path"
}
key='HKCU\Software\Corvalen Studio\Palimar'
ini="$exe_dir/settings.ini"
record="$work_dir/record.txt"
hold="$work_dir/hold"
export PALIMAR_STAND_IN_RECORD PALIMAR_STAND_IN_HOLD
PALIMAR_STAND_IN_RECORD=$(windows_path "$record")
PALIMAR_STAND_IN_HOLD=$(windows_path "$hold")

expect_reg() {
    local name=$1 expected=$2 value
    value=$(wg_reg_query "$key" "$name") || wg_fail "registry value $name is missing"
    [ "$value" = "$expected" ] || wg_fail "registry value $name is \"$value\", expected \"$expected\""
}
# A registry text in full: `wine reg query` prints in a narrow code page that has no Chinese,
# `wine reg export` writes UTF-16.
expect_reg_text() {
    local name=$1 expected=$2 exported="$work_dir/export.reg" value
    rm -f "$exported"
    timeout 60 wine reg export "$key" "$(windows_path "$exported")" /y >/dev/null 2>&1 ||
        wg_fail "the registry key could not be exported"
    value=$(iconv -f UTF-16LE -t UTF-8 "$exported" | tr -d '\r' | sed -n "s/^\"$name\"=\"\\(.*\\)\"\$/\\1/p" |
        sed 's/\\\\/\\/g')
    [ "$value" = "$expected" ] || wg_fail "registry value $name is \"$value\", expected \"$expected\""
}
# The history entries of settings.ini, in file order; the file must be UTF-16LE with its mark.
history_entries() {
    [ "$(head -c 2 "$ini" | od -An -tx1 | tr -d ' ')" = "fffe" ] || wg_fail "settings.ini is not UTF-16LE"
    iconv -f UTF-16LE -t UTF-8 "$ini" | tr -d '\r' | sed -n 's/^RECENT[0-9]*=//p'
}
# Starts with the hold file in place: the stand-in keeps running until it is removed.
hold_emulator() {
    rm -f "$record"
    : >"$hold"
}
# The stand-in ran with the game's path as one argument, in the launcher's folder, while the
# launcher was hidden; after it ends the launcher is back.
expect_launch_of() {
    local game=$1 waited=0
    until [ -s "$record" ]; do
        [ "$waited" -lt 200 ] || wg_fail "the emulator was not started with $game"
        sleep 0.1
        waited=$((waited + 1))
    done
    sleep 0.3
    local lines
    mapfile -t lines < <(tr -d '\r' <"$record")
    [ "${lines[0]}" = "\"$game\"" ] || wg_fail "the emulator's command line was ${lines[0]}, expected \"$game\""
    [ "${lines[1]}" = "$game" ] || wg_fail "the emulator took the path ${lines[1]}, expected $game"
    [ "${lines[2]}\\" = "$(windows_path "$exe_dir/")" ] || wg_fail "the emulator ran in ${lines[2]}"
    wg_wait_no_window '^Palimar$' 5 || wg_fail "the launcher stayed visible while the emulator ran"
    rm -f "$hold"
    wg_wait_window '^Palimar$' 20 >/dev/null || wg_fail "the launcher did not come back after the emulator"
}

# Types a full path into the file name field of an Open dialog and opens it. Under load the first
# keys can reach the dialog before its field has the focus, or a character typed through a
# remapped key can come out wrong, so the field is cleared and the path typed again while the
# dialog stays open.
open_in_dialog() {
    local dialog=$1 path=$2 attempt
    for attempt in 1 2 3; do
        # A path that came out wrong leaves the dialog's "file not found" box in front: closed first.
        if [ "$(timeout "$WG_XTIMEOUT" xdotool search --onlyvisible --name '^(Open|打开)$' | wc -l)" -gt 1 ]; then
            timeout "$WG_XTIMEOUT" xdotool key Return
            sleep 0.5
        fi
        wg_focus "$dialog"
        sleep 0.5
        timeout "$WG_XTIMEOUT" xdotool key --delay 80 End shift+Home BackSpace
        timeout "$WG_XTIMEOUT" xdotool type --delay 60 "$path"
        timeout "$WG_XTIMEOUT" xdotool key Return
        if wg_wait_no_window '^(Open|打开)$' 5; then
            return 0
        fi
        wg_log "the dialog is still open after typing $path (attempt $attempt)"
    done
    return 1
}

# The self-check, without a user.
wg_start "$exe_dir/PalimarFront.exe" --self-check
wg_wait_exit 60 || wg_fail "the self-check failed"
grep -q '^self-check: ok' "$WG_LOG" || wg_fail "the self-check did not pass"
timeout 60 wine reg delete "$key" /f >/dev/null 2>&1 || true
rm -f "$ini"

# Options through the menu: a BIOS file typed into its dialog (Chinese folder), the external BIOS
# off, "Flash 厂商" (which opens a sub-menu of its own), then the SST part.
cp "$build_dir/bin/gba.bios" "$chinese_games/我的 bios.bin"
bios=$(windows_path "$chinese_games/我的 bios.bin")
wg_start "$exe_dir/PalimarFront.exe"
id=$(wg_wait_window '^Palimar$' 30) || wg_fail "the launcher's window did not appear"
wg_click "$id"
wg_menu "$id" o e Down Down Return
dialog=$(wg_wait_window '^(Open|打开)$' 20) || wg_fail "选择 BIOS 文件 opened no file dialog"
open_in_dialog "$dialog" "$bios" || wg_fail "the BIOS dialog did not take the typed file"
expect_reg_text BIOS "$bios" # written at once
expect_reg UseExternalBIOS 0x1
wg_menu "$id" o e Return
wg_menu "$id" o e Down Down Down Down Right Down Down Down Down Return
wg_menu "$id" o e Down Down Down Down Right Down Down Down Down Right Down Down Down Down Down Down Return
wg_menu "$id" h a
about=$(wg_wait_window '^关于$' 10) || wg_fail "关于 showed no box"
wg_key "$about" Return

# Ctrl+O, a game typed into the dialog.
game=$(windows_path "$games/first game.gba")
hold_emulator
wg_key "$id" ctrl+o
dialog=$(wg_wait_window '^(Open|打开)$' 20) || wg_fail "Ctrl+O opened no file dialog"
open_in_dialog "$dialog" "$game" || wg_fail "the Open dialog did not take the typed game"
expect_reg UseExternalBIOS 0x0 # written before the launch
expect_reg BootFromBIOS 0x1
expect_reg SaveMethod 0x80
expect_reg FlashIdSetting 0xd4bf
expect_reg_text BIOS "$bios"
expect_launch_of "$game"
[ "$(history_entries)" = "$game" ] || wg_fail "the history is not the opened game: $(history_entries)"
id=$(wg_wait_window '^Palimar$' 5)
wg_click "$id"
wg_menu "$id" f x
wg_wait_exit 30 || wg_fail "the launcher did not end from 退出"

# A game named on the command line starts at once and joins the history, Chinese path intact.
chinese_game=$(windows_path "$chinese_games/口袋 妖怪.gba")
hold_emulator
wg_start "$exe_dir/PalimarFront.exe" "$chinese_game"
expect_launch_of "$chinese_game"
[ "$(history_entries)" = "$game"$'\n'"$chinese_game" ] || wg_fail "the history lost a path: $(history_entries)"

# The newest history item starts that game again; the history stays.
id=$(wg_wait_window '^Palimar$' 5)
hold_emulator
wg_click "$id"
wg_menu "$id" f Down Down Down Down Down Right Return
expect_launch_of "$chinese_game"
[ "$(history_entries)" = "$game"$'\n'"$chinese_game" ] || wg_fail "a history launch changed the history"

# English, chosen in "语言 / Language", is kept for the next start.
id=$(wg_wait_window '^Palimar$' 5)
wg_click "$id"
wg_menu "$id" o Down Right Down Return
expect_reg Language en
wg_menu "$id" f x
wg_wait_exit 30 || wg_fail "the launcher did not end from Exit"
expect_reg SaveMethod 0x80 # kept from the first session

# A missing game is reported (in English now).
wg_start "$exe_dir/PalimarFront.exe" "$(windows_path "$games/gone.gba")"
box=$(wg_wait_window '^Cannot open the game$' 20) || wg_fail "no message for a missing game"
wg_key "$box" Return
id=$(wg_wait_window '^Palimar$' 5)
wg_click "$id"
wg_menu "$id" f x
wg_wait_exit 30 || wg_fail "the launcher did not end from Exit"
echo "PASS launcher"
