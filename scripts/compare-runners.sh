#!/usr/bin/env bash
# Runs each image for 600 frames in the Windows runner (under Wine) and the Linux runner and
# compares the frame hash and the registers. Expects the Wine environment to be set.
# usage: compare-runners.sh WINDOWS_RUNNER LINUX_RUNNER IMAGE...
set -uo pipefail

windows_runner=$1
linux_runner=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Windows runner on $image, from a fresh folder $windows_folder (Wine's drive Z: is the root
# of the Linux file system).
run_windows() {
    rm -rf "$windows_folder" && mkdir -p "$windows_folder" && cp "$image" "$windows_folder/$name"
    timeout --kill-after=10 300 wine "$windows_runner" --frames 600 --regs \
        --data-dir "Z:$windows_folder" "Z:$windows_folder/$name" 2>&1
    echo "exit=$?"
}

failures=0
for image in "$@"; do
    name=$(basename "$image")
    # Each side runs its own copy: save files are written beside the image. The Windows copy
    # sits in a folder with a Chinese name and a space, which only UTF-16 paths reach.
    windows_folder="$work/windows/游戏 存档"
    rm -rf "$work/linux" "$work/windows"
    mkdir -p "$work/linux"
    cp "$image" "$work/linux/$name"
    linux=$("$linux_runner" --frames 600 --regs --data-dir "$work/linux" "$work/linux/$name" 2>&1; echo "exit=$?")
    windows=$(run_windows)
    # Wine itself now and then faults in one of its own threads, loses its server or ends a
    # program silently before it starts. The runner is deterministic, so a difference of ours
    # shows again in one more run; a difference that goes away was Wine's.
    if [ "$linux" != "$windows" ]; then
        echo "note    $name: differs once ($(head -n 1 <<<"$windows")); running it again"
        windows=$(run_windows)
    fi
    if [ "$linux" == "$windows" ] && grep -q '^frame_hash=' <<<"$linux"; then
        echo "same    $name $(grep '^frame_hash=' <<<"$linux")"
    else
        echo "DIFFERS $name"
        diff <(echo "$linux") <(echo "$windows") | head -20
        echo "  the Windows runner's output began:"
        head -n 8 <<<"$windows" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
done
if [ "$failures" -ne 0 ]; then
    echo "$failures of $# images differ between the Windows and the Linux runner"
    exit 1
fi
echo "all $# images: the Windows runner matches the Linux runner"
