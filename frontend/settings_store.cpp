// settings.ini through QSettings.
#include "settings_store.h"

#include <QFile>

namespace front {
namespace {

// Joins the two parts as "section/key", the form QSettings uses for a key inside an INI group;
// section "S" and key "k" name the line k= under [S].
QString KeyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

} // namespace

// Looks at the file on disk at path_, whatever QSettings holds in memory.
bool QtIniStore::Exists() const {
    return QFile::exists(path_);
}

// Opening for writing creates an empty file, which closes when file goes out of scope; a failed
// open goes unreported.
void QtIniStore::CreateIfMissing() {
    QFile file(path_);
    if (!file.exists()) {
        file.open(QIODevice::WriteOnly);
    }
}

// An absent key gives an invalid QVariant and so nullopt, which lets callers tell a missing key
// from one stored as an empty string.
std::optional<std::string> QtIniStore::Value(const std::string& section, const std::string& key) const {
    const QVariant value = file_.value(KeyPath(section, key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

void QtIniStore::SetValue(const std::string& section, const std::string& key, const std::string& value) {
    file_.setValue(KeyPath(section, key), QString::fromStdString(value));
}

void QtIniStore::Remove(const std::string& section, const std::string& key) {
    file_.remove(KeyPath(section, key));
}

// allKeys gives every key as a full "group/key" path; this keeps those under the section and
// strips the prefix, so "S/k" gives "k", and a deeper "S/a/b" gives "a/b".
std::vector<std::string> QtIniStore::Keys(const std::string& section) const {
    std::vector<std::string> keys;
    const QString prefix = QString::fromStdString(section) + QLatin1Char('/');
    for (const QString& key : file_.allKeys()) {
        if (key.startsWith(prefix)) {
            keys.push_back(key.mid(prefix.size()).toStdString());
        }
    }
    return keys;
}

// Either separator counts, so "C:\games\" is returned as it is and "/home/u/games" becomes
// "/home/u/games/".
QString WithTrailingSeparator(const QString& folder) {
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) {
        return folder;
    }
    return folder + QLatin1Char('/');
}

} // namespace front
