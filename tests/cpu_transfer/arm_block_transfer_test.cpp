// ARM LDM and STM: addressing modes, base in the list, empty lists, r15 in the list, the
// User-bank (S) forms and their costs.
#include "cpu/cpu.h"
#include "transfer_fixture.h"

namespace {

// Short name for the address every case runs at. Stored r15 values are written relative to it, as
// kA + 12 for STMIB below.
constexpr u32 kA = kCodeAddress;

// Each row gives the word, the registers and memory before, the registers and words expected
// after, and the cost. Costs add up the fixture's per-region terms. A load adds 1 internal cycle
// and a sequential code fetch, so LdmiaBaseInList costs 1 + 17 + 13 + 7 = 38. A store ends with a
// nonsequential code fetch instead. An STM stores the base unchanged when it is the lowest listed
// register, and stores its written-back value otherwise. An empty list is charged data N32 - S32.
// A load into r15 replaces the code term with the cartridge refill.
const InstructionCase kBlockCases[] = {
    {"LdmiaBaseInListKeepsLoadedValue",
     0xE8B00003,
     {{0, kBase}},
     {{kBase, 0x11}, {kBase + 4, 0x22}},
     {{0, 0x11}, {1, 0x22}},
     {},
     1 + kDataCost.n32 + kDataCost.s32 + kCodeCost.s32},
    {"StmiaBaseLowestIsStoredUnchanged",
     0xE8A10006,
     {{1, kBase}, {2, 0x22}},
     {},
     {{1, kBase + 8}},
     {{kBase, kBase}, {kBase + 4, 0x22}},
     kDataCost.n32 + kDataCost.s32 + kCodeCost.n32},
    {"StmiaBaseAfterLowerRegisterIsStoredFinal",
     0xE8A10003,
     {{0, 0x11}, {1, kBase}},
     {},
     {{1, kBase + 8}},
     {{kBase, 0x11}, {kBase + 4, kBase + 8}},
     kDataCost.n32 + kDataCost.s32 + kCodeCost.n32},
    {"StmdbBaseLowestIsStoredUnchanged",
     0xE9210006,
     {{1, kBase + 16}, {2, 0x22}},
     {},
     {{1, kBase + 8}},
     {{kBase + 8, kBase + 16}, {kBase + 12, 0x22}},
     kDataCost.n32 + kDataCost.s32 + kCodeCost.n32},
    {"StmdbBaseAfterLowerRegisterIsStoredFinal",
     0xE9210003,
     {{0, 0x11}, {1, kBase + 16}},
     {},
     {{1, kBase + 8}},
     {{kBase + 8, 0x11}, {kBase + 12, kBase + 8}},
     kDataCost.n32 + kDataCost.s32 + kCodeCost.n32},
    {"StmibStoresPcAsAPlus12",
     0xE9808000,
     {{0, kBase}},
     {},
     {{0, kBase}},
     {{kBase + 4, kA + 12}},
     kDataCost.n32 + kCodeCost.n32},
    {"LdmdaWritesBackDown",
     0xE8300006,
     {{0, kBase + 8}},
     {{kBase + 4, 0x44}, {kBase + 8, 0x88}},
     {{0, kBase}, {1, 0x44}, {2, 0x88}},
     {},
     1 + kDataCost.n32 + kDataCost.s32 + kCodeCost.s32},
    // A decrementing transfer is charged in the region of its lowest address.
    {"StmdbChargesTheLowestAddressRegion",
     0xE9000002,
     {{0, 0x03000000}, {1, 0x77}},
     {},
     {{0, 0x03000000}},
     {{0x0203FFFC, 0x77}},
     kDataCost.n32 + kCodeCost.n32},
    {"LdmEmptyListLoadsNothing",
     0xE8B00000,
     {{0, kBase}, {1, 0x5}},
     {{kBase, 0x99}},
     {{0, kBase}, {1, 0x5}},
     {},
     1 + kDataCost.n32 - kDataCost.s32 + kCodeCost.s32},
    {"StmEmptyListStoresNothing",
     0xE8A00000,
     {{0, kBase}},
     {{kBase, 0x99}},
     {{0, kBase}},
     {{kBase, 0x99}},
     kDataCost.n32 - kDataCost.s32 + kCodeCost.n32},
    {"LdmLoadsPc",
     0xE8908000,
     {{0, kBase}},
     {{kBase, 0x08000000}},
     {{15, 0x08000000}},
     {},
     1 + kDataCost.n32 + kRomCost.s32 + kRomCost.n32},
};

class ArmBlockCaseTest : public InstructionCaseTest {};
// Every row of kBlockCases runs through this body. Passing false makes RunCase execute the word as
// ARM, with r15 at its address + 4 and the Thumb bit clear.
TEST_P(ArmBlockCaseTest, Executes) {
    RunCase(GetParam(), false);
}
// CaseName makes each row's name its test name, so row names must be distinct and usable as gtest
// names.
INSTANTIATE_TEST_SUITE_P(Block, ArmBlockCaseTest, ::testing::ValuesIn(kBlockCases), CaseName);

// Adds a mode switch in which the User and the banked r8-r14 hold different values, so a test can
// tell which copy an S-form LDM or STM touched.
class ArmUserBankTest : public TransferTest {
protected:
    // Switches from System mode into mode with distinct User and banked r8-r14.
    static void EnterModeWithBanks(u32 mode) {
        CpuState& cpu = Machine.Cpu;
        for (u32 r = 8; r <= 14; ++r) {
            // These are written while still in System mode, so they are the User values 0x108 to
            // 0x10E.
            cpu.Regs[r] = 0x100 + r; // User values
        }
        // LeaveMode is given the old CPSR and EnterMode the new one, so the pair must surround the
        // mode-bit write.
        LeaveMode(cpu.Cpsr);
        // Clears the mode field and the Thumb bit (0x20), then sets 0x80 and the new mode. For
        // IRQ, 0x12, the low byte becomes 0x92.
        cpu.Cpsr = (cpu.Cpsr & ~0x3Fu) | 0x80 | mode;
        EnterMode(cpu.Cpsr);
        for (u32 r = 8; r <= 14; ++r) {
            // Only registers with a copy of their own in the new mode are overwritten: r13 and r14
            // in every mode but System, and all of r8-r14 in FIQ. For IRQ this leaves r8-r12 at
            // 0x108-0x10C and r13, r14 at 0x20D, 0x20E.
            if (mode != 0x1F && (r >= 13 || mode == 0x11)) {
                cpu.Regs[r] = 0x200 + r; // the mode's own values
            }
        }
    }
};

TEST_F(ArmUserBankTest, StmWithSStoresUserRegistersAndNeverWritesBack) {
    struct Case {
        u32 mode;
        u32 expected[7]; // r8-r14 as stored
    };
    // All three rows are the same. Whatever the mode's own r8-r14 hold, the S form stores the User
    // copies, which are the live ones in System mode.
    const Case cases[] = {
        {0x12, {0x108, 0x109, 0x10A, 0x10B, 0x10C, 0x10D, 0x10E}}, // IRQ
        {0x11, {0x108, 0x109, 0x10A, 0x10B, 0x10C, 0x10D, 0x10E}}, // FIQ
        {0x1F, {0x108, 0x109, 0x10A, 0x10B, 0x10C, 0x10D, 0x10E}}, // System: the live ones
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case resets first, because EnterModeWithBanks starts from System mode and the
        // previous case left the CPU in another mode.
        ResetCpu(0);
        EnterModeWithBanks(c.mode);
        Machine.Cpu.Regs[0] = kBase;
        // The word requests write-back, yet r0 must still equal kBase afterwards.
        const i32 cost = ExecuteArm(0xE8E07F00); // stmia r0!, {r8-r14}^
        for (u32 i = 0; i < 7; ++i) {
            EXPECT_EQ(BusRead32(kBase + 4 * i), c.expected[i]) << "r" << i + 8;
        }
        EXPECT_EQ(Machine.Cpu.Regs[0], kBase);
        // Seven registers give one N32 and six S32 data accesses. Unlike the plain STM rows, this
        // form is also charged an internal cycle and a sequential code fetch: 1 + 17 + 78 + 7 =
        // 103.
        EXPECT_EQ(cost, 1 + kDataCost.n32 + 6 * kDataCost.s32 + kCodeCost.s32);
    }
}

TEST_F(ArmUserBankTest, LdmWithSWithoutPcLoadsTheUserBank) {
    // In IRQ mode only r13 and r14 are banked, so they are the registers whose User copies this
    // load must reach.
    EnterModeWithBanks(0x12);
    BusWrite32(kBase, 0xAAAA);
    BusWrite32(kBase + 4, 0xBBBB);
    Machine.Cpu.Regs[0] = kBase;
    ExecuteArm(0xE8D06000); // ldmia r0, {r13, r14}^
    // The IRQ copies stay live and untouched. The loaded words go to UserBank, which these checks
    // index from r8: 5 for r13, 6 for r14.
    EXPECT_EQ(Machine.Cpu.Regs[13], 0x20Du);
    EXPECT_EQ(Machine.Cpu.Regs[14], 0x20Eu);
    EXPECT_EQ(Machine.Cpu.UserBank[5], 0xAAAAu);
    EXPECT_EQ(Machine.Cpu.UserBank[6], 0xBBBBu);
}

TEST_F(ArmUserBankTest, LdmWithSAndPcWritesBackThenRestoresCpsr) {
    struct Case {
        u32 spsr;
        u32 loadedPc;
        bool thumb;
    };
    // The second SPSR also carries the Thumb bit (0x20), so that return must enter THUMB at the
    // loaded address.
    for (const Case& c : {Case{0x1F, 0x08000000, false}, Case{0x3F, 0x08000100, true}}) {
        SCOPED_TRACE(c.spsr);
        ResetCpu(0);
        EnterModeWithBanks(0x12);
        // The restored CPSR comes from this IRQ SPSR.
        Machine.Cpu.SpsrIrq = c.spsr;
        // This sets the IRQ stack pointer, because IRQ mode was entered above.
        Machine.Cpu.Regs[13] = kBase;
        BusWrite32(kBase, 0x1234);
        BusWrite32(kBase + 4, c.loadedPc);
        const i32 cost = ExecuteArm(0xE8FD8001); // ldmia sp!, {r0, pc}^
        EXPECT_EQ(Machine.Cpu.Regs[0], 0x1234u);
        EXPECT_EQ(Machine.Cpu.Cpsr, c.spsr);
        // Write-back lands in the IRQ copy of r13, and only afterwards does the CPSR switch make
        // the User r13 live.
        EXPECT_EQ(Machine.Cpu.IrqBank[0], kBase + 8) << "IRQ stack pointer written back";
        EXPECT_EQ(Machine.Cpu.Regs[13], 0x10Du) << "User stack pointer live again";
        EXPECT_EQ(Machine.Cpu.Regs[15], c.loadedPc);
        EXPECT_EQ(Machine.Cpu.Executor, c.thumb ? &StepThumb : &StepArm);
        // The loaded PC lies in the cartridge, so the refill is charged at kRomCost instead of a
        // code fetch: 1 + 17 + 13 + 31 + 29 = 91.
        EXPECT_EQ(cost, 1 + kDataCost.n32 + kDataCost.s32 + kRomCost.s32 + kRomCost.n32);
    }
}

} // namespace
