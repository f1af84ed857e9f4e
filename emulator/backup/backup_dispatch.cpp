// The backup region: buffer set-up by save method, byte reads and writes of region 14 (and
// of region 0 in two methods), SRAM, and the automatic choice on a game's first write.
#include "backup/backup.h"

#include "backup/eeprom.h"
#include "backup/flash.h"
#include "backup/save_flush.h"
#include "core/machine_state.h"

#include <cstring>
#include <new>

namespace {

constexpr u32 kSramSize = 65536;
constexpr u32 kFlash1MSize = 131072;
constexpr u32 kEeprom4kSize = 512;
constexpr u32 kEeprom64kSize = 8192;
constexpr u32 kFlashCommandAddress = 0x0E005555;

// A new buffer reads as a blank chip, all 0xFF. A buffer that is large enough is kept (so a
// method with a smaller chip keeps the larger buffer); a smaller one grows with its contents.
// Without memory the method becomes 128.
void EnsureBackupBuffer(u32 size) {
    BackupState& b = Machine.Backup;
    if (b.BackupBuffer && b.BackupBufferSize >= size) {
        return;
    }
    u8* buffer = new (std::nothrow) u8[size];
    if (!buffer) {
        b.SaveMethod = kSaveNone;
        return;
    }
    std::memset(buffer, 0xFF, size);
    if (b.BackupBuffer) {
        std::memcpy(buffer, b.BackupBuffer, b.BackupBufferSize);
        delete[] b.BackupBuffer;
    }
    b.BackupBuffer = buffer;
    b.BackupBufferSize = size;
}

} // namespace

u32 SaveDataSize(u32 method) {
    switch (method) {
    case kSaveSram:
    case kSaveFlash:
        return kSramSize;
    case kSaveFlash1M:
        return kFlash1MSize;
    case kSaveEeprom4K:
        return kEeprom4kSize;
    case kSaveEeprom64K:
        return kEeprom64kSize;
    default:
        return 0;
    }
}

void SetupBackupHandlers() {
    BackupState& b = Machine.Backup;
    switch (b.SaveMethod) {
    case kSaveAuto:
    case kSaveSram:
        // Automatic mode sizes for SRAM and Flash alike.
        EnsureBackupBuffer(kSramSize);
        break;
    case kSaveFlash:
    case kSaveFlash1M:
        EnsureBackupBuffer(SaveDataSize(b.SaveMethod));
        ResetFlash();
        break;
    case kSaveEeprom4K:
    case kSaveEeprom64K:
        EnsureBackupBuffer(SaveDataSize(b.SaveMethod));
        SetupEeprom();
        break;
    case kSaveNone:
        delete[] b.BackupBuffer;
        b.BackupBuffer = nullptr;
        b.BackupBufferSize = 0;
        break;
    default: // unknown methods are carried through with no memory behind them
        break;
    }
}

u8 BackupRead(u32 address) {
    address &= 0x0FFFFFFF;
    switch (Machine.Backup.SaveMethod) {
    case kSaveSram:
        return Machine.Backup.BackupBuffer[address & 0xFFFF];
    case kSaveFlash:
    case kSaveFlash1M:
        return FlashRead(address);
    case kSaveEeprom4K:
        return EepromReadBit4k();
    case kSaveEeprom64K:
        return EepromReadBit64k();
    default: // automatic mode before the first write, no backup, unknown methods
        return 0;
    }
}

void BackupWrite(u32 address, u8 value) {
    address &= 0x0FFFFFFF;
    BackupState& b = Machine.Backup;
    if (b.SaveMethod == kSaveAuto) {
        // Only a Flash unlock byte at the command address means Flash; the write is then
        // replayed so that neither the unlock byte nor the first SRAM byte is lost.
        b.SaveMethod = (address == kFlashCommandAddress && value == 0xAA) ? kSaveFlash : kSaveSram;
        SetupBackupHandlers();
    }
    if (b.BackupBuffer) {
        NoteBackupWrite();
    }
    switch (b.SaveMethod) {
    case kSaveSram:
        b.BackupBuffer[address & 0xFFFF] = value;
        NoteBackupChange();
        break;
    case kSaveFlash:
    case kSaveFlash1M:
        FlashWrite(address, value);
        break;
    case kSaveEeprom4K:
        EepromWriteBit4k(address, value);
        break;
    case kSaveEeprom64K:
        EepromWriteBit64k(address, value);
        break;
    default:
        break;
    }
}
