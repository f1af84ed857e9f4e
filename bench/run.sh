#!/usr/bin/env bash
# Builds in release mode and measures frames per second of the demo and the benchmark
# programs with `palimar-headless --bench` (the median of five runs of each), then, under a
# virtual display, the share of one core that the emulator window takes at 60 frames per
# second.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build/release}
frames=${FRAMES:-3000}
runs=${RUNS:-5}
window_seconds=${WINDOW_SECONDS:-20} # 0 leaves the window out

if [ "${1:-}" != --window-only ]; then
    make -s build BUILD_DIR="$build_dir" >/dev/null
fi
bin=$(cd "$build_dir/bin" && pwd)
programs=$(cd "$build_dir/tests/programs" && pwd)

# Rows of image and options: every image as it runs, and the demo and the ALU loops once more
# with --no-idle-skip, which shows the interpreter alone.
images=("$bin/demo.gba")
for image in "$programs"/*bench*.gba; do
    [ -e "$image" ] && images+=("$image")
done
rows=()
for image in "${images[@]}"; do
    rows+=("$image|")
    [[ $image == */demo.gba || $image == *_alu.gba ]] && rows+=("$image|--no-idle-skip")
done

median() {
    printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

# The test programs take their interrupts through the test BIOS; the demo needs none.
bios_for() {
    [[ $1 == "$programs"/* ]] && printf '%s\n' --bios "$programs/test_bios.bios"
    return 0
}

headless_table() {
    printf '| %-34s | %-15s | %10s | %9s |\n' "image" "options" "fps" "speed"
    printf '|%s|%s|%s|%s|\n' "------------------------------------" "-----------------" "------------" "-----------"
    for row in "${rows[@]}"; do
        image=${row%%|*} options=${row#*|}
        mapfile -t bios < <(bios_for "$image")
        data=$(mktemp -d)
        results=()
        for _ in $(seq "$runs"); do
            # shellcheck disable=SC2086 # options is one word or none
            fps=$("$bin/palimar-headless" --bench --frames "$frames" --data-dir "$data" "${bios[@]}" $options \
                "$image" | sed -n 's/^fps=//p')
            results+=("$fps")
        done
        fps=$(median "${results[@]}")
        speed=$(awk -v f="$fps" 'BEGIN {printf "%.1fx", f / 60}')
        printf '| %-34s | %-15s | %10s | %9s |\n' "$(basename "$image")" "$options" "$fps" "$speed"
        rm -rf "$data"
    done
}

# One window run: the emulator's user + system time over window_seconds after a 4-second
# start, as a share of one core, and that of the virtual display's server.
window_share() {
    local image=$1 work pid xpid a0 a1 x0 x1 t0 t1
    work=$(mktemp -d)
    mkdir -p "$work/config/Corvalen Studio" "$work/game" "$work/data"
    # Started directly (no BIOS) and without the save-type question.
    printf '[General]\nUseExternalBIOS=0\nBootFromBIOS=0\nScanSaveLib=0\n' \
        >"$work/config/Corvalen Studio/Palimar.conf"
    cp "$image" "$work/game/"
    XDG_CONFIG_HOME="$work/config" PALIMAR_DATA_DIR="$work/data" SDL_AUDIODRIVER=dummy \
        "$bin/Palimar_Win32" "$work/game/$(basename "$image")" >/dev/null 2>&1 &
    pid=$!
    sleep 4
    xpid=$(pgrep -f "Xvfb $DISPLAY( |\$)" | head -1)
    cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
    a0=$(cpu "$pid") x0=$(cpu "$xpid") t0=$(date +%s.%N)
    sleep "$window_seconds"
    a1=$(cpu "$pid") x1=$(cpu "$xpid") t1=$(date +%s.%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -rf "$work"
    awk -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" \
        'BEGIN {printf "%.1f %.1f\n", 100 * a / hz / (t1 - t0), 100 * x / hz / (t1 - t0)}'
}

window_table() {
    printf '| %-34s | %17s | %17s |\n' "image at 60 fps, in a window" "emulator (% core)" "X server (% core)"
    printf '|%s|%s|%s|\n' "------------------------------------" "-------------------" "-------------------"
    for image in "$bin/demo.gba" "$programs/shell_halt_idle.gba"; do
        own=() server=()
        for _ in $(seq "$runs"); do
            read -r a x < <(window_share "$image")
            own+=("$a")
            server+=("$x")
        done
        printf '| %-34s | %17s | %17s |\n' "$(basename "$image")" "$(median "${own[@]}")" "$(median "${server[@]}")"
    done
}

if [ "${1:-}" = --window-only ]; then
    window_table
    exit 0
fi
headless_table
if [ "$window_seconds" != 0 ] && command -v xvfb-run >/dev/null; then
    echo
    BUILD_DIR="$build_dir" RUNS="$runs" WINDOW_SECONDS="$window_seconds" \
        xvfb-run -a -s '-screen 0 800x600x24' "$0" --window-only
fi
