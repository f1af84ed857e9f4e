// A player's cheats as the files and the dialog hold them: a description, the code text (its
// lines joined by '+'), a tick, and the format the player chose for it.
#pragma once

#include "core/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The families of code devices. kAuto tells the family by the shape of the lines and by trying
// the ciphers.
enum class CheatFormat : u8 { kAuto, kRaw, kGameShark, kActionReplay3, kCodeBreaker };

struct CheatEntry {
    std::string description;
    std::string code;
    bool enabled = false;
    CheatFormat format = CheatFormat::kAuto;

    bool operator==(const CheatEntry&) const = default;
};

using CheatList = std::vector<CheatEntry>;

// The format's name in files ("auto", "raw", "gsa", "ar3", "cb") and back; nothing for an
// unknown name.
const char* CheatFormatKey(CheatFormat format);
std::optional<CheatFormat> CheatFormatFromKey(std::string_view key);
// The format's English name for messages ("GameShark v1-v2", "Action Replay v3", ...).
const char* CheatFormatName(CheatFormat format);
