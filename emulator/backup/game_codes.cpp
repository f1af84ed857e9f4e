// Reading the game-code table and applying the cartridge's entry at start-up.
#include "backup/game_codes.h"

#include "backup/backup.h"
#include "core/log.h"
#include "core/machine_state.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The game code is the 4 bytes at 0xAC of the image, with no terminator.
constexpr u32 kGameCodeOffset = 0xAC;
constexpr u32 kGameCodeLength = 4;

struct MethodName {
    std::string_view word;
    u32 method;
};

// Words match exactly and are case-sensitive.
constexpr MethodName kMethodNames[] = {
    {"sram", kSaveSram},         {"flash512", kSaveFlash},      {"flash1m", kSaveFlash1M},
    {"eeprom4k", kSaveEeprom4K}, {"eeprom64k", kSaveEeprom64K}, {"none", kSaveNone},
};

// Splits on spaces, tabs and CRs. A '#' ends the line only at the start of a word, so "ABCD sram -
// - # note" gives four words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        if (i == line.size() || line[i] == '#') {
            break; // the rest is a comment
        }
        size_t end = line.find_first_of(" \t\r", i);
        end = end == std::string_view::npos ? line.size() : end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// "-" is accepted and leaves hasMethod false, so the method stays as configured.
bool ParseMethod(std::string_view word, GameCodeEntry& entry) {
    if (word == "-") {
        return true;
    }
    for (const MethodName& name : kMethodNames) {
        if (word == name.word) {
            entry.hasMethod = true;
            entry.method = name.method;
            return true;
        }
    }
    return false;
}

// "MM:DD": maker and device bytes in hex.
bool ParseFlashId(std::string_view word, GameCodeEntry& entry) {
    if (word == "-") {
        return true;
    }
    if (word.size() != 5 || word[2] != ':') {
        return false;
    }
    int digits[4] = {HexDigit(word[0]), HexDigit(word[1]), HexDigit(word[3]), HexDigit(word[4])};
    for (int d : digits) {
        if (d < 0) {
            return false;
        }
    }
    // The maker goes in the low byte and the device in the high byte, the layout of FlashIdWord:
    // "1F:3D" gives 0x3D1F.
    entry.flashId = static_cast<u16>((digits[0] << 4 | digits[1]) | (digits[2] << 4 | digits[3]) << 8);
    // "00:00" is refused, because 0 means that the table names no chip.
    return entry.flashId != 0;
}

bool ParseClock(std::string_view word, GameCodeEntry& entry) {
    // A bad word also sets rtc false here, but the caller then clears the whole entry anyway.
    entry.rtc = word == "rtc";
    return entry.rtc || word == "-";
}

void LogBadLine(u32 lineNumber, std::string_view line) {
    std::string text = " WARNING: Game code table line " + std::to_string(lineNumber) +
                       " not understood, ignored: " + std::string(line) + "\n";
    LogText(text.c_str());
}

} // namespace

// Reads the table line by line, and only the first line whose first word is the code decides. A
// malformed matching line is logged and fails the lookup without trying later lines. A null table
// counts as empty.
bool LookUpGameCode(const char* table, const char* code, GameCodeEntry& entry) {
    std::string_view wanted(code, kGameCodeLength);
    std::string_view rest = table ? table : "";
    for (u32 lineNumber = 1; !rest.empty(); ++lineNumber) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without '\n' is still read, and the loop ends once nothing is left.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0] != wanted) {
            continue;
        }
        // The entry is cleared before parsing and again on failure, so a partly parsed line leaves
        // nothing behind.
        entry = GameCodeEntry{};
        if (words.size() != 4 || !ParseMethod(words[1], entry) || !ParseFlashId(words[2], entry) ||
            !ParseClock(words[3], entry)) {
            LogBadLine(lineNumber, line);
            entry = GameCodeEntry{};
            return false;
        }
        return true;
    }
    return false;
}

void ApplyGameCodeTable(const char* table) {
    // The image must be long enough to hold the four code bytes.
    if (!Machine.RomImage || Machine.RomFileSize < kGameCodeOffset + kGameCodeLength) {
        return;
    }
    const char* code = reinterpret_cast<const char*>(Machine.RomImage + kGameCodeOffset);
    GameCodeEntry entry;
    if (!LookUpGameCode(table, code, entry)) {
        return;
    }
    BackupState& b = Machine.Backup;
    // A matching line always sets the port and the chip ID, even to none. The method is taken only
    // while the save method is still automatic, so a configured method wins.
    b.Port.Present = entry.rtc;
    b.GameTableFlashId = entry.flashId;
    if (entry.hasMethod && b.SaveMethod == kSaveAuto) {
        b.SaveMethod = entry.method;
        b.MethodFromGameTable = true;
    }
    std::string text = " Game code " + std::string(code, kGameCodeLength) + " found in the cartridge table\n";
    LogText(text.c_str());
}
