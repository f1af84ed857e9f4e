# Shared helpers for the scripts that drive the Windows programs' windows under Wine.
# Source it from a per-program script (bash, `set -euo pipefail`):
#
#   here=$(dirname "$(realpath "$0")")
#   source "$here/common.sh"
#   wg_begin "$work_dir"                 # display, fresh prefix, temporary HOME, clean-up trap
#   wg_sound_sink "$work_dir/sound.raw"  # optional: a sound device that records to a file
#   wg_start "$WG_BUILD_DIR/bin/Palimar_Win32.exe" "Z:$work_dir/game.gba"
#   id=$(wg_wait_window '^Palimar' 30)
#   wg_menu "$id" f o; wg_key "$id" ctrl+r; wg_hold "$id" x 0.5; wg_key_down "$id" k w; wg_key_up k w
#   wg_wait_title "$id" 'paused' 10 || wg_fail "the title never said paused"
#   value=$(wg_reg_query 'HKCU\Software\Corvalen Studio\Palimar' Volume)
#   summary=$(wg_sound_summary "$work_dir/sound.raw"); hz=$(wg_value left_hz "$summary")
#   wg_wait_exit 20
#
# WG_BUILD_DIR is the Windows build folder: taken from the environment (scripts/test-windows.sh
# exports it) or else from the sourcing script's first argument. Every X and Wine command is
# bounded by `timeout`; at exit every Wine process of the prefix is ended (wineserver -k) and an
# X server that the harness started is stopped.

WG_HERE=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
WG_BUILD_DIR=${WG_BUILD_DIR:-${1:-}}
WG_XTIMEOUT=${WG_XTIMEOUT:-10}
WG_RUN_LIMIT=${WG_RUN_LIMIT:-120}
WG_PID=""
WG_LOG=""
WG_XVFB_PID=""
WG_EXIT_HOOKS=()

wg_log() {
    echo "[$(date -u +%H:%M:%S)] $*" >&2
}

wg_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$WG_LOG" ] && [ -s "$WG_LOG" ]; then
        echo "--- program output ($WG_LOG), last lines:" >&2
        tail -n 30 "$WG_LOG" >&2
    fi
    exit 1
}

wg_cleanup() {
    local hook
    for hook in "${WG_EXIT_HOOKS[@]}"; do
        eval "$hook" || true
    done
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        timeout 30 wineserver -k >/dev/null 2>&1 || true
        timeout 30 wineserver -w >/dev/null 2>&1 || true
    fi
    if [ -n "$WG_PID" ] && kill -0 "$WG_PID" 2>/dev/null; then
        kill "$WG_PID" 2>/dev/null || true
    fi
    if [ -n "$WG_XVFB_PID" ]; then
        kill "$WG_XVFB_PID" 2>/dev/null || true
        wait "$WG_XVFB_PID" 2>/dev/null || true
    fi
}

# Runs a command (text for eval) at exit, before Wine is stopped.
wg_on_exit() {
    WG_EXIT_HOOKS+=("$1")
}

# Uses the X display in DISPLAY when it answers (e.g. under `xvfb-run -a`), else starts Xvfb.
wg_ensure_display() {
    if [ -n "${DISPLAY:-}" ] && timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1; then
        return 0
    fi
    local fifo display
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    WG_XVFB_PID=$!
    display=$(timeout 20 head -n 1 "$fifo" || true)
    rm -f "$fifo"
    [ -n "$display" ] || wg_fail "Xvfb did not start"
    export DISPLAY=":$display"
    wg_log "started Xvfb on $DISPLAY"
}

# Display, a fresh Wine prefix in WORK_DIR/wineprefix (copied from WG_PREFIX_TEMPLATE when that
# names a prepared prefix, which saves wineboot's dozen seconds), HOME in WORK_DIR/home so the
# sound set-up never touches the user's own files, and the clean-up trap.
wg_begin() {
    local work_dir
    work_dir=$(realpath -m "$1")
    mkdir -p "$work_dir/home"
    trap wg_cleanup EXIT
    export HOME="$work_dir/home"
    export WINEPREFIX="$work_dir/wineprefix"
    export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export LANG=${WG_LANG:-C.UTF-8}
    wg_ensure_display
    if [ -n "${WG_PREFIX_TEMPLATE:-}" ] && [ -f "$WG_PREFIX_TEMPLATE/system.reg" ]; then
        rm -rf "$WINEPREFIX"
        cp -a "$WG_PREFIX_TEMPLATE" "$WINEPREFIX"
    else
        bash "$WG_HERE/../wine-prefix.sh"
    fi
    wg_no_sound
}

# A sound device that writes what is played to FILE (raw samples as Wine mixes them: 32-bit float
# stereo at 48000 Hz). Takes effect for programs started afterwards.
wg_sound_sink() {
    local file
    file=$(realpath -m "$1")
    rm -f "$file"
    cat >"$HOME/.asoundrc" <<EOF
pcm.!default {
    type file
    slave.pcm "null"
    file "$file"
    format "raw"
}
EOF
}

# Describes a recording of the sound sink as key=value words: its length in seconds, the peak
# and RMS of each channel (full scale 1), and each channel's frequency from its zero crossings
# while it is audible (0 when never). E.g. "seconds=9.2 left_peak=0.37 left_rms=0.26
# left_hz=1000.0 right_peak=0 right_rms=0 right_hz=0".
wg_sound_summary() {
    timeout 120 od -An -v -t f4 -w8 "$1" | timeout 120 awk '
        function count(side, value) {
            if (value < 0) value_abs = -value; else value_abs = value
            if (value_abs > peak[side]) peak[side] = value_abs
            square[side] += value * value
            if (value_abs > 0.01) {
                # Gaps under 10 ms are the quiet parts of the wave itself, and count as heard.
                if (seen[side] && frames - at[side] < 480) span[side] += frames - at[side]
                if (seen[side] && (value < 0) != (last[side] < 0)) crossings[side]++
                seen[side] = 1
                last[side] = value
                at[side] = frames
            }
        }
        { frames++; count("left", $1); count("right", $2) }
        END {
            printf "seconds=%.2f", frames / 48000
            split("left right", sides, " ")
            for (i = 1; i <= 2; i++) {
                side = sides[i]
                hz = span[side] ? crossings[side] / 2 / (span[side] / 48000) : 0
                printf " %s_peak=%.3f %s_rms=%.3f %s_hz=%.1f", side, peak[side] + 0, side,
                    frames ? sqrt(square[side] / frames) : 0, side, hz
            }
            printf "\n"
        }'
}

# One key's value out of a key=value line.
wg_value() {
    sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$2"
}

# No sound device at all (what this machine has without the file sink).
wg_no_sound() {
    rm -f "$HOME/.asoundrc"
}

# Starts a Windows program under Wine in the background, bounded by WG_RUN_LIMIT seconds; its
# output goes to WG_LOG (a file beside the prefix). Sets WG_PID.
wg_start() {
    WG_LOG="$(dirname "$WINEPREFIX")/program-$(date +%s%N).log"
    wg_log "start: $*"
    timeout --kill-after=5 "$WG_RUN_LIMIT" wine "$@" >"$WG_LOG" 2>&1 &
    WG_PID=$!
}

# Waits up to SECONDS for the program started last to end; returns its exit code (124 when it
# had to be stopped).
wg_wait_exit() {
    local seconds=${1:-30} waited=0
    while kill -0 "$WG_PID" 2>/dev/null; do
        if [ "$waited" -ge "$((seconds * 10))" ]; then
            wg_log "program still running after ${seconds}s; stopping it"
            kill "$WG_PID" 2>/dev/null || true
            wait "$WG_PID" 2>/dev/null || true
            return 124
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    local status=0
    wait "$WG_PID" || status=$?
    return $status
}

# Prints the X window id of the first visible window whose title matches the extended regular
# expression NAME, waiting up to SECONDS; fails when none appears.
wg_wait_window() {
    local name=$1 seconds=${2:-30} id
    id=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] || return 1
    echo "$id"
}

# Succeeds when no visible window's title matches NAME within SECONDS.
wg_wait_no_window() {
    local name=$1 seconds=${2:-10} waited=0
    while timeout "$WG_XTIMEOUT" xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do
        [ "$waited" -lt "$((seconds * 10))" ] || return 1
        sleep 0.1
        waited=$((waited + 1))
    done
}

# Prints a window's title (UTF-8).
wg_title() {
    timeout "$WG_XTIMEOUT" xdotool getwindowname "$1"
}

# Waits up to SECONDS until the window's title matches the extended regular expression PATTERN.
wg_wait_title() {
    local id=$1 pattern=$2 seconds=${3:-10} waited=0
    until wg_title "$id" 2>/dev/null | grep -Eq -- "$pattern"; do
        if [ "$waited" -ge "$((seconds * 10))" ]; then
            wg_log "title is \"$(wg_title "$id" 2>/dev/null || true)\", expected /$pattern/"
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
}

# Clicks inside a window at X Y (pixels from the window's top left corner, frame included; the
# default is the middle). Without a window manager a click is what reliably gives a window the
# keyboard focus.
wg_click() {
    local id=$1 x=${2:-} y=${3:-}
    if [ -z "$x" ]; then
        local geometry
        geometry=$(timeout "$WG_XTIMEOUT" xdotool getwindowgeometry --shell "$id")
        x=$(($(sed -n 's/^WIDTH=//p' <<<"$geometry") / 2))
        y=$(($(sed -n 's/^HEIGHT=//p' <<<"$geometry") / 2))
    fi
    timeout "$WG_XTIMEOUT" xdotool mousemove --window "$id" "$x" "$y" click 1
    sleep 0.2
}

# Gives a window the keyboard focus without clicking into it.
wg_focus() {
    timeout "$WG_XTIMEOUT" xdotool windowfocus --sync "$1" 2>/dev/null ||
        timeout "$WG_XTIMEOUT" xdotool windowfocus "$1"
    sleep 0.2
}

# Sends key strokes (xdotool names: ctrl+o, F5, Escape, alt+f ...) to the focused window.
wg_key() {
    local id=$1
    shift
    wg_focus "$id"
    timeout "$WG_XTIMEOUT" xdotool key --delay 80 "$@"
    sleep 0.2
}

# Walks a menu path with Alt+letter then letters: `wg_menu ID f o` is Alt+F, O.
wg_menu() {
    local id=$1 first=$2
    shift 2
    wg_focus "$id"
    timeout "$WG_XTIMEOUT" xdotool key "alt+$first"
    local letter
    for letter in "$@"; do
        sleep 0.3
        timeout "$WG_XTIMEOUT" xdotool key "$letter"
    done
    sleep 0.3
}

# Holds a key down for SECONDS, so that input read once a frame sees it.
wg_hold() {
    local id=$1 key=$2 seconds=${3:-0.5}
    wg_focus "$id"
    timeout "$WG_XTIMEOUT" xdotool keydown "$key"
    sleep "$seconds"
    timeout "$WG_XTIMEOUT" xdotool keyup "$key"
    sleep 0.1
}

# Presses keys and keeps them down (until wg_key_up), to check a window while they are held.
wg_key_down() {
    local id=$1
    shift
    wg_focus "$id"
    timeout "$WG_XTIMEOUT" xdotool keydown "$@"
}

wg_key_up() {
    timeout "$WG_XTIMEOUT" xdotool keyup "$@"
    sleep 0.1
}

# Prints the data of registry value NAME under KEY (`wine reg query` form: 0x.. for DWORDs);
# fails when it is missing. An empty NAME reads the key's default value.
wg_reg_query() {
    local key=$1 name=$2 output
    if [ -n "$name" ]; then
        output=$(timeout 60 wine reg query "$key" /v "$name" 2>/dev/null) || return 1
    else
        output=$(timeout 60 wine reg query "$key" /ve 2>/dev/null) || return 1
        name="(Default)"
    fi
    output=$(tr -d '\r' <<<"$output" | awk -v name="$name" '
        {
            line = $0
            sub(/^ +/, "", line)
            if (index(line, name) == 1) {
                rest = substr(line, length(name) + 1)
                if (match(rest, /^ +REG_[A-Z_]+ */)) { print substr(rest, RLENGTH + 1); found = 1; exit }
            }
        }
        END { exit !found }') || return 1
    echo "$output"
}
