/*
 * Translates resource-script texts in place: each menu item or window text is split at its first
 * tab, the part before it is looked up through Caption, and the part from the tab on is appended
 * unchanged. TranslateMenu walks a menu depth-first, translating a sub-menu before its own item's
 * text; TranslateDialog sets the dialog's caption and then the text of each child window
 * EnumChildWindows reports. Texts go from UTF-16 to UTF-8 for the lookup and back.
 */
#include "win32/translated_windows.h"

#include "win32/texts.h"
#include "win32/wide_text.h"

#include <string>

namespace {

std::wstring Translated(const std::wstring& text) {
    size_t tab = text.find(L'\t');
    std::wstring head = text.substr(0, tab);
    // An empty head, as in "\tF1", skips the lookup.
    std::wstring shown = head.empty() ? head : Caption(Utf8(head));
    return tab == std::wstring::npos ? shown : shown + text.substr(tab);
}

std::wstring TextOfWindow(HWND window) {
    // GetWindowTextLengthW counts without the terminator, hence the +1; the string is then cut to
    // the count GetWindowTextW actually copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK TranslateChild(HWND child, LPARAM) {
    std::wstring text = TextOfWindow(child);
    if (!text.empty()) {
        SetWindowTextW(child, Translated(text).c_str());
    }
    // TRUE keeps the enumeration going, so children without text do not stop it.
    return TRUE;
}

} // namespace

void TranslateMenu(HMENU menu) {
    int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        wchar_t text[256] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_STRING | MIIM_SUBMENU;
        item.dwTypeData = text;
        item.cch = static_cast<UINT>(std::size(text));
        // MIIM_SUBMENU fetches the child menu in the same call; an item that cannot be read is
        // skipped and the walk goes on.
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item)) {
            continue;
        }
        if (item.hSubMenu) {
            TranslateMenu(item.hSubMenu);
        }
        if (text[0] == L'\0') {
            continue; // a separator or a placeholder
        }
        std::wstring shown = Translated(text);
        MENUITEMINFOW change{};
        change.cbSize = sizeof(change);
        // Only the string is changed, so the item's id, state and sub-menu stay as the resource
        // made them.
        change.fMask = MIIM_STRING;
        change.dwTypeData = shown.data();
        SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &change);
    }
}

void TranslateDialog(HWND dialog) {
    SetWindowTextW(dialog, Translated(TextOfWindow(dialog)).c_str());
    EnumChildWindows(dialog, TranslateChild, 0);
}
