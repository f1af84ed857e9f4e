// The frontend's callbacks and the core's log and messages through them.
#include "frontend_link.h"

#include <cstdarg>
#include <cstdio>

namespace frontend {

Callbacks callbacks;

bool Environment(unsigned command, void* data) {
    // False when no environment callback has been set.
    return callbacks.environment && callbacks.environment(command, data);
}

void Log(retro_log_level level, const char* format, ...) {
    // vsnprintf cuts longer messages to 1023 characters and still ends them with a null.
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    if (callbacks.log) {
        callbacks.log(level, "[Palimar] %s\n", text);
    } else if (level >= RETRO_LOG_WARN) {
        std::fprintf(stderr, "[Palimar] %s\n", text);
    }
}

void Tell(retro_log_level level, const char* text) {
    Log(level, "%s", text);
    constexpr unsigned kFramesShown = 300; // five seconds
    // The same text goes on screen after being logged.
    retro_message message{text, kFramesShown};
    Environment(RETRO_ENVIRONMENT_SET_MESSAGE, &message);
}

} // namespace frontend
