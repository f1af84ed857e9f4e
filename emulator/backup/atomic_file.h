// Replacing a file without ever leaving it half written.
#pragma once

#include "core/types.h"

#include <string>

// Writes the bytes to a temporary file in the same folder, flushes it to the disk and renames
// it over `path`. On any failure the old file stays as it was and the temporary file is
// removed. An existing file without write permission is left alone, as is anything that is not
// a regular file. A symbolic link is followed, so the file it names is replaced.
bool ReplaceFileContents(const std::string& path, const u8* data, size_t size);
