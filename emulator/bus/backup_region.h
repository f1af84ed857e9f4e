// Region 14: backup memory is byte-wide; wider reads are composed from byte reads.
#pragma once

#include "core/types.h"

u16 BackupRead16(u32 address);
u32 BackupRead32(u32 address);
