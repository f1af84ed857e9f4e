// Arbitrary bytes as a zipped game: the first byte picks .zip, .7z or .gz, the rest is the file.
// Whatever the bytes, the unpacker returns an image no larger than a cartridge, or refuses.
#include "host_common/archive_image.h"

#include "core/machine_state.h"
#include "fuzz_machine.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    static const char* const kNames[] = {"/game.zip", "/game.7z", "/game.gba.gz"};
    const std::string path = fuzz::WorkDir() + kNames[data[0] % 3];
    fuzz::WriteFile(path, data + 1, size - 1);
    std::vector<u8> image;
    ImageUnpack result = UnpackArchiveImage(path, image);
    if (result == ImageUnpack::kNotArchive ||
        (result == ImageUnpack::kUnpacked && (image.empty() || image.size() > kMaxRomSize)) ||
        (result == ImageUnpack::kRefused && !image.empty())) {
        std::abort();
    }
    return 0;
}
