#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while on corpora seeded from the test
# programs of a normal build and a few hand-made inputs. Any crash, sanitizer report, leak,
# time-out or watchdog hang fails the run; the input is kept under <fuzz build>/findings.
#
#   fuzz/run.sh [SECONDS] [SEED_BUILD_DIR] [TARGET...]
# Environment: FUZZ_BUILD_DIR (default build/fuzz), FUZZ_JOBS targets at once (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
seeds=${2:-build/release}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(image_fuzz bios_fuzz save_fuzz state_fuzz config_fuzz history_fuzz archive_fuzz cheats_fuzz)
fi
out=${FUZZ_BUILD_DIR:-build/fuzz}
jobs=${FUZZ_JOBS:-2}

if ! command -v clang++ >/dev/null || ! dpkg -s libclang-rt-14-dev >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang libclang-rt-14-dev
fi
CC=clang CXX=clang++ cmake -S fuzz -B "$out" -G Ninja >/dev/null
cmake --build "$out" -j "$jobs" --target "${targets[@]}"

# Seeds are regenerated every run; the corpora keep what earlier runs found.
seed_dir="$out/seeds"
for target in "${targets[@]}"; do
    rm -rf "${seed_dir:?}/$target"
done
mkdir -p "$seed_dir"/{image_fuzz,bios_fuzz,save_fuzz,state_fuzz,config_fuzz,history_fuzz,archive_fuzz,cheats_fuzz} \
    "$out/findings"
programs=("$seeds"/tests/programs/*.gba)
cp "${programs[@]}" "$seed_dir/image_fuzz/" 2>/dev/null || echo "no test programs in $seeds: hand-made seeds only"
printf '\xfe\xff\xff\xea' >"$seed_dir/image_fuzz/idle"
printf 'EEPROM_V120\0\0\0\0\0\0\0\0\0\0\0\0FLASH_V123\0\0\0\0\0\0\0\0\0\0\0\0\0\0' >"$seed_dir/image_fuzz/markers"
for bios in "$seeds"/bin/gba.bios "$seeds"/tests/programs/*.bios; do
    [ -f "$bios" ] || continue
    name=$(basename "$bios")
    cp "$bios" "$seed_dir/bios_fuzz/$name"
    for program in "$seeds"/tests/programs/{idle_loop,bios_calls,backup_sram}.gba; do
        [ -f "$program" ] && cat "$bios" "$program" >"$seed_dir/bios_fuzz/$name+$(basename "$program")"
    done
done
printf '\x18\x1e' >"$seed_dir/bios_fuzz/branch-loop"
# Save inputs: method index, flags, info length, info, operation count, operations, data file.
for method in 0 1 2 3 4 5 6; do
    printf "\\x0$method\\x0b\\x04\\x31\\x00\\x00\\x00\\x02\\x00\\x05\\x00\\x03\\x00\\x03\\x02" >"$seed_dir/save_fuzz/m$method"
    head -c 8192 /dev/urandom >>"$seed_dir/save_fuzz/m$method"
done
printf '\x03\x0a\x04\x31\x00\x00\x00\x10\x82\x00\x00\x82\x00\x00\x82\x00\x00\x02\x00\x00' >"$seed_dir/save_fuzz/eeprom-switch"
# State inputs: save-method selector, then patches of (3-byte offset, value) to a real snapshot;
# an odd selector takes the rest as a whole state file instead.
for method in 0 1 2 3 4 5; do
    printf "\\x$((method * 2))" >"$seed_dir/state_fuzz/patch$method"
done
printf '\x01PLMRSTAT\x01\x00\x00\x00' >"$seed_dir/state_fuzz/header"
cfg="$seed_dir/config_fuzz"
printf '[General]\nUseExternalBIOS=0\nBootFromBIOS=0\nSaveMethod=16\nScanSaveLib=1\n' >"$cfg/plain"
printf '[General]\nUseExternalBIOS=1\nBootFromBIOS=1\nBIOS=%s\nSaveMethod=4294967295\n' \
    "$(head -c 10000 /dev/zero | tr '\0' 'b')" >"$cfg/long-bios"
printf '[General]\nUseExternalBIOS=-1\nBootFromBIOS=99999999999999999999\nSaveMethod=@Variant(\\0\\0\\0\\x7f)\nBIOS=/\n' >"$cfg/odd"
hist="$seed_dir/history_fuzz"
printf '\x08a/b.gba\n[MAIN]\nLASTDIR=/x/\n[RECENT]\nTOTAL=3\nCTOTAL=3\nRECENT1=A\nRECENT2=B\nRECENT3=C\n' >"$hist/plain"
printf '\x04a\nb\xff[RECENT]\nTOTAL=1000000\nCTOTAL=-5\nRECENT1=\xc3(\n' >"$hist/hostile"
printf '\x00[RECENT]\nTOTAL=-1\nCTOTAL=7\n' >"$hist/negative"
# Archive inputs: a kind byte (0 zip, 2 gzip) and the archive of a test program.
arch="$seed_dir/archive_fuzz"
program="$seeds/tests/programs/idle_loop.gba"
[ -f "$program" ] && cp "$program" "$arch/game.gba" || printf '\xfe\xff\xff\xea' >"$arch/game.gba"
(cd "$arch" && printf 'hello' >readme.txt && cmake -E tar cf plain.zip --format=zip readme.txt game.gba)
{ printf '\x00'; cat "$arch/plain.zip"; } >"$arch/zip"
{ printf '\x02'; gzip -c "$arch/game.gba"; } >"$arch/gzip"
rm -f "$arch/plain.zip" "$arch/readme.txt" "$arch/game.gba"
# Cheat inputs: a format selector (0 automatic, 1 raw, 2 GameShark, 3 Action Replay v3,
# 4 CodeBreaker), then a .cht file, a plain list or a code.
cht="$seed_dir/cheats_fuzz"
printf '\x00cheats = 2\n\ncheat0_desc = "Enable Code"\ncheat0_code = "9FD6C5AA+835C+ED6DF895+4B11"\ncheat0_enable = false\n\ncheat1_desc = "Coins"\ncheat1_code = "721663A2 DBB3+AFC89ED9 4C4E+52000010 0007+11223344 5566"\ncheat1_enable = true\n' >"$cht/cht"
printf '\x00Master Code\nD8BAE4D9 4864DCE5\nA86CDBA5 19BA49B3\n\n!ARv3\nItems\n00000000 1803B5F8\n00002400 00000000\n8A300182 00001234\n04300100 00000001\n00000000 60000000\n44300180 DEADBEEF\n00000000 40000000\n' >"$cht/plain"
printf '\x02502F4DE9 75D4B6CA+8791F574 20D9F121+A9873144 203A53CE+30000003 11111111+02000000 03000008+DEADFACE 00001234' >"$cht/gameshark"
printf '\x0103000100:AB+02000000:BEEF+0400004C:12345678+0200XXXX:YY' >"$cht/raw"

run_target() {
    local target=$1 max_len=4096
    case $target in
    image_fuzz) max_len=262144 ;;
    bios_fuzz) max_len=65536 ;;
    save_fuzz) max_len=70000 ;;
    state_fuzz) max_len=8192 ;;
    archive_fuzz) max_len=65536 ;;
    esac
    local corpus="$out/corpus/$target" log="$out/findings/$target.log"
    mkdir -p "$corpus"
    if "$out/$target" -max_total_time="$seconds" -timeout=300 -rss_limit_mb=2048 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$out/findings/$target-" "$corpus" "$seed_dir/$target" >"$log" 2>&1; then
        echo "$target: $(grep -E 'stat::(number_of_executed_units|average_exec_per_sec)' "$log" | tr '\n' ' ')"
    else
        echo "$target: FINDING, see $log"
        tail -40 "$log"
        return 1
    fi
}
export -f run_target
export out seconds seed_dir
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}'
