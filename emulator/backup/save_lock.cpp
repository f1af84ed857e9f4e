// The lock file exists only while it is held: the holder removes it before releasing the lock,
// and a taker that finds its file gone from under it (removed by a holder that just finished)
// tries again.
#include "backup/save_lock.h"

#include "core/file_access.h"

#include <cerrno>
#include <filesystem>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

struct HeldLock {
    int descriptor = -1;
    std::string path;
};

HeldLock held;

enum class Attempt { kTaken, kBusy, kCannotCreate };

#if defined(_WIN32)

// An exclusive share mode is the lock: nobody else may open the file while it is held, and the
// file goes when the last handle closes (the system closes it if the process dies).
Attempt TakeLock(const std::string& path, int& descriptor) {
    errno_t result = _wsopen_s(&descriptor, PathFromUtf8(path).c_str(),
                               _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT | _O_TEMPORARY, _SH_DENYRW,
                               _S_IREAD | _S_IWRITE);
    if (result == 0) {
        return Attempt::kTaken;
    }
    std::error_code error;
    // A sharing violation reads as EACCES: the file exists, so someone holds it.
    return result == EACCES && fs::exists(PathFromUtf8(path), error) ? Attempt::kBusy
                                                                     : Attempt::kCannotCreate;
}

void ReleaseLock(int descriptor, const std::string&) {
    _close(descriptor); // removes the file (_O_TEMPORARY)
}

#else

Attempt TakeLock(const std::string& path, int& descriptor) {
    for (int tries = 0; tries < 8; ++tries) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            return Attempt::kCannotCreate;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return busy ? Attempt::kBusy : Attempt::kCannotCreate;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino) {
            descriptor = fd;
            return Attempt::kTaken;
        }
        ::close(fd); // the holder removed this file as it finished: take a new one
    }
    return Attempt::kCannotCreate;
}

void ReleaseLock(int descriptor, const std::string& path) {
    ::unlink(path.c_str()); // while still held, so nobody locks a file that is about to go
    ::close(descriptor);
}

#endif

} // namespace

SaveLock LockSaveFiles(const std::string& lockFile, const std::string& fallbackLockFile) {
    if (held.descriptor >= 0 && (held.path == lockFile || held.path == fallbackLockFile)) {
        return SaveLock::kHeld; // the same game again (a reset): still ours
    }
    UnlockSaveFiles();
    for (const std::string* path : {&lockFile, &fallbackLockFile}) {
        if (path->empty()) {
            continue;
        }
        if (path == &fallbackLockFile) {
            std::error_code ignored;
            fs::create_directories(PathFromUtf8(*path).parent_path(), ignored);
        }
        int descriptor = -1;
        switch (TakeLock(*path, descriptor)) {
        case Attempt::kTaken:
            held = {descriptor, *path};
            return SaveLock::kHeld;
        case Attempt::kBusy:
            return SaveLock::kHeldElsewhere;
        case Attempt::kCannotCreate:
            break;
        }
    }
    return SaveLock::kUnavailable;
}

void UnlockSaveFiles() {
    if (held.descriptor >= 0) {
        ReleaseLock(held.descriptor, held.path);
    }
    held = {};
}
