// Replacing a file without ever leaving it half written, and telling why a write failed.
#pragma once

#include "core/types.h"

#include <string>
#include <system_error>

// The outcome of a write: no error when the file was written, else the system's reason.
struct FileWrite {
    std::error_code error;
    explicit operator bool() const { return !error; }
};

// Writes the bytes to a temporary file in the same folder, flushes it to the disk and renames
// it over `path`. On any failure the old file stays as it was and the temporary file is
// removed. An existing file without write permission is left alone, as is anything that is not
// a regular file. A symbolic link is followed, so the file it names is replaced.
FileWrite ReplaceFileContents(const std::string& path, const u8* data, size_t size);

// The reason of a failed write in a few English words, for logs and the runner.
std::string WriteFailureWords(const std::error_code& error);

// Tests stand in for a full disk or an unwritable folder: while set, a write to a path for
// which the function returns an error fails with that error, before anything is written.
using WriteFailureInjection = std::error_code (*)(const std::string& path);
void InjectWriteFailures(WriteFailureInjection injection);
