// One mutex guards both buffers and the position: the device thread holds it for one
// callback's copy, the emulation thread for one slot's copy, so neither waits long.
#include "host_common/audio_buffers.h"

#include "audio/audio_output.h"

#include <cstring>
#include <mutex>
#include <new>

namespace AudioBuffers {
namespace {

constexpr u32 kSamples = kAudioBufferBytes / 2;

std::mutex guard;
i16* buffers[2] = {nullptr, nullptr};
u32 position = 0; // in samples

} // namespace

bool Create(u32 buffer) {
    if (buffer > 1) {
        return false;
    }
    i16* samples = new (std::nothrow) i16[kSamples]();
    if (!samples) {
        return false;
    }
    std::lock_guard lock(guard);
    delete[] buffers[buffer];
    buffers[buffer] = samples;
    return true;
}

void Destroy() {
    std::lock_guard lock(guard);
    for (i16*& samples : buffers) {
        delete[] samples;
        samples = nullptr;
    }
    position = 0;
}

bool Clear(u32 buffer) {
    std::lock_guard lock(guard);
    if (buffer > 1 || !buffers[buffer]) {
        return false;
    }
    std::memset(buffers[buffer], 0, kAudioBufferBytes);
    return true;
}

bool Write(u32 buffer, u32 offset, const i16* samples, u32 bytes) {
    std::lock_guard lock(guard);
    if (buffer > 1 || !buffers[buffer] || !samples || offset % 2 != 0 || offset > kAudioBufferBytes ||
        bytes > kAudioBufferBytes - offset) {
        return false;
    }
    std::memcpy(buffers[buffer] + offset / 2, samples, bytes);
    return true;
}

void SetPosition(u32 byteOffset) {
    std::lock_guard lock(guard);
    position = byteOffset / 2 % kSamples;
}

u32 Position() {
    std::lock_guard lock(guard);
    return position * 2;
}

void Render(i16* stereo, u32 frames) {
    std::lock_guard lock(guard);
    const i16* left = buffers[0];
    const i16* right = buffers[1];
    for (u32 i = 0; i < frames; ++i) {
        stereo[2 * i] = left ? left[position] : 0;
        stereo[2 * i + 1] = right ? right[position] : 0;
        position = position + 1 == kSamples ? 0 : position + 1;
    }
}

} // namespace AudioBuffers
