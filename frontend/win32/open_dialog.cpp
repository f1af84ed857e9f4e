// The Open dialog through GetOpenFileNameW.
#include "open_dialog.h"

#include "wide_text.h"

#include <commdlg.h>

namespace {

constexpr DWORD kLongestPath = 32768;

// "caption (patterns)" NUL "patterns separated by semicolons" NUL ... NUL
std::wstring FilterText(std::span<const front::FileFilter> filters) {
    std::wstring text;
    for (const front::FileFilter& filter : filters) {
        std::wstring patterns = WideFromUtf8(filter.patterns);
        text += WideFromUtf8(filter.caption) + L" (" + patterns + L")";
        text += L'\0';
        for (wchar_t& c : patterns) {
            c = c == L' ' ? L';' : c;
        }
        text += patterns;
        text += L'\0';
    }
    return text;
}

std::wstring FolderPart(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

} // namespace

bool OpenDialog::Execute(HWND owner) {
    const std::wstring filter = FilterText(filters_);
    const std::wstring extension = WideFromUtf8(defaultExtension_);
    const std::wstring startFolder = FileName.empty() ? InitialDir : FolderPart(FileName);
    std::wstring buffer(kLongestPath, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = kLongestPath;
    dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetOpenFileNameW(&dialog)) {
        return false;
    }
    FileName = buffer.c_str();
    return true;
}
