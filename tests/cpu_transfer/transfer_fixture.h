// Fixture for the load/store and THUMB tests: a started machine with distinct access costs per
// region, so that a wrong term in a cost formula shows, and one-instruction execution helpers.
#pragma once

#include "bus/bus.h"
#include "core/machine_state.h"
#include "cpu/decode_tables.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

struct RegionCosts {
    i32 n32, s32, n16, s16;
};
// Code runs in IWRAM (region 3), data sits in EWRAM (region 2), jumps go to the cartridge;
// small loaded values land in region 0.
constexpr RegionCosts kCodeCost{11, 7, 5, 3};
constexpr RegionCosts kDataCost{17, 13, 19, 23};
constexpr RegionCosts kRomCost{29, 31, 37, 41};
constexpr RegionCosts kLowCost{43, 47, 53, 59};
constexpr u32 kCodeAddress = 0x03000100;
constexpr u32 kBase = 0x02000000; // data address in EWRAM
constexpr u32 kNoFlags = 0xFFFFFFFF;

struct RegValue {
    u32 index;
    u32 value;
};
struct MemValue {
    u32 address;
    u32 value;
};

// One instruction: registers and memory before and after, its cost, and optionally the flags.
struct InstructionCase {
    const char* name;
    u32 instruction;
    std::vector<RegValue> regsIn;
    std::vector<MemValue> memoryIn;
    std::vector<RegValue> regsOut;
    std::vector<MemValue> memoryOut;
    i32 cost;
    u32 flagsIn = 0;
    u32 flagsOut = kNoFlags; // N Z C V in bits 31-28
    u32 address = kCodeAddress;
};

// Keeps test output readable: a case prints as its name.
inline void PrintTo(const InstructionCase& c, std::ostream* os) {
    *os << c.name;
}

inline std::string CaseName(const ::testing::TestParamInfo<InstructionCase>& info) {
    return info.param.name;
}

class TransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(StartMachine(TestProgram("idle_loop")), 0u);
        SetCosts(0, kLowCost);
        SetCosts(3, kCodeCost);
        SetCosts(2, kDataCost);
        for (u32 region = 8; region <= 13; ++region) {
            SetCosts(region, kRomCost);
        }
        Machine.SliceCounter = 0;
    }
    void TearDown() override { StopMachine(); }

    static void SetCosts(u32 region, RegionCosts costs) {
        Machine.AccessCycles[N32][region] = static_cast<u8>(costs.n32);
        Machine.AccessCycles[S32][region] = static_cast<u8>(costs.s32);
        Machine.AccessCycles[N16][region] = static_cast<u8>(costs.n16);
        Machine.AccessCycles[S16][region] = static_cast<u8>(costs.s16);
    }

    // Runs one ARM word at address as the step routine would: r15 = address + 4.
    static i32 ExecuteArm(u32 word, u32 address = kCodeAddress) {
        Machine.Cpu.Regs[15] = address + 4;
        Machine.SliceCounter = 0;
        ArmConditionTable[word >> 28](word);
        return -Machine.SliceCounter;
    }

    // Runs one THUMB halfword at address: r15 = address + 2.
    static i32 ExecuteThumb(u16 half, u32 address = kCodeAddress) {
        Machine.Cpu.Regs[15] = address + 2;
        Machine.SliceCounter = 0;
        ThumbTable[half >> 7](half);
        return -Machine.SliceCounter;
    }

    static void RunCase(const InstructionCase& c, bool thumb) {
        for (const MemValue& m : c.memoryIn) {
            BusWrite32(m.address, m.value);
        }
        for (const RegValue& r : c.regsIn) {
            Machine.Cpu.Regs[r.index] = r.value;
        }
        Machine.Cpu.Cpsr = (Machine.Cpu.Cpsr & 0x0FFFFFFF) | c.flagsIn | (thumb ? 0x20 : 0);
        const i32 cost = thumb ? ExecuteThumb(static_cast<u16>(c.instruction), c.address)
                               : ExecuteArm(c.instruction, c.address);
        for (const RegValue& r : c.regsOut) {
            EXPECT_EQ(Machine.Cpu.Regs[r.index], r.value) << "r" << r.index;
        }
        for (const MemValue& m : c.memoryOut) {
            EXPECT_EQ(BusRead32(m.address), m.value) << std::hex << "mem[0x" << m.address << "]";
        }
        if (c.flagsOut != kNoFlags) {
            EXPECT_EQ(Machine.Cpu.Cpsr & 0xF0000000, c.flagsOut) << "flags";
        }
        EXPECT_EQ(cost, c.cost) << "cost";
    }
};

class InstructionCaseTest : public TransferTest, public ::testing::WithParamInterface<InstructionCase> {};
