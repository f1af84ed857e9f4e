// The history and last folder kept in settings.ini.
#include "recent_list.h"

#include "settings_store.h"

#include <QFile>

#include <algorithm>

namespace front {
namespace {

QString RecentKey(int number) {
    return QStringLiteral("RECENT/RECENT") + QString::number(number);
}

// The file is created empty before it is first written, as users expect to find it there.
void CreateIfMissing(const QString& ini) {
    QFile file(ini);
    if (!file.exists()) {
        file.open(QIODevice::WriteOnly);
    }
}

int EntriesInUse(const IniFile& store) {
    return std::clamp(ReadStoredInteger(store, QStringLiteral("RECENT/CTOTAL")).value_or(0), 0,
                      kMaxRecentEntries);
}

} // namespace

void AddRecent(const QString& ini, const QString& path) {
    CreateIfMissing(ini);
    IniFile store(ini);
    const int total =
        std::min(ReadStoredInteger(store, QStringLiteral("RECENT/TOTAL")).value_or(kDefaultRecentTotal),
                 kMaxRecentEntries);
    if (total < 1) {
        return; // a history of no entries keeps nothing
    }
    const int count = EntriesInUse(store);
    if (count < total) {
        store.setValue(QStringLiteral("RECENT/CTOTAL"), count + 1);
        store.setValue(RecentKey(count + 1), path);
        return;
    }
    for (int k = 2; k <= total; ++k) {
        store.setValue(RecentKey(k - 1), store.value(RecentKey(k)).toString());
    }
    store.setValue(RecentKey(total), path);
}

void ClearRecent(const QString& ini) {
    if (!QFile::exists(ini)) {
        return;
    }
    IniFile store(ini);
    for (const QString& key : store.allKeys()) {
        if (key.startsWith(QStringLiteral("RECENT/RECENT"))) {
            store.remove(key);
        }
    }
    store.setValue(QStringLiteral("RECENT/CTOTAL"), 0);
}

QStringList ReadRecentList(const QString& ini) {
    const IniFile store(ini);
    QStringList entries;
    for (int k = EntriesInUse(store); k >= 1; --k) {
        entries.append(store.value(RecentKey(k)).toString());
    }
    return entries;
}

QString ReadLastDir(const QString& ini, const QString& exeDir) {
    return IniFile(ini).value(QStringLiteral("MAIN/LASTDIR"), exeDir).toString();
}

void WriteLastDir(const QString& ini, const QString& folder) {
    CreateIfMissing(ini);
    IniFile(ini).setValue(QStringLiteral("MAIN/LASTDIR"), folder);
}

} // namespace front
