// The history and last folder kept in settings.ini.
#include "recent_history.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace front {
namespace {

// The section and the key prefix share the text "RECENT": the entries are the keys
// RECENT1..RECENTn inside section RECENT.
constexpr const char* kRecentSection = "RECENT";
constexpr const char* kRecentKeyPrefix = "RECENT";

// RecentKey(3) is "RECENT3".
std::string RecentKey(int number) {
    return kRecentKeyPrefix + std::to_string(number);
}

// An absent key and a text that does not parse both give nullopt, so callers handle either with
// value_or.
std::optional<int> StoredInteger(const IniStore& ini, const char* section, const char* key) {
    const std::optional<std::string> text = ini.Value(section, key);
    return text ? ParseStoredInteger(*text) : std::nullopt;
}

// CTOTAL is clamped to 0..kMaxRecentEntries. A missing, negative or huge count can then never make
// a loop run past 100 entries.
int EntriesInUse(const IniStore& ini) {
    return std::clamp(StoredInteger(ini, kRecentSection, "CTOTAL").value_or(0), 0, kMaxRecentEntries);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

// " -12 " is trimmed to "-12", read as negative with magnitude 12, and gives -12. "", " ", "+",
// "--1" and "1x" all give nullopt.
std::optional<int> ParseStoredInteger(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    // Only one leading sign is taken; a second sign fails the digit check below.
    const bool negative = begin < end && text[begin] == '-';
    if (begin < end && (text[begin] == '-' || text[begin] == '+')) {
        ++begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    // Digits beyond what 64 bits hold make no number, as with any 64-bit reading.
    constexpr unsigned long long kLimit = std::numeric_limits<long long>::max();
    unsigned long long magnitude = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
        // Checked after every digit: a running value past LLONG_MAX (past 2^63 for a negative
        // number) gives nullopt instead of a clamped value.
        if (magnitude > kLimit + (negative ? 1 : 0)) {
            return std::nullopt;
        }
    }
    // Negative values below INT_MIN clamp to it: "-3000000000" has magnitude 3000000000 >
    // 2147483648, so it gives INT_MIN. "-2147483648" is converted exactly.
    if (negative) {
        return magnitude > static_cast<unsigned long long>(std::numeric_limits<int>::max()) + 1
                   ? std::numeric_limits<int>::min()
                   : static_cast<int>(0 - static_cast<long long>(magnitude));
    }
    // Positive values clamp to INT_MAX, so "3000000000" gives 2147483647.
    return static_cast<int>(std::min<unsigned long long>(magnitude, std::numeric_limits<int>::max()));
}

// TOTAL defaults to 10 and is capped at 100. With TOTAL 3 and RECENT1..3 = a, b, c, adding d
// leaves b, c, d.
void AddRecent(IniStore& ini, const std::string& path) {
    ini.CreateIfMissing();
    const int total = std::min(StoredInteger(ini, kRecentSection, "TOTAL").value_or(kDefaultRecentTotal),
                               kMaxRecentEntries);
    if (total < 1) {
        return; // a history of no entries keeps nothing
    }
    const int count = EntriesInUse(ini);
    // There is still room: CTOTAL grows by one and the path takes the next key, so it becomes the
    // newest entry.
    if (count < total) {
        ini.SetValue(kRecentSection, "CTOTAL", std::to_string(count + 1));
        ini.SetValue(kRecentSection, RecentKey(count + 1), path);
        return;
    }
    // The history is full: each entry moves one key down, RECENT1 (the oldest) is overwritten, and
    // the path is written as RECENTtotal. CTOTAL stays as it is.
    for (int k = 2; k <= total; ++k) {
        ini.SetValue(kRecentSection, RecentKey(k - 1), ini.Value(kRecentSection, RecentKey(k)).value_or(""));
    }
    ini.SetValue(kRecentSection, RecentKey(total), path);
}

void ClearRecent(IniStore& ini) {
    // Without a file there is nothing to clear, and no file is created.
    if (!ini.Exists()) {
        return;
    }
    for (const std::string& key : ini.Keys(kRecentSection)) {
        // Only keys starting with "RECENT" are removed; TOTAL and CTOTAL do not start with it, so
        // the capacity survives, and CTOTAL is then reset to 0.
        if (key.rfind(kRecentKeyPrefix, 0) == 0) {
            ini.Remove(kRecentSection, key);
        }
    }
    ini.SetValue(kRecentSection, "CTOTAL", "0");
}

std::vector<std::string> ReadRecentList(const IniStore& ini) {
    std::vector<std::string> entries;
    // Reads from CTOTAL down to 1 so the newest entry comes first. A missing key is listed as an
    // empty string.
    for (int k = EntriesInUse(ini); k >= 1; --k) {
        entries.push_back(ini.Value(kRecentSection, RecentKey(k)).value_or(""));
    }
    return entries;
}

std::string ReadLastDir(const IniStore& ini, const std::string& exeDir) {
    return ini.Value("MAIN", "LASTDIR").value_or(exeDir);
}

void WriteLastDir(IniStore& ini, const std::string& folder) {
    // The file is created first so that the value has a file to go into.
    ini.CreateIfMissing();
    ini.SetValue("MAIN", "LASTDIR", folder);
}

} // namespace front
