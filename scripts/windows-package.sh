#!/usr/bin/env bash
# Packs the Windows build into build/windows/Palimar-<version>-windows-x64.zip: the programs,
# our BIOS, the demo and a short README, in one folder.
# usage: windows-package.sh WINDOWS_BUILD_DIR
set -euo pipefail

build_dir=$(realpath "$1")
source_dir=$(dirname "$(dirname "$(realpath "$0")")")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in $build_dir/CMakeCache.txt" >&2; exit 1; }
name="Palimar-$version-windows-x64"
stage="$build_dir/package/$name"
zip_file="$build_dir/$name.zip"

rm -rf "$build_dir/package" "$zip_file"
mkdir -p "$stage"
for file in palimar-headless.exe gba.bios demo.gba; do
    [ -f "$build_dir/bin/$file" ] || { echo "missing $build_dir/bin/$file: run make windows" >&2; exit 1; }
    cp "$build_dir/bin/$file" "$stage/"
done
# The windowed programs are packed whenever the build has them.
for file in Palimar_Win32.exe PalimarFront.exe; do
    if [ -f "$build_dir/bin/$file" ]; then
        cp "$build_dir/bin/$file" "$stage/"
    else
        echo "note: $file is not built; the package goes without it" >&2
    fi
done
# Windows line ends, so that Notepad shows the lines.
sed "s/@VERSION@/$version/; s/\$/\r/" "$source_dir/packaging/windows/README.txt" >"$stage/README.txt"

(cd "$build_dir/package" && TZ=UTC zip -q -r -X "$zip_file" "$name")
rm -rf "$build_dir/package"
echo "$zip_file"
zip -sf "$zip_file" | sed -n 's/^  /  /p'
