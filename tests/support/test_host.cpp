// Host routines for the unit tests.
#include "support/test_host.h"

#include "core/host.h"
#include "host_common/keyboard.h"
#include "host_common/sound_recorder.h"

namespace TestHost {

std::deque<int> answers;
std::vector<Box> boxes;
SoundRecorder recorder;
// An alias of the recorder's samples: what WriteAudio records is what tests read through sound.
std::vector<i16>& sound = recorder.interleaved;
u32 framesShown = 0;
u32 audioStarts = 0;
bool failDisplay = false;
int failAudioStep = 0;
bool silentWithoutSound = false;
bool failKeyboard = false;

// Puts every field back to its initial value and drops queued key events; StartMachine calls it
// before applying a config.
void Reset() {
    answers.clear();
    boxes.clear();
    recorder.Clear();
    framesShown = 0;
    audioStarts = 0;
    failDisplay = false;
    failAudioStep = 0;
    silentWithoutSound = false;
    failKeyboard = false;
    ClearKeyEvents();
}

} // namespace TestHost

namespace Host {

bool OpenDisplay() {
    return !TestHost::failDisplay;
}
void ShowFrame(const u16*) {
    ++TestHost::framesShown;
}
void CloseDisplay() {}

int OpenAudio() {
    return TestHost::failAudioStep;
}
bool RunWithoutSound() {
    return TestHost::silentWithoutSound;
}
bool ClearAudioBuffer(u32 buffer) {
    // Only buffers 0 and 1 exist, so any other index fails to clear.
    return buffer < 2;
}
void StartAudio(u32) {
    ++TestHost::audioStarts;
}
int WriteAudio(u32 buffer, u32, const i16* samples, u32 bytes) {
    TestHost::recorder.Write(buffer, samples, bytes);
    // Every write reports kAudioWritten, whatever the recorder did with it.
    return kAudioWritten;
}
void CloseAudio() {}

bool OpenKeyboard() {
    return !TestHost::failKeyboard;
}
void PollKeyboard() {
    ::PollKeyboard();
}
void CloseKeyboard() {
    ClearKeyEvents();
}

// Each box is recorded with a null text or caption stored as an empty string. Scripted answers are
// used front first; once they run out, a box whose style has kMbYesNo in its low four bits gets
// kIdNo, and any other style gets kIdOk.
int MessageBox(const char* text, const char* caption, u32 style) {
    TestHost::boxes.push_back({text ? text : "", caption ? caption : "", style});
    if (!TestHost::answers.empty()) {
        int answer = TestHost::answers.front();
        TestHost::answers.pop_front();
        return answer;
    }
    return (style & 0xF) == kMbYesNo ? kIdNo : kIdOk;
}

} // namespace Host
