// Names of the code formats.
#include "cheats/cheat_list.h"

namespace {

// One row per format: the key written to and read from files, and the name shown in messages.
struct FormatNames {
    CheatFormat format;
    const char* key;
    const char* name;
};

// The first row is the fallback of NamesOf, so its automatic names stand in for any value missing
// from the table.
constexpr FormatNames kFormats[] = {
    {CheatFormat::kAuto, "auto", "automatic"},
    {CheatFormat::kRaw, "raw", "raw"},
    {CheatFormat::kGameShark, "gsa", "GameShark v1-v2"},
    {CheatFormat::kActionReplay3, "ar3", "Action Replay v3"},
    {CheatFormat::kCodeBreaker, "cb", "CodeBreaker"},
};

const FormatNames& NamesOf(CheatFormat format) {
    for (const FormatNames& names : kFormats) {
        if (names.format == format) {
            return names;
        }
    }
    return kFormats[0];
}

} // namespace

const char* CheatFormatKey(CheatFormat format) {
    return NamesOf(format).key;
}

const char* CheatFormatName(CheatFormat format) {
    return NamesOf(format).name;
}

// The key must match a file key exactly, case included: "GSA" gives nothing rather than the
// GameShark format.
std::optional<CheatFormat> CheatFormatFromKey(std::string_view key) {
    for (const FormatNames& names : kFormats) {
        if (key == names.key) {
            return names.format;
        }
    }
    return std::nullopt;
}
