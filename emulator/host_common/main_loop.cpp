// MainLoop. Every frame is emulated; a frame is drawn only when the previous one finished
// on the 60 Hz schedule. The loop may run up to 124 ms ahead before it sleeps until it is
// back within that lead, so it never spins. Paused or without a game it answers the window
// every 10 ms; fast-forward runs frames unpaced, without sound, drawing one frame per 1/60 s.
#include "host_common/main_loop.h"

#include "backup/save_status.h"

#include "audio/audio_output.h"
#include "core/frame.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/audio_buffers.h"
#include "host_common/fast_forward.h"
#include "host_common/game_session.h"
#include "host_common/window_texts.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr i32 kMaxLeadMs = 124;
constexpr u32 kTitleInterval = 128;

LoopWindow* loopWindow = nullptr;
std::atomic<bool> stopRequested{false};
bool restartPacing = false;
static_assert(std::atomic<bool>::is_always_lock_free);

u32 SteadyNow() {
    using namespace std::chrono;
    return static_cast<u32>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Where the current wait for the schedule ends on the steady clock; 0 when none is known.
u32 waitEnd = 0;

// A known wait is slept in one call, so that waiting 20 ms wakes the thread once rather than
// twenty times; otherwise 1 ms.
void SleepForWait() {
    i32 left = static_cast<i32>(waitEnd - SteadyNow());
    std::this_thread::sleep_for(std::chrono::milliseconds(waitEnd != 0 && left > 1 ? left : 1));
}

PacingClock pacing = {SteadyNow, SleepForWait};

void ShowTitle() {
    if (loopWindow) {
        loopWindow->ShowTitle();
    }
}

void ShowRate(const char* format, u32 rate) {
    std::snprintf(Machine.WindowTitle, sizeof(Machine.WindowTitle), format, static_cast<int>(rate));
    ShowTitle();
}

void ShowFrameRate(u32 onTime) {
    ShowRate(kFrameRateTitle, onTime * 60 / 127);
}

enum class Mode { kWaiting, kPaced, kFast };

Mode WantedMode() {
    if (!GameRunning() || (loopWindow && loopWindow->Paused())) {
        return Mode::kWaiting;
    }
    return loopWindow && loopWindow->FastForwarding() ? Mode::kFast : Mode::kPaced;
}

u32 FastForwardLimit() {
    return loopWindow ? loopWindow->FastForwardLimit() : 0;
}

void ProcessEvents() {
    if (loopWindow) {
        loopWindow->ProcessEvents();
    }
}

void AnswerWindowWhileWaiting() {
    if (loopWindow) {
        loopWindow->ProcessEventsFor(10);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool AheadBy(u32 elapsed, i32 lead) {
    return static_cast<i32>(elapsed) < static_cast<i32>(FrameTarget(Machine.FrameCounter)) - lead;
}

bool WindowGone() {
    return !loopWindow || loopWindow->Destroyed() || stopRequested.load();
}

} // namespace

void SetLoopWindow(LoopWindow* window) {
    loopWindow = window;
}

LoopWindow* CurrentLoopWindow() {
    return loopWindow;
}

PacingClock SteadyClock() {
    return {SteadyNow, SleepForWait};
}

void SetPacingClock(const PacingClock& replacement) {
    pacing = replacement;
}

void RequestStop() {
    stopRequested.store(true);
}

bool StopRequested() {
    return stopRequested.load();
}

void ClearStopRequest() {
    stopRequested.store(false);
}

void RestartPacing() {
    restartPacing = true;
}

// In 64 bits: (frame + 1) * 1000 would overflow 32 bits after about 20 hours.
u32 FrameTarget(u32 frame) {
    return static_cast<u32>((static_cast<u64>(frame) + 1) * 1000 / 60);
}

void MainLoop() {
    u32 draw = 1;
    u32 onTime = 0;
    Machine.Running = true;
    Mode mode = WantedMode();
    bool soundStarted = mode != Mode::kWaiting;
    if (soundStarted) {
        StartAudio();
    }
    u32 start = pacing.Now();
    FastForwardPacer fast;
    restartPacing = false;
    std::string titleBeforePause; // the rate title while paused or fast-forwarding

    while (Machine.Running) {
        Mode wanted = WantedMode();
        if (wanted != mode || restartPacing) {
            if (wanted == Mode::kPaced) {
                if (!soundStarted && GameRunning()) {
                    StartAudio(); // the run began paused: the device has not played yet
                    soundStarted = true;
                }
                // Back on the 60 Hz schedule from this frame on, the sound three slots ahead.
                AudioBuffers::Resume(Machine.FrameCounter + 1);
                start = pacing.Now() - FrameTarget(Machine.FrameCounter);
                draw = 1;
                onTime = 0;
                if (!titleBeforePause.empty()) {
                    std::snprintf(Machine.WindowTitle, sizeof(Machine.WindowTitle), "%s",
                                  titleBeforePause.c_str());
                    ShowTitle();
                    titleBeforePause.clear();
                }
            } else {
                AudioBuffers::FadeOut();
                if (titleBeforePause.empty()) {
                    titleBeforePause = Machine.WindowTitle; // back when the schedule resumes
                }
            }
            if (wanted == Mode::kFast) {
                fast.Start(pacing.Now(), FastForwardLimit());
            }
            if (wanted == Mode::kWaiting && GameRunning()) {
                std::snprintf(Machine.WindowTitle, sizeof(Machine.WindowTitle), "%s", kPausedTitle);
                ShowTitle();
            }
            mode = wanted;
            restartPacing = false;
        }

        if (mode == Mode::kWaiting) {
            AnswerWindowWhileWaiting();
        } else if (mode == Mode::kFast) {
            RunFrame(fast.DrawNext(pacing.Now()) ? 1 : 0);
            u32 rate = 0;
            if (fast.RateDue(pacing.Now(), rate)) {
                ShowRate(kFastForwardTitle, rate);
            }
            while (fast.AheadOfLimit(pacing.Now())) {
                pacing.Sleep();
            }
            ProcessEvents();
        } else {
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
                waitEnd = start + FrameTarget(Machine.FrameCounter) - kMaxLeadMs;
                while (AheadBy(pacing.Now() - start, kMaxLeadMs)) {
                    pacing.Sleep();
                }
                waitEnd = 0;
            }
            ProcessEvents();
        }
        if (SaveNoticesPending() && loopWindow && !WindowGone()) {
            loopWindow->ReportSaveNotices();
        }
        if (WindowGone()) {
            Machine.Running = false;
        }
    }
    StopGame();
}
