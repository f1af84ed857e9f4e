// The flush after a quiet second of backup memory.
#include "backup/save_flush.h"

#include "backup/backup.h"
#include "backup/clock_file.h"
#include "backup/save_keeping.h"
#include "core/machine_state.h"

void NoteBackupWrite() {
    Machine.Backup.LastStoreFrame = Machine.FrameCounter;
}

void NoteBackupChange() {
    Machine.Backup.GameWroteBackup = true;
    Machine.Backup.SaveDirty = true;
    Machine.Backup.LastStoreFrame = Machine.FrameCounter;
}

void FlushSaveWhenQuiet() {
    // A file that could not be written is tried again every few seconds, the data kept meanwhile.
    bool retry = SaveRetryDue(Machine.FrameCounter);
    WriteClockFile(retry); // a clock setting is one write: no burst to wait for
    BackupState& b = Machine.Backup;
    if (retry && SaveDataUnwritten() && Machine.SaveFileLoaded) {
        b.SaveDirty = false;
        WriteSaveFile();
        return;
    }
    if (!b.SaveDirty || !Machine.SaveFileLoaded) {
        return;
    }
    // Unsigned difference: correct across a wrap of the frame counter.
    if (Machine.FrameCounter - b.LastStoreFrame < kQuietFrames) {
        return;
    }
    b.SaveDirty = false;
    WriteSaveFile();
}
