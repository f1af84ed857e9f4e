// MainLoop. Every frame is emulated; a frame is drawn only when the previous one finished
// on the 60 Hz schedule. The loop may run up to 124 ms ahead before it sleeps, in 1 ms
// steps, so it never spins.
#include "shell/main_loop.h"

#include "audio/audio_output.h"
#include "core/frame.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "shell/emulator_window.h"
#include "shell/resources.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr i32 kMaxLeadMs = 124;
constexpr u32 kTitleInterval = 128;

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

u32 SteadyNow() {
    using namespace std::chrono;
    return static_cast<u32>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepOneMs() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PacingClock pacing = {SteadyNow, SleepOneMs};

void ShowFrameRate(u32 onTime) {
    std::snprintf(Machine.WindowTitle, sizeof(Machine.WindowTitle), kFrameRateTitle,
                  static_cast<int>(onTime * 60 / 127));
    if (EmulatorWindow* window = CurrentWindow()) {
        window->ShowTitle();
    }
}

bool AheadBy(u32 elapsed, i32 lead) {
    return static_cast<i32>(elapsed) < static_cast<i32>(FrameTarget(Machine.FrameCounter)) - lead;
}

bool WindowGone() {
    EmulatorWindow* window = CurrentWindow();
    return !window || window->Destroyed() || stopRequested.load();
}

} // namespace

PacingClock SteadyClock() {
    return {SteadyNow, SleepOneMs};
}

void SetPacingClock(const PacingClock& replacement) {
    pacing = replacement;
}

void RequestStop() {
    stopRequested.store(true);
}

// In 64 bits: (frame + 1) * 1000 would overflow 32 bits after about 20 hours.
u32 FrameTarget(u32 frame) {
    return static_cast<u32>((static_cast<u64>(frame) + 1) * 1000 / 60);
}

void MainLoop() {
    u32 draw = 1;
    u32 onTime = 0;
    Machine.Running = true;
    StartAudio();
    u32 start = pacing.Now();

    while (Machine.Running) {
        RunFrame(draw);
        u32 frame = Machine.FrameCounter;
        u32 elapsed = pacing.Now() - start;
        if (elapsed < FrameTarget(frame)) {
            draw = 1;
            ++onTime;
        } else {
            draw = 0; // late: emulate the next frame without drawing it
        }
        if (frame % kTitleInterval == 0) {
            ShowFrameRate(onTime);
            onTime = 0;
        }
        if (AheadBy(elapsed, kMaxLeadMs)) {
            while (AheadBy(pacing.Now() - start, kMaxLeadMs)) {
                pacing.Sleep();
            }
        }
        QCoreApplication::processEvents();
        if (WindowGone()) {
            Machine.Running = false;
        }
    }
    ShutDown();
}
