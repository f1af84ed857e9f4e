// The save files: the data file holds the first bytes of BackupBuffer, the info file the
// save method they belong to (4 bytes, little-endian). Read once at start-up, written once
// at shutdown.
#include "backup/save_file.h"

#include "backup/atomic_file.h"
#include "backup/backup.h"
#include "bus/memory_regions.h"
#include "core/host.h"
#include "core/machine_state.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char* kConflictCaption = "记忆方式冲突";
const char* kConflictText = "您设定的卡带记忆方式与保存记录不符！是否使用保存的记忆方式？";

bool IsKnownMethod(u32 method) {
    return method == kSaveAuto || method == kSaveNone || SaveDataSize(method) != 0;
}

// The recorded method, or false when the file is missing, shorter than 4 bytes or names no
// method we know (a damaged record is treated as no record).
bool ReadInfoFile(const std::string& path, u32& method) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    u8 bytes[4];
    bool complete = std::fread(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
    std::fclose(file);
    if (!complete) {
        return false;
    }
    method = bus::LoadLe<u32>(bytes);
    return IsKnownMethod(method);
}

// Fills the start of the buffer with up to `size` bytes of the data file. A data file that
// exists but cannot be read is marked so that shutdown does not replace it.
void ReadDataFile(const std::string& path, u32 size) {
    BackupState& b = Machine.Backup;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        b.KeepSaveData = errno != ENOENT;
        return;
    }
    if (b.BackupBuffer && size <= b.BackupBufferSize) {
        std::fread(b.BackupBuffer, 1, size, file);
    }
    b.KeepSaveData = std::ferror(file) != 0;
    std::fclose(file);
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
    if (inEffect == kSaveAuto || Host::MessageBox(kConflictText, kConflictCaption,
                                                  Host::kMbYesNo | Host::kMbIconQuestion) == Host::kIdYes) {
        b.SaveMethod = recorded;
    }
}

} // namespace

bool BuildSaveFileNames(const std::string& romPath, SaveFileNames& names) {
    size_t dot = romPath.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string stem = romPath.substr(0, dot + 1);
    names.data = stem + "nyxsav";
    names.info = stem + "info";
    return true;
}

void LoadSaveFile() {
    SaveFileNames names;
    if (!BuildSaveFileNames(Machine.RomPath, names)) {
        return;
    }
    u32 recorded = 0;
    if (ReadInfoFile(names.info, recorded)) {
        SettleRecordedMethod(recorded);
    }
    SetupBackupHandlers();
    // Whatever was settled, the amount loaded is that of the method now in effect.
    ReadDataFile(names.data, SaveDataSize(Machine.Backup.SaveMethod));
}

void ReloadSaveDataAfterSwitch() {
    BackupState& b = Machine.Backup;
    SaveFileNames names;
    u32 size = SaveDataSize(kSaveEeprom64K);
    if (!Machine.SaveFileLoaded || !BuildSaveFileNames(Machine.RomPath, names) || !b.BackupBuffer ||
        b.BackupBufferSize < size) {
        return;
    }
    std::FILE* file = std::fopen(names.data.c_str(), "rb");
    if (!file) {
        return; // no save yet (an unreadable one is already kept)
    }
    bool whole = std::fread(b.BackupBuffer, 1, size, file) == size && !std::ferror(file);
    std::fclose(file);
    if (!whole) {
        std::memset(b.BackupBuffer, 0xFF, size);
        b.BlankAfterSwitch = true;
    }
}

void WriteSaveFile() {
    SaveFileNames names;
    if (!BuildSaveFileNames(Machine.RomPath, names)) {
        return;
    }
    const BackupState& b = Machine.Backup;
    // A blank switch buffer holds nothing worth a good save; a method we do not know (a bad
    // setting) would leave a record that the next start ignores, and with it the data file.
    if (b.BlankAfterSwitch || !IsKnownMethod(b.SaveMethod)) {
        return;
    }
    u8 info[4];
    bus::StoreLe<u32>(info, b.SaveMethod);
    ReplaceFileContents(names.info, info, sizeof(info));

    u32 size = SaveDataSize(b.SaveMethod);
    if (size != 0 && b.BackupBuffer && size <= b.BackupBufferSize && !b.KeepSaveData) {
        ReplaceFileContents(names.data, b.BackupBuffer, size);
    }
}
