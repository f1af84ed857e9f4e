#!/usr/bin/env bash
# The sound device's cases that need a known set-up: once without any sound device (the game
# must run silently after the first step's log line), once with the default device recording to
# a file (the written tone must be in the recording, on the left, at its frequency, and stop at
# the pause).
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
echo "PASS devices: $(stat -c %s "$work_dir/sound.raw") bytes recorded"
