// settings.ini beside the front-end: the folder the Open dialog starts in and the history of opened
// images ("RECENT" section: TOTAL capacity, CTOTAL entries in use, RECENT1 oldest ... RECENTn newest).
#pragma once

#include <QString>
#include <QStringList>

namespace front {

inline constexpr int kDefaultRecentTotal = 10;
// Upper bound on the history whatever TOTAL and CTOTAL say: an edited settings.ini must not make the
// front-end copy or show a million entries.
inline constexpr int kMaxRecentEntries = 100;

// Appends path to the history of ini, dropping the oldest entry once TOTAL entries are in use.
// No duplicate check: opening an image twice makes two entries.
void AddRecent(const QString& ini, const QString& path);

// Empties the history ("清除历史"); its capacity stays.
void ClearRecent(const QString& ini);

// The history entries, newest first (at most kMaxRecentEntries).
QStringList ReadRecentList(const QString& ini);

// "MAIN"/"LASTDIR", or exeDir when it is not set.
QString ReadLastDir(const QString& ini, const QString& exeDir);
void WriteLastDir(const QString& ini, const QString& folder);

} // namespace front
