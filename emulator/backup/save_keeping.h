// The save files of the running game as this run knows them: whether it may write them (the
// lock), what is on disk (to tell a file changed behind its back), and how the last writes went.
#pragma once

#include "backup/save_place.h"
#include "backup/save_status.h"
#include "core/types.h"

#include <string>

// A file as it was read or written: enough to tell that it changed since.
struct FileMark {
    std::string path;
    bool exists = false;
    u64 size = 0;
    u64 hash = 0;
};
FileMark MarkFile(const std::string& path);
FileMark MarkBytes(const std::string& path, const u8* data, size_t size);

// A game starts: its place, its lock, nothing unwritten. `dataFile` as named beside the game.
void BeginSaveKeeping(const std::string& romPath, const std::string& dataFile);
// The game ends: the lock goes.
void EndSaveKeeping();

// The data file as read at start-up or last written.
void RememberDataFile(const FileMark& mark);

// How writing the save data should go.
enum class DataWrite {
    kUnchanged, // the file already holds these bytes
    kWrite,     // write it where the game's files go
    kConflict,  // the file changed behind this run: write beside it
};
DataWrite DecideDataWrite(const std::string& dataFile, const u8* data, size_t size);
// Writes the save data beside a file that changed on disk, as "<file>.conflict-YYYYMMDD-HHMMSS"
// (the same name for the rest of the run).
void WriteConflictCopy(const std::string& dataFile, const u8* data, size_t size);

// Writes one of the save's files (data, record or clock) where the game's files go and tells
// the player what became of it. True when it was written, with its path in `writtenPath`.
bool WriteKeptFile(SaveFileKind kind, const std::string& besideGame, const u8* data, size_t size,
                   std::string* writtenPath = nullptr);
// The save (data and record) is written, or is not: tells the player when that changes.
void SaveWriteSettled(bool written, const std::string& path, const std::error_code& error);

// Nothing more is written for this run: another emulator holds the game, or the player gave up
// the unwritten data.
bool SaveDiscarded();
// The save went where the player chose: nothing more is written for this run.
void StopWritingSave();
// A failed save or clock file is due to be tried again at this frame.
bool SaveRetryDue(u32 frame);
bool SaveDataUnwritten();
bool ClockUnwritten();
