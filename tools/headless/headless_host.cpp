// Host routines for palimar-headless.
#include "headless_host.h"

#include "core/host.h"
#include "core/machine_state.h"
#include "host_common/keyboard.h"
#include "host_common/sound_recorder.h"

#include <cstdio>

namespace headless {
namespace {

// Points at the options Configure was given, so the caller must keep them alive for the run. It is
// null before Configure, and every use checks for null.
const HeadlessOptions* current = nullptr;
// Holds the samples written so far, which RecordedSound hands back.
SoundRecorder recorder;

} // namespace

void Configure(const HeadlessOptions& options) {
    current = &options;
}
const std::vector<i16>& RecordedSound() {
    return recorder.interleaved;
}

} // namespace headless

namespace Host {

bool OpenDisplay() {
    return true;
}
void ShowFrame(const u16*) {}
void CloseDisplay() {}

int OpenAudio() {
    return kAudioReady;
}
bool RunWithoutSound() {
    return true;
}
// Only buffers 0 and 1 are accepted.
bool ClearAudioBuffer(u32 buffer) {
    return buffer < 2;
}
void StartAudio(u32) {}
// Samples are kept only when --wav was given. Either way the write reports success, so the core
// goes on as if a device had played it.
int WriteAudio(u32 buffer, u32, const i16* samples, u32 bytes) {
    if (headless::current && headless::current->wav) {
        headless::recorder.Write(buffer, samples, bytes);
    }
    return kAudioWritten;
}
void CloseAudio() {}

bool OpenKeyboard() {
    return true;
}
// Before the common keyboard poll, queues every scripted event whose frame equals the current
// FrameCounter, in script order. An event for a frame that is never polled is never queued. The
// unqualified ::PollKeyboard is the global one, not this function.
void PollKeyboard() {
    if (headless::current) {
        for (const ScriptedKey& key : headless::current->keys) {
            if (key.frame == Machine.FrameCounter) {
                QueueKeyEvent(key.scanCode, key.down);
            }
        }
    }
    ::PollKeyboard();
}
void CloseKeyboard() {
    ClearKeyEvents();
}

// Prints the caption as box=... . The low four style bits pick the buttons: a yes/no box is
// answered by --answer (no without options), and any other box by OK.
int MessageBox(const char*, const char* caption, u32 style) {
    std::printf("box=%s\n", caption ? caption : "");
    if ((style & 0xF) == kMbYesNo) {
        return headless::current && headless::current->answerYes ? kIdYes : kIdNo;
    }
    return kIdOk;
}

} // namespace Host
