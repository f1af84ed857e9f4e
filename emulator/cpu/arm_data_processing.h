// ARM data processing (ArmTable 0x00-0x3F): one handler per operation, S bit and operand kind.
// The slot index fixes all three, so the handler tests none of them at run time.
#pragma once

#include "cpu/alu.h"
#include "cpu/cpu.h"
#include "cpu/decode_tables.h"
#include "cpu/shifter.h"

#include <bit>

namespace data_processing {

enum Opcode : u32 {
    kAnd,
    kEor,
    kSub,
    kRsb,
    kAdd,
    kAdc,
    kSbc,
    kRsc,
    kTst,
    kTeq,
    kCmp,
    kCmn,
    kOrr,
    kMov,
    kBic,
    kMvn
};

constexpr bool IsCompare(u32 op) {
    return op >= kTst && op <= kCmn;
}
constexpr bool IsLogical(u32 op) {
    return op == kAnd || op == kEor || op == kTst || op == kTeq || op >= kOrr;
}

// The operation on a and b; with SetFlags the flags of its kind (logical ops set N and Z, C
// having come from the shifter).
template <u32 Op, bool SetFlags> inline u32 Operate(u32 a, u32 b) {
    if constexpr (IsLogical(Op)) {
        u32 r;
        if constexpr (Op == kAnd || Op == kTst) {
            r = a & b;
        } else if constexpr (Op == kEor || Op == kTeq) {
            r = a ^ b;
        } else if constexpr (Op == kOrr) {
            r = a | b;
        } else if constexpr (Op == kMov) {
            r = b;
        } else if constexpr (Op == kBic) {
            r = a & ~b;
        } else {
            r = ~b;
        }
        if constexpr (SetFlags) {
            alu::SetNZ(r);
        }
        return r;
    } else {
        // Arithmetic: x - y - (1 - carry) or x + y + carry, operands exchanged for the reverse forms.
        constexpr bool kReverse = Op == kRsb || Op == kRsc;
        constexpr bool kAddition = Op == kAdd || Op == kAdc || Op == kCmn;
        constexpr bool kWithCarry = Op == kAdc || Op == kSbc || Op == kRsc;
        u32 x = kReverse ? b : a;
        u32 y = kReverse ? a : b;
        u32 carry = kWithCarry ? CarryFlag() : (kAddition ? 0 : 1);
        if constexpr (SetFlags) {
            return kAddition ? alu::AddWithFlags(x, y, carry) : alu::SubWithFlags(x, y, carry);
        } else {
            return kAddition ? x + y + carry : x - y - (1 - carry);
        }
    }
}

} // namespace data_processing

// Executes the instruction of slot Index, known not to belong to the extension table; answers
// whether it wrote r15.
template <u32 Index> [[gnu::always_inline]] inline bool ExecuteDataProcessing(u32 instruction) {
    using namespace data_processing;
    constexpr bool kImmediate = (Index & 0x20) != 0;
    constexpr u32 kOp = (Index >> 1) & 15;
    constexpr bool kS = (Index & 1) != 0;
    constexpr bool kCarryOut = kS && IsLogical(kOp);
    constexpr bool kReadsRn = kOp != kMov && kOp != kMvn;

    CpuState& cpu = Machine.Cpu;
    const u32 pc = cpu.Regs[15];
    Charge(Cost(S32, pc));
    // Operands read the PC as A+8, after a register shift as A+12. r15 itself stays at A+4:
    // storing the offset PC and back costs more than testing the register numbers.
    u32 pcOffset = 4;

    u32 b;
    if constexpr (kImmediate) {
        u32 rotate = (instruction >> 7) & 30;
        b = std::rotr(instruction & 0xFF, static_cast<int>(rotate));
        if constexpr (kCarryOut) {
            if (rotate != 0) {
                cpu.Cpsr = (cpu.Cpsr & ~kFlagC) | ((b >> 31) << 29);
            }
        }
    } else {
        b = ShiftedOperand<kCarryOut>(instruction, pcOffset);
    }
    u32 a = kReadsRn ? ReadReg((instruction >> 16) & 15, pcOffset) : 0;
    u32 result = Operate < kOp, kS || IsCompare(kOp) > (a, b);

    if constexpr (!IsCompare(kOp)) {
        u32 rd = (instruction >> 12) & 15;
        cpu.Regs[rd] = result;
        if (rd != 15) [[likely]] {
            return false;
        }
        Charge(Cost(S32, pc) + Cost(N32, result));
        RefillArmPipeline();
        if constexpr (kS) {
            // The SPSR replaces the flags just computed.
            RestoreCpsrFromSpsr();
        }
        return true;
    }
    return false;
}

template <u32 Index> void ArmDataProcessing(u32 instruction) {
    if constexpr ((Index & 0x20) == 0) {
        if (DispatchedToExtension<Index & 0x1F>(instruction)) {
            return;
        }
    }
    ExecuteDataProcessing<Index>(instruction);
}

// An extension-table instruction met in the run loop. Out of line, so that the data-processing
// handlers jump to it and need no stack frame of their own.
bool ArmExtensionInLoop(u32 row, u32 instruction);

// The run loop's handler: after data processing that leaves r15 alone the loop need only look
// at the count.
template <u32 Index> bool ArmDataProcessingInLoop(u32 instruction) {
    if constexpr ((Index & 0x20) == 0) {
        if (IsExtensionEncoding(instruction)) [[unlikely]] {
            return ArmExtensionInLoop(Index & 0x1F, instruction);
        }
    }
    return ExecuteDataProcessing<Index>(instruction) || Machine.SliceCounter <= 0;
}

// ArmTable 0x34, CMP with an immediate and S clear: leaves a log line and does nothing else.
void ArmCmpImmediateWithoutS(u32 instruction);
