// The captions and messages of the Win32 window in the player's language: the sources' Chinese
// texts, or their English translations.
#pragma once

#include "host_common/player_commands.h"

#include <string>

// A caption or whole message; a text without translation stays as it is.
std::wstring Caption(const std::string& source);
// A player text with its "%1" filled in.
std::wstring TextOf(const PlayerText& text);
// Replaces "%1", "%2", ... by the arguments.
std::wstring Fill(std::wstring text, const std::vector<std::wstring>& arguments);
