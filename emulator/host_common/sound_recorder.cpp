// Interleaving of the per-buffer sound writes.
#include "host_common/sound_recorder.h"

// Samples are two bytes each; a right buffer pairs only as many samples as both buffers hold (100
// left and 120 right give 100 pairs), and without a left one it adds nothing.
void SoundRecorder::Write(u32 buffer, const i16* samples, u32 bytes) {
    u32 count = bytes / 2;
    if (buffer == 0) {
        pendingLeft.assign(samples, samples + count);
        return;
    }
    for (u32 i = 0; i < count && i < pendingLeft.size(); ++i) {
        interleaved.push_back(pendingLeft[i]);
        interleaved.push_back(samples[i]);
    }
    pendingLeft.clear();
}

void SoundRecorder::Clear() {
    interleaved.clear();
    pendingLeft.clear();
}
