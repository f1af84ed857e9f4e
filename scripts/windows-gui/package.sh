#!/usr/bin/env bash
# The Windows zip as a player meets it: unpacked into a folder with a Chinese name and a space,
# it holds the programs, the BIOS, the demo and the README, and the programs run the demo from
# there.
# usage: package.sh [WINDOWS_BUILD_DIR]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"

build_dir=$(realpath "${WG_BUILD_DIR:-build/windows}")
work_dir="$build_dir/gui-tests/package"
rm -rf "$work_dir"
mkdir -p "$work_dir"
wg_begin "$work_dir"

listing=$(bash "$here/../windows-package.sh" "$build_dir" 2>/dev/null) || wg_fail "the package was not made"
zip_file=$(head -n 1 <<<"$listing")
[ -f "$zip_file" ] || wg_fail "no zip was written"
unpacked="$work_dir/下载 的游戏"
timeout 60 python3 -m zipfile -e "$zip_file" "$unpacked"
folder="$unpacked/$(basename "$zip_file" .zip)"
for file in palimar-headless.exe gba.bios demo.gba README.txt; do
    [ -s "$folder/$file" ] || wg_fail "the zip has no $file"
done
grep -q $'^Palimar .* for Windows (64-bit)\r$' "$folder/README.txt" || wg_fail "the README has no Windows line ends"

output=$(timeout 60 wine "$folder/palimar-headless.exe" --frames 60 "Z:$folder/demo.gba" 2>/dev/null) ||
    wg_fail "the unpacked runner failed: $output"
expected=$(timeout 60 wine "$build_dir/bin/palimar-headless.exe" --frames 60 "Z:$build_dir/bin/demo.gba" 2>/dev/null)
[ "$(grep '^frame_hash=' <<<"$output")" = "$(grep '^frame_hash=' <<<"$expected")" ] ||
    wg_fail "the unpacked runner shows another frame: $output"

if [ -f "$folder/Palimar_Win32.exe" ]; then
    # One more try when it fails: Wine here now and then loses a program under load (the other
    # Wine runs get a second chance too); a fault of ours fails both.
    output=$(PALIMAR_SELF_CHECK=60 timeout 60 wine "$folder/Palimar_Win32.exe" "Z:$folder/demo.gba" 2>/dev/null) ||
        output=$(PALIMAR_SELF_CHECK=60 timeout 60 wine "$folder/Palimar_Win32.exe" "Z:$folder/demo.gba" 2>/dev/null) ||
        wg_fail "the unpacked emulator's self-check failed twice: $output"
    # A frame drawn late is skipped on screen: then there is no hash of the 60th to compare.
    if grep -q '^presented=60$' <<<"$output"; then
        [ "$(grep '^frame_hash=' <<<"$output")" = "$(grep '^frame_hash=' <<<"$expected")" ] ||
            wg_fail "the unpacked emulator shows another frame: $output"
    fi
fi
# The player's whole path, from the unpacked folder: the launcher, given the demo, starts the real
# emulator and hides; the demo's first-contact question is answered, the game runs under its
# title, 退出 writes the save beside the game, and the launcher comes back.
if [ -f "$folder/Palimar_Win32.exe" ] && [ -f "$folder/PalimarFront.exe" ]; then
    wg_start "$folder/PalimarFront.exe" "Z:$folder/demo.gba"
    box=$(wg_wait_window '^发现唯一存档类型标记$' 60) || wg_fail "the launcher started no emulator on the demo"
    wg_wait_no_window '^Palimar$' 5 || wg_fail "the launcher stayed visible while the emulator ran"
    wg_key "$box" Return # 是: the marked save type
    emulator=$(wg_wait_window '^Palimar NYX' 20) || wg_fail "no emulator window"
    wg_wait_title "$emulator" '^Palimar NYX 60FPS' 20 || wg_fail "the emulator's title is wrong"
    wg_menu "$emulator" f x # 文件 -> 退出
    wg_wait_no_window '^Palimar NYX' 20 || wg_fail "the emulator did not end"
    launcher=$(wg_wait_window '^Palimar$' 20) || wg_fail "the launcher did not come back"
    [ -s "$folder/demo.nyxsav" ] || wg_fail "no save file beside the unpacked demo"
    wg_menu "$launcher" f x # 文件 -> 退出
    wg_wait_exit 20 || wg_fail "the launcher did not end"
fi
echo "PASS package: $(basename "$zip_file")"
