// Reading numbers from the settings stores.
#include "settings_store.h"

#include <limits>

namespace front {

std::optional<int> ReadStoredInteger(const QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    if (!value.isValid()) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong number = value.toString().trimmed().toLongLong(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return static_cast<int>(
        std::clamp<qlonglong>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString WithTrailingSeparator(const QString& folder) {
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) {
        return folder;
    }
    return folder + QLatin1Char('/');
}

} // namespace front
