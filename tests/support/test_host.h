// The test host: no devices, scripted message-box answers, recorded boxes and sound.
#pragma once

#include "core/types.h"

#include <deque>
#include <string>
#include <vector>

namespace TestHost {

struct Box {
    std::string text;
    std::string caption;
    u32 style;
};

// Answers given to the next message boxes, in order; kIdNo (or kIdOk) once empty.
extern std::deque<int> answers;
extern std::vector<Box> boxes;
// Interleaved stereo samples of every frame written to the "device".
extern std::vector<i16>& sound;
extern u32 framesShown;
// Calls of StartAudio, the device's start.
extern u32 audioStarts;
// Make a device fail to open: display, audio (step number) or keyboard.
extern bool failDisplay;
extern int failAudioStep;
// The answer to a failed sound device: run silently (true) or end the start-up.
extern bool silentWithoutSound;
extern bool failKeyboard;

void Reset();

} // namespace TestHost
