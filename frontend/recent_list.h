// The history and last folder of settings.ini at a path: the shared rules over the Qt INI file.
#pragma once

#include "common/recent_history.h"

#include <QString>
#include <QStringList>

namespace front {

void AddRecent(const QString& ini, const QString& path);
void ClearRecent(const QString& ini);
QStringList ReadRecentList(const QString& ini);
QString ReadLastDir(const QString& ini, const QString& exeDir);
void WriteLastDir(const QString& ini, const QString& folder);

} // namespace front
