// The record is read once at start-up and written when it would change, through the same
// atomic replacement as the emulator's save files.
#include "save_files.h"

#include "backup/atomic_file.h"
#include "backup/backup.h"
#include "bus/memory_regions.h"
#include "core/file_access.h"
#include "core/machine_state.h"
#include "frontend_link.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace save_files {
namespace {

std::string pathStem; // the folder and the game's name
std::string recordPath;
u32 recorded = kSaveAuto;
bool automaticAtStart = false;

bool KnownMethod(u32 method) {
    return method == kSaveNone || SaveDataSize(method) != 0;
}

// RetroArch names a game's saves after its file, an archive's after the archive ("a.zip#b.gba").
std::string GameName(const char* path) {
    std::string name = path;
    name = name.substr(0, name.find('#'));
    return Utf8FromPath(PathFromUtf8(name).stem());
}

} // namespace

void Locate(const retro_game_info& game) {
    pathStem.clear();
    recordPath.clear();
    recorded = kSaveAuto;
    const char* folder = nullptr;
    if (!game.path || !*game.path || !frontend::Environment(RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY, &folder) ||
        !folder || !*folder) {
        return;
    }
    std::string name = GameName(game.path);
    if (!name.empty()) {
        pathStem = Utf8FromPath(PathFromUtf8(folder) / PathFromUtf8(name));
        recordPath = pathStem + ".info";
    }
}

u64 FrontendSaveSize() {
    std::error_code error;
    std::filesystem::path srm = PathFromUtf8(pathStem + ".srm");
    if (pathStem.empty() || !std::filesystem::is_regular_file(srm, error)) {
        return 0;
    }
    u64 size = std::filesystem::file_size(srm, error);
    return error ? 0 : size;
}

void ApplyRecordedType() {
    BackupState& b = Machine.Backup;
    automaticAtStart = b.SaveMethod == kSaveAuto;
    // A restart keeps what this run settled even where there is no file.
    if (std::FILE* file = recordPath.empty() ? nullptr : OpenFile(recordPath, "rb")) {
        u8 bytes[4] = {};
        bool complete = std::fread(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
        std::fclose(file);
        u32 method = bus::LoadLe<u32>(bytes);
        if (complete && KnownMethod(method)) { // a damaged record is no record
            recorded = method;
        }
    }
    if (automaticAtStart && recorded != kSaveAuto && !b.MethodFromGameTable) {
        b.SaveMethod = recorded;
        SetupBackupHandlers();
        frontend::Log(RETRO_LOG_INFO, "Save type %u, as recorded for the game", recorded);
    }
}

void RecordSettledType() {
    u32 method = Machine.Backup.SaveMethod;
    if (!automaticAtStart || method == kSaveAuto || method == recorded) {
        return;
    }
    // Tried once per change, as the emulator's save files are.
    recorded = method;
    if (recordPath.empty()) {
        return;
    }
    u8 bytes[4];
    bus::StoreLe<u32>(bytes, method);
    std::error_code error;
    std::filesystem::create_directories(PathFromUtf8(recordPath).parent_path(), error);
    if (!ReplaceFileContents(recordPath, bytes, sizeof(bytes))) {
        frontend::Log(RETRO_LOG_WARN, "Cannot write the save type record %s", recordPath.c_str());
    }
}

} // namespace save_files
