#!/usr/bin/env bash
# Builds the Debian package, checks its name, file list and dependencies, unpacks it into a
# temporary root and runs the unpacked runner on the unpacked demo.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; fail cpack; }
arch=$(dpkg --print-architecture)
debs=("$work/out"/palimar_*_"$arch".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no palimar_<version>_$arch.deb: $(ls "$work/out")"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/files"
cat >"$work/expected" <<'LIST'
./usr/bin/PalimarFront
./usr/bin/Palimar_Win32
./usr/bin/palimar-headless
./usr/share/applications/studio.corvalen.Palimar.Emulator.desktop
./usr/share/applications/studio.corvalen.Palimar.desktop
./usr/share/icons/hicolor/128x128/apps/studio.corvalen.Palimar.png
./usr/share/icons/hicolor/16x16/apps/studio.corvalen.Palimar.png
./usr/share/icons/hicolor/22x22/apps/studio.corvalen.Palimar.png
./usr/share/icons/hicolor/24x24/apps/studio.corvalen.Palimar.png
./usr/share/icons/hicolor/256x256/apps/studio.corvalen.Palimar.png
./usr/share/icons/hicolor/32x32/apps/studio.corvalen.Palimar.png
./usr/share/icons/hicolor/48x48/apps/studio.corvalen.Palimar.png
./usr/share/icons/hicolor/64x64/apps/studio.corvalen.Palimar.png
./usr/share/icons/hicolor/scalable/apps/studio.corvalen.Palimar.svg
./usr/share/metainfo/studio.corvalen.Palimar.metainfo.xml
./usr/share/mime/packages/studio.corvalen.Palimar.xml
./usr/share/palimar/demo.gba
./usr/share/palimar/gba.bios
LIST
# The libretro core where Debian's RetroArch looks for cores and their .info files.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
printf '%s\n' "./usr/lib/$multiarch/libretro/palimar_libretro.so" ./usr/share/libretro/info/palimar_libretro.info \
    >>"$work/expected"
sort -o "$work/expected" "$work/expected"
diff -u "$work/expected" "$work/files" || fail "unexpected file list"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libsdl2-2.0-0 libarchive13 libc6 libstdc++6; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = palimar ] || fail "package name"

dpkg -x "$deb" "$work/root"
root=$work/root
out=$("$root/usr/bin/palimar-headless" --frames 30 --data-dir "$work/data" \
    --bios "$root/usr/share/palimar/gba.bios" --boot-bios "$root/usr/share/palimar/demo.gba")
echo "$out" | grep -q '^frames=30$' || fail "unpacked runner: $out"
echo "$out" | grep -q '^error=' && fail "unpacked runner: $out"
echo "package: ok ($(basename "$deb"))"
