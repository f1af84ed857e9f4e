// Test programs run by the CPU: interrupts taken while halted, halts ended by requests that
// IME or the I flag keep out, IME gating the entry on unmasking, a timer polled in a tight
// loop, DMA bursts that could move nothing, DMA from the cartridge, and interrupts left
// pending by the I flag.
#include "bus/interrupts.h"
#include "cpu/cpu.h"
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

TEST_F(IoProgram, HaltWithIrqsMaskedEndsAtTheRequestAndTakesNoInterrupt) {
    Start("io_halt_masked");
    RunFrames(3);
    EXPECT_EQ(IwramWord(0), 1u); // the code after the halt ran
    EXPECT_EQ(Machine.RunFlags & 3, 0);
    EXPECT_EQ(Machine.Cpu.Cpsr & 0x1F, 0x1Fu);
    EXPECT_EQ(ReadIo(0x202) & 1, 1);
}

TEST_F(IoProgram, HaltWithImeOffWakesOncePerVBlank) {
    Start("io_halt_ime_off");
    RunFrames(10);
    EXPECT_EQ(IwramWord(0), 10u);
    EXPECT_EQ(IwramWord(4), 160u); // woken by the VBlank request at line 160
    EXPECT_EQ(IwramWord(8), 0u);   // no interrupt taken
}

TEST_F(IoProgram, ImeGatesTheIrqWhenTheIFlagIsCleared) {
    Start("cpu_irq_ime_gate");
    RunFrames(2);
    EXPECT_EQ(IwramWord(0), 0u); // MSR with IME off
    EXPECT_EQ(IwramWord(4), 0u); // SPSR restore with IME off
    EXPECT_EQ(IwramWord(8), 1u); // MSR with IME on
    EXPECT_EQ(IwramWord(12), 0xD0E0D0E0u);
}

TEST_F(IoProgram, DmaFromTheCartridgeAlwaysStepsItsSourceForward) {
    Start("io_dma_rom_source");
    RunFrames(1);
    ASSERT_EQ(IwramWord(0x50), 0xD0E0D0E0u);
    for (u32 i = 0; i < 8; ++i) {
        const u32 expected = 0x10203040u + 0x01010101u * i;
        EXPECT_EQ(IwramWord(4 * i), expected) << "fixed, word " << i;
        EXPECT_EQ(IwramWord(0x20 + 4 * i), expected) << "decrement, word " << i;
    }
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(IwramWord(0x40 + 4 * i), 0xCAFEF00Du) << "fixed EWRAM source, word " << i;
    }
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

TEST_F(IrqRules, RaiseWithTheIFlagSetEndsTheHaltWithoutTheInterrupt) {
    WriteIo(0x200, 0x0001);
    WriteIo(0x208, 1);
    Machine.Cpu.Cpsr |= 0x80;
    WriteIo(0x300, 0);
    EXPECT_EQ(Machine.RunFlags & 1, 1);
    RaiseIrq(0x0001);
    RunCpu(100);
    EXPECT_FALSE(InIrqMode());
    EXPECT_EQ(Machine.RunFlags & 3, 0);
    Machine.Cpu.Cpsr &= ~0x80u;
    RaiseIrq(0x0001);
    EXPECT_TRUE(InIrqMode());
}

// A halt or stop entered while an enabled interrupt is already requested ends at once;
// without a request it lasts until one arrives, whatever IME says.
TEST_F(IrqRules, HaltEndsOnAnEnabledRequestWhateverIme) {
    for (u16 haltcnt : {0x0000, 0x8000}) {
        SCOPED_TRACE(haltcnt);
        WriteIo(0x200, 0x0008);
        WriteIo(0x208, 0);
        WriteIo(0x202, 0xFFFF);
        RaiseIrq(0x0010); // not enabled in IE
        WriteIo(0x300, haltcnt);
        EXPECT_NE(Machine.RunFlags & 3, 0);
        RunCpu(100);
        EXPECT_NE(Machine.RunFlags & 3, 0);
        RaiseIrq(0x0008);
        RunCpu(100);
        EXPECT_EQ(Machine.RunFlags & 3, 0);
        EXPECT_FALSE(InIrqMode());
        WriteIo(0x300, haltcnt); // requested already: no halt at all
        EXPECT_EQ(Machine.RunFlags & 3, 0);
    }
}

} // namespace
