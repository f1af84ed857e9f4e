#!/usr/bin/env bash
# Creates a fresh Wine prefix at $WINEPREFIX (64-bit) with the settings that keep tests
# non-interactive: no crash dialog, no wait for a window manager, CJK text through font linking.
set -euo pipefail

: "${WINEPREFIX:?WINEPREFIX must name the prefix folder}"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

rm -rf "$WINEPREFIX"
timeout 300 wineboot --init >/dev/null 2>&1
timeout 120 wineserver -w

reg_add() {
    timeout 60 wine reg add "$@" /f >/dev/null
}
reg_add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
reg_add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
for face in "Tahoma" "Tahoma Bold" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif"; do
    reg_add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei"
done
timeout 120 wineserver -w
