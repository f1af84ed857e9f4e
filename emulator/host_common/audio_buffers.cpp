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
constexpr u32 kFadeSamples = 256; // about 6 ms
constexpr u32 kSlotSamples = kAudioSlotBytes / 2;

std::mutex guard;
i16* buffers[2] = {nullptr, nullptr};
u32 position = 0; // in samples
bool held = false;
u32 volume = 100;
const DeviceControls* device = nullptr;

// The hooks are called outside the lock: a device's hook may read the volume.
const DeviceControls* Device() {
    std::lock_guard lock(guard);
    return device;
}

} // namespace

void SetDeviceControls(const DeviceControls* controls) {
    std::lock_guard lock(guard);
    device = controls;
}

void FadeSamples(i16* samples, u32 count, u32 from) {
    if (count == 0) {
        return;
    }
    u32 at = from % count;
    for (u32 i = 0; i < count; ++i) {
        u32 left = i < kFadeSamples ? kFadeSamples - i : 0;
        samples[at] = static_cast<i16>(samples[at] * static_cast<i32>(left) / static_cast<i32>(kFadeSamples));
        at = at + 1 == count ? 0 : at + 1;
    }
}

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
    held = false;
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
    if (held) {
        return true; // paused or fast-forwarding: the frame's sound is skipped on purpose
    }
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

void FadeOut() {
    {
        std::lock_guard lock(guard);
        held = true;
        for (i16* samples : buffers) {
            if (samples) {
                FadeSamples(samples, kSamples, position);
            }
        }
    }
    if (const DeviceControls* controls = Device()) {
        controls->fadeOut();
    }
}

void Resume(u32 nextFrame) {
    u32 bytePosition = 0;
    {
        std::lock_guard lock(guard);
        for (i16* samples : buffers) {
            if (samples) {
                std::memset(samples, 0, kAudioBufferBytes);
            }
        }
        // Frame f is written three slots ahead of slot f - 1, where playing starts.
        position = (nextFrame + kAudioSlots - 1) % kAudioSlots * kSlotSamples;
        bytePosition = position * 2;
        held = false;
    }
    if (const DeviceControls* controls = Device()) {
        controls->resume(bytePosition);
    }
}

void SetVolume(u32 percent) {
    std::lock_guard lock(guard);
    volume = percent > 100 ? 100 : percent;
}

u32 Volume() {
    std::lock_guard lock(guard);
    return volume;
}

void Render(i16* stereo, u32 frames) {
    std::lock_guard lock(guard);
    const i16* left = buffers[0];
    const i16* right = buffers[1];
    const i32 scale = static_cast<i32>(volume);
    for (u32 i = 0; i < frames; ++i) {
        stereo[2 * i] = left ? static_cast<i16>(left[position] * scale / 100) : 0;
        stereo[2 * i + 1] = right ? static_cast<i16>(right[position] * scale / 100) : 0;
        if (held) {
            // Nothing new is written while held: what played once must not loop round again.
            for (i16* samples : buffers) {
                if (samples) {
                    samples[position] = 0;
                }
            }
        }
        position = position + 1 == kSamples ? 0 : position + 1;
    }
}

} // namespace AudioBuffers
