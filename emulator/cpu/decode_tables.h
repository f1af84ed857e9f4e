// The decode tables: condition gates, the ARM first and second level, THUMB, and the
// shifter routines of the register operand. Handlers get the instruction and charge their cost.
#pragma once

#include "core/types.h"

#include <array>

using ArmHandler = void (*)(u32 instruction);
using ThumbHandler = void (*)(u16 instruction);
using ShifterRoutine = u32 (*)(u32 instruction);

// Index: ARM bits 31-28. A gate passes the word to ArmTable or charges 1 cycle.
extern const std::array<ArmHandler, 16> ArmConditionTable;
// Index: ARM bits 27-20. Filled by BuildDecodeTables.
extern ArmHandler ArmTable[256];
// The same handlers for the run loop: each answers whether the loop must look at more than
// the next instruction (a jump, a state switch, the end of the slice).
using ArmLoopHandler = bool (*)(u32 instruction);
extern ArmLoopHandler ArmLoopTable[256];
// Row: ARM bits 24-20, column: ARM bits 6-5 (multiply/swap, H, SB, SH).
extern const std::array<std::array<ArmHandler, 4>, 32> ArmExtensionTable;
// Index: THUMB bits 15-7. Filled by BuildDecodeTables (most of it by FillThumbTable).
extern ThumbHandler ThumbTable[512];
// The same handlers for the run loop: each answers whether the loop must look at more than
// the next instruction (a jump, a state switch, the end of the slice).
using ThumbLoopHandler = bool (*)(u16 instruction);
extern ThumbLoopHandler ThumbLoopTable[512];
// Index: ARM bits 6-4, plus 8 for the routines that also set C to the carry-out.
extern const std::array<ShifterRoutine, 16> ShifterTable;

// Undefined encodings: 4 cycles and nothing else; no exception is ever taken.
void IgnoreUndefined(u32 instruction);
void IgnoreUndefined(u16 instruction);
// Reserved encodings that cost nothing.
void DoNothing(u32 instruction);
void DoNothing(u16 instruction);

// The register-operand slots 0x00-0x1F hand encodings with bits 7 and 4 set to the extension
// table, row = the slot index.
inline bool IsExtensionEncoding(u32 instruction) {
    return (instruction & 0x90) == 0x90;
}
// Hands an extension encoding to the table; returns whether the instruction went there.
template <u32 Row> inline bool DispatchedToExtension(u32 instruction) {
    if (!IsExtensionEncoding(instruction)) {
        return false;
    }
    ArmExtensionTable[Row][(instruction >> 5) & 3](instruction);
    return true;
}
