#!/usr/bin/env bash
# The desktop entries, the GBA image type and the AppStream metadata pass the freedesktop
# validators, and the emulator becomes the handler of .gba and .agb files.
set -euo pipefail
mime=$1
metainfo=$2
shift 2
desktop_files=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for entry in "${desktop_files[@]}"; do
    desktop-file-validate "$entry" || fail "$entry"
done
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli: $metainfo"
appstream-util validate-relax --nonet "$metainfo" || fail "appstream-util: $metainfo"
xmllint --noout "$mime" || fail "$mime is not well-formed"

# The type database built from our package file maps both extensions to the type.
mkdir -p "$work/mime/packages" "$work/applications"
cp "$mime" "$work/mime/packages/"
update-mime-database "$work/mime"
for glob in '\*.gba' '\*.agb'; do
    grep -q "application/x-gba-rom:$glob" "$work/mime/globs2" || fail "$glob not mapped"
done

# The application database names the emulator's entry as the handler of the type.
cp "${desktop_files[@]}" "$work/applications/"
update-desktop-database "$work/applications"
grep -q '^application/x-gba-rom=studio.corvalen.Palimar.Emulator.desktop;$' \
    "$work/applications/mimeinfo.cache" || fail "no handler for application/x-gba-rom"
grep -q '^Exec=Palimar_Win32 %f$' "$work/applications/studio.corvalen.Palimar.Emulator.desktop" ||
    fail "the emulator's entry does not take the file"
echo "desktop files: ok"
