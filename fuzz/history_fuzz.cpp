// The front-end's settings.ini on arbitrary contents: the history read, an image added, the last
// folder written and read back. The history stays bounded and what is written reads back.
//
// Input: the length of the image path, its bytes (UTF-8, possibly broken), then the file.
#include "fuzz_machine.h"
#include "recent_list.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    const std::string pathBytes = in.Take(in.Byte());
    const QString image = QString::fromUtf8(pathBytes.data(), static_cast<qsizetype>(pathBytes.size()));

    // A new file name per input: the settings cache never serves an earlier input.
    static long long counter = 0;
    const std::string file = fuzz::WorkDir() + "/settings" + std::to_string(counter++) + ".ini";
    std::error_code error;
    std::filesystem::remove(file, error);
    fuzz::WriteFile(file, in.Rest(), in.Left());
    const QString ini = QString::fromStdString(file);

    Check(front::ReadRecentList(ini).size() <= front::kMaxRecentEntries, "history read beyond its bound");
    front::ReadLastDir(ini, QStringLiteral("/exe/"));
    front::AddRecent(ini, image);
    const QStringList after = front::ReadRecentList(ini);
    Check(after.size() <= front::kMaxRecentEntries, "history grew beyond its bound");
    front::WriteLastDir(ini, image);
    Check(front::ReadLastDir(ini, QStringLiteral("/exe/")) == image, "last folder does not read back");
    std::filesystem::remove(file, error);
    return 0;
}
