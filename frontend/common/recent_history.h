// settings.ini beside the launcher: the folder the Open dialog starts in ("MAIN"/"LASTDIR") and the
// history of opened games ("RECENT" section: TOTAL capacity, CTOTAL entries in use, RECENT1 oldest
// ... RECENTn newest). The file format is the toolkit's; the rules are these.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace front {

inline constexpr const char* kIniFileName = "settings.ini";
inline constexpr int kDefaultRecentTotal = 10;
// Upper bound on the history whatever TOTAL and CTOTAL say: an edited settings.ini must not make the
// launcher copy or show a million entries.
inline constexpr int kMaxRecentEntries = 100;

// One INI file; texts in UTF-8.
class IniStore {
public:
    virtual ~IniStore() = default;
    virtual bool Exists() const = 0;
    // Creates the file empty when it does not exist, as users expect to find it once written.
    virtual void CreateIfMissing() = 0;
    virtual std::optional<std::string> Value(const std::string& section, const std::string& key) const = 0;
    virtual void SetValue(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& section, const std::string& key) = 0;
    virtual std::vector<std::string> Keys(const std::string& section) const = 0;
};

// A stored whole number in decimal (blanks around it allowed), or nothing when it is absent or
// not a number (an edited file may hold anything). Values beyond the int range are clamped.
std::optional<int> ParseStoredInteger(const std::string& text);

// Appends path to the history, dropping the oldest entry once TOTAL entries are in use. No
// duplicate check: opening a game twice makes two entries.
void AddRecent(IniStore& ini, const std::string& path);
// Empties the history ("清除历史"); its capacity stays.
void ClearRecent(IniStore& ini);
// The history entries, newest first (at most kMaxRecentEntries).
std::vector<std::string> ReadRecentList(const IniStore& ini);

// "MAIN"/"LASTDIR", or exeDir when it is not set.
std::string ReadLastDir(const IniStore& ini, const std::string& exeDir);
void WriteLastDir(IniStore& ini, const std::string& folder);

} // namespace front
