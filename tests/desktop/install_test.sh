#!/usr/bin/env bash
# Installs into a temporary prefix, runs the installed programs from there (the BIOS and the demo
# found in share/palimar), then uninstalls and checks that saves and settings stayed.
set -euo pipefail
build=$1
uninstall_script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
cp "$build/install_manifest.txt" "$work/manifest.txt"

for file in bin/Palimar_Win32 bin/PalimarFront bin/palimar-headless share/palimar/gba.bios \
    share/palimar/demo.gba share/applications/studio.corvalen.Palimar.desktop \
    share/applications/studio.corvalen.Palimar.Emulator.desktop \
    share/mime/packages/studio.corvalen.Palimar.xml share/metainfo/studio.corvalen.Palimar.metainfo.xml \
    share/icons/hicolor/48x48/apps/studio.corvalen.Palimar.png \
    share/icons/hicolor/256x256/apps/studio.corvalen.Palimar.png \
    share/icons/hicolor/scalable/apps/studio.corvalen.Palimar.svg \
    lib/libretro/palimar_libretro.so share/libretro/info/palimar_libretro.info; do
    [ -f "$prefix/$file" ] || fail "$file not installed"
done
# The PNG header's width and height, big-endian, after the signature and the IHDR tag.
size=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/48x48/apps/studio.corvalen.Palimar.png" | tr -d ' \n')
[ "$size" = 0000003000000030 ] || fail "the 48x48 icon is $size"

# The runner on the installed demo with the installed BIOS.
out=$("$prefix/bin/palimar-headless" --frames 30 --data-dir "$work/data" \
    --bios "$prefix/share/palimar/gba.bios" --boot-bios "$prefix/share/palimar/demo.gba")
echo "$out" | grep -q '^frames=30$' || fail "headless run: $out"

# The emulator as the launcher starts it: from its own folder, with the default ./gba.bios,
# which only the installed data folder holds. A missing BIOS would end in error 131 and a
# message box instead of a clean stop on SIGTERM.
export XDG_CONFIG_HOME=$work/config PALIMAR_DATA_DIR=$work/data
mkdir -p "$XDG_CONFIG_HOME/Corvalen Studio"
printf '[General]\nUseExternalBIOS=1\nBootFromBIOS=1\nBIOS=./gba.bios\nScanSaveLib=0\n' \
    >"$XDG_CONFIG_HOME/Corvalen Studio/Palimar.conf"
status=0
(cd "$prefix/bin" && timeout --preserve-status -k 5 -s TERM 4 ./Palimar_Win32 ../share/palimar/demo.gba) || status=$?
[ "$status" -eq 0 ] || fail "installed emulator ended with $status"
if grep -q 'Error initializing' "$work/data/PALIMARLOG.TXT" 2>/dev/null; then
    fail "installed emulator: $(cat "$work/data/PALIMARLOG.TXT")"
fi
# A save of the user's beside the installed demo, as a game that saved leaves it.
printf 'high score' >"$prefix/share/palimar/demo.nyxsav"

cmake -DMANIFEST="$work/manifest.txt" -P "$uninstall_script" >"$work/uninstall.log"
for file in bin/Palimar_Win32 bin/PalimarFront bin/palimar-headless share/palimar/gba.bios \
    share/palimar/demo.gba share/applications/studio.corvalen.Palimar.desktop \
    lib/libretro/palimar_libretro.so share/libretro/info/palimar_libretro.info; do
    [ ! -e "$prefix/$file" ] || fail "$file left after uninstall"
done
[ -f "$prefix/share/palimar/demo.nyxsav" ] || fail "uninstall removed the save"
[ -f "$XDG_CONFIG_HOME/Corvalen Studio/Palimar.conf" ] || fail "uninstall removed the settings"
echo "install, run and uninstall: ok"
