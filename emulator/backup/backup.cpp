// Backup memory. Placeholder: reads 0xFF, drops writes, no save files.
#include "backup/backup.h"

u8 BackupRead(u32) { return 0xFF; }
void BackupWrite(u32, u8) {}
void CartridgeHalfwordWrite(u32, u16) {}
void SetupBackupHandlers() {}
void LoadSaveFile() {}
void WriteSaveFile() {}
u32 ScanSaveMarkers(const u8*, u32) { return 0; }
u32 AskSaveMethod(u32) { return 0; }
