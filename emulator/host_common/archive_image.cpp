// Unpacks a cartridge image from an archive through libarchive, into memory only.
#include "host_common/archive_image.h"

#include "core/machine_state.h"

#ifdef PALIMAR_HAVE_LIBARCHIVE
#include <archive.h>
#include <archive_entry.h>
#endif

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

#ifdef PALIMAR_HAVE_LIBARCHIVE
// More members than any real collection of games is treated as hostile: skipping each costs time.
constexpr int kMaxMembers = 4096;
constexpr size_t kReadChunk = 64 * 1024;

bool IsImageName(const std::string& name) {
    std::string lower = Lower(name);
    return EndsWith(lower, ".gba") || EndsWith(lower, ".agb") || EndsWith(lower, ".bin");
}

// Absolute names, drive letters and ".." steps, with either slash.
bool IsPathTrick(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':')) {
        return true;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        if (name.substr(start, end - start) == "..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveCloser>;

ArchiveReader OpenReader(const std::string& path) {
    ArchiveReader reader(archive_read_new());
    if (!reader) {
        return nullptr;
    }
    archive* a = reader.get();
    std::string lower = Lower(path);
    if (EndsWith(lower, ".gz")) {
        // A gzip file holds one image (raw) or a tar of several.
        archive_read_support_filter_gzip(a);
        archive_read_support_format_tar(a);
        archive_read_support_format_raw(a);
    } else {
        archive_read_support_filter_none(a);
        archive_read_support_format_zip(a);
        archive_read_support_format_7zip(a);
    }
    if (archive_read_open_filename(a, path.c_str(), kReadChunk) != ARCHIVE_OK) {
        return nullptr;
    }
    return reader;
}

// The raw format takes any bytes: only a real gzip stream may be read through it.
bool IsGzipStream(archive* a) {
    return archive_filter_count(a) > 1 && archive_filter_code(a, 0) == ARCHIVE_FILTER_GZIP;
}

// Reads the member's bytes, counting what is unpacked so that a lying header cannot make it grow.
bool ReadMember(archive* a, std::vector<u8>& image) {
    image.clear();
    for (;;) {
        size_t used = image.size();
        image.resize(used + kReadChunk);
        la_ssize_t got = archive_read_data(a, image.data() + used, kReadChunk);
        image.resize(used + static_cast<size_t>(std::max<la_ssize_t>(got, 0)));
        if (got == 0) {
            return !image.empty();
        }
        if (got < 0 || image.size() > kMaxRomSize) {
            std::vector<u8>().swap(image);
            return false;
        }
    }
}

#endif

} // namespace

bool IsArchivePath(const std::string& path) {
    std::string lower = Lower(path);
    return EndsWith(lower, ".zip") || EndsWith(lower, ".7z") || EndsWith(lower, ".gz");
}

ImageUnpack UnpackArchiveImage(const std::string& path, std::vector<u8>& image) {
    if (!IsArchivePath(path)) {
        return ImageUnpack::kNotArchive;
    }
#ifndef PALIMAR_HAVE_LIBARCHIVE
    (void)image;
    return ImageUnpack::kRefused; // no unpacking library in this build
#else
    ArchiveReader reader = OpenReader(path);
    if (!reader) {
        return ImageUnpack::kRefused;
    }
    archive* a = reader.get();
    archive_entry* entry = nullptr;
    for (int member = 0; member < kMaxMembers; ++member) {
        if (archive_read_next_header(a, &entry) != ARCHIVE_OK) {
            return ImageUnpack::kRefused; // the end without an image, or damaged data
        }
        const char* name = archive_entry_pathname(entry);
        std::string_view memberName = name ? name : "";
        bool raw = archive_format(a) == ARCHIVE_FORMAT_RAW;
        if (raw && !IsGzipStream(a)) {
            return ImageUnpack::kRefused;
        }
        if (!raw && IsPathTrick(memberName)) {
            return ImageUnpack::kRefused;
        }
        if (archive_entry_filetype(entry) == AE_IFREG && (raw || IsImageName(std::string(memberName)))) {
            return ReadMember(a, image) ? ImageUnpack::kUnpacked : ImageUnpack::kRefused;
        }
        if (archive_read_data_skip(a) != ARCHIVE_OK) {
            return ImageUnpack::kRefused;
        }
    }
    return ImageUnpack::kRefused;
#endif
}

void UseArchiveImages() {
    SetImageUnpacker(UnpackArchiveImage);
}
