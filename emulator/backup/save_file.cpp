// The save files: the data file holds the first bytes of BackupBuffer, the info file the
// save method they belong to (4 bytes, little-endian). Read once at start-up, written once
// at shutdown.
#include "backup/save_file.h"

#include "backup/atomic_file.h"
#include "backup/backup.h"
#include "backup/clock_file.h"
#include "backup/save_keeping.h"
#include "bus/memory_regions.h"
#include "core/file_access.h"
#include "core/host.h"
#include "core/log.h"
#include "core/machine_state.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

SavedDataSource savedDataSource = nullptr;

const char* kConflictCaption = "记忆方式冲突";
const char* kConflictText = "您设定的卡带记忆方式与保存记录不符！是否使用保存的记忆方式？";

bool IsKnownMethod(u32 method) {
    return method == kSaveAuto || method == kSaveNone || SaveDataSize(method) != 0;
}

// The recorded method, or false when the file is missing, shorter than 4 bytes or names no
// method we know (a damaged record is treated as no record).
bool ReadInfoFile(const std::string& path, u32& method) {
    std::FILE* file = OpenFile(path, "rb");
    if (!file) {
        return false;
    }
    Machine.Backup.OnDisk.InfoExists = true;
    u8 bytes[4];
    bool complete = std::fread(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
    std::fclose(file);
    if (!complete) {
        return false;
    }
    method = bus::LoadLe<u32>(bytes);
    if (!IsKnownMethod(method)) {
        return false;
    }
    Machine.Backup.OnDisk.InfoMethod = method;
    return true;
}

// Fills the start of the buffer with up to `size` bytes of the data file. A data file that
// exists but cannot be read is marked so that shutdown does not replace it.
void ReadDataFile(const std::string& path, u32 size) {
    BackupState& b = Machine.Backup;
    std::FILE* file = OpenFile(path, "rb");
    if (!file) {
        b.KeepSaveData = errno != ENOENT;
        b.OnDisk.DataExists = b.KeepSaveData;
        return;
    }
    b.OnDisk.DataExists = true;
    size_t read = 0;
    if (b.BackupBuffer && size <= b.BackupBufferSize) {
        read = std::fread(b.BackupBuffer, 1, size, file);
    }
    b.KeepSaveData = std::ferror(file) != 0;
    // The file's length, to know whether the game saw all of it.
    long length = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    std::fclose(file);
    b.OnDisk.DataSize = length < 0 ? ~u64{0} : static_cast<u64>(length);
    b.OnDisk.DataInBuffer = !b.KeepSaveData && b.OnDisk.DataSize == read;
}

// A recorded method replaces a forced one only when the user says so; automatic mode takes
// it without a question.
void SettleRecordedMethod(u32 recorded) {
    BackupState& b = Machine.Backup;
    u32 inEffect = b.SaveMethod;
    // The game-code table knows the cartridge better than a record of an earlier guess.
    if (recorded == kSaveAuto || recorded == inEffect || b.MethodFromGameTable) {
        return;
    }
    if (inEffect == kSaveAuto) {
        b.SaveMethod = recorded;
        return;
    }
    b.MethodAnswered = true;
    if (Host::MessageBox(kConflictText, kConflictCaption, Host::kMbYesNo | Host::kMbIconQuestion) ==
        Host::kIdYes) {
        b.SaveMethod = recorded;
    }
}

// The data file holds something other than what the buffer would replace it with: another
// size, another recorded method, or contents the game never saw.
bool DataFileIsOfAnotherKind(const SaveFilesOnDisk& disk, u32 method, u32 size) {
    if (!disk.DataExists) {
        return false;
    }
    bool otherMethod = disk.InfoExists && disk.InfoMethod != kSaveAuto && disk.InfoMethod != method;
    return otherMethod || disk.DataSize != size || !disk.DataInBuffer;
}

// Copies the data file about to be replaced to "<data file>.bak" the way saves are written;
// false when the copy could not be made.
bool KeepPreviousData(const std::string& dataPath) {
    std::string backupPath = dataPath + ".bak";
    std::vector<u8> bytes;
    FileWrite copy{std::make_error_code(std::errc::io_error)};
    if (ReadFileBytes(dataPath, bytes)) {
        copy = ReplaceFileContents(backupPath, bytes.data(), bytes.size());
    }
    if (!copy) {
        LogText((" WARNING: Could not keep the previous save data as " + backupPath +
                 "; the save was not replaced\n")
                    .c_str());
        SaveWriteSettled(false, backupPath, copy.error);
        return false;
    }
    LogText(
        (" Save data of another kind replaced; the previous file is kept as " + backupPath + "\n").c_str());
    return true;
}

// The save data goes to disk unless the file already holds it; a file changed behind this run
// is kept and the data goes beside it. True when the data is on disk where the record goes.
bool WriteDataFile(const SaveFileNames& names, u32 size, bool otherKind) {
    BackupState& b = Machine.Backup;
    switch (DecideDataWrite(names.data, b.BackupBuffer, size)) {
    case DataWrite::kUnchanged:
        return true;
    case DataWrite::kConflict:
        WriteConflictCopy(names.data, b.BackupBuffer, size);
        return false; // the record stays as the other writer left it
    case DataWrite::kWrite:
        break;
    }
    if (otherKind && !KeepPreviousData(ReadablePath(names.data))) {
        return false; // without a copy of the old save, it is not replaced
    }
    std::string written;
    if (!WriteKeptFile(SaveFileKind::kSave, names.data, b.BackupBuffer, size, &written)) {
        return false;
    }
    RememberDataFile(MarkBytes(written, b.BackupBuffer, size));
    return true;
}

// The record, unless the file where it goes already holds it.
bool WriteInfoFile(const SaveFileNames& names, u32 method) {
    u8 info[4];
    bus::StoreLe<u32>(info, method);
    std::string placed = PlacedPath(names.info);
    FileMark onDisk = MarkFile(placed);
    FileMark wanted = MarkBytes(placed, info, sizeof(info));
    if (onDisk.exists && onDisk.size == wanted.size && onDisk.hash == wanted.hash) {
        return true;
    }
    return WriteKeptFile(SaveFileKind::kSave, names.info, info, sizeof(info));
}

} // namespace

bool BuildFileNameBesideSave(const std::string& romPath, const char* extension, std::string& name) {
    size_t dot = romPath.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    name = romPath.substr(0, dot + 1) + extension;
    return true;
}

bool BuildSaveFileNames(const std::string& romPath, SaveFileNames& names) {
    return BuildFileNameBesideSave(romPath, "nyxsav", names.data) &&
           BuildFileNameBesideSave(romPath, "info", names.info);
}

void LoadSaveFile() {
    SaveFileNames names;
    if (!BuildSaveFileNames(Machine.RomPath, names)) {
        return;
    }
    std::string clock;
    BuildClockFileName(Machine.RomPath, clock);
    ChooseSavePlace(Machine.RomPath, {names.data, names.info, clock});
    BeginSaveKeeping(Machine.RomPath, names.data);
    u32 recorded = 0;
    if (ReadInfoFile(ReadablePath(names.info), recorded)) {
        SettleRecordedMethod(recorded);
    }
    SetupBackupHandlers();
    // Whatever was settled, the amount loaded is that of the method now in effect.
    std::string data = ReadablePath(names.data);
    ReadDataFile(data, SaveDataSize(Machine.Backup.SaveMethod));
    RememberDataFile(MarkFile(data));
}

void SetSavedDataSource(SavedDataSource source) {
    savedDataSource = source;
}

void ReloadSaveDataAfterSwitch() {
    BackupState& b = Machine.Backup;
    u32 size = SaveDataSize(kSaveEeprom64K);
    if (!Machine.SaveFileLoaded || !b.BackupBuffer || b.BackupBufferSize < size) {
        return;
    }
    bool whole = false;
    if (savedDataSource) {
        whole = savedDataSource(b.BackupBuffer, size);
    } else {
        SaveFileNames names;
        if (!BuildSaveFileNames(Machine.RomPath, names)) {
            return;
        }
        std::FILE* file = OpenFile(ReadablePath(names.data), "rb");
        if (!file) {
            return; // no save yet (an unreadable one is already kept)
        }
        whole = std::fread(b.BackupBuffer, 1, size, file) == size && !std::ferror(file);
        std::fclose(file);
    }
    // The 4 Kbit contents the game saw are gone; only a file of exactly 64 Kbit is now in the buffer.
    b.OnDisk.DataInBuffer = whole && b.OnDisk.DataSize == size;
    if (!whole) {
        std::memset(b.BackupBuffer, 0xFF, size);
        b.BlankAfterSwitch = true;
    }
}

void WriteSaveFile() {
    SaveFileNames names;
    if (!BuildSaveFileNames(Machine.RomPath, names) || SaveDiscarded()) {
        return;
    }
    BackupState& b = Machine.Backup;
    // A blank switch buffer holds nothing worth a good save; a method we do not know (a bad
    // setting) would leave a record that the next start ignores, and with it the data file.
    if (b.BlankAfterSwitch || !IsKnownMethod(b.SaveMethod)) {
        return;
    }
    u32 size = SaveDataSize(b.SaveMethod);
    bool bufferHolds = size != 0 && b.BackupBuffer && size <= b.BackupBufferSize;
    // A record of automatic mode says nothing about the data file beside it.
    bool otherKind = b.SaveMethod != kSaveAuto && DataFileIsOfAnotherKind(b.OnDisk, b.SaveMethod, size);
    bool writeData = false;
    if (b.GameWroteBackup) {
        writeData = bufferHolds && !b.KeepSaveData;
    } else if (!b.MethodAnswered || otherKind) {
        // Nothing the game stored, and no answer to record (or none that could stand beside the
        // data file that is there): the files stay as they are.
        return;
    } else {
        // The user's answer is recorded; a blank data file is made only where there is none.
        writeData = bufferHolds && !b.OnDisk.DataExists;
    }
    if (writeData) {
        if (!WriteDataFile(names, size, otherKind)) {
            return; // told; tried again later
        }
        b.OnDisk = {true, size, true, b.OnDisk.InfoExists, b.OnDisk.InfoMethod};
    } else if (otherKind) {
        return; // the record names the method of the data file beside it, never another one
    }
    if (!WriteInfoFile(names, b.SaveMethod)) {
        return;
    }
    b.OnDisk.InfoExists = true;
    b.OnDisk.InfoMethod = b.SaveMethod;
    SaveWriteSettled(true, PlacedPath(writeData ? names.data : names.info), {});
}

bool RetrySave() {
    if (Machine.SaveFileLoaded) {
        WriteSaveFile();
        WriteClockFile(true);
    }
    return !SaveUnwritten();
}

std::error_code WriteSaveCopy(const std::string& path) {
    BackupState& b = Machine.Backup;
    u32 size = SaveDataSize(b.SaveMethod);
    if (size == 0 || !b.BackupBuffer || size > b.BackupBufferSize) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    FileWrite data = ReplaceFileContents(path, b.BackupBuffer, size);
    if (!data) {
        return data.error;
    }
    SaveFileNames names;
    if (BuildSaveFileNames(path, names) && names.data == path) {
        u8 info[4];
        bus::StoreLe<u32>(info, b.SaveMethod);
        ReplaceFileContents(names.info, info, sizeof(info));
    }
    LogText((" The save was written to " + path + " at the player's choice\n").c_str());
    StopWritingSave(); // nothing is left to write where the game's files go
    return {};
}
