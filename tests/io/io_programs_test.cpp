// Test programs run by the CPU: interrupts taken while halted, a timer polled in a tight
// loop, DMA bursts that could move nothing, and interrupts left pending by the I flag.
#include "bus/interrupts.h"
#include "io_test_support.h"

#include <cstring>

namespace {

u32 IwramWord(u32 offset) {
    u32 value;
    std::memcpy(&value, &Machine.Iwram[offset], 4);
    return value;
}

class IoProgram : public ::testing::Test {
protected:
    void TearDown() override { StopMachine(); }

    static void Start(const char* program) {
        MachineConfig config;
        config.useBios = true;
        config.biosPath = TestBios("test_bios");
        ASSERT_EQ(StartMachine(TestProgram(program), config), 0u);
    }
};

TEST_F(IoProgram, HaltingProgramCountsTimerAndVBlankInterrupts) {
    Start("io_timer_vblank_irq");
    RunFrames(60);
    EXPECT_EQ(IwramWord(0), 60u); // one VBlank per frame
    // 60 frames of 280896 cycles hold 257 whole periods of 65536 cycles.
    EXPECT_EQ(IwramWord(4), 257u);
    EXPECT_GE(IwramWord(8), 257u); // every interrupt ended a halt
    EXPECT_LE(IwramWord(8), 317u);
}

TEST_F(IoProgram, HeadlessRunReportsTheSameCounts) {
    HeadlessResult result =
        RunHeadless({"--bios", TestBios("test_bios"), "--frames", "60", "--peek", "03000000:2", "--data-dir",
                     MakeTempDir(), TestProgram("io_timer_vblank_irq")});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.values["mem[0x03000000]"], "0000003C");
    EXPECT_EQ(result.values["mem[0x03000004]"], "00000101");
}

TEST_F(IoProgram, TightLoopReadingTheCounterSeesItCount) {
    Start("io_timer_poll");
    RunFrames(1);
    EXPECT_EQ(IwramWord(0), 1u);
    // A round of the loop takes tens of cycles, so 0x8000 counts take hundreds of reads.
    EXPECT_GT(IwramWord(4), 300u);
    EXPECT_LT(IwramWord(4), 0x8000u);
}

TEST_F(IoProgram, DmaThatCannotProgressDoesNotHangTheMachine) {
    Start("io_dma_no_progress");
    RunFrames(2);
    EXPECT_GT(IwramWord(0), 1000u); // the program kept running
    EXPECT_EQ(Machine.RunFlags & 0x3C, 0);
    EXPECT_EQ(Machine.Vram[0], 0); // source control 3 moved nothing
    EXPECT_EQ(ReadIo(0xDE) & 0x8000, 0);
}

TEST_F(IoProgram, HaltWithIrqsMaskedLastsAndLeavesTheBitPending) {
    Start("io_halt_masked");
    RunFrames(3);
    EXPECT_EQ(IwramWord(0), 0u);
    EXPECT_EQ(Machine.RunFlags & 1, 1);
    EXPECT_EQ(ReadIo(0x202) & 1, 1);
}

// Interrupt acceptance by the IME, IE and I rules, on a CPU running the idle program.
class IrqRules : public IoProgram {
protected:
    void SetUp() override {
        Start("idle_loop");
        RunFrames(1);
        WriteIo(0x202, 0xFFFF); // nothing pending
    }
    static bool InIrqMode() { return (Machine.Cpu.Cpsr & 0x1F) == 0x12; }
};

TEST_F(IrqRules, WritingIeOrImeWithAPendingBitTakesNoInterrupt) {
    Machine.IoRegisters[0x202] = 0x08; // timer 0 pending
    WriteIo(0x200, 0x0008);
    WriteIo(0x208, 1);
    EXPECT_FALSE(InIrqMode());
    RaiseIrq(0x0010); // a raise of a bit that IE does not enable
    EXPECT_FALSE(InIrqMode());
    RaiseIrq(0x0008);
    EXPECT_TRUE(InIrqMode());
    EXPECT_EQ(Machine.Cpu.Regs[15], 0x18u);
}

TEST_F(IrqRules, RaiseWithImeClearOnlySetsTheFlag) {
    WriteIo(0x200, 0x0100);
    WriteIo(0x208, 0);
    RaiseIrq(0x0100);
    EXPECT_FALSE(InIrqMode());
    EXPECT_EQ(ReadIo(0x202), 0x0100);
}

TEST_F(IrqRules, RaiseWithTheIFlagSetLeavesTheCpuHalted) {
    WriteIo(0x200, 0x0001);
    WriteIo(0x208, 1);
    Machine.Cpu.Cpsr |= 0x80;
    WriteIo(0x300, 0);
    RaiseIrq(0x0001);
    EXPECT_FALSE(InIrqMode());
    EXPECT_EQ(Machine.RunFlags & 1, 1);
    Machine.Cpu.Cpsr &= ~0x80u;
    RaiseIrq(0x0001);
    EXPECT_TRUE(InIrqMode());
    EXPECT_EQ(Machine.RunFlags & 3, 0);
}

} // namespace
