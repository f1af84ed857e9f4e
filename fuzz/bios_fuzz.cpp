// Start-up through an arbitrary BIOS and 30 frames. The first 16384 bytes are the BIOS (short
// inputs padded with zeros), the rest a cartridge image (the idle cartridge when there is none).
#include "fuzz_machine.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kBios = 16384;
    std::vector<u8> bios(kBios, 0);
    std::memcpy(bios.data(), data, size < kBios ? size : kBios);
    const std::string biosPath = fuzz::WorkDir() + "/fuzz.bios";
    fuzz::WriteFile(biosPath, bios.data(), bios.size());

    std::string image = fuzz::IdleImage();
    if (size > kBios) {
        image = fuzz::WorkDir() + "/bios-cartridge.gba";
        fuzz::WriteFile(image, data + kBios, size - kBios);
    }
    fuzz::RunConfig config;
    config.useBios = true;
    config.bootBios = true;
    fuzz::RunMachine(image, biosPath, config, 30);
    return 0;
}
