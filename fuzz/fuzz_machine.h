// Shared pieces of the fuzz targets: a private work folder, machine runs with a frame watchdog,
// and a small reader over the fuzzer's bytes.
#pragma once

#include "core/types.h"

#include <cstddef>
#include <functional>
#include <string>

namespace fuzz {

// A folder of this process, created on first use.
const std::string& WorkDir();
void WriteFile(const std::string& path, const u8* data, size_t size);
// A tiny valid cartridge (a branch to itself) for targets that fuzz something else.
const std::string& IdleImage();

struct RunConfig {
    bool useBios = false;
    bool bootBios = false;
    u32 saveMethod = 0;
    bool scanSaves = false;
    bool answerYes = false;
};

// Start-up on the image with the configuration already in Machine, then (when it succeeded)
// `afterStart` and `frames` frames under the watchdog, shutdown and release of the image.
// Returns StartUp's code.
using Hook = std::function<void()>;
u32 RunLoadedConfig(const std::string& image, u32 frames, bool answerYes, const Hook& afterStart = {});
// The same after resetting the machine and applying `config`.
u32 RunMachine(const std::string& image, const std::string& biosPath, const RunConfig& config, u32 frames,
               const Hook& afterStart = {});

// Consumes the fuzzer's bytes from the front.
class Bytes {
public:
    Bytes(const u8* data, size_t size) : data_(data), size_(size) {}
    u8 Byte() { return size_ ? (--size_, *data_++) : 0; }
    // Up to n bytes (fewer when the input ends).
    std::string Take(size_t n);
    const u8* Rest() const { return data_; }
    size_t Left() const { return size_; }

private:
    const u8* data_;
    size_t size_;
};

} // namespace fuzz
