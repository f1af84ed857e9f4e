// Start-up and 30 frames on arbitrary cartridge image bytes, with the backup-marker scan on.
#include "fuzz_machine.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string image = fuzz::WorkDir() + "/image.gba";
    fuzz::WriteFile(image, data, size);
    fuzz::RunConfig config;
    config.scanSaves = true;
    config.answerYes = size % 2 == 1;
    fuzz::RunMachine(image, "", config, 30);
    return 0;
}
