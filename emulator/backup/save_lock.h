// One game, one writer: a running emulator holds an operating-system lock on a file beside the
// game's save, so that a second one on the same game knows to leave the save alone. The lock
// goes with the process, so a crash or a kill never leaves a game locked.
#pragma once

#include <string>

enum class SaveLock {
    kHeld,          // this process writes the save
    kHeldElsewhere, // another process does: this one must not write it
    kUnavailable,   // no lock file could be made anywhere: writes go on, guarded by the disk check
};

// Takes the lock of a game's save: `lockFile` beside the save, or `fallbackLockFile` when the
// save's folder cannot take a file. Releases any lock of another game first.
SaveLock LockSaveFiles(const std::string& lockFile, const std::string& fallbackLockFile);
// Releases the lock and removes its file.
void UnlockSaveFiles();
