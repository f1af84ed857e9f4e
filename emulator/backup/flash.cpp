// The Flash chip: the 0xAA 0x55 unlock sequence, then one command byte. The sequence never
// looks at the address; only byte programming and sector erase use the offset.
#include "backup/flash.h"

#include "backup/save_flush.h"
#include "core/machine_state.h"

#include <cstring>

namespace {

constexpr u8 kUnlock1 = 0xAA;
constexpr u8 kUnlock2 = 0x55;
constexpr u8 kCommandProgram = 0xA0;
constexpr u8 kCommandEraseSector = 0x30;
constexpr u8 kCommandErasePrefix = 0x80;
constexpr u8 kCommandEnterId = 0x90;
constexpr u8 kCommandLeaveId = 0xF0;
constexpr u32 kSectorSize = 0x1000;

void RunCommand(FlashState& f, u32 offset, u8 command) {
    switch (command) {
    case kCommandEraseSector:
        // Only an erase armed by 0x80 clears the sector.
        if (f.FlashEraseArmed) {
            std::memset(&Machine.Backup.BackupBuffer[offset & 0xF000], 0xFF, kSectorSize);
            NoteBackupChange();
            f.FlashEraseArmed = 0;
        }
        break;
    case kCommandErasePrefix:
        f.FlashEraseArmed = 1;
        break;
    case kCommandEnterId:
        f.FlashIdMode = 1;
        break;
    case kCommandLeaveId:
        f.FlashIdMode = 0;
        break;
    default:
        // Byte program, chip erase, bank switch and unknown commands all take the next write.
        f.FlashPendingCommand = command;
        break;
    }
}

} // namespace

void ResetFlash() {
    FlashState& f = Machine.Backup.Flash;
    f.FlashPendingCommand = 0;
    f.FlashSequenceStage = 0;
    f.FlashManufacturerId = static_cast<u8>(f.FlashIdSetting & 0xFF);
    f.FlashDeviceId = static_cast<u8>(f.FlashIdSetting >> 8);
}

u8 FlashRead(u32 address) {
    const FlashState& f = Machine.Backup.Flash;
    if (f.FlashIdMode) {
        return (address & 1) ? f.FlashDeviceId : f.FlashManufacturerId;
    }
    return Machine.Backup.BackupBuffer[address & 0xFFFF];
}

void FlashWrite(u32 address, u8 value) {
    FlashState& f = Machine.Backup.Flash;
    u32 offset = address & 0xFFFF;
    if (f.FlashPendingCommand != 0) {
        // A plain store: the chip is emulated without the AND of real programming.
        if (f.FlashPendingCommand == kCommandProgram) {
            Machine.Backup.BackupBuffer[offset] = value;
            NoteBackupChange();
        }
        f.FlashSequenceStage = 0;
        f.FlashPendingCommand = 0;
        return;
    }
    if (value == kUnlock2) {
        if (f.FlashSequenceStage == 1) {
            f.FlashSequenceStage = 2;
        }
        return;
    }
    if (value == kUnlock1) {
        if (f.FlashSequenceStage == 0) {
            f.FlashSequenceStage = 1;
        }
        return;
    }
    if (f.FlashSequenceStage != 2) {
        return;
    }
    f.FlashSequenceStage = 0;
    RunCommand(f, offset, value);
}
