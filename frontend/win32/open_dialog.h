// The Open dialogs: a file name that outlives a run of the dialog, so that a cancelled run still
// leaves the previous choice (the callers look at the file name, not at the dialog's result).
#pragma once

#include "common/file_filters.h"

#include <windows.h>

#include <span>
#include <string>

class OpenDialog {
public:
    OpenDialog(std::span<const front::FileFilter> filters, const char* defaultExtension)
        : filters_(filters), defaultExtension_(defaultExtension) {}

    // Shows the dialog modally over owner; true when a file was chosen. The current folder of the
    // process stays as it is.
    bool Execute(HWND owner);

    std::wstring InitialDir;
    std::wstring FileName;

private:
    std::span<const front::FileFilter> filters_;
    const char* defaultExtension_;
};
