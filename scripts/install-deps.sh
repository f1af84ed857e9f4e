#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo need, only when missing.
# `install-deps.sh windows` installs instead what the Windows cross-build and its tests under
# Wine need (64-bit only: no foreign architecture is added). Packages whose recommendations
# would bring far more than we use are installed without them.
set -euo pipefail

mode="${1:-default}"
lean_packages=()
case "$mode" in
default)
    # RetroArch: the libretro API header and the frontend the libretro core is tested in.
    lean_packages=(retroarch retroarch-dev)
    packages=(
        build-essential cmake ninja-build pkg-config clang-format
        qt6-base-dev libgl-dev libsdl2-dev zlib1g-dev
        gcc-arm-none-eabi binutils-arm-none-eabi
        libgtest-dev libgmock-dev libbenchmark-dev
        xvfb xauth fonts-noto-cjk
        libarchive-dev qt6-tools-dev qt6-l10n-tools
        desktop-file-utils appstream appstream-util shared-mime-info libxml2-utils dpkg-dev
    )
    ;;
windows)
    packages=(
        build-essential cmake ninja-build
        gcc-arm-none-eabi binutils-arm-none-eabi googletest
        g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
        wine wine64 fonts-wine fonts-wqy-microhei
        xvfb xauth xdotool zip python3 imagemagick
    )
    ;;
*)
    echo "usage: $0 [windows]" >&2
    exit 2
    ;;
esac

# The packages of a list that are not installed yet.
missing_of() {
    local p
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || echo "$p"
    done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t lean_missing < <(missing_of "${lean_packages[@]}")

if [ ${#missing[@]} -eq 0 ] && [ ${#lean_missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]} ${lean_missing[*]}"
$sudo apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
if [ ${#lean_missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${lean_missing[@]}"
fi
