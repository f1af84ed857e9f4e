// The history and last folder kept in settings.ini.
#include "recent_list.h"

#include "settings_store.h"

namespace front {

// Each wrapper opens a fresh QtIniStore on the given path and passes it to the shared history rule
// of the same name, converting between QString and std::string on the way in and out.
void AddRecent(const QString& ini, const QString& path) {
    QtIniStore store(ini);
    AddRecent(store, path.toStdString());
}

void ClearRecent(const QString& ini) {
    QtIniStore store(ini);
    ClearRecent(store);
}

QStringList ReadRecentList(const QString& ini) {
    QStringList entries;
    // The entries keep the order in which the shared rule returns them.
    for (const std::string& entry : ReadRecentList(QtIniStore(ini))) {
        entries.append(QString::fromStdString(entry));
    }
    return entries;
}

QString ReadLastDir(const QString& ini, const QString& exeDir) {
    return QString::fromStdString(ReadLastDir(QtIniStore(ini), exeDir.toStdString()));
}

void WriteLastDir(const QString& ini, const QString& folder) {
    QtIniStore store(ini);
    WriteLastDir(store, folder.toStdString());
}

} // namespace front
