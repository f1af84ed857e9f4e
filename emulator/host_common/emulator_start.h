// The emulator program's order of events once its window is shown, the same for every
// toolkit: configuration, BIOS, the game (asked for when the command line names none),
// start-up, the main loop. A start-up failure is logged, shown to the user with the file it
// concerns, and ends the run with 255.
#pragma once

#include <string>

constexpr int kExitStartUpFailed = 255;

// What the start needs from the window.
class StartWindow {
public:
    virtual ~StartWindow() = default;
    // The file dialog; an empty path when cancelled.
    virtual std::string AskForGame() = 0;
    // The game runs: its title and the game commands.
    virtual void GameStarted() = 0;
};

// The window's title and class name in Machine, before the window is created.
void LoadWindowStrings();

// `readConfiguration` fills Machine's options and finds the BIOS; Machine.RomPath holds the
// command line's game, empty when `gameNamed` is false. Returns the exit code.
int RunEmulator(bool gameNamed, void (*readConfiguration)(), StartWindow& window);
