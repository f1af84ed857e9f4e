#!/usr/bin/env bash
# Palimar_Win32.exe under Wine, as CI and as a player meet it:
#   - the self-check run (PALIMAR_SELF_CHECK=N, hidden window): caption, a 480x320 client area
#     and the same frame hash as the headless runner;
#   - the start-up failures: exit code 255, the log line, the message box;
#   - a session driven like a user: the first-contact question answered, the caption
#     "Palimar NYX 60FPS", a held key moving the player's ball, the About box by both
#     accelerators and by the menu, pause (the picture checked against a screenshot), Tab's
#     fast-forward, a save state, the volume kept in the registry, the key dialog (a conflict
#     refused, a new key stored), English chosen from the menu, a game typed into the file
#     dialog, reset, the recent list, and closing through File -> Exit writing the save file.
# usage: emulator.sh [WINDOWS_BUILD_DIR]   (or WG_BUILD_DIR in the environment)
set -euo pipefail

here=$(dirname "$(realpath "$0")")
# shellcheck source=common.sh
source "$here/common.sh"
[ -n "$WG_BUILD_DIR" ] || wg_fail "usage: emulator.sh WINDOWS_BUILD_DIR"

work="$WG_BUILD_DIR/gui-emulator"
rm -rf "$work"
mkdir -p "$work/game"
wg_begin "$work"
exe="$WG_BUILD_DIR/bin/Palimar_Win32.exe"
game="$work/game/demo.gba"
cp "$WG_BUILD_DIR/bin/demo.gba" "$game"
export PALIMAR_DATA_DIR="Z:$work/data"
log="$work/data/PALIMARLOG.TXT"
options='HKCU\Software\Corvalen Studio\Palimar'
preferences='HKCU\Software\Corvalen Studio\Palimar_Win32'

value_of() { # KEY OUTPUT: the value of a key=value line
    sed -n "s/^$1=//p" <<<"$2" | tr -d '\r' | head -n 1
}

self_check() { # FRAMES ARGUMENTS...: prints the program's output, returns its exit code
    local frames=$1
    shift
    PALIMAR_SELF_CHECK=$frames timeout --kill-after=5 60 wine "$exe" "$@" 2>/dev/null
}

# --- information and the self-check run ----------------------------------------------------
version=$(timeout 60 wine "$exe" --version 2>/dev/null | tr -d '\r')
[[ "$version" == "Palimar_Win32 "[0-9]* ]] || wg_fail "--version printed \"$version\""
wg_log "self-check: 300 frames of the demo"
output=$(self_check 300 "Z:$game") || wg_fail "the self-check run failed: $output"
expected=$(timeout 60 wine "$WG_BUILD_DIR/bin/palimar-headless.exe" --frames 300 "Z:$game" 2>/dev/null)
[[ "$(value_of title "$output")" == "Palimar NYX 60FPS"* ]] || wg_fail "self-check caption: $output"
[ "$(value_of client "$output")" = 480x320 ] || wg_fail "client area: $(value_of client "$output")"
if [ "$(value_of presented "$output")" = 300 ]; then
    [ "$(value_of frame_hash "$output")" = "$(value_of frame_hash "$expected")" ] ||
        wg_fail "frame hash $(value_of frame_hash "$output"), the headless runner has $(value_of frame_hash "$expected")"
else
    wg_log "the last frames were late (not drawn): the frame hash is not compared"
fi

# --- start-up failures ---------------------------------------------------------------------
expect_failure() { # CODE BOX-CAPTION ARGUMENTS...
    local code=$1 caption=$2 status=0
    shift 2
    rm -f "$log"
    output=$(self_check 10 "$@") || status=$?
    [ "$status" = 255 ] || wg_fail "start-up failure $code: exit code $status"
    grep -q "Error initializing Palimar NYX:$code" "$log" || wg_fail "no log line for $code: $(cat "$log")"
    [ "$(value_of box "$output")" = "$caption" ] || wg_fail "box for $code: $output"
}
wg_log "start-up failures"
expect_failure 00000081 "无法载入游戏" "Z:$work/game/missing.gba"
timeout 60 wine reg add "$options" /v UseExternalBIOS /t REG_DWORD /d 1 /f >/dev/null
timeout 60 wine reg add "$options" /v BIOS /t REG_SZ /d "Z:$work\\none.bios" /f >/dev/null
expect_failure 00000083 "GBA BIOS未找到" "Z:$game"
# An existing key without a BIOS value would name no BIOS: the whole key goes.
timeout 60 wine reg delete "$options" /f >/dev/null
# With a window: the box is shown until the player closes it, then the program ends.
wg_start "$exe" "Z:$work/game/missing.gba"
box=$(wg_wait_window '^无法载入游戏$' 30) || wg_fail "no message box for a missing game"
wg_key "$box" Return
status=0
wg_wait_exit 20 || status=$?
[ "$status" = 255 ] || wg_fail "exit code $status after the box of a missing game"

# --- a player's session --------------------------------------------------------------------
ball_x() { # SCREENSHOT: the mean x of the player's ball (red 255, orange) in a screenshot
    python3 - "$1" <<'EOF'
import subprocess, sys
path = sys.argv[1]
w, h = map(int, subprocess.check_output(["identify", "-format", "%w %h", path]).split())
raw = subprocess.check_output(["convert", path, "-depth", "8", "RGB:-"])
xs = [i % w for i in range(w * h) if raw[3 * i] == 255 and 160 <= raw[3 * i + 1] <= 225 and raw[3 * i + 2] < 130]
print(sum(xs) // len(xs) if len(xs) > 100 else -1)
EOF
}

wg_log "session"
# The options as the launcher leaves them: once the key exists (the language and the key dialog
# write to it), a key without a BIOS value names no BIOS.
timeout 60 wine reg add "$options" /v UseExternalBIOS /t REG_DWORD /d 0 /f >/dev/null
# The demo was played before: it is in the recent list.
timeout 60 wine reg add "$preferences" /v RecentGames /t REG_MULTI_SZ /d "Z:${work//\//\\}\\session\\demo.gba" /f >/dev/null
mkdir -p "$work/session"
game="$work/session/demo.gba" # a game never run before: the first-contact question comes
cp "$WG_BUILD_DIR/bin/demo.gba" "$game"
wg_start "$exe" "Z:$game"
id=$(wg_wait_window '^Palimar' 30) || wg_fail "no emulator window"
box=$(wg_wait_window '^发现唯一存档类型标记$' 30) || wg_fail "no first-contact question"
wg_key "$box" Return # 是: the marked save type
wg_wait_title "$id" '^Palimar NYX 60FPS' 20 || wg_fail "the caption never showed the frame rate"

wg_click "$id"
timeout "$WG_XTIMEOUT" import -window "$id" "$work/before.png"
wg_hold "$id" d 1.0 # Right
timeout "$WG_XTIMEOUT" import -window "$id" "$work/after.png"
before=$(ball_x "$work/before.png")
after=$(ball_x "$work/after.png")
wg_log "player's ball at x=$before, after holding Right x=$after"
[ "$before" -ge 0 ] && [ "$after" -ge $((before + 100)) ] || wg_fail "holding Right did not move the ball"

wait_for_value() { # KEY NAME GLOB SECONDS: until the registry value matches the glob
    local value=""
    for _ in $(seq "$(($4 * 2))"); do
        value=$(wg_reg_query "$1" "$2" 2>/dev/null || true)
        # shellcheck disable=SC2053
        [[ "$value" == $3 ]] && return 0
        sleep 0.5
    done
    wg_fail "$2 is \"$value\", expected $3"
}

about_closes() { # HOW KEY: the About box opened some way closes with KEY
    about=$(wg_wait_window '^关于$' 10) || wg_fail "no About box by $1"
    wg_key "$about" "$2"
    wg_wait_no_window '^关于$' 10 || wg_fail "the About box opened by $1 did not close"
}
wg_key "$id" alt+question
about_closes Alt+? Return
wg_key "$id" alt+slash
about_closes Alt+/ Escape
wg_menu "$id" h a
about_closes "the help menu" Return

wg_key "$id" p
wg_wait_title "$id" '^Palimar NYX 已暂停' 10 || wg_fail "P did not pause"
# The paused picture on the screen is the screenshot's, pixel for pixel at twice its size (within
# the rounding of 5- and 6-bit levels to 8 bits, which the display and the PNG writer do apart).
wg_key "$id" ctrl+s
for _ in $(seq 50); do compgen -G "$work/session/demo-*.png" >/dev/null && break; sleep 0.1; done
shot=$(compgen -G "$work/session/demo-*.png" | head -n 1) || wg_fail "Ctrl+S wrote no screenshot"
sleep 2.5 # the note about the screenshot goes
timeout "$WG_XTIMEOUT" import -window "$id" "$work/window.png"
read -r width height < <(identify -format '%w %h\n' "$work/window.png")
border=$(((width - 480) / 2))
convert "$work/window.png" -crop "480x320+$border+$((height - 320 - border))" +repage "$work/client.png"
convert "$shot" -filter point -resize 200% "$work/expected.png"
differing=$(compare -metric AE -fuzz 2% "$work/client.png" "$work/expected.png" null: 2>&1 || true)
[ "$differing" = 0 ] || wg_fail "$differing pixels of the window differ from the screenshot"
wg_key "$id" p
wg_wait_title "$id" '^Palimar NYX [0-9]+FPS' 10 || wg_fail "P did not resume"

# Tab held runs the game unpaced, the caption showing the real rate.
wg_focus "$id"
timeout "$WG_XTIMEOUT" xdotool keydown Tab
wg_wait_title "$id" '^Palimar NYX [0-9]+FPS 快进' 10 || { xdotool keyup Tab; wg_fail "Tab did not fast-forward"; }
timeout "$WG_XTIMEOUT" xdotool keyup Tab
wg_wait_title "$id" '^Palimar NYX [0-9]+FPS( -|$)' 10 || wg_fail "releasing Tab did not end the fast-forward"

wg_key "$id" shift+F1
for _ in $(seq 50); do [ -s "$work/session/demo.ss1" ] && break; sleep 0.1; done
[ -s "$work/session/demo.ss1" ] || wg_fail "Shift+F1 wrote no save state"

wg_menu "$id" s Down Down Return # 声音 -> 音量 50%
volume=$(wg_reg_query "$preferences" Volume) || wg_fail "no volume in the registry"
[ "$volume" = 0x32 ] || wg_fail "volume kept as $volume"

# The key dialog: A's keyboard cell (the first cell after the four buttons) refuses B's key J
# and takes Q.
wg_menu "$id" o k
dialog=$(wg_wait_window '^按键设置$' 10) || wg_fail "no key dialog"
wg_key "$dialog" Tab Tab Tab Tab space j
sleep 0.5
[ "$(timeout "$WG_XTIMEOUT" xdotool search --onlyvisible --name '^按键设置$' | wc -l)" -ge 2 ] ||
    wg_fail "a key of B was not refused for A"
xdotool key Return
sleep 0.5
wg_key "$dialog" space q shift+Tab shift+Tab shift+Tab shift+Tab space
wg_wait_no_window '^按键设置$' 10 || wg_fail "the key dialog did not close with 确定"
key=$(wg_reg_query "$options" KeyA) || wg_fail "no key for A in the registry"
[ "$key" = Q ] || wg_fail "A's key stored as $key"

# Picture sizes: the client area follows 视图's multiples; full screen fills the screen and
# comes back to the size before.
window_width() {
    timeout "$WG_XTIMEOUT" xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p'
}
frame=$(($(window_width) - 480))
wg_menu "$id" v 3
for _ in $(seq 20); do [ "$(window_width)" = $((720 + frame)) ] && break; sleep 0.1; done
[ "$(window_width)" = $((720 + frame)) ] || wg_fail "3x size made the window $(window_width) wide"
wg_key "$id" F11
screen_width=$(timeout "$WG_XTIMEOUT" xdotool getdisplaygeometry | cut -d' ' -f1)
for _ in $(seq 20); do [ "$(window_width)" = "$screen_width" ] && break; sleep 0.1; done
[ "$(window_width)" = "$screen_width" ] || wg_fail "full screen made the window $(window_width) wide"
wg_key "$id" F11
for _ in $(seq 20); do [ "$(window_width)" = $((720 + frame)) ] && break; sleep 0.1; done
[ "$(window_width)" = $((720 + frame)) ] || wg_fail "after full screen the window is $(window_width) wide"
wg_menu "$id" v 2
scale=$(wg_reg_query "$preferences" Scale) || wg_fail "no picture size in the registry"
[ "$scale" = 0x2 ] || wg_fail "picture size kept as $scale"

# English at once from 选项 -> 语言 / Language -> English, and kept for both programs.
wg_menu "$id" o Down Right Down Return
language=$(wg_reg_query "$options" Language) || wg_fail "no language in the registry"
[ "$language" = en ] || wg_fail "language kept as $language"
wg_key "$id" alt+question
about=$(wg_wait_window '^About$' 10) || wg_fail "no English About box"
wg_key "$about" Return

# Another game typed into the file dialog (a name with a space) takes the running one's place.
cp "$WG_BUILD_DIR/tests/programs/idle_loop.gba" "$work/session/other game.gba"
wg_key "$id" ctrl+o
open_dialog=$(wg_wait_window '^Open ROM$' 10) || wg_fail "no file dialog"
wg_focus "$open_dialog"
timeout "$WG_XTIMEOUT" xdotool type --delay 20 "Z:${work//\//\\}\\session\\other game.gba"
timeout "$WG_XTIMEOUT" xdotool key Return
wg_wait_no_window '^Open ROM$' 10 || wg_fail "the file dialog stayed"
# A game never run before tells that it has no save type markers (in English by now).
box=$(wg_wait_window '^Save type marker not found$' 20) || wg_fail "no message about the new game's saves"
wg_key "$box" Return
wait_for_value "$preferences" RecentGames '*other game.gba*' 10
wg_key "$id" ctrl+r # a reset is the same game again
wg_menu "$id" f r Down Return # the recent list's second game: the demo again
wait_for_value "$preferences" RecentGames '*demo.gba*other game.gba*' 10

wg_hold "$id" x 0.3 # A's alternate: saves the score
wg_menu "$id" f x   # File -> Exit
status=0
wg_wait_exit 20 || status=$?
[ "$status" = 0 ] || wg_fail "exit code $status after 退出"
[ "$(stat -c %s "$work/session/demo.nyxsav" 2>/dev/null || echo 0)" = 65536 ] || wg_fail "no save file after closing"
[ -s "$work/session/demo.info" ] || wg_fail "no save information file after closing"
wg_log "emulator: all checks passed"
