#!/usr/bin/env bash
# The devices where a test program alone cannot check them. The sound device's cases that need
# a known set-up: once without any sound device (the game must run silently after the first
# step's log line), once with the default device recording to a file (the written tone must be in
# the recording, on the left, at its frequency, and stop at the pause). The keyboard device with
# keys really pressed on a window: held keys play their GBA keys, released ones let go.
# usage: devices.sh [WINDOWS_BUILD_DIR]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"

build_dir=$(realpath "${WG_BUILD_DIR:-build/windows}")
tests="$build_dir/bin/win32_device_tests.exe"
[ -f "$tests" ] || wg_fail "no $tests: build with make windows"
work_dir="$build_dir/gui-tests/devices"
rm -rf "$work_dir"
mkdir -p "$work_dir"
wg_begin "$work_dir"

# Each named case must have run and passed, not been skipped.
expect_passed() {
    local label=$1 test
    shift
    for test in "$@"; do
        grep -q "^\[       OK \] DirectSound\.$test " "$WG_LOG" || wg_fail "$label: DirectSound.$test did not pass"
    done
}

wg_no_sound
export PALIMAR_NO_SOUND_DEVICE=1
wg_start "$tests" --gtest_filter='DirectSound.*'
wg_wait_exit 120 || wg_fail "without a sound device: the sound cases failed"
expect_passed "without a sound device" WithoutADeviceTheGameRunsSilentlyAfterTheFirstStepsLogLine
unset PALIMAR_NO_SOUND_DEVICE

wg_sound_sink "$work_dir/sound.raw"
export PALIMAR_SOUND_SINK="Z:$work_dir/sound.raw"
wg_start "$tests" --gtest_filter='DirectSound.*'
wg_wait_exit 120 || wg_fail "with the recording device: the sound cases failed"
expect_passed "with the recording device" OpensWithAHiddenWindowAndTakesEverySlot \
    TheRecordedStreamCarriesTheWrittenToneOnTheLeftUntilThePause
# The harness's own reading of the recording agrees: 1000 Hz on the left, nothing on the right.
summary=$(wg_sound_summary "$work_dir/sound.raw")
wg_log "recorded: $summary"
awk -v hz="$(wg_value left_hz "$summary")" -v right="$(wg_value right_peak "$summary")" \
    'BEGIN { exit !(hz > 990 && hz < 1010 && right < 0.01) }' || wg_fail "the recording reads as $summary"
probe="$build_dir/bin/win32_keyboard_probe.exe"
wg_start "$probe"
id=$(wg_wait_window '^Keyboard probe' 30) || wg_fail "the keyboard probe window never appeared"
wg_click "$id"
wg_wait_title "$id" '^Keyboard probe 03FF$' 10 || wg_fail "KEYINPUT is not at rest"
wg_key_down "$id" k w # A (bit 0) and Up (bit 6)
wg_wait_title "$id" '^Keyboard probe 03BE$' 10 || wg_fail "held K and W do not press A and Up"
wg_key_up w
wg_wait_title "$id" '^Keyboard probe 03FE$' 10 || wg_fail "releasing W does not let go of Up"
wg_key_up k
wg_wait_title "$id" '^Keyboard probe 03FF$' 10 || wg_fail "releasing K does not let go of A"
wg_key_down "$id" Down # the arrow keys play the D-pad too: an extended scan code
wg_wait_title "$id" '^Keyboard probe 037F$' 10 || wg_fail "the Down arrow does not press Down"
wg_key_up Down
wg_wait_title "$id" '^Keyboard probe 03FF$' 10 || wg_fail "Down stays held"
wg_key "$id" alt+F4
wg_wait_exit 20 || wg_fail "the keyboard probe did not close"
echo "PASS devices"
