// The serial EEPROM. A request is two command bits (1 0 write, 1 1 read) and the block
// number; the two variants differ only in the length of the block number. Reads answer
// with 4 dummy zeros and the block's 64 bits, or 1 for "ready".
#include "backup/eeprom.h"

#include "backup/backup.h"
#include "backup/save_file.h"
#include "backup/save_flush.h"
#include "bus/memory_regions.h"
#include "core/machine_state.h"

namespace {

enum Phase : u32 {
    kIdle = 1,
    kRequest = 2,
    kSending = 3,
    kWriteData = 4,
    kReadRequested = 5,
    kWritten = 6,
};

constexpr u32 kBlockBits = 64;
constexpr u32 kDummyBits = 4;
// Bits that follow a 4 Kbit-sized request when the game really sends 64 Kbit requests:
// 8 more block bits and the stop bit.
constexpr u16 kLongRequestRest = 9;

// Counts never wrap back to a value that would trigger a decision again.
void CountBit(EepromState& e) {
    if (e.EepromBitCount != 0xFFFF) {
        ++e.EepromBitCount;
    }
}

// RequestBits: 8 for 4 Kbit (6 block bits), 16 for 64 Kbit (14 block bits).
template <u32 RequestBits> void EepromWriteBit(u8 value) {
    // 1024 blocks fill the 8192-byte buffer: higher block numbers wrap onto them.
    constexpr u32 kBlockMask = RequestBits == 8 ? 0x3F : 0x3FF;
    EepromState& e = Machine.Backup.Eeprom;
    u32 bit = value & 1;
    switch (e.EepromPhase) {
    case kIdle:
        e.EepromShift = bit;
        e.EepromBitCount = 1;
        e.EepromPhase = kRequest;
        break;
    case kRequest:
        e.EepromShift = e.EepromShift * 2 + bit;
        CountBit(e);
        if (e.EepromBitCount == RequestBits) {
            e.EepromBlockOffset = (e.EepromShift & kBlockMask) * 8;
            u32 command = (e.EepromShift >> (RequestBits - 2)) & 3;
            if (command == 2) {
                e.EepromDataByte = 0;
                e.EepromBitCount = 0;
                e.EepromPhase = kWriteData;
            } else if (command == 3) {
                e.EepromDummyBits = kDummyBits;
                e.EepromBitCount = 0;
                e.EepromPhase = kReadRequested;
            }
        }
        break;
    case kWriteData:
        e.EepromDataByte = static_cast<u8>(e.EepromDataByte * 2 + bit);
        ++e.EepromBitCount;
        if (e.EepromBitCount % 8 == 0) {
            Machine.Backup.BackupBuffer[e.EepromBlockOffset + (e.EepromBitCount - 1) / 8] = e.EepromDataByte;
            e.EepromDataByte = 0;
            Machine.Backup.BlankAfterSwitch = false;
            NoteBackupChange();
        }
        if (e.EepromBitCount == kBlockBits) {
            e.EepromBitCount = 0;
            e.EepromPhase = kWritten;
        }
        break;
    case kReadRequested:
    case kWritten:
        CountBit(e);
        break;
    default: // sending, or not set up: the bit is ignored
        break;
    }
}

u8 SendBit(EepromState& e) {
    if (e.EepromDummyBits != 0) {
        --e.EepromDummyBits;
        return 0;
    }
    u32 i = e.EepromReadIndex;
    u8 byte = Machine.Backup.BackupBuffer[e.EepromBlockOffset + i / 8];
    e.EepromReadIndex = static_cast<u16>(i + 1);
    if (i == kBlockBits - 1) {
        e.EepromReadIndex = 0;
        e.EepromPhase = kIdle;
    }
    return (byte >> (7 - i % 8)) & 1;
}

// The game sent a 64 Kbit request: the chip is the larger one. The 4 Kbit contents go; a
// 64 Kbit save on disk takes their place, as it would have at start-up.
u8 SwitchTo64k() {
    BackupState& b = Machine.Backup;
    b.SaveMethod = kSaveEeprom64K;
    delete[] b.BackupBuffer;
    b.BackupBuffer = nullptr;
    b.BackupBufferSize = 0;
    SetupBackupHandlers();
    ReloadSaveDataAfterSwitch();
    return 1;
}

template <bool FourKbit> u8 EepromReadBit() {
    EepromState& e = Machine.Backup.Eeprom;
    switch (e.EepromPhase) {
    case kReadRequested:
        if (FourKbit && e.EepromBitCount == kLongRequestRest) {
            return SwitchTo64k();
        }
        if (e.EepromBitCount != 1) { // anything but the stop bit aborts the request
            e.EepromPhase = kIdle;
            return 1;
        }
        e.EepromPhase = kSending;
        return SendBit(e);
    case kWritten:
        if (FourKbit && e.EepromBitCount == kLongRequestRest) {
            return SwitchTo64k();
        }
        e.EepromPhase = kIdle;
        return 1;
    case kSending:
        return SendBit(e);
    default: // a read aborts a request or a write still being received
        e.EepromPhase = kIdle;
        return 1;
    }
}

// Region-13 halfword reads: the cartridge image below 0x0D000000, the EEPROM from there up.
template <u32 Mask, u8 (*ReadBit)()> u16 EepromRegionRead(u32 address) {
    if (address < 0x0D000000) {
        return bus::CartridgeRead<Mask, u16>(address);
    }
    return ReadBit();
}

struct Region13Reads {
    Read16Handler cartridge;
    Read16Handler eeprom4k;
    Read16Handler eeprom64k;
};

template <u32 Mask>
constexpr Region13Reads kRegion13Reads = {bus::CartridgeRead<Mask, u16>,
                                          EepromRegionRead<Mask, EepromReadBit4k>,
                                          EepromRegionRead<Mask, EepromReadBit64k>};

// Only the capacities with cartridge handlers have EEPROM read handlers.
const Region13Reads* Region13ReadsFor(u32 romUnits) {
    switch (romUnits) {
    case 1:
        return &kRegion13Reads<0x3FFFFF>;
    case 2:
        return &kRegion13Reads<0x7FFFFF>;
    case 4:
        return &kRegion13Reads<0xFFFFFF>;
    case 8:
        return &kRegion13Reads<0x1FFFFFF>;
    default:
        return nullptr;
    }
}

} // namespace

void EepromWriteBit4k(u32, u8 value) {
    EepromWriteBit<8>(value);
}
void EepromWriteBit64k(u32, u8 value) {
    EepromWriteBit<16>(value);
}
u8 EepromReadBit4k() {
    return EepromReadBit<true>();
}
u8 EepromReadBit64k() {
    return EepromReadBit<false>();
}

void SetupEeprom() {
    EepromState& e = Machine.Backup.Eeprom;
    e = EepromState{};
    e.EepromPhase = kIdle;
    e.EepromBlockOffset = 1; // set again by every request
    InstallRegion13Read();
}

void InstallRegion13Read() {
    const Region13Reads* reads = Region13ReadsFor(Machine.RomUnits);
    if (!reads) {
        return;
    }
    u32 method = Machine.Backup.SaveMethod;
    if (method == kSaveEeprom4K) {
        Machine.Read16Table[13] = reads->eeprom4k;
    } else if (method == kSaveEeprom64K) {
        Machine.Read16Table[13] = reads->eeprom64k;
    } else {
        // No buffer could be allocated: region 13 stays plain cartridge space.
        Machine.Read16Table[13] = reads->cartridge;
    }
}

void CartridgeHalfwordWrite(u32 address, u16 value) {
    BackupState& b = Machine.Backup;
    if (b.SaveMethod == kSaveAuto) {
        // Only the first 512 bytes of a cartridge region select EEPROM.
        if ((address & 0x00FFFE00) != 0) {
            return;
        }
        b.SaveMethod = kSaveEeprom4K;
        SetupBackupHandlers();
    }
    u8 low = static_cast<u8>(value);
    if (b.BackupBuffer && (b.SaveMethod == kSaveEeprom4K || b.SaveMethod == kSaveEeprom64K)) {
        NoteBackupWrite();
    }
    if (b.SaveMethod == kSaveEeprom4K) {
        EepromWriteBit4k(address, low);
    } else if (b.SaveMethod == kSaveEeprom64K) {
        EepromWriteBit64k(address, low);
    }
}
