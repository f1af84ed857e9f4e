// The frontend's callbacks as the core was given them, and the few ways the core talks back:
// its environment, its log and its on-screen messages.
#pragma once

#include <libretro.h>

namespace frontend {

struct Callbacks {
    retro_environment_t environment = nullptr;
    retro_video_refresh_t video = nullptr;
    retro_audio_sample_batch_t audioBatch = nullptr;
    retro_input_poll_t inputPoll = nullptr;
    retro_input_state_t inputState = nullptr;
    retro_log_printf_t log = nullptr;
};

extern Callbacks callbacks;

// False when the frontend has no environment yet or does not know the command.
bool Environment(unsigned command, void* data);
// To the frontend's log when it has one, otherwise to standard error.
void Log(retro_log_level level, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
// An on-screen message of a few seconds, and the same text in the log.
void Tell(retro_log_level level, const char* text);

} // namespace frontend
