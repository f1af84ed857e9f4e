// An Open dialog that remembers its file name between runs: a cancelled run keeps the previous
// choice, which the callers then use (they look at the file name, not at the dialog's result).
#pragma once

#include <QString>

class QWidget;

namespace front {

class FileOpenDialog {
public:
    FileOpenDialog(const char* name, const QString& filter, const QString& defaultExt)
        : Name(name), Filter(filter), DefaultExt(defaultExt) {}

    // Shows the dialog modally over owner; true when a file was chosen.
    bool Execute(QWidget* owner);

    const char* Name; // object name of the dialog window, for tests that answer it
    QString Filter;
    QString DefaultExt;
    QString InitialDir;
    QString FileName;
};

} // namespace front
