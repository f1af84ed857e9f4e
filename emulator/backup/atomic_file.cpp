// Save data is precious: a full disk or a crash in the middle of writing must not cost the
// previous save, so files are written beside their target and renamed over it.
#include "backup/atomic_file.h"

#include "core/file_access.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

bool SyncToDisk(std::FILE* file) {
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

bool WriteAndClose(std::FILE* file, const u8* data, size_t size) {
    bool ok = std::fwrite(data, 1, size, file) == size;
    ok = std::fflush(file) == 0 && ok;
    ok = ok && SyncToDisk(file);
    return std::fclose(file) == 0 && ok;
}

} // namespace

bool ReplaceFileContents(const std::string& path, const u8* data, size_t size) {
    std::error_code error;
    fs::path target = PathFromUtf8(path);
    if (fs::is_symlink(target, error)) {
        fs::path resolved = fs::canonical(target, error);
        if (error) {
            return false;
        }
        target = resolved;
    }
    fs::file_status status = fs::status(target, error);
    bool exists = !error && fs::exists(status);
    if (exists) {
        // A save the user made read-only stays as it is, as it would with a direct write.
        if (!fs::is_regular_file(status) ||
            (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
            return false;
        }
    }

    fs::path temporary = target;
    temporary += ".tmp";
    std::FILE* file = OpenPath(temporary, "wb");
    if (!file) {
        return false;
    }
    bool ok = WriteAndClose(file, data, size);
    if (ok && exists) {
        fs::permissions(temporary, status.permissions(), error);
    }
    if (ok) {
        fs::rename(temporary, target, error);
        ok = !error;
    }
    if (!ok) {
        fs::remove(temporary, error);
    }
    return ok;
}
