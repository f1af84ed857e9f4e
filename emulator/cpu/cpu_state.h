// Processor register state: live registers, mode banks, status registers and prefetch.
#pragma once

#include "core/types.h"

struct CpuState {
    u32 Regs[16];
    u32 FiqBank[7];
    u32 SvcBank[2];
    u32 AbtBank[2];
    u32 IrqBank[2];
    u32 UndBank[2];
    u32 UserBank[7];
    u32 Cpsr;
    u32 SpsrFiq, SpsrSvc, SpsrAbt, SpsrIrq, SpsrUnd;
    u32 SpsrNone;
    u32* CurrentSpsr;
    union {
        u32 Arm[2];
        u16 Thumb[2];
    } Prefetch;
    u32 PrefetchIndex;
    void (*Executor)();
};
