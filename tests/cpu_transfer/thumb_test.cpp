// THUMB formats: flags and edge amounts of the shifts and ALU, high registers, loads and stores
// with their rotations, PUSH/POP/LDMIA/STMIA, branches with their costs and state changes.
#include "cpu/cpu.h"
#include "transfer_fixture.h"

namespace {

// Short name for the address each case runs at. Branch targets and r15 reads are written relative
// to it.
constexpr u32 kA = kCodeAddress;
// Flag masks at bits 31-28, the layout flagsIn and flagsOut use.
constexpr u32 kN = 0x80000000, kZ = 0x40000000, kC = 0x20000000, kV = 0x10000000;
// A plain THUMB instruction costs one sequential 16-bit code fetch, 3 cycles.
constexpr i32 kOne = kCodeCost.s16;
// A register-specified shift adds one internal cycle, giving 4.
constexpr i32 kShiftByRegister = kCodeCost.s16 + 1;
// A refill within the code region costs N16 + S16 = 5 + 3 = 8.
constexpr i32 kThumbJump = kCodeCost.n16 + kCodeCost.s16;

// Rows give the halfword, inputs, expected registers, cost, flags before and after, and sometimes
// an address. LSR #0 means 32, so 0x80000001 gives 0 with C taken from bit 31. A rotation by 36
// acts as one by 4, turning 0x18 into 0x80000001 with C set. Flags an operation does not produce
// keep their value: MovImmediate clears N, sets Z and keeps C and V. r15 reads as address + 4
// although the fixture sets it to address + 2. So AddLowPlusPc with r0 = 1 gives kA + 5, and
// AddPcClearsBit1 at kA + 2 clears bit 1 of kA + 6, giving kA + 4.
const InstructionCase kAluCases[] = {
    {"LsrImmediateZeroMeans32", 0x0808, {{1, 0x80000001}}, {}, {{0, 0}}, {}, kOne, 0, kZ | kC},
    {"AsrImmediateZeroFillsWithSign", 0x1008, {{1, 0x80000000}}, {}, {{0, 0xFFFFFFFF}}, {}, kOne, 0, kN | kC},
    {"LslImmediateZeroKeepsCarry", 0x0008, {{1, 1}}, {}, {{0, 1}}, {}, kOne, kC | kV, kC | kV},
    {"AddImmediate3Carries", 0x1DC8, {{1, 0xFFFFFFFA}}, {}, {{0, 1}}, {}, kOne, 0, kC},
    {"SubRegisterOverflows", 0x1A88, {{1, 0x80000000}, {2, 1}}, {}, {{0, 0x7FFFFFFF}}, {}, kOne, 0, kC | kV},
    {"MovImmediateKeepsCarryAndOverflow",
     0x2300,
     {{3, 9}},
     {},
     {{3, 0}},
     {},
     kOne,
     kN | kC | kV,
     kZ | kC | kV},
    {"CmpImmediateEqual", 0x2805, {{0, 5}}, {}, {{0, 5}}, {}, kOne, 0, kZ | kC},
    {"AsrByRegisterBeyond32",
     0x4108,
     {{0, 0x80000000}, {1, 40}},
     {},
     {{0, 0xFFFFFFFF}},
     {},
     kShiftByRegister,
     0,
     kN | kC},
    // Only the low byte of Rs counts: 0x100 shifts by nothing.
    {"LslByRegisterZeroKeepsValueAndCarry",
     0x4088,
     {{0, 0x80000000}, {1, 0x100}},
     {},
     {{0, 0x80000000}},
     {},
     kShiftByRegister,
     kZ,
     kN},
    {"LslByRegister32", 0x4088, {{0, 1}, {1, 32}}, {}, {{0, 0}}, {}, kShiftByRegister, 0, kZ | kC},
    {"LsrByRegister33", 0x40C8, {{0, 0xFFFFFFFF}, {1, 33}}, {}, {{0, 0}}, {}, kShiftByRegister, kC, kZ},
    {"RorByRegister64",
     0x41C8,
     {{0, 0x80000001}, {1, 64}},
     {},
     {{0, 0x80000001}},
     {},
     kShiftByRegister,
     0,
     kN | kC},
    {"RorByRegister36",
     0x41C8,
     {{0, 0x18}, {1, 36}},
     {},
     {{0, 0x80000001}},
     {},
     kShiftByRegister,
     0,
     kN | kC},
    {"NegOfZeroIsFree", 0x4248, {{0, 7}, {1, 0}}, {}, {{0, 0}}, {}, 0, 0, kZ | kC},
    {"NegOfMinimumOverflows", 0x4248, {{1, 0x80000000}}, {}, {{0, 0x80000000}}, {}, 0, 0, kN | kV},
    {"TstIsFree", 0x4208, {{0, 0xF0}, {1, 0x0F}}, {}, {{0, 0xF0}}, {}, 0, kC, kZ | kC},
    {"AdcAddsCarry", 0x4148, {{0, 1}, {1, 2}}, {}, {{0, 4}}, {}, kOne, kC, 0},
    {"SbcWithoutCarrySubtractsOneMore", 0x4188, {{0, 5}, {1, 2}}, {}, {{0, 2}}, {}, kOne, 0, kC},
    // The multiplier cycles come from the old Rd: 0x12345 needs three.
    {"MulChargesCyclesOfOldRd",
     0x4348,
     {{0, 0x12345}, {1, 3}},
     {},
     {{0, 0x369CF}},
     {},
     kOne + 3,
     kC | kV,
     kC | kV},
    {"MvnOfZero", 0x43C8, {{1, 0}}, {}, {{0, 0xFFFFFFFF}}, {}, kOne, 0, kN},
    {"CmnCarriesIntoZero", 0x42C8, {{0, 0xFFFFFFFF}, {1, 1}}, {}, {{0, 0xFFFFFFFF}}, {}, kOne, 0, kZ | kC},
    {"BicClearsBits", 0x4388, {{0, 0xFF}, {1, 0x0F}}, {}, {{0, 0xF0}}, {}, kOne, 0, 0},
    {"AddLowPlusPcReadsAPlus4", 0x4478, {{0, 1}}, {}, {{0, kA + 5}}, {}, kOne, kZ, kZ},
    {"AddToHighRegisterSetsNoFlags", 0x4488, {{8, 0x10}, {1, 5}}, {}, {{8, 0x15}}, {}, kOne, kZ, kZ},
    {"CmpHighWithLow", 0x4580, {{8, 5}, {0, 5}}, {}, {}, {}, kOne, 0, kZ | kC},
    {"CmpLowWithHigh", 0x4543, {{3, 1}, {8, 2}}, {}, {}, {}, kOne, 0, kN},
    {"MovFromHighRegister", 0x4640, {{8, 0x77}}, {}, {{0, 0x77}}, {}, kOne, 0, 0},
    {"AddPcClearsBit1", 0xA000, {}, {}, {{0, kA + 4}}, {}, kOne, 0, 0, kA + 2},
    {"AddSp", 0xA803, {{13, 0x03007F00}}, {}, {{0, 0x03007F0C}}, {}, kOne},
    {"SubSp", 0xB082, {{13, kBase + 16}}, {}, {{13, kBase + 8}}, {}, kOne},
    {"ReservedMiscSlotIsUndefined", 0xB100, {{13, kBase}}, {}, {{13, kBase}}, {}, 4},
};

// A load adds one internal cycle to the fetch. A data word costs 1 + 3 + 17 = 21.
constexpr i32 kWordLoad = 1 + kCodeCost.s16 + kDataCost.n32;
// A data byte or halfword costs 1 + 3 + 19 = 23.
constexpr i32 kNarrowLoad = 1 + kCodeCost.s16 + kDataCost.n16;

// A THUMB LDRH at an odd address rotates, so 0x1234 read at kBase + 1 becomes 0x34000012. LDRSH at
// such an address sign-extends without rotating. A word at offset 1 is rotated by 8, turning
// 0x44332211 into 0x11443322. The PC-relative load at kA + 2 reads kA + 6 with bit 1 cleared, so
// it loads kA + 4, charged at the code region's N32. POP into r15 clears bit 0 of 0x08000201,
// stays in THUMB and pays a cartridge refill. STRB of 0x1FF at kBase + 1 leaves 0xFF00 in the
// word.
const InstructionCase kTransferCases[] = {
    {"LdrPcRelativeAlignsDown",
     0x4800,
     {},
     {{kA + 4, 0xFEEDBEEF}},
     {{0, 0xFEEDBEEF}},
     {},
     1 + kCodeCost.s16 + kCodeCost.n32,
     0,
     kNoFlags,
     kA + 2},
    {"LdrhOddAddressRotates",
     0x8808,
     {{1, kBase + 1}},
     {{kBase, 0x1234}},
     {{0, 0x34000012}},
     {},
     kNarrowLoad},
    {"LdrshOddAddressIsNotRotated",
     0x5E88,
     {{1, kBase + 1}, {2, 0}},
     {{kBase, 0x8000}},
     {{0, 0xFFFF8000}},
     {},
     kNarrowLoad},
    {"LdrsbRegisterOffset",
     0x5688,
     {{1, kBase}, {2, 3}},
     {{kBase, 0x80000000}},
     {{0, 0xFFFFFF80}},
     {},
     kNarrowLoad},
    {"LdrMisalignedRotates",
     0x6848,
     {{1, kBase + 1}},
     {{kBase + 4, 0x44332211}},
     {{0, 0x11443322}},
     {},
     kWordLoad},
    {"StrSpRelative",
     0x9002,
     {{13, kBase}, {0, 0xABCD}},
     {},
     {},
     {{kBase + 8, 0xABCD}},
     kCodeCost.n16 + kDataCost.n32},
    {"StrbImmediate",
     0x7048,
     {{1, kBase}, {0, 0x1FF}},
     {{kBase, 0}},
     {},
     {{kBase, 0xFF00}},
     kCodeCost.n16 + kDataCost.n16},
    {"StrhImmediate",
     0x8048,
     {{1, kBase}, {0, 0x12345678}},
     {{kBase, 0}},
     {},
     {{kBase, 0x56780000}},
     kCodeCost.n16 + kDataCost.n16},
    {"PushWithLr",
     0xB501,
     {{13, kBase + 16}, {0, 0xA}, {14, 0xB}},
     {},
     {{13, kBase + 8}},
     {{kBase + 8, 0xA}, {kBase + 12, 0xB}},
     kDataCost.n32 + kDataCost.s32 + kCodeCost.n16},
    {"PopWithPcStaysThumb",
     0xBD01,
     {{13, kBase}},
     {{kBase, 0xA}, {kBase + 4, 0x08000201}},
     {{0, 0xA}, {13, kBase + 8}, {15, 0x08000200}},
     {},
     1 + kDataCost.n32 + kDataCost.s32 + kRomCost.n16 + kRomCost.s16},
    {"StmiaBaseAfterLowerRegisterIsStoredFinal",
     0xC103,
     {{0, 0x11}, {1, kBase}},
     {},
     {{1, kBase + 8}},
     {{kBase, 0x11}, {kBase + 4, kBase + 8}},
     kDataCost.n32 + kDataCost.s32 + kCodeCost.n16},
    {"StmiaBaseFirstIsStoredUnchanged",
     0xC106,
     {{1, kBase}, {2, 0x22}},
     {},
     {{1, kBase + 8}},
     {{kBase, kBase}, {kBase + 4, 0x22}},
     kDataCost.n32 + kDataCost.s32 + kCodeCost.n16},
    {"LdmiaBaseInListKeepsLoadedValue",
     0xC906,
     {{1, kBase}},
     {{kBase, 0x11}, {kBase + 4, 0x22}},
     {{1, 0x11}, {2, 0x22}},
     {},
     1 + kDataCost.n32 + kDataCost.s32},
    {"LdmiaEmptyListKeepsBase",
     0xC800,
     {{0, kBase}},
     {},
     {{0, kBase}},
     {},
     1 + kDataCost.n32 - kDataCost.s32},
};

// A taken branch costs 3 + 8 = 11.
constexpr i32 kTaken = kOne + kThumbJump;

// A conditional branch at kA with offset field 2 lands at kA + 4 + 2 * 2 = kA + 8. When not taken,
// r15 stays at kA + 2 as the fixture set it. Field 0xFE is -2 and lands back at kA. The
// unconditional rows reach -2048 and +2046 bytes from address + 4; run at kA + 0x1000, the
// furthest-back one gives kA + 0x804. BgtNotTakenWithZ shows that Z alone fails GT even when N
// equals V.
const InstructionCase kBranchCases[] = {
    {"BeqTaken", 0xD002, {}, {}, {{15, kA + 8}}, {}, kTaken, kZ},
    {"BeqNotTaken", 0xD002, {}, {}, {{15, kA + 2}}, {}, kOne, 0},
    {"BneTaken", 0xD102, {}, {}, {{15, kA + 8}}, {}, kTaken, 0},
    {"BcsTaken", 0xD202, {}, {}, {{15, kA + 8}}, {}, kTaken, kC},
    {"BccNotTaken", 0xD302, {}, {}, {{15, kA + 2}}, {}, kOne, kC},
    {"BmiTaken", 0xD402, {}, {}, {{15, kA + 8}}, {}, kTaken, kN},
    {"BplNotTaken", 0xD502, {}, {}, {{15, kA + 2}}, {}, kOne, kN},
    {"BvsTaken", 0xD602, {}, {}, {{15, kA + 8}}, {}, kTaken, kV},
    {"BvcNotTaken", 0xD702, {}, {}, {{15, kA + 2}}, {}, kOne, kV},
    {"BhiNotTakenWithZ", 0xD802, {}, {}, {{15, kA + 2}}, {}, kOne, kC | kZ},
    {"BhiTaken", 0xD802, {}, {}, {{15, kA + 8}}, {}, kTaken, kC},
    {"BlsTakenWithCAndZ", 0xD902, {}, {}, {{15, kA + 8}}, {}, kTaken, kC | kZ},
    {"BgeTakenWithNAndV", 0xDA02, {}, {}, {{15, kA + 8}}, {}, kTaken, kN | kV},
    {"BgeNotTakenWithN", 0xDA02, {}, {}, {{15, kA + 2}}, {}, kOne, kN},
    {"BltTakenWithN", 0xDB02, {}, {}, {{15, kA + 8}}, {}, kTaken, kN},
    {"BgtNotTakenWithZ", 0xDC02, {}, {}, {{15, kA + 2}}, {}, kOne, kZ | kN | kV},
    {"BgtTakenWithNAndV", 0xDC02, {}, {}, {{15, kA + 8}}, {}, kTaken, kN | kV},
    {"BleTakenWithZ", 0xDD02, {}, {}, {{15, kA + 8}}, {}, kTaken, kZ},
    {"BleTakenWithV", 0xDD02, {}, {}, {{15, kA + 8}}, {}, kTaken, kV},
    {"BackwardConditional", 0xD0FE, {}, {}, {{15, kA}}, {}, kTaken, kZ},
    {"Condition1110IsAlwaysTaken", 0xDE02, {}, {}, {{15, kA + 8}}, {}, kTaken, 0},
    {"BranchFurthestBack",
     0xE400,
     {},
     {},
     {{15, kA + 0x1000 + 4 - 2048}},
     {},
     kTaken,
     0,
     kNoFlags,
     kA + 0x1000},
    {"BranchFurthestForward", 0xE3FF, {}, {}, {{15, kA + 4 + 2046}}, {}, kTaken},
};

class ThumbCaseTest : public InstructionCaseTest {};
TEST_P(ThumbCaseTest, Executes) {
    // Passing true sets the Thumb bit in the CPSR and runs the halfword through ExecuteThumb with
    // r15 at its address + 2. Executor is not touched.
    RunCase(GetParam(), true);
}

// Three suites share the one body, and CaseName names each test after its row.
INSTANTIATE_TEST_SUITE_P(Alu, ThumbCaseTest, ::testing::ValuesIn(kAluCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Transfer, ThumbCaseTest, ::testing::ValuesIn(kTransferCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Branch, ThumbCaseTest, ::testing::ValuesIn(kBranchCases), CaseName);

class ThumbStateTest : public TransferTest {
protected:
    void SetUp() override {
        // The base SetUp must run first because it starts the machine. The Thumb bit and Executor
        // are then set together, so tests can check that a state change moves both.
        TransferTest::SetUp();
        Machine.Cpu.Cpsr |= 0x20;
        Machine.Cpu.Executor = StepThumb;
    }
};

TEST_F(ThumbStateTest, BxChoosesTheStateByBitZero) {
    struct Case {
        u32 target;
        u32 pc;
        bool thumb;
        i32 cost;
    };
    // Bit 0 of the target picks the state and is cleared from r15. Bit 1 survives in THUMB, so
    // 0x08000003 lands at 0x08000002. An ARM target pays the cartridge's S32 + N32, 3 + 31 + 29 =
    // 63. A THUMB target pays N16 + S16, 3 + 37 + 41 = 81.
    const Case cases[] = {
        {0x08000000, 0x08000000, false, kOne + kRomCost.s32 + kRomCost.n32},
        {0x08000001, 0x08000000, true, kOne + kRomCost.n16 + kRomCost.s16},
        {0x08000003, 0x08000002, true, kOne + kRomCost.n16 + kRomCost.s16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // THUMB state is set again for each case, because the first case leaves the CPU in ARM.
        Machine.Cpu.Cpsr |= 0x20;
        Machine.Cpu.Executor = StepThumb;
        Machine.Cpu.Regs[0] = c.target;
        EXPECT_EQ(ExecuteThumb(0x4700), c.cost); // bx r0
        EXPECT_EQ(Machine.Cpu.Regs[15], c.pc);
        EXPECT_EQ((Machine.Cpu.Cpsr & 0x20) != 0, c.thumb);
        EXPECT_EQ(Machine.Cpu.Executor, c.thumb ? &StepThumb : &StepArm);
    }
}

TEST_F(ThumbStateTest, BxPcEntersArmAtTheNextWord) {
    // r15 reads as kA + 4, which is word aligned with bit 0 clear, so ARM resumes there. The
    // refill is in the code region: 3 + 7 + 11 = 21.
    EXPECT_EQ(ExecuteThumb(0x4778), kOne + kCodeCost.s32 + kCodeCost.n32); // bx pc at A
    EXPECT_EQ(Machine.Cpu.Regs[15], kA + 4);
    EXPECT_EQ(Machine.Cpu.Executor, &StepArm);
}

TEST_F(ThumbStateTest, BxWithH1SetDoesNothing) {
    Machine.Cpu.Regs[0] = 0x08000001;
    // With this encoding no cycles are charged, r15 keeps kA + 2 and the state stays THUMB, even
    // though r0 holds a THUMB target.
    EXPECT_EQ(ExecuteThumb(0x47F0), 0);
    EXPECT_EQ(Machine.Cpu.Regs[15], kA + 2);
    EXPECT_EQ(Machine.Cpu.Executor, &StepThumb);
}

TEST_F(ThumbStateTest, MovToPcClearsBitZeroAndStaysThumb) {
    Machine.Cpu.Regs[0] = 0x08000101;
    // Bit 0 of 0x08000101 is dropped and the state stays THUMB. The cost is the cartridge's N16 +
    // S16, 3 + 37 + 41 = 81.
    EXPECT_EQ(ExecuteThumb(0x4687), kOne + kRomCost.n16 + kRomCost.s16); // mov pc, r0
    EXPECT_EQ(Machine.Cpu.Regs[15], 0x08000100u);
    // The prefetch must already hold the halfword at the new r15.
    EXPECT_EQ(Machine.Cpu.Prefetch.Thumb[0], BusRead16(0x08000100));
    EXPECT_EQ(Machine.Cpu.Executor, &StepThumb);
}

TEST_F(ThumbStateTest, BranchWithLinkPairAtCartridgeStart) {
    // With a zero offset, the first half only sets r14 to its address + 4 and costs one S16.
    EXPECT_EQ(ExecuteThumb(0xF000, 0x08000000), kRomCost.s16);
    EXPECT_EQ(Machine.Cpu.Regs[14], 0x08000004u);
    // The second half at 0x08000002 jumps to r14 plus its zero offset, then sets r14 to its own
    // address + 2 with bit 0 set. It costs N16 + 2 * S16 = 37 + 82 = 119.
    EXPECT_EQ(ExecuteThumb(0xF800, 0x08000002), kRomCost.n16 + 2 * kRomCost.s16);
    EXPECT_EQ(Machine.Cpu.Regs[14], 0x08000005u);
    EXPECT_EQ(Machine.Cpu.Regs[15], 0x08000004u);
}

TEST_F(ThumbStateTest, BranchWithLinkHalvesAreIndependent) {
    // The first half's offset field of -1 is shifted left by 12, so r14 = kA + 4 - 4096.
    ExecuteThumb(0xF7FF, kA); // bl . : high part -1
    EXPECT_EQ(Machine.Cpu.Regs[14], kA + 4 - 4096);
    Machine.Cpu.Regs[14] += 0x100; // anything in between that moves LR moves the target
    // The second half adds its field 0x7FE shifted left by 1, which is 4092, to whatever r14
    // holds: kA + 4 - 4096 + 0x100 + 4092 = kA + 0x100.
    ExecuteThumb(0xFFFE, kA + 2);
    EXPECT_EQ(Machine.Cpu.Regs[15], kA + 0x100);
    // The return address is the second half's address + 2 with bit 0 set.
    EXPECT_EQ(Machine.Cpu.Regs[14], (kA + 4) | 1);
}

// MOV, CMP, ADD and SUB with an 8-bit immediate have a handler per Rd: each touches its own
// register and no other.
TEST_F(ThumbStateTest, ImmediateOperationsUseTheRdOfTheirEncoding) {
    // The loops cover the four operations times Rd 0-7.
    for (u32 op = 0; op < 4; ++op) {
        for (u32 rd = 0; rd < 8; ++rd) {
            for (u32 r = 0; r < 8; ++r) {
                Machine.Cpu.Regs[r] = 100 + r;
            }
            // Presetting Rd to 7 makes the four results differ: MOV 7, CMP leaves 7, ADD 14, SUB
            // 0.
            Machine.Cpu.Regs[rd] = 7; // CMP #7 finds it equal
            // The encoding puts the operation in bits 12-11, Rd in bits 10-8 and the immediate 7
            // in the low byte.
            ExecuteThumb(static_cast<u16>(0x2000 | (op << 11) | (rd << 8) | 7));
            const u32 expected[] = {7, 7, 14, 0}; // MOV, CMP, ADD, SUB
            for (u32 r = 0; r < 8; ++r) {
                EXPECT_EQ(Machine.Cpu.Regs[r], r == rd ? expected[op] : 100 + r)
                    << "op " << op << " rd " << rd;
            }
            // Z must be set exactly where the result or comparison is zero, which is CMP and SUB.
            EXPECT_EQ((Machine.Cpu.Cpsr & kZ) != 0, op == 1 || op == 3) << "op " << op << " rd " << rd;
        }
    }
}

TEST_F(ThumbStateTest, SwiEntersSupervisorInArmState) {
    // The SWI runs at 0x08000200, so r14 must get the next THUMB address, 0x08000202.
    ExecuteThumb(0xDF00, 0x08000200);
    // Masking with 0x3F also checks that the Thumb bit is clear, along with the Supervisor mode
    // 0x13.
    EXPECT_EQ(Machine.Cpu.Cpsr & 0x3F, 0x13u);
    EXPECT_EQ(Machine.Cpu.Regs[14], 0x08000202u);
    // r15 must hold the SWI vector, 8.
    EXPECT_EQ(Machine.Cpu.Regs[15], 8u);
    EXPECT_EQ(Machine.Cpu.Executor, &StepArm);
}

} // namespace
