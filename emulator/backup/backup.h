// Cartridge backup memory: bus hooks, type detection and the save files.
#pragma once

#include "core/types.h"

// Save-method codes.
constexpr u32 kSaveAuto = 0;
constexpr u32 kSaveSram = 16;
constexpr u32 kSaveFlash = 32;
constexpr u32 kSaveEeprom4K = 48;
constexpr u32 kSaveEeprom64K = 49;
constexpr u32 kSaveNone = 128;

u8 BackupRead(u32 address);
void BackupWrite(u32 address, u8 value);
void CartridgeHalfwordWrite(u32 address, u16 value);
void SetupBackupHandlers();
void LoadSaveFile();
void WriteSaveFile();
// Scans the image for backup-library markers; returns the kind of the findings.
u32 ScanSaveMarkers(const u8* image, u32 size);
// Asks the user about the findings; returns a save method or 0.
u32 AskSaveMethod(u32 kind);
