// Crash-safe saves: the save files are written once the game has left backup memory alone for
// a second, so that a crash or a kill loses at most the last second of saving.
#pragma once

// Any write to the chip: a burst of game writes is in progress.
void NoteBackupWrite();
// A write that changed the backup contents.
void NoteBackupChange();
// Called once at the end of every frame: writes the save files when the contents changed and
// the last write is a quiet second old. A burst still in progress is never written.
void FlushSaveWhenQuiet();

// Frames without a backup write before a change is written.
constexpr unsigned kQuietFrames = 60;
