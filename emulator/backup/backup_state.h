// Cartridge backup memory: the method in effect, the buffer and the Flash/EEPROM state.
#pragma once

#include "core/types.h"

struct BackupState {
    u32 SaveMethod;
    u8* BackupBuffer;
};
