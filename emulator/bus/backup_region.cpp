// Wider reads of the byte-wide backup memory, highest byte read first as the bus does.
#include "bus/backup_region.h"

#include "backup/backup.h"

u16 BackupRead16(u32 address) {
    u32 base = address & 0x0FFFFFFE;
    u32 high = BackupRead(base + 1);
    u32 low = BackupRead(base);
    return static_cast<u16>(high << 8 | low);
}

u32 BackupRead32(u32 address) {
    u32 base = address & 0x0FFFFFFC;
    u32 value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | BackupRead(base + i);
    }
    return value;
}
