// Pipeline refills. They fetch through code windows kept from one refill and run to the next:
// code is entered hundreds of times per frame and jumps thousands of times, and looking for
// the window each time would cost more than many of the runs themselves.
#pragma once

#include "cpu/code_fetch.h"
#include "cpu/idle_loop.h"

inline CodeWindow<u32> ArmCodeWindow;
inline CodeWindow<u16> ThumbCodeWindow;

// Reloads both prefetch entries from r15 onwards; no cycles are charged.
template <typename T>
[[gnu::always_inline]] inline void RefillPipeline(T (&entries)[2], CodeReadTable<T> table,
                                                  CodeWindow<T>& keptWindow) {
    ++PipelineRefills;
    CodeWindow<T>& window = KeptCodeWindow(keptWindow);
    const u32 pc = Machine.Cpu.Regs[15];
    entries[0] = FetchCode(window, window, table, pc);
    entries[1] = FetchCode(window, window, table, pc + sizeof(T));
    Machine.Cpu.PrefetchIndex = 0;
}

// The refills expanded in place, for the handlers that jump most often.
[[gnu::always_inline]] inline void RefillArmPipelineInline() {
    RefillPipeline(Machine.Cpu.Prefetch.Arm, Machine.Read32Table, ArmCodeWindow);
}
[[gnu::always_inline]] inline void RefillThumbPipelineInline() {
    RefillPipeline(Machine.Cpu.Prefetch.Thumb, Machine.Read16Table, ThumbCodeWindow);
}
