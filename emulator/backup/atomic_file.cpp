// Save data is precious: a full disk or a crash in the middle of writing must not cost the
// previous save, so files are written beside their target and renamed over it.
#include "backup/atomic_file.h"

#include "core/file_access.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

WriteFailureInjection injectedFailure = nullptr;

std::error_code LastError() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

bool SyncToDisk(std::FILE* file) {
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

// The first error wins: a full disk shows in fwrite or fflush, rarely only in fclose.
std::error_code WriteAndClose(std::FILE* file, const u8* data, size_t size) {
    std::error_code error;
    errno = 0;
    if (std::fwrite(data, 1, size, file) != size || std::fflush(file) != 0 || !SyncToDisk(file)) {
        error = LastError();
    }
    errno = 0;
    if (std::fclose(file) != 0 && !error) {
        error = LastError();
    }
    return error;
}

} // namespace

void InjectWriteFailures(WriteFailureInjection injection) {
    injectedFailure = injection;
}

FileWrite ReplaceFileContents(const std::string& path, const u8* data, size_t size) {
    if (injectedFailure) {
        if (std::error_code injected = injectedFailure(path)) {
            return {injected};
        }
    }
    std::error_code error;
    fs::path target = PathFromUtf8(path);
    if (fs::is_symlink(target, error)) {
        fs::path resolved = fs::canonical(target, error);
        if (error) {
            return {error};
        }
        target = resolved;
    }
    fs::file_status status = fs::status(target, error);
    bool exists = !error && fs::exists(status);
    if (exists) {
        if (fs::is_directory(status)) {
            return {std::make_error_code(std::errc::is_a_directory)};
        }
        // A save the user made read-only stays as it is, as it would with a direct write.
        if (!fs::is_regular_file(status) ||
            (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
            return {std::make_error_code(std::errc::permission_denied)};
        }
    }

    fs::path temporary = target;
    temporary += ".tmp";
    errno = 0;
    std::FILE* file = OpenPath(temporary, "wb");
    if (!file) {
        return {LastError()};
    }
    error = WriteAndClose(file, data, size);
    if (!error && exists) {
        std::error_code ignored;
        fs::permissions(temporary, status.permissions(), ignored);
    }
    if (!error) {
        fs::rename(temporary, target, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return {error};
}

std::string WriteFailureWords(const std::error_code& error) {
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return "permission denied";
    }
    if (error == std::errc::no_space_on_device || error == std::errc::file_too_large) {
        return "disk full";
    }
    if (error == std::errc::read_only_file_system) {
        return "read-only medium";
    }
    return error.message();
}
