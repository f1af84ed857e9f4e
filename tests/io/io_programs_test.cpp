// Test programs run by the CPU: interrupts taken while halted, halts ended by requests that
// IME or the I flag keep out, IME gating the entry on unmasking, requests taken when enabled,
// a timer polled in a tight loop, DMA bursts that could move nothing, DMA from the cartridge,
// serial transfers without a partner, and interrupts left pending by the I flag.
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

// Requests made while disabled are taken as soon as IME or IE enables them: the handler runs
// on the line of the write, before the instruction after it (which would count r8 up).
TEST_F(IoProgram, EnabledRequestsAreTakenBeforeTheNextInstruction) {
    Start("cpu_irq_enable_pending");
    RunFrames(4);
    ASSERT_EQ(IwramWord(0x30), 0xD0E0D0E0u);
    const struct {
        const char* name;
        u32 request;
    } cases[] = {{"IME set with VBlank requested", 0x01},
                 {"IE set with VBlank requested", 0x01},
                 {"IME set after a timer overflow", 0x08}};
    for (u32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        const u32 at = 16 * i;
        EXPECT_EQ(IwramWord(at + 4), IwramWord(at)); // same line
        EXPECT_EQ(IwramWord(at + 8) & cases[i].request, cases[i].request);
        EXPECT_EQ(IwramWord(at + 12), 0u); // before the next instruction
    }
}

// Transfers with nothing plugged in: the time of 8 or 32 bits at 256 KHz or 2 MHz (or of four
// multi-player slots at 115200 baud), all ones received, the start bit cleared, the interrupt
// when asked for; an external-clock transfer never ends.
TEST_F(IoProgram, SerialTransfersEndAloneWithTheirInterrupt) {
    Start("io_serial_alone");
    RunFrames(4);
    ASSERT_EQ(IwramWord(0xC4), 0xD0E0D0E0u);
    const struct {
        const char* name;
        u32 cycles;
        u32 siocnt;       // after the transfer
        u32 data0, data1; // 0x120-0x123, 0x124-0x127
        u32 data8;        // 0x12A
        bool interrupt;
    } cases[] = {
        {"8 bits, 256 KHz", 512, 0x4001, 0x12345678, 0, 0x12FF, true},
        {"8 bits, 2 MHz", 64, 0x4003, 0x12345678, 0, 0x12FF, true},
        {"32 bits, 256 KHz", 2048, 0x5001, 0xFFFFFFFF, 0, 0x1234, true},
        {"32 bits, 2 MHz", 256, 0x5003, 0xFFFFFFFF, 0, 0x1234, true},
        {"multi-player parent", 72 * 146, 0x6043, 0xFFFF1234, 0xFFFFFFFF, 0x1234, true},
        {"8 bits, no interrupt", 512, 0x0001, 0x12345678, 0xFFFFFFFF, 0x12FF, false},
    };
    u32 interrupts = 0;
    for (u32 i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].name);
        const u32 at = 32 * i;
        interrupts += cases[i].interrupt ? 1 : 0;
        // The wait (and the handler) see the end a few instructions after it.
        u32 seen = cases[i].interrupt ? IwramWord(at + 24) : IwramWord(at);
        EXPECT_GE(seen, cases[i].cycles);
        EXPECT_LT(seen, cases[i].cycles + 64);
        EXPECT_EQ(IwramWord(at + 4), cases[i].siocnt);
        EXPECT_EQ(IwramWord(at + 8), cases[i].data0);
        EXPECT_EQ(IwramWord(at + 12), cases[i].data1);
        EXPECT_EQ(IwramWord(at + 16), cases[i].data8);
        EXPECT_EQ(IwramWord(at + 20), interrupts);
    }
    EXPECT_EQ(IwramWord(0xC0), 0x4080u); // the external clock never came
    EXPECT_EQ(IwramWord(0xC8), 5u);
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

// A request already in IF is taken once IE and IME both enable it, before the next
// instruction; a write that leaves it disabled, or the I flag, keeps it pending.
TEST_F(IrqRules, EnablingARequestedInterruptTakesItBeforeTheNextInstruction) {
    struct Case {
        const char* name;
        u16 ie, ime; // before the write
        u32 offset;  // the write
        u16 value;
        bool iFlag;
        bool taken;
    };
    const Case cases[] = {{"IME set", 0x0008, 0, 0x208, 1, false, true},
                          {"IE bit set", 0x0000, 1, 0x200, 0x0018, false, true},
                          {"IE other bit", 0x0000, 1, 0x200, 0x0010, false, false},
                          {"IME cleared", 0x0008, 0, 0x208, 0, false, false},
                          {"IME set under the I flag", 0x0008, 0, 0x208, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        WriteIo(0x200, c.ie);
        WriteIo(0x208, c.ime);
        Machine.Cpu.Cpsr |= c.iFlag ? 0x80 : 0;
        Machine.IoRegisters[0x202] = 0x08; // timer 0 requested
        u32 next = Machine.Cpu.Regs[15];
        WriteIo(c.offset, c.value);
        EXPECT_FALSE(InIrqMode()); // taken by the CPU, not inside the write
        RunCpu(1);
        EXPECT_EQ(InIrqMode(), c.taken);
        if (c.taken) {
            EXPECT_EQ(Machine.Cpu.Regs[14], next + 4); // returns to the instruction after the write
        }
        EXPECT_EQ(ReadIo(0x202) & 0x08, 0x08); // the handler acknowledges, not the entry
    }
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
