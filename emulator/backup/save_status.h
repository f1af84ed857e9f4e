// What became of the running game's save files, for the host to tell the player, and what the
// host may do about a save that could not be written.
#pragma once

#include <string>
#include <system_error>
#include <vector>

enum class SaveNoticeKind {
    kMoved,        // written, to the fallback folder: the game's folder refused it
    kNotWritten,   // no place took it: the data stays in memory and is tried again
    kWrittenAgain, // written after failures
    kConflict,     // the file changed on disk behind this run: this run's data went beside it
    kReadOnly,     // another emulator holds the game: this one leaves its save alone
};

// The file kinds a notice can be about.
enum class SaveFileKind { kSave, kClock };

struct SaveNotice {
    SaveNoticeKind kind;
    SaveFileKind file;
    std::string path;      // the file written, tried, or the copy beside a changed file
    std::error_code error; // why a place refused it
    bool firstFailure;     // the first failure of the save since the game started: worth a box
};

void PostSaveNotice(SaveNotice notice);
bool SaveNoticesPending();
std::vector<SaveNotice> TakeSaveNotices();

// Another emulator holds the running game: its save is not written by this one.
bool SaveIsReadOnly();
// The last attempt to write the save failed everywhere: progress would be lost on closing.
bool SaveUnwritten();
// Tries the save files again now (the player asked to); true when nothing is left unwritten.
bool RetrySave();
// Writes the save data to a file the player chose (and its record beside it, where its name
// allows one); the result of the data file.
std::error_code WriteSaveCopy(const std::string& path);
// The player gave up the unwritten progress: nothing more is written for this run.
void DiscardUnsavedSave();
