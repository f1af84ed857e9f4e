// Each region has a copy of what the core last put there: a difference before a frame is the
// frontend's doing. A save of another size than the region was loaded by the frontend as far
// as it fits; the rest of the region stays as the machine had it.
#include "save_memory.h"

#include "backup/backup.h"
#include "backup/clock_file.h"
#include "backup/save_file.h"
#include "core/machine_state.h"
#include "frontend_link.h"

#include <algorithm>
#include <cstring>

namespace save_memory {
namespace {

// Never reallocated: a frontend may keep the pointer for the whole run (an autosave thread).
u8 saveRegion[kSaveRegionLimit];
u8 saveShown[kSaveRegionLimit];
u32 saveSize = 0;
u8 clockRegion[kClockRecordSize];
u8 clockShown[kClockRecordSize];
bool attached = false;

u32 RegionSizeForMachine() {
    const BackupState& b = Machine.Backup;
    if (!b.BackupBuffer) {
        return 0;
    }
    u32 size = b.SaveMethod == kSaveAuto ? b.BackupBufferSize : SaveDataSize(b.SaveMethod);
    return std::min({size, b.BackupBufferSize, kSaveRegionLimit});
}

u32 BytesBothHold() {
    const BackupState& b = Machine.Backup;
    return b.BackupBuffer ? std::min(saveSize, b.BackupBufferSize) : 0;
}

// An EEPROM that grows to 64 Kbit reads its save again: here from the region, as the
// frontend loaded it.
bool SavedDataFromRegion(u8* buffer, u32 size) {
    u32 held = std::min(size, saveSize);
    std::memcpy(buffer, saveRegion, held);
    return held == size;
}

} // namespace

void Attach(bool keepFrontendData, u64 frontendFileSize) {
    u32 previousSize = attached ? saveSize : 0;
    saveSize = RegionSizeForMachine();
    if (saveSize != 0 && frontendFileSize > saveSize) {
        saveSize = static_cast<u32>(std::min<u64>(frontendFileSize, kSaveRegionLimit));
    }
    if (keepFrontendData) {
        std::memcpy(Machine.Backup.BackupBuffer, saveRegion, std::min(previousSize, BytesBothHold()));
    } else {
        // Past the chip the region reads blank until the frontend loads its file.
        std::memset(saveRegion, 0xFF, saveSize);
    }
    attached = true;
    SetSavedDataSource(SavedDataFromRegion);
    ShowMachineContents();
}

void Detach() {
    attached = false;
    saveSize = 0;
    SetSavedDataSource(nullptr);
}

void TakeFrontendChanges() {
    if (!attached) {
        return;
    }
    if (std::memcmp(saveRegion, saveShown, saveSize) != 0) {
        std::memcpy(Machine.Backup.BackupBuffer, saveRegion, BytesBothHold());
        std::memcpy(saveShown, saveRegion, saveSize);
    }
    if (std::memcmp(clockRegion, clockShown, kClockRecordSize) != 0) {
        if (!TakeClockRecord(clockRegion)) {
            frontend::Log(RETRO_LOG_WARN, "The clock record (.rtc) is damaged; the cartridge clock shows the "
                                          "host's time");
        }
        ShowMachineContents();
    }
}

void ShowMachineContents() {
    if (!attached) {
        return;
    }
    u32 held = BytesBothHold();
    if (held != 0) {
        std::memcpy(saveRegion, Machine.Backup.BackupBuffer, held);
    }
    std::memcpy(saveShown, saveRegion, saveSize);
    StoreClockRecord(clockRegion);
    std::memcpy(clockShown, clockRegion, kClockRecordSize);
}

void* Data(unsigned id) {
    if (!attached) {
        return nullptr;
    }
    switch (id) {
    case RETRO_MEMORY_SAVE_RAM:
        return saveSize ? saveRegion : nullptr;
    case RETRO_MEMORY_RTC:
        return clockRegion;
    default:
        return nullptr;
    }
}

size_t Size(unsigned id) {
    if (!attached) {
        return 0;
    }
    switch (id) {
    case RETRO_MEMORY_SAVE_RAM:
        return saveSize;
    case RETRO_MEMORY_RTC:
        return kClockRecordSize;
    default:
        return 0;
    }
}

} // namespace save_memory
