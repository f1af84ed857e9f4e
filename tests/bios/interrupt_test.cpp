// IntrWait and VBlankIntrWait with the program's handler and the flags at 0x03007FF8.
#include "bios_harness.h"

#include "core/machine_state.h"
#include "support/machine_fixture.h"

namespace {

class IntrWait : public BiosCalls {
protected:
    void SetUp() override {
        Start(false, TestProgram("bios_intrwait"));
        for (int frame = 0; frame < 60 && ReadWord(0x030000FC) != 0x600D600D; ++frame) {
            RunFrames(1);
        }
        ASSERT_EQ(ReadWord(0x030000FC), 0x600D600Du);
    }
    static u32 Result(u32 index) { return ReadWord(0x03000100 + 4 * index); }
};

TEST_F(IntrWait, VBlankIntrWaitReturnsAfterEachVBlank) {
    for (u32 i = 0; i < 10; ++i) {
        EXPECT_EQ(Result(i), i + 1);
    }
}

// Waiting for timer 1 from THUMB sleeps through several VBlanks and returns after exactly
// one timer interrupt, clearing only the timer's flag.
TEST_F(IntrWait, IntrWaitReturnsAfterTheInterruptAskedFor) {
    u32 vblanksBefore = Result(10), timerBefore = Result(11);
    u32 vblanksAfter = Result(12), timerAfter = Result(13), flags = Result(14);
    EXPECT_EQ(timerAfter, timerBefore + 1);
    EXPECT_GE(vblanksAfter, vblanksBefore + 1);
    EXPECT_EQ(flags & 0x10, 0u);
    EXPECT_EQ(flags & 0x01, 1u);
}

TEST_F(IntrWait, OldFlagEndsAWaitAtOnceUnlessDiscarded) {
    EXPECT_EQ(Result(17), Result(15));               // IntrWait(0): no new VBlank needed
    EXPECT_EQ(Result(19) & 1, 0u);                   // and the flag it found is cleared
    EXPECT_EQ(Result(22), Result(20) + 1);           // IntrWait(1): a fresh VBlank
    EXPECT_EQ(Machine.IoRegisters[0x208] & 1, 1);    // IME left on
    EXPECT_EQ(Machine.IoRegisters[0x202] & 0x11, 0); // the handler acknowledged IF
}

} // namespace
