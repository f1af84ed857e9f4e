// Keeping the save files: the lock, the disk check before every write, and the telling of
// what became of each write. A failure is logged and shown once when it begins and once when
// it ends, not at every retry.
#include "backup/save_keeping.h"

#include "backup/atomic_file.h"
#include "backup/save_lock.h"
#include "core/file_access.h"
#include "core/fnv_hash.h"
#include "core/log.h"
#include "core/machine_state.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Retries of a save that could not be written: about every five seconds.
constexpr u32 kRetryFrames = 300;

// One game's run of save keeping. The single instance below is rebuilt by BeginSaveKeeping and
// read by every function after it.
struct Keeping {
    std::string romPath;
    bool readOnly = false;
    bool unwritten = false; // the save's last write failed everywhere
    bool clockUnwritten = false;
    bool failureShown = false; // the box of this game's run
    bool discarded = false;
    // Shared by save and clock failures, so SaveRetryDue counts from whichever of them failed
    // last.
    u32 failedFrame = 0;
    FileMark data;            // the data file as last read or written
    std::string conflictCopy; // where this run's data goes after the file changed behind it
};

Keeping keeping;

// Two missing files count as the same whatever their size and hash fields hold.
bool SameContents(const FileMark& a, const FileMark& b) {
    return a.exists == b.exists && (!a.exists || (a.size == b.size && a.hash == b.hash));
}

void Log(const std::string& line) {
    LogText((" " + line + "\n").c_str());
}

} // namespace

// Hashes the file in 64 KiB chunks, chaining each chunk's hash into the next. A missing file gives
// a mark with exists false and no hash. A read that returns nothing ends the loop just as the end
// of the file does.
FileMark MarkFile(const std::string& path) {
    FileMark mark;
    mark.path = path;
    std::FILE* file = OpenFile(path, "rb");
    if (!file) {
        return mark;
    }
    mark.exists = true;
    u8 chunk[65536];
    u64 hash = kFnvOffsetBasis;
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        hash = Fnv1a64(chunk, read, hash);
        mark.size += read;
    }
    std::fclose(file);
    mark.hash = hash;
    return mark;
}

FileMark MarkBytes(const std::string& path, const u8* data, size_t size) {
    return {path, true, size, Fnv1a64(data, size)};
}

// A new run with the same image path keeps failureShown, so the failure box is not shown again
// after a reset. A lock held by another process makes this run read-only and posts a notice.
void BeginSaveKeeping(const std::string& romPath, const std::string& dataFile) {
    bool sameGame = keeping.romPath == romPath;
    bool shown = sameGame && keeping.failureShown;
    keeping = Keeping{};
    keeping.romPath = romPath;
    keeping.failureShown = shown; // a reset is the same game played on
    SaveLock lock = LockSaveFiles(dataFile + ".lock", InFallbackFolder(romPath, dataFile) + ".lock");
    if (lock == SaveLock::kHeldElsewhere) {
        keeping.readOnly = true;
        Log("Another emulator holds " + dataFile + ": this one does not write the save");
        PostSaveNotice({SaveNoticeKind::kReadOnly, SaveFileKind::kSave, dataFile, {}, false});
    }
}

void EndSaveKeeping() {
    UnlockSaveFiles();
    keeping.readOnly = false;
    keeping.unwritten = false;
    keeping.clockUnwritten = false;
}

void RememberDataFile(const FileMark& mark) {
    keeping.data = mark;
}

// Once a conflict copy exists, every later write of the run goes to it. Contents equal to the
// buffer need no write. Otherwise the file may be replaced only if it still matches what this run
// last read or wrote at that path. When the remembered mark names another path, the expected mark
// is a missing file, so any file found there counts as a conflict.
DataWrite DecideDataWrite(const std::string& dataFile, const u8* data, size_t size) {
    if (!keeping.conflictCopy.empty()) {
        return DataWrite::kConflict;
    }
    std::string path = PlacedPath(dataFile);
    FileMark onDisk = MarkFile(path);
    if (SameContents(onDisk, MarkBytes(path, data, size))) {
        keeping.data = onDisk;
        return DataWrite::kUnchanged;
    }
    // A file this run never saw at this place must not be there either.
    FileMark expected = keeping.data.path == path ? keeping.data : FileMark{path};
    return SameContents(onDisk, expected) ? DataWrite::kWrite : DataWrite::kConflict;
}

// The copy's name is stamped once per run, and the log line and notice come only with that first
// write. Every call settles the write, so a later success ends a failure.
void WriteConflictCopy(const std::string& dataFile, const u8* data, size_t size) {
    bool first = keeping.conflictCopy.empty();
    if (first) {
        keeping.conflictCopy = PlacedPath(dataFile) + ".conflict-" + FileNameStamp(std::time(nullptr));
    }
    FileWrite write = ReplaceFileContents(keeping.conflictCopy, data, size);
    if (first) {
        Log("The save file " + PlacedPath(dataFile) +
            " changed on disk; it is kept and this run's save went to " + keeping.conflictCopy);
        PostSaveNotice(
            {SaveNoticeKind::kConflict, SaveFileKind::kSave, keeping.conflictCopy, write.error, false});
    }
    SaveWriteSettled(static_cast<bool>(write), keeping.conflictCopy, write.error);
}

// Posts a moved notice only when this write is the one that turned saving to the fallback folder.
// Clock failures are logged once when they begin and tracked apart from the save. A save failure
// is settled here, but a success is left for the caller to settle.
bool WriteKeptFile(SaveFileKind kind, const std::string& besideGame, const u8* data, size_t size,
                   std::string* writtenPath) {
    bool wasFallback = SavingToFallback();
    PlacedWrite write = WriteGameFile(besideGame, data, size);
    if (write.result && !wasFallback && SavingToFallback()) {
        PostSaveNotice({SaveNoticeKind::kMoved, kind, write.path, write.besideGame, false});
    }
    if (kind == SaveFileKind::kClock) {
        if (!write.result && !keeping.clockUnwritten) {
            Log("WARNING: Could not write " + write.path + ": " + WriteFailureWords(write.result.error));
            PostSaveNotice({SaveNoticeKind::kNotWritten, kind, write.path, write.result.error, false});
        }
        keeping.clockUnwritten = !write.result;
        if (!write.result) {
            keeping.failedFrame = Machine.FrameCounter;
        }
        return static_cast<bool>(write.result);
    }
    if (write.result && writtenPath) {
        *writtenPath = write.path;
    }
    if (!write.result) {
        SaveWriteSettled(false, write.path, write.result.error);
    }
    return static_cast<bool>(write.result);
}

// Logs and notifies once when failures begin and once when they end. failedFrame is renewed on
// each failure, so retries wait from the latest one.
void SaveWriteSettled(bool written, const std::string& path, const std::error_code& error) {
    if (written) {
        if (keeping.unwritten) {
            Log("The save is written again: " + path);
            PostSaveNotice({SaveNoticeKind::kWrittenAgain, SaveFileKind::kSave, path, {}, false});
        }
        keeping.unwritten = false;
        return;
    }
    keeping.failedFrame = Machine.FrameCounter;
    if (keeping.unwritten) {
        return; // told when it began
    }
    keeping.unwritten = true;
    Log("WARNING: Could not write the save file " + path + ": " + WriteFailureWords(error) +
        "; the save is kept in memory and tried again");
    PostSaveNotice({SaveNoticeKind::kNotWritten, SaveFileKind::kSave, path, error, !keeping.failureShown});
    keeping.failureShown = true;
}

bool SaveDataUnwritten() {
    return keeping.unwritten;
}

bool ClockUnwritten() {
    return keeping.clockUnwritten;
}

bool SaveIsReadOnly() {
    return keeping.readOnly;
}

// Neither a read-only run nor a discarded save counts as unwritten, so nothing waits on them.
bool SaveUnwritten() {
    return (keeping.unwritten || keeping.clockUnwritten) && !keeping.discarded && !keeping.readOnly;
}

bool SaveDiscarded() {
    return keeping.discarded || keeping.readOnly;
}

void StopWritingSave() {
    keeping.discarded = true;
}

void DiscardUnsavedSave() {
    StopWritingSave();
    Log("The player gave up the save that could not be written");
}

// The unsigned difference stays correct when the frame counter wraps. A failure at frame 1000 is
// retried from frame 1300 onward.
bool SaveRetryDue(u32 frame) {
    return (keeping.unwritten || keeping.clockUnwritten) && frame - keeping.failedFrame >= kRetryFrames;
}
