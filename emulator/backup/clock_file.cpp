// Reading and writing the clock file.
#include "backup/clock_file.h"

#include "backup/atomic_file.h"
#include "backup/rtc.h"
#include "backup/save_file.h"
#include "bus/memory_regions.h"
#include "core/file_access.h"
#include "core/log.h"
#include "core/machine_state.h"

#include <cstdio>

namespace {

constexpr size_t kClockFileSize = 12;
// Two centuries either way is more than a two-digit year can express: anything beyond is damage.
constexpr i64 kLargestOffset = 200LL * 366 * 86400;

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
    rtc.ClockOffset = 0;
    rtc.Control = kRtcControl24Hour;
    rtc.ClockChanged = false;
    std::string name;
    if (!BuildClockFileName(Machine.RomPath, name)) {
        return;
    }
    std::FILE* file = OpenFile(name, "rb");
    if (!file) {
        return;
    }
    u8 bytes[kClockFileSize + 1];
    const size_t read = std::fread(bytes, 1, sizeof(bytes), file);
    std::fclose(file);
    if (read != kClockFileSize || !ValidRecord(bytes)) {
        LogText(" WARNING: Clock file damaged, the cartridge clock shows the host's time\n");
        return;
    }
    rtc.ClockOffset = static_cast<i64>(bus::LoadLe<u64>(bytes));
    rtc.Control = bytes[8];
}

void WriteClockFile() {
    RtcState& rtc = Machine.Backup.Port.Rtc;
    std::string name;
    if (!rtc.ClockChanged || !Machine.SaveFileLoaded || !BuildClockFileName(Machine.RomPath, name)) {
        return;
    }
    u8 bytes[kClockFileSize] = {};
    bus::StoreLe<u64>(bytes, static_cast<u64>(rtc.ClockOffset));
    bytes[8] = rtc.Control & kRtcControlMask;
    // Tried once per change, as the save files are: a file that cannot be written is skipped.
    rtc.ClockChanged = false;
    ReplaceFileContents(name, bytes, sizeof(bytes));
}
