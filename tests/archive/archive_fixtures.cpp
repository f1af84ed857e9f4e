// Writes test archives with libarchive's writer.
#include "archive_fixtures.h"

#include <archive.h>
#include <archive_entry.h>

#include <fstream>
#include <iterator>

namespace {

// The filter is added before the format is set. The raw format writes one entry's bytes with no
// container around them, so a gzip stream holds a single member.
void SelectKind(archive* a, ArchiveKind kind) {
    switch (kind) {
    case ArchiveKind::kZip:
        archive_write_set_format_zip(a);
        break;
    case ArchiveKind::kSevenZip:
        archive_write_set_format_7zip(a);
        break;
    case ArchiveKind::kGzip:
        archive_write_add_filter_gzip(a);
        archive_write_set_format_raw(a);
        break;
    case ArchiveKind::kTarGzip:
        archive_write_add_filter_gzip(a);
        archive_write_set_format_pax_restricted(a);
        break;
    }
}

bool WriteMember(archive* a, const ArchiveMember& member) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, member.name.c_str());
    // 0644 is the default; folders are raised to 0755 below.
    archive_entry_set_perm(entry, 0644);
    switch (member.type) {
    case ArchiveMember::kFile:
        archive_entry_set_filetype(entry, AE_IFREG);
        // Only regular files get a size, which the header carries ahead of their data.
        archive_entry_set_size(entry, static_cast<la_int64_t>(member.bytes.size()));
        break;
    case ArchiveMember::kFolder:
        archive_entry_set_filetype(entry, AE_IFDIR);
        archive_entry_set_perm(entry, 0755);
        break;
    case ArchiveMember::kLink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, member.target.c_str());
        break;
    }
    bool ok = archive_write_header(a, entry) == ARCHIVE_OK;
    if (ok && !member.bytes.empty()) {
        // archive_write_data returns the number of bytes it took, so a short write counts as a
        // failure.
        ok = archive_write_data(a, member.bytes.data(), member.bytes.size()) ==
             static_cast<la_ssize_t>(member.bytes.size());
    }
    archive_entry_free(entry);
    return ok;
}

} // namespace

bool WriteArchive(const std::string& path, ArchiveKind kind, const std::vector<ArchiveMember>& members) {
    archive* a = archive_write_new();
    SelectKind(a, kind);
    bool ok = archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
    for (const ArchiveMember& member : members) {
        ok = ok && WriteMember(a, member);
    }
    // Close runs before ok is tested, so the archive is closed even after an earlier failure, and
    // a failure while finishing the compressed stream also makes the result false.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

std::vector<u8> Pattern(size_t size, u32 seed) {
    std::vector<u8> bytes(size);
    // The seed is spread by multiplication and offset by 1, so seed 0 starts at state 1; the first
    // step then gives 1015568748, whose top byte is 60.
    u32 state = seed * 2654435761u + 1;
    for (u8& b : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of a power-of-two congruential generator
        // repeat with short periods.
        b = static_cast<u8>(state >> 24);
    }
    return bytes;
}

std::vector<u8> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty vector. Binary mode keeps the bytes untranslated.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
