// What the user is told when the emulator cannot start: which step failed and which file.
#pragma once

#include "core/types.h"

#include <string>

struct StartUpMessage {
    std::string caption;
    std::string text;
};

// The message box for a start-up error code, looking at the files again to say what is wrong
// with them (missing, a folder, empty, too short, unreadable).
StartUpMessage DescribeStartUpFailure(u32 code, const std::string& romPath, const std::string& biosPath);

// A relative BIOS path that names nothing in the current folder is looked for in the program's
// own folder, where the build puts the BIOS; otherwise the path is returned unchanged.
std::string LocateBios(const std::string& configured, const std::string& programFolder);
