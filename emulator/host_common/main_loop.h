// The paced main loop: one frame, the pacing decision, the title every 128 frames, a
// wait only when far ahead, then the window's pending events.
#pragma once

#include "core/types.h"

// What the loop asks of the window toolkit: the window's events, its caption, whether it is
// still there, and the player's pause and fast-forward state.
class LoopWindow {
public:
    virtual ~LoopWindow() = default;
    // Shows Machine.WindowTitle as the window's caption.
    virtual void ShowTitle() = 0;
    // Answers the window's pending events without waiting for more.
    virtual void ProcessEvents() = 0;
    // Answers the window's events for up to `ms` milliseconds (nothing to emulate).
    virtual void ProcessEventsFor(u32 ms) = 0;
    // True once the window has been closed.
    virtual bool Destroyed() const = 0;
    virtual bool Paused() const = 0;
    virtual bool FastForwarding() const = 0;
    // Multiples of 60 frames per second; 0 for no limit.
    virtual u32 FastForwardLimit() const = 0;
    // Something became of the game's files (a save written elsewhere, or not at all): tell the player.
    virtual void ReportSaveNotices() {}
};
// The window of this run, or null: the loop ends when there is none.
void SetLoopWindow(LoopWindow* window);
LoopWindow* CurrentLoopWindow();

// The millisecond clock and the 1 ms sleep of the loop; tests substitute their own.
struct PacingClock {
    u32 (*Now)();
    void (*Sleep)();
};
PacingClock SteadyClock();
void SetPacingClock(const PacingClock& clock);

// Runs frames until the window is closed or a stop is requested, then ShutDown. While no game
// runs or the game is paused it only answers the window; fast-forward runs frames unpaced.
void MainLoop();
// The frame count jumped (a new game, a reset, a loaded state): the schedule and the sound
// start again from the current frame.
void RestartPacing();
// Ends the loop at its next event check as if the window had been closed; safe to call
// from a signal handler.
void RequestStop();
// A stop has been requested (a signal, a logout).
bool StopRequested();
// Forgets a stop request: tests run several loops in one process.
void ClearStopRequest();

// Milliseconds from the loop's start by which frame `frame` + 1 is due.
u32 FrameTarget(u32 frame);
