// Command-line rule of the emulator.
#include "host_common/command_line.h"

// Puts a space before each argument but the first (found by address, so an equal later argument
// still gets one); an empty list gives an empty string.
std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (&argument != &arguments.front()) {
            line += ' ';
        }
        line += argument;
    }
    return line;
}

std::string RomPathFromCommandLine(const std::string& commandLine) {
    std::string path = commandLine;
    // Each quote is checked on its own: "a b" becomes a b, and an unmatched opening or closing
    // quote is dropped as well.
    if (!path.empty() && path.front() == '"') {
        path.erase(0, 1);
    }
    if (!path.empty() && path.back() == '"') {
        path.pop_back();
    }
    return path;
}
