// Reading and writing the clock file.
#include "backup/clock_file.h"

#include "backup/atomic_file.h"
#include "backup/rtc.h"
#include "backup/save_file.h"
#include "backup/save_keeping.h"
#include "bus/memory_regions.h"
#include "core/file_access.h"
#include "core/log.h"
#include "core/machine_state.h"

#include <cstdio>
#include <cstring>

namespace {

// Two centuries either way is more than a two-digit year can express: anything beyond is damage.
constexpr i64 kLargestOffset = 200LL * 366 * 86400;

// A record passes when bytes 9 to 11 are zero, the control byte has no bit outside
// kRtcControlMask, and the offset lies within plus or minus kLargestOffset (200 * 366 * 86400 =
// 6,324,480,000 seconds).
bool ValidRecord(const u8* bytes) {
    const i64 offset = static_cast<i64>(bus::LoadLe<u64>(bytes));
    const bool padded = bytes[9] == 0 && bytes[10] == 0 && bytes[11] == 0;
    return padded && (bytes[8] & ~kRtcControlMask) == 0 && offset >= -kLargestOffset &&
           offset <= kLargestOffset;
}

} // namespace

bool BuildClockFileName(const std::string& romPath, std::string& name) {
    return BuildFileNameBesideSave(romPath, "rtc", name);
}

void LoadClockFile() {
    RtcState& rtc = Machine.Backup.Port.Rtc;
    // The defaults are set first, so a missing name, a missing file or a refused record all leave
    // the clock of a new cartridge.
    rtc.ClockOffset = 0;
    rtc.Control = kRtcControl24Hour;
    rtc.ClockChanged = false;
    std::string name;
    if (!BuildClockFileName(Machine.RomPath, name)) {
        return;
    }
    std::FILE* file = OpenFile(ReadablePath(name), "rb");
    if (!file) {
        return;
    }
    // One byte more than a record, so a longer file reads 13 bytes, fails the size check and
    // counts as damaged.
    u8 bytes[kClockRecordSize + 1];
    const size_t read = std::fread(bytes, 1, sizeof(bytes), file);
    std::fclose(file);
    if (read != kClockRecordSize || !TakeClockRecord(bytes)) {
        LogText(" WARNING: Clock file damaged, the cartridge clock shows the host's time\n");
    }
}

void WriteClockFile(bool again) {
    RtcState& rtc = Machine.Backup.Port.Rtc;
    std::string name;
    bool due = rtc.ClockChanged || (again && ClockUnwritten());
    // Nothing is written before the save file is loaded or once the save is discarded.
    if (!due || !Machine.SaveFileLoaded || SaveDiscarded() || !BuildClockFileName(Machine.RomPath, name)) {
        return;
    }
    u8 bytes[kClockRecordSize];
    StoreClockRecord(bytes);
    // Tried once per change; one that fails is told and tried again with the save's retries.
    rtc.ClockChanged = false;
    WriteKeptFile(SaveFileKind::kClock, name, bytes, sizeof(bytes));
}

void StoreClockRecord(u8* bytes) {
    const RtcState& rtc = Machine.Backup.Port.Rtc;
    // Zeroing first gives bytes 9 to 11 the padding that ValidRecord demands.
    std::memset(bytes, 0, kClockRecordSize);
    bus::StoreLe<u64>(bytes, static_cast<u64>(rtc.ClockOffset));
    bytes[8] = rtc.Control & kRtcControlMask;
}

bool TakeClockRecord(const u8* bytes) {
    if (!ValidRecord(bytes)) {
        return false;
    }
    RtcState& rtc = Machine.Backup.Port.Rtc;
    rtc.ClockOffset = static_cast<i64>(bus::LoadLe<u64>(bytes));
    // Stored unmasked, since ValidRecord already refused any bit outside the mask.
    rtc.Control = bytes[8];
    return true;
}
