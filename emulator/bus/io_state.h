// State of the I/O register file, timers and DMA that lives outside IoRegisters and is
// not one of the shared members of MachineState.
#pragma once

#include "core/types.h"

struct IoState {
    i32 SerialCycles; // cycles left of the serial transfer being clocked, 0 when none is
};
