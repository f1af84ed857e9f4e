// Option parsing for palimar-headless.
#include "options.h"

#include "host_common/keyboard.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// Key names of a script, in KEYINPUT bit order: each presses the key the default map assigns.
constexpr const char* kKeyNames[10] = {"A", "B", "SELECT", "START", "RIGHT", "LEFT", "UP", "DOWN", "R", "L"};

// Built once, mapping each name in kKeyNames to kDefaultKeyMap at its bit index, with F12 added on
// its own. Names are stored in upper case, and lookups upper-case their input to match.
const std::map<std::string, u8> kKeyScanCodes = [] {
    std::map<std::string, u8> codes = {{"F12", kScanF12}};
    for (u32 bit = 0; bit < 10; ++bit) {
        codes[kKeyNames[bit]] = kDefaultKeyMap[bit];
    }
    return codes;
}();

// Rejects empty text, text that strtoull leaves unconsumed, values above 32 bits (including an
// overflowing parse) and a leading '-', which strtoull would otherwise negate. "4294967296" and
// "12a" fail, and "65535" gives 65535.
bool ParseUnsigned(const std::string& text, int base, u32& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(text.c_str(), &end, base);
    if (*end != '\0' || parsed > 0xFFFFFFFFull || text[0] == '-') {
        return false;
    }
    value = static_cast<u32>(parsed);
    return true;
}

// Each char goes through unsigned char first, because toupper is undefined for negative values
// other than EOF.
std::string UpperCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Gives "A B SELECT START RIGHT LEFT UP DOWN R L F12" for the error message.
std::string KeyNameList() {
    std::string names;
    for (const char* name : kKeyNames) {
        names += std::string(name) + " ";
    }
    return names + "F12";
}

// Key names in any case; an unknown one is named in the error with the valid ones.
bool ParseKeys(const std::string& script, std::vector<ScriptedKey>& keys, std::string& error) {
    // Splits the script on commas. An empty item, as in "1:A:down,,2:A:up", has no colon and
    // fails.
    std::stringstream items(script);
    std::string item;
    while (std::getline(items, item, ',')) {
        size_t first = item.find(':');
        // The search for the second colon starts after the first. When there is no first colon,
        // npos is passed on and the search also gives npos. For "120:a:down": first is 3, second
        // is 5, the name is "a", the state is "DOWN" and the frame is 120.
        size_t second = item.find(':', first == std::string::npos ? first : first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            error = "bad --keys item '" + item + "': expected FRAME:KEY:down or FRAME:KEY:up";
            return false;
        }
        ScriptedKey key{};
        // The key name is checked before the frame and the state, so an unknown key gets its own
        // message even when the rest is also bad.
        std::string name = item.substr(first + 1, second - first - 1);
        auto code = kKeyScanCodes.find(UpperCase(name));
        if (code == kKeyScanCodes.end()) {
            error = "unknown key '" + name + "' in --keys; valid keys: " + KeyNameList();
            return false;
        }
        // The state may be in any case. A further colon, as in "1:A:down:x", makes the state
        // "DOWN:X", which is rejected.
        std::string state = UpperCase(item.substr(second + 1));
        if (!ParseUnsigned(item.substr(0, first), 10, key.frame) || (state != "DOWN" && state != "UP")) {
            error = "bad --keys item '" + item + "': expected FRAME:KEY:down or FRAME:KEY:up";
            return false;
        }
        key.scanCode = code->second;
        key.down = state == "DOWN";
        keys.push_back(key);
    }
    return true;
}

// The address is hexadecimal with an optional 0x or 0X prefix, and the optional count after a
// colon is decimal, 1 by default. "0x03000000:4" reads four words. A count of 0 prints nothing,
// and "0x" alone leaves an empty address, which fails.
bool ParsePeek(const std::string& text, Peek& peek) {
    size_t colon = text.find(':');
    std::string address = text.substr(0, colon);
    if (address.rfind("0x", 0) == 0 || address.rfind("0X", 0) == 0) {
        address = address.substr(2);
    }
    peek.count = 1;
    if (!ParseUnsigned(address, 16, peek.address)) {
        return false;
    }
    return colon == std::string::npos || ParseUnsigned(text.substr(colon + 1), 10, peek.count);
}

// Needs a colon and a non-empty path. Only the first colon splits, so "300:C:\s.st" gives frame
// 300 and path "C:\s.st".
bool ParseStateSave(const std::string& text, StateSave& save) {
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        return false;
    }
    save.path = text.substr(colon + 1);
    return ParseUnsigned(text.substr(0, colon), 10, save.frame);
}

} // namespace

// The key names listed here are written by hand and must match kKeyNames. Run prints this text
// after a parse error and passes it on for --help.
const char* const kHeadlessUsage =
    "usage: palimar-headless [--frames N] [--bios FILE] [--boot-bios] [--save-method CODE] [--no-scan]\n"
    "                        [--no-idle-skip] [--answer yes|no] [--keys SCRIPT] [--screenshot FILE] [--wav "
    "FILE] [--regs]\n"
    "                        [--peek ADDR[:COUNT]] [--bench] [--data-dir DIR]\n"
    "                        [--save-state FRAME:FILE] [--load-state FILE] [--cheat CODE] [--cheats FILE]\n"
    "                        IMAGE\n"
    "Runs a game without window, sound device or keyboard and prints key=value lines.\n"
    "  --keys SCRIPT  comma-separated FRAME:KEY:down or FRAME:KEY:up; KEY one of\n"
    "                 A B SELECT START RIGHT LEFT UP DOWN R L F12 (any case)\n"
    "  --save-state FRAME:FILE  a save state after the frame numbered FRAME (state=saved)\n"
    "  --load-state FILE        a save state before the first frame (state=loaded or refused)\n"
    "  --cheat CODE   a cheat, on from the first frame; its lines joined by '+' (format detected:\n"
    "                 AAAAAAAA:VV raw, GameShark v1-v2, Action Replay v3, CodeBreaker); repeatable\n"
    "  --cheats FILE  the cheats of a .cht file (as ticked there) or of a plain list (all on)\n"
    "                 cheats=N: the cheats on with a code that can be read; lines that cannot be\n"
    "                 read are named on standard error and left out\n"
    "  --data-dir DIR  the log, the dumps, and saves/ for games whose folder refuses their saves\n"
    "                  (save=fallback PATH, save=unwritable REASON, save=locked, save=conflict PATH)\n"
    "  --help, --version\n";

// Starts after argv[0] and stops at the first bad argument. Repeatable options append to their
// lists, and the others keep the last value given. A message set by the value lambda or by
// ParseKeys is kept, because the generic message is used only when error is still empty.
std::optional<HeadlessOptions> ParseOptions(int argc, char** argv, std::string& error) {
    HeadlessOptions options;
    bool haveImage = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i past the value, so the value is never parsed as an option, even when it starts
        // with '-', as in --bios -x.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "missing value for " + arg;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--frames") {
            if (!value(v) || !ParseUnsigned(v, 10, options.frames)) {
                error = error.empty() ? "bad --frames" : error;
                return std::nullopt;
            }
        } else if (arg == "--bios") {
            if (!value(v)) {
                return std::nullopt;
            }
            options.bios = v;
        } else if (arg == "--boot-bios") {
            options.bootBios = true;
        } else if (arg == "--save-method") {
            if (!value(v) || !ParseUnsigned(v, 10, options.saveMethod)) {
                error = error.empty() ? "bad --save-method" : error;
                return std::nullopt;
            }
        } else if (arg == "--no-scan") {
            options.scanSaves = false;
        } else if (arg == "--no-idle-skip") {
            options.idleSkip = false;
        } else if (arg == "--answer") {
            if (!value(v) || (v != "yes" && v != "no")) {
                error = error.empty() ? "--answer takes yes or no" : error;
                return std::nullopt;
            }
            options.answerYes = v == "yes";
        } else if (arg == "--keys") {
            if (!value(v) || !ParseKeys(v, options.keys, error)) {
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) {
                return std::nullopt;
            }
            options.screenshot = v;
        } else if (arg == "--wav") {
            if (!value(v)) {
                return std::nullopt;
            }
            options.wav = v;
        } else if (arg == "--regs") {
            options.regs = true;
        } else if (arg == "--peek") {
            Peek peek{};
            if (!value(v) || !ParsePeek(v, peek)) {
                error = error.empty() ? "bad --peek" : error;
                return std::nullopt;
            }
            options.peeks.push_back(peek);
        } else if (arg == "--bench") {
            options.bench = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) {
                return std::nullopt;
            }
            options.dataDir = v;
        } else if (arg == "--save-state") {
            StateSave save;
            if (!value(v) || !ParseStateSave(v, save)) {
                error = error.empty() ? "--save-state takes FRAME:FILE" : error;
                return std::nullopt;
            }
            options.stateSaves.push_back(save);
        } else if (arg == "--cheat" || arg == "--cheats") {
            if (!value(v)) {
                return std::nullopt;
            }
            options.cheats.push_back({arg == "--cheats", v});
        } else if (arg == "--load-state") {
            if (!value(v)) {
                return std::nullopt;
            }
            options.loadState = v;
        } else if (!arg.empty() && arg[0] == '-' && arg.size() > 1) {
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (haveImage) {
            error = "more than one image given";
            return std::nullopt;
        } else {
            options.image = arg;
            haveImage = true;
        }
    }
    // An image is required even when every option is valid.
    if (!haveImage) {
        error = "no image given";
        return std::nullopt;
    }
    return options;
}
