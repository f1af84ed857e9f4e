// Cartridge backup memory: the method in effect, the buffer and the Flash/EEPROM state.
// Plain data: the memory tables reset the whole block before the save file is loaded.
#pragma once

#include "backup/cartridge_port_state.h"
#include "core/types.h"

struct FlashState {
    u8 FlashSequenceStage;  // 0 idle, 1 after 0xAA, 2 after 0xAA 0x55
    u8 FlashPendingCommand; // a command that swallows the next write, 0 for none
    u32 FlashEraseArmed;    // set by 0x80, consumed by 0x30
    u32 FlashIdMode;        // set by 0x90, cleared by 0xF0
    u8 FlashManufacturerId;
    u8 FlashDeviceId;
    u32 FlashBankOffset;   // 0 or 0x10000: the 64 KB bank of a 1 Mbit chip that the region shows
    u8 FlashPageBytesLeft; // bytes still to come of a 128-byte page program (page-writing parts)
};

struct EepromState {
    u32 EepromPhase; // 1 idle, 2 request, 3 sending, 4 write data, 5 read requested, 6 written
    u16 EepromBitCount;
    u32 EepromShift;
    u32 EepromBlockOffset;
    u8 EepromDataByte;
    u16 EepromReadIndex; // next data bit to send; survives a new request
    u32 EepromDummyBits;
};

// Findings of the backup-library marker scan of the cartridge image.
struct SaveMarkerFindings {
    static constexpr u32 kMaxFindings = 4;
    u32 Distinct; // distinct (type, version) pairs recorded
    u32 Matches;  // every match, repeats included
    u8 Types[kMaxFindings];
    u16 Versions[kMaxFindings];
    u32 TextLength;
    char Text[256]; // each new finding as found, then "\n"; NUL-terminated
};

// The save files beside the image as this run knows them: found at start-up, then as last written.
struct SaveFilesOnDisk {
    bool DataExists;
    u64 DataSize;
    bool DataInBuffer; // the buffer took the whole data file, so the game has seen it
    bool InfoExists;
    u32 InfoMethod; // valid with InfoExists; 0 or an unknown code records no method
};

struct BackupState {
    u32 SaveMethod;
    u8* BackupBuffer;
    u32 BackupBufferSize;
    FlashState Flash;
    EepromState Eeprom;
    SaveMarkerFindings Markers;
    // The data file exists but could not be read at start-up: it is not replaced at shutdown.
    bool KeepSaveData;
    // The buffer changed since the save files were last written; the frame of the last store.
    bool SaveDirty;
    u32 LastStoreFrame;
    // A 4 to 64 Kbit switch left a blank buffer while a data file of another size exists: that
    // file and its record stay as they are until the game stores its first byte.
    bool BlankAfterSwitch;
    // The game stored into its backup memory during this run.
    bool GameWroteBackup;
    // The user settled the method by answering a question at start-up.
    bool MethodAnswered;
    SaveFilesOnDisk OnDisk;
    // What the game-code table says about this cartridge: the method (when the configuration
    // leaves it automatic) and the Flash chip to report, 0 when the table names none.
    bool MethodFromGameTable;
    u16 GameTableFlashId;
    CartridgePortState Port;
};
