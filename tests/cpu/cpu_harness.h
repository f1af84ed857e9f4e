// A machine for instruction-level tests: instruction words placed in memory, a few steps run,
// registers, flags and cycles checked. Access costs are set so each region and row differ.
#pragma once

#include "core/machine_state.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace arm {

constexpr u32 kAl = 0xE0000000;
enum Op : u32 { AND, EOR, SUB, RSB, ADD, ADC, SBC, RSC, TST, TEQ, CMP, CMN, ORR, MOV, BIC, MVN };
enum Shift : u32 { LSL, LSR, ASR, ROR };

// Operand 2 encodings.
constexpr u32 Imm(u32 imm8, u32 rot = 0) {
    return (1u << 25) | (rot << 8) | imm8;
}
constexpr u32 ShiftImm(u32 rm, u32 type, u32 amount) {
    return (amount << 7) | (type << 5) | rm;
}
constexpr u32 ShiftReg(u32 rm, u32 type, u32 rs) {
    return (rs << 8) | (type << 5) | 0x10 | rm;
}
constexpr u32 Dp(u32 op, bool s, u32 rd, u32 rn, u32 operand) {
    return kAl | (op << 21) | (s ? 1u << 20 : 0) | (rn << 16) | (rd << 12) | operand;
}

} // namespace arm

constexpr u32 kN = 0x80000000, kZ = 0x40000000, kC = 0x20000000, kV = 0x10000000;
constexpr u32 kCode = 0x03000100; // IWRAM
constexpr u32 kSystem = 0x1F;

class CpuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes words through the bus from address on.
    static void Place(u32 address, std::initializer_list<u32> words);
    static void PlaceThumb(u32 address, std::initializer_list<u16> halves);
    // Places the words at kCode and continues there in ARM state.
    static void LoadArm(std::initializer_list<u32> words, u32 address = kCode);
    static void LoadThumb(std::initializer_list<u16> halves, u32 address = kCode);
    // Runs count instructions and returns the cycles they charged.
    static i32 Run(u32 count = 1);
    static u32& R(u32 index);
    static u32 Flags();
    static void SetFlags(u32 flags);
    static void SetIo16(u32 offset, u16 value);
};
