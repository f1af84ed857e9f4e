// The Open dialog through GetOpenFileNameW.
#include "open_dialog.h"

#include "language_choice.h"
#include "wide_text.h"

#include <commdlg.h>

#include <vector>

namespace {

// Used both as the size of the path buffer in characters and as nMaxFile.
constexpr DWORD kLongestPath = 32768;

// "caption (patterns)" NUL "patterns separated by semicolons" NUL ... NUL, the captions in the
// chosen language.
std::wstring DialogFilter(std::span<const front::FileFilter> filters) {
    std::vector<std::wstring> captions;
    // The translated filter text holds one caption per filter, separated by ";;". For example, "A
    // (*.gba);;B (*.bin)" splits into two. The last piece runs to the end, and start becoming npos
    // ends the loop.
    const std::wstring translated = Tr(front::FilterText(filters));
    for (std::size_t start = 0; start != std::wstring::npos;) {
        const std::size_t end = translated.find(L";;", start);
        captions.push_back(translated.substr(start, end == std::wstring::npos ? end : end - start));
        start = end == std::wstring::npos ? end : end + 2;
    }
    std::wstring text;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        std::wstring patterns = WideFromUtf8(filters[i].patterns);
        // Translated captions are used only when their count matches the filters; otherwise each
        // caption is rebuilt untranslated from the filter's caption and patterns.
        text += captions.size() == filters.size()
                    ? captions[i]
                    : WideFromUtf8(filters[i].caption) + L" (" + patterns + L")";
        text += L'\0';
        // The dialog wants semicolons between patterns: "*.gba *.agb" becomes "*.gba;*.agb". The
        // fallback caption above was built before this and keeps the spaces.
        for (wchar_t& c : patterns) {
            c = c == L' ' ? L';' : c;
        }
        text += patterns;
        // Each pair ends in a NUL; the list's closing second NUL is the string's own terminator,
        // given through c_str.
        text += L'\0';
    }
    return text;
}

std::wstring FolderPart(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    // "C:\\g\\x.gba" gives "C:\\g"; a name without a separator gives empty, which later leaves
    // lpstrInitialDir null.
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

} // namespace

bool OpenDialog::Execute(HWND owner) {
    const std::wstring filter = DialogFilter(filters_);
    const std::wstring extension = WideFromUtf8(defaultExtension_);
    // The folder of the last chosen file is preferred over InitialDir.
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
    // Conversion through c_str stops at the first NUL, dropping the buffer's trailing zeros; on
    // cancel, FileName is left unchanged.
    FileName = buffer.c_str();
    return true;
}
