// State of the I/O register file, timers and DMA that lives outside IoRegisters and is
// not one of the shared members of MachineState.
#pragma once

#include "core/types.h"

struct IoState {
    u32 Reserved; // filled in by the I/O register file
};
