#!/usr/bin/env bash
# Builds in release mode and measures frames per second of the demo and the benchmark
# programs with `palimar-headless --bench`: the median of five runs of each. The demo and the
# ALU loops are measured once more with --no-idle-skip, which shows the interpreter alone.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build/release}
frames=${FRAMES:-3000}
runs=${RUNS:-5}

make -s build BUILD_DIR="$build_dir" >/dev/null
headless="$build_dir/bin/palimar-headless"
programs="$build_dir/tests/programs"

images=("$build_dir/bin/demo.gba")
for image in "$programs"/*bench*.gba; do
    [ -e "$image" ] && images+=("$image")
done
# Each run: an image and its extra options (none, or --no-idle-skip).
runs_of=()
for image in "${images[@]}"; do
    runs_of+=("$image|")
    [[ $image == */demo.gba || $image == *_alu.gba ]] && runs_of+=("$image|--no-idle-skip")
done

printf '| %-50s | %10s | %9s |\n' "image" "fps" "speed"
printf '|%s|%s|%s|\n' "----------------------------------------------------" "------------" "-----------"
for entry in "${runs_of[@]}"; do
    image=${entry%%|*}
    options=()
    [ -n "${entry#*|}" ] && options=("${entry#*|}")
    data=$(mktemp -d)
    # The test programs take their interrupts through the test BIOS; the demo needs none.
    bios=()
    [[ $image == "$programs"/* ]] && bios=(--bios "$programs/test_bios.bios")
    results=()
    for _ in $(seq "$runs"); do
        fps=$("$headless" --bench --frames "$frames" --data-dir "$data" "${bios[@]}" "${options[@]}" "$image" |
            sed -n 's/^fps=//p')
        results+=("$fps")
    done
    median=$(printf '%s\n' "${results[@]}" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    speed=$(awk -v f="$median" 'BEGIN {printf "%.1fx", f / 60}')
    printf '| %-50s | %10s | %9s |\n' "$(basename "$image") ${options[*]}" "$median" "$speed"
    rm -rf "$data"
done
