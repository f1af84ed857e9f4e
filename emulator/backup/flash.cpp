// The Flash chips: the 0xAA 0x55 unlock sequence, then one command byte. The sequence never
// looks at the address; only programming and erasing use the offset. A 1 Mbit chip shows one of
// its two 64 KB banks at a time. Erasing and programming finish at once: the byte a game polls
// already reads 0xFF (or the programmed value) on its first read.
#include "backup/flash.h"

#include "backup/backup.h"
#include "backup/flash_parts.h"
#include "backup/save_flush.h"
#include "core/machine_state.h"

#include <cstring>

namespace {

constexpr u8 kUnlock1 = 0xAA;
constexpr u8 kUnlock2 = 0x55;
constexpr u8 kCommandProgram = 0xA0;
constexpr u8 kCommandEraseSector = 0x30;
constexpr u8 kCommandEraseChip = 0x10;
constexpr u8 kCommandErasePrefix = 0x80;
constexpr u8 kCommandEnterId = 0x90;
constexpr u8 kCommandLeaveId = 0xF0;
constexpr u8 kCommandSwitchBank = 0xB0;
constexpr u32 kSectorSize = 0x1000;
constexpr u32 kBankSize = 0x10000;
constexpr u32 kPageSize = 128; // page-writing parts program a whole page after one command

bool IsOneMegabit() {
    return Machine.Backup.SaveMethod == kSaveFlash1M;
}

// The maker and device reported by identification. The game-code table knows best, then the
// launcher's choice; a 1 Mbit chip follows the chosen maker where that maker made one.
u16 ReportedId() {
    const u16 table = Machine.Backup.GameTableFlashId;
    if (table != 0) {
        return table;
    }
    const u16 chosen = Machine.FlashIdSetting != 0 ? Machine.FlashIdSetting : kDefaultFlashId;
    if (IsOneMegabit()) {
        return (chosen & 0xFF) == kMakerMacronix ? kFlash1MMacronixId : kFlash1MCommonId;
    }
    return chosen;
}

u8* BankBase() {
    return Machine.Backup.BackupBuffer + Machine.Backup.Flash.FlashBankOffset;
}

void RunCommand(FlashState& f, u32 offset, u8 command) {
    switch (command) {
    case kCommandEraseSector:
        // Only an erase armed by 0x80 clears the sector.
        if (f.FlashEraseArmed) {
            std::memset(BankBase() + (offset & 0xF000), 0xFF, kSectorSize);
            NoteBackupChange();
            f.FlashEraseArmed = 0;
        }
        break;
    case kCommandEraseChip:
        if (f.FlashEraseArmed) {
            std::memset(Machine.Backup.BackupBuffer, 0xFF, SaveDataSize(Machine.Backup.SaveMethod));
            NoteBackupChange();
            f.FlashEraseArmed = 0;
        } else {
            f.FlashPendingCommand = command; // unarmed, it only takes the next write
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
    case kCommandProgram:
        f.FlashPendingCommand = command;
        f.FlashPageBytesLeft = f.FlashManufacturerId == kMakerAtmel && !IsOneMegabit() ? kPageSize : 0;
        break;
    default:
        // Bank switch, and unknown commands, take the next write.
        f.FlashPendingCommand = command;
        break;
    }
}

// The write that follows a command that takes one (or, for a page, 128).
void TakePendingWrite(FlashState& f, u32 offset, u8 value) {
    if (f.FlashPendingCommand == kCommandProgram) {
        if (f.FlashPageBytesLeft == kPageSize) {
            // A page write replaces the whole page: bytes the game does not send read as erased.
            std::memset(BankBase() + (offset & ~(kPageSize - 1)), 0xFF, kPageSize);
        }
        // A plain store: the chip is emulated without the AND of real programming.
        BankBase()[offset] = value;
        NoteBackupChange();
        if (f.FlashPageBytesLeft > 1) {
            --f.FlashPageBytesLeft;
            return; // the page continues
        }
    } else if (f.FlashPendingCommand == kCommandSwitchBank && IsOneMegabit()) {
        f.FlashBankOffset = (value & 1) * kBankSize;
    }
    f.FlashPageBytesLeft = 0;
    f.FlashSequenceStage = 0;
    f.FlashPendingCommand = 0;
}

} // namespace

void ResetFlash() {
    FlashState& f = Machine.Backup.Flash;
    f.FlashPendingCommand = 0;
    f.FlashSequenceStage = 0;
    f.FlashPageBytesLeft = 0;
    f.FlashBankOffset = 0;
    const u16 id = ReportedId();
    f.FlashManufacturerId = static_cast<u8>(id & 0xFF);
    f.FlashDeviceId = static_cast<u8>(id >> 8);
}

u8 FlashRead(u32 address) {
    const FlashState& f = Machine.Backup.Flash;
    if (f.FlashIdMode) {
        return (address & 1) ? f.FlashDeviceId : f.FlashManufacturerId;
    }
    return BankBase()[address & 0xFFFF];
}

void FlashWrite(u32 address, u8 value) {
    FlashState& f = Machine.Backup.Flash;
    u32 offset = address & 0xFFFF;
    if (f.FlashPendingCommand != 0) {
        TakePendingWrite(f, offset, value);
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
