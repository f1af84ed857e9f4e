// Cartridge backup memory: bus hooks, type detection and the save files.
#pragma once

#include "core/types.h"

// Save-method codes.
constexpr u32 kSaveAuto = 0;
constexpr u32 kSaveSram = 16;
constexpr u32 kSaveFlash = 32;
constexpr u32 kSaveFlash1M = 33; // two 64 KB banks
constexpr u32 kSaveEeprom4K = 48;
constexpr u32 kSaveEeprom64K = 49;
constexpr u32 kSaveNone = 128;

// Kinds of marker-scan findings, as AskSaveMethod takes them.
constexpr u32 kMarkersNone = 0x2000;
constexpr u32 kMarkersOne = 0x2001;
constexpr u32 kMarkersSeveral = 0x2002;
constexpr u32 kMarkersRepeated = 0x2003;

u8 BackupRead(u32 address);
void BackupWrite(u32 address, u8 value);
void CartridgeHalfwordWrite(u32 address, u16 value);
// Sizes the buffer and selects the handlers for SaveMethod.
void SetupBackupHandlers();
void LoadSaveFile();
void WriteSaveFile();
// Scans the image (its file length in bytes) for backup-library markers, keeps the findings
// in Machine.Backup.Markers and returns their kind.
u32 ScanSaveMarkers(const u8* image, u32 size);
// Asks the user about the findings; returns a save method or 0 (method unchanged).
u32 AskSaveMethod(u32 kind, const char* text);
// The same with the text of the last scan.
u32 AskSaveMethod(u32 kind);

// Bytes of BackupBuffer kept in the data file for a method; 0 for methods without data.
u32 SaveDataSize(u32 method);
