// --help, --version and the display check of the three programs.
#include "host_common/program_info.h"

#include <cstdio>
#include <cstdlib>

#ifndef PALIMAR_VERSION
// This version is used when the build does not define one.
#define PALIMAR_VERSION "1.0"
#endif

const char* PalimarVersion() {
    return PALIMAR_VERSION;
}

std::optional<int> AnswerInformationRequest(const std::vector<std::string>& arguments, const char* program,
                                            const char* usage) {
    // Arguments are checked in order and the first match wins, so "--version --help" prints only
    // the version.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::printf("%s", usage);
            return 0;
        }
        if (argument == "--version") {
            std::printf("%s %s\n", program, PalimarVersion());
            return 0;
        }
    }
    return std::nullopt;
}

bool DisplayAvailable() {
#if defined(_WIN32) || defined(__APPLE__)
    return true;
#else
    // Outside Windows and macOS, a display counts as present when any of these variables is set
    // and not empty. An empty DISPLAY counts as unset.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
#endif
}

int ReportNoDisplay(const char* program) {
    std::fprintf(stderr,
                 "%s: no display found. It opens a window and needs a graphical desktop "
                 "(DISPLAY or WAYLAND_DISPLAY).\n"
                 "To run a game without a window, use palimar-headless (see palimar-headless --help).\n",
                 program);
    return kExitNoDisplay;
}
