// The paced loop with a window that is not a toolkit's: a run that begins paused starts the
// sound device when the game goes on, not never.
#include "core/machine_state.h"
#include "host_common/main_loop.h"
#include "support/machine_fixture.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace {

// Paused until it has answered `pausedFor` waits, closed once `lastFrame` has run.
class ScriptedWindow : public LoopWindow {
public:
    ScriptedWindow(u32 pausedFor, u32 lastFrame) : pausedFor(pausedFor), lastFrame(lastFrame) {}
    void ShowTitle() override {}
    void ProcessEvents() override { framesRun = Machine.FrameCounter; }
    void ProcessEventsFor(u32) override { ++waits; }
    bool Destroyed() const override { return Machine.FrameCounter >= lastFrame; }
    bool Paused() const override { return waits < pausedFor; }
    bool FastForwarding() const override { return false; }
    u32 FastForwardLimit() const override { return 0; }

    u32 framesRun = 0;

private:
    u32 pausedFor, lastFrame;
    u32 waits = 0;
};

// Always on time and never far ahead: the loop neither skips drawing nor sleeps.
u32 OnTime() {
    return FrameTarget(Machine.FrameCounter) - 1;
}
void NoSleep() {}

class LoopStart : public ::testing::TestWithParam<u32> {
protected:
    void SetUp() override { SetPacingClock({OnTime, NoSleep}); }
    void TearDown() override {
        SetLoopWindow(nullptr);
        SetPacingClock(SteadyClock());
        StopMachine();
    }
};

TEST_P(LoopStart, TheSoundStartsOnceTheGameRuns) {
    ASSERT_EQ(StartMachine(TestProgram("sound_tone440")), 0u);
    TestHost::audioStarts = 0;
    ScriptedWindow window(GetParam(), 30);
    SetLoopWindow(&window);
    MainLoop();
    EXPECT_GE(window.framesRun, 30u);
    EXPECT_EQ(TestHost::audioStarts, 1u);
}

// 0: the game runs from the start; 3: the first three waits are paused.
INSTANTIATE_TEST_SUITE_P(Pauses, LoopStart, ::testing::Values(0u, 3u));

} // namespace
