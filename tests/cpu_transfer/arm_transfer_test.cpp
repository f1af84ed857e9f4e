// ARM single and halfword transfers: addressing forms, misaligned loads, r15 as operand and
// destination, write-back order and the cost of every form.
#include "cpu/cpu.h"
#include "transfer_fixture.h"

namespace {

constexpr u32 kA = kCodeAddress;
constexpr i32 kLoadWord = 1 + kCodeCost.s32 + kDataCost.n32;
constexpr i32 kLoadNarrow = 1 + kCodeCost.s32 + kDataCost.n16;
constexpr i32 kStoreWord = kCodeCost.n32 + kDataCost.n32;
constexpr i32 kStoreNarrow = kCodeCost.n32 + kDataCost.n16;

const InstructionCase kSingleCases[] = {
    {"LdrRotatesMisalignedWord",
     0xE5910000,
     {{1, kBase + 2}},
     {{kBase, 0xAABBCCDD}},
     {{0, 0xCCDDAABB}},
     {},
     kLoadWord},
    {"LdrPostIndexAdjustsLoadedBase",
     0xE4900004,
     {{0, kBase}},
     {{kBase, 0x12345678}},
     {{0, 0x1234567C}},
     {},
     kLoadWord},
    {"LdrPreIndexWriteBackAddressWins",
     0xE5B00004,
     {{0, kBase}},
     {{kBase + 4, 0x99}},
     {{0, kBase + 4}},
     {},
     kLoadWord},
    {"LdrPcRelativeReadsAPlus8",
     0xE51F0004,
     {},
     {{kA + 4, 0xCAFEF00D}},
     {{0, 0xCAFEF00D}},
     {},
     1 + kCodeCost.s32 + kCodeCost.n32},
    {"LdrbScaledRegisterOffset",
     0xE7D10102,
     {{1, kBase}, {2, 1}},
     {{kBase + 4, 0x778899EE}},
     {{0, 0xEE}},
     {},
     kLoadNarrow},
    // RRX of 0x10 with C set is 0x80000008; the flags stay as they were.
    {"LdrPostIndexRrxOffsetKeepsFlags",
     0xE6110062,
     {{1, kBase + 0x100}, {2, 0x10}},
     {{kBase + 0x100, 7}},
     {{0, 7}, {1, kBase + 0x100 - 0x80000008}},
     {},
     kLoadWord,
     0x20000000,
     0x20000000},
    // ASR #32 of a negative offset is -1, so "minus" it addresses one byte up.
    {"LdrAsr32RegisterOffset",
     0xE7110042,
     {{1, kBase}, {2, 0x80000000}},
     {{kBase, 0x44332211}},
     {{0, 0x11443322}},
     {},
     kLoadWord},
    {"StrPcStoresAPlus12", 0xE580F000, {{0, kBase}}, {}, {}, {{kBase, kA + 12}}, kStoreWord},
    // The pre-indexed immediate STRB forms without write-back are charged N32 for the data.
    {"StrbPcStoresLowByteOfAPlus12",
     0xE5C0F000,
     {{0, kBase}},
     {{kBase, 0xFFFFFFFF}},
     {},
     {{kBase, 0xFFFFFF0C}},
     kStoreWord},
    {"StrbPreIndexWriteBackStoresOneByte",
     0xE5601001,
     {{0, kBase + 4}, {1, 0x1AB}},
     {{kBase, 0x11223344}},
     {{0, kBase + 3}},
     {{kBase, 0xAB223344}},
     kStoreNarrow},
    {"StrPostIndexDown",
     0xE4001004,
     {{0, kBase + 8}, {1, 5}},
     {},
     {{0, kBase + 4}},
     {{kBase + 8, 5}},
     kStoreWord},
};

const InstructionCase kHalfwordCases[] = {
    {"LdrhOddAddressIsNotRotated",
     0xE1D100B0,
     {{1, kBase + 1}},
     {{kBase, 0x56781234}},
     {{0, 0x1234}},
     {},
     kLoadNarrow},
    {"LdrsbSignExtends", 0xE1D100D1, {{1, kBase}}, {{kBase, 0x00008000}}, {{0, 0xFFFFFF80}}, {}, kLoadNarrow},
    {"LdrshPostIndexWritesBack",
     0xE0D100F2,
     {{1, kBase}},
     {{kBase, 0x00008000}},
     {{0, 0xFFFF8000}, {1, kBase + 2}},
     {},
     kLoadNarrow},
    {"StrhPcStoresAPlus12",
     0xE1C0F0B0,
     {{0, kBase}},
     {{kBase, 0xFFFFFFFF}},
     {},
     {{kBase, 0xFFFF010C}},
     kStoreNarrow},
    {"StrhPostIndexRegisterDown",
     0xE00010B2,
     {{0, kBase + 4}, {1, 0x1BEEF}, {2, 4}},
     {{kBase + 4, 0}},
     {{0, kBase}},
     {{kBase + 4, 0xBEEF}},
     kStoreNarrow},
    // Rows 0x13 and 0x1F of the H column charge N32 and then N16 of the base register's region.
    {"LdrhPreMinusRegisterWriteBack",
     0xE13100B2,
     {{1, kBase + 4}, {2, 4}},
     {{kBase, 0x1234}},
     {{0, 0x1234}, {1, kBase}},
     {},
     1 + kCodeCost.s32 + kDataCost.n32 + kDataCost.n16},
    {"LdrhPrePlusImmediateWriteBackIntoBase",
     0xE1F110B2,
     {{1, kBase}},
     {{kBase, 0x00070000}},
     {{1, kBase + 2}},
     {},
     1 + kCodeCost.s32 + kDataCost.n32 + kLowCost.n16},
    {"LdrsbPrePlusImmediateWriteBack",
     0xE1F100D1,
     {{1, kBase}},
     {{kBase, 0x0000FF00}},
     {{0, 0xFFFFFFFF}, {1, kBase + 1}},
     {},
     1 + kCodeCost.s32 + 2 * kDataCost.n16},
    {"SignedColumnStoreIsReserved",
     0xE04000D0,
     {{0, kBase}},
     {{kBase, 0x5A5A5A5A}},
     {{0, kBase}},
     {{kBase, 0x5A5A5A5A}},
     0},
};

class ArmCaseTest : public InstructionCaseTest {};
TEST_P(ArmCaseTest, Executes) {
    RunCase(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(Single, ArmCaseTest, ::testing::ValuesIn(kSingleCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Halfword, ArmCaseTest, ::testing::ValuesIn(kHalfwordCases), CaseName);

using ArmTransferTest = TransferTest;

TEST_F(ArmTransferTest, LoadIntoPcRefillsThePipelineAndStaysArm) {
    BusWrite32(kBase, 0x08000000);
    Machine.Cpu.Regs[1] = kBase;
    const i32 cost = ExecuteArm(0xE591F000); // ldr pc, [r1]
    EXPECT_EQ(Machine.Cpu.Regs[15], 0x08000000u);
    EXPECT_EQ(Machine.Cpu.Prefetch.Arm[0], BusRead32(0x08000000));
    EXPECT_EQ(Machine.Cpu.Prefetch.Arm[1], BusRead32(0x08000004));
    EXPECT_EQ(Machine.Cpu.PrefetchIndex, 0u);
    EXPECT_EQ(Machine.Cpu.Cpsr & 0x20, 0u);
    EXPECT_EQ(cost, kLoadWord + kRomCost.s32 + kRomCost.n32);
}

TEST_F(ArmTransferTest, HalfwordLoadIntoPcAddsTheJumpCost) {
    BusWrite32(kBase, 0x00001000);
    Machine.Cpu.Regs[1] = kBase;
    const i32 cost = ExecuteArm(0xE1D1F0B0); // ldrh pc, [r1]
    EXPECT_EQ(Machine.Cpu.Regs[15], 0x00001000u);
    EXPECT_EQ(cost, kLoadNarrow + kLowCost.s32 + kLowCost.n32);
}

// Every post-indexed slot behaves the same with the W bit set: it writes back once.
TEST_F(ArmTransferTest, PostIndexedWriteBackBitChangesNothing) {
    for (u32 word : {0xE4910004u, 0xE4B10004u}) { // ldr r0, [r1], #4 without and with W
        BusWrite32(kBase, 0x600DF00D);
        Machine.Cpu.Regs[1] = kBase;
        ExecuteArm(word);
        EXPECT_EQ(Machine.Cpu.Regs[0], 0x600DF00Du);
        EXPECT_EQ(Machine.Cpu.Regs[1], kBase + 4);
    }
}

} // namespace
