// Archives written at test time: zip, 7z, a single gzip stream and tar.gz, with regular files,
// folders and symbolic links as members.
#pragma once

#include "core/types.h"

#include <string>
#include <vector>

enum class ArchiveKind { kZip, kSevenZip, kGzip, kTarGzip };

struct ArchiveMember {
    std::string name;
    std::vector<u8> bytes;
    enum Type { kFile, kFolder, kLink } type = kFile;
    std::string target = {}; // of a link
};

// Writes the members in order; a gzip stream takes exactly one. Returns false on a writer error.
bool WriteArchive(const std::string& path, ArchiveKind kind, const std::vector<ArchiveMember>& members);
// Distinct, poorly compressible bytes for an image of the given size.
std::vector<u8> Pattern(size_t size, u32 seed);
std::vector<u8> ReadFile(const std::string& path);
