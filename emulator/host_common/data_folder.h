// The installed data folder: the BIOS image and the demo sit in <prefix>/share/palimar,
// found from the program's own folder <prefix>/bin so that any prefix works.
#pragma once

#include <string>

// <programFolder>/../share/palimar, lexically normalised.
std::string InstalledDataFolder(const std::string& programFolder);
// A relative BIOS path that names no file from the working folder is looked up in the
// installed data folder instead; any other path is returned unchanged.
std::string InstalledBiosFallback(const std::string& biosPath, const std::string& programFolder);
// The BIOS the emulator opens for a configured path: as configured, else beside the program,
// else in the installed data folder.
std::string FindBios(const std::string& configured, const std::string& programFolder);
