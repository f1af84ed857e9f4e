// Menu helpers.
#include "menu_items.h"

namespace {

// Reads the asked fields of one item into a zeroed structure; when the read fails, fMask is
// cleared to 0, so callers can tell a missing item from one whose wID or hSubMenu is merely zero.
MENUITEMINFOW ItemInfo(HMENU menu, UINT item, BOOL byPosition, UINT mask) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = mask;
    if (!GetMenuItemInfoW(menu, item, byPosition, &info)) {
        info.fMask = 0;
    }
    return info;
}

} // namespace

// Depth first, in position order: an item's own identifier is checked before its sub-menu is
// searched, so the first match wins. Plain items are skipped, so an item with this identifier but
// no sub-menu gives null.
HMENU FindSubMenu(HMENU menu, UINT id) {
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        const MENUITEMINFOW info = ItemInfo(menu, position, TRUE, MIIM_ID | MIIM_SUBMENU);
        if (info.hSubMenu == nullptr) {
            continue;
        }
        if (info.wID == id) {
            return info.hSubMenu;
        }
        if (HMENU found = FindSubMenu(info.hSubMenu, id)) {
            return found;
        }
    }
    return nullptr;
}

// Searches the whole tree for an existing sub-menu first. Only then does a second walk turn the
// first plain item with this identifier into a sub-menu, recursing into sub-menus before later
// items of the same level.
HMENU EnsureSubMenu(HMENU menu, UINT id) {
    if (HMENU found = FindSubMenu(menu, id)) {
        return found;
    }
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        const MENUITEMINFOW info = ItemInfo(menu, position, TRUE, MIIM_ID | MIIM_SUBMENU);
        if (info.hSubMenu != nullptr) {
            if (HMENU created = EnsureSubMenu(info.hSubMenu, id)) {
                return created;
            }
        } else if (info.fMask != 0 && info.wID == id) {
            MENUITEMINFOW change{};
            change.cbSize = sizeof change;
            change.fMask = MIIM_SUBMENU;
            // The new popup is attached to the item, so it belongs to the menu from then on; its
            // handle is also returned to fill it.
            change.hSubMenu = CreatePopupMenu();
            SetMenuItemInfoW(menu, position, TRUE, &change);
            return change.hSubMenu;
        }
    }
    return nullptr;
}

int PositionOf(HMENU menu, UINT id) {
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        // Only the items directly in menu are looked at; a failed read gives wID 0.
        if (ItemInfo(menu, position, TRUE, MIIM_ID).wID == id) {
            return position;
        }
    }
    return -1;
}

std::wstring TextOf(HMENU menu, UINT item, bool byPosition) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    // The first call, without a buffer, returns in cch the length without the terminator; a
    // failure or an empty text gives an empty string.
    if (!GetMenuItemInfoW(menu, item, byPosition, &info) || info.cch == 0) {
        return {};
    }
    std::wstring text(info.cch + 1, L'\0');
    info.dwTypeData = text.data();
    // cch must count the terminator for the second call, which then sets it to the characters
    // copied. For example, "打开\tCtrl+O" gives 9, then a buffer of 10, then a resize back to 9.
    ++info.cch;
    GetMenuItemInfoW(menu, item, byPosition, &info);
    text.resize(info.cch);
    return text;
}

std::wstring CaptionOf(HMENU menu, UINT id) {
    const std::wstring text = TextOf(menu, id, false);
    // Without a tab, find gives npos and the whole text is kept; "打开\tCtrl+O" gives "打开".
    return text.substr(0, text.find(L'\t'));
}

void SetTicked(HMENU menu, UINT id, bool ticked) {
    CheckMenuItem(menu, id, MF_BYCOMMAND | (ticked ? MF_CHECKED : MF_UNCHECKED));
}

void SetTickedAt(HMENU menu, int position, bool ticked) {
    CheckMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | (ticked ? MF_CHECKED : MF_UNCHECKED));
}

void SetText(HMENU menu, UINT item, bool byPosition, const std::wstring& text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    // The structure's field is not const; with MIIM_STRING the text is only read from it.
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
    SetMenuItemInfoW(menu, item, byPosition, &info);
}
