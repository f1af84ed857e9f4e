// The emulator's command line: one image path, optionally in double quotes.
#pragma once

#include <string>
#include <vector>

// The arguments after the program name joined by single spaces, as one command line.
std::string JoinArguments(const std::vector<std::string>& arguments);
// Drops one leading and then one trailing double quote; everything else, spaces and
// quotes in the middle included, stays part of the path.
std::string RomPathFromCommandLine(const std::string& commandLine);
