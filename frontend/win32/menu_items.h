// Small helpers over Win32 menus: finding items by identifier (sub-menus included), ticks and
// captions.
#pragma once

#include <windows.h>

#include <string>

// The sub-menu opened by the item with this identifier, anywhere below menu; null when none.
HMENU FindSubMenu(HMENU menu, UINT id);
// The sub-menu of the item with this identifier, anywhere below menu, created when the item has
// none yet (a resource script makes a menu without items a plain item); null when no such item.
HMENU EnsureSubMenu(HMENU menu, UINT id);
// The position of the item with this identifier directly in menu; -1 when none.
int PositionOf(HMENU menu, UINT id);
// An item's whole text (a caption and, after a tab, its shortcut); empty when there is no such item.
std::wstring TextOf(HMENU menu, UINT item, bool byPosition);
// The item's caption, without the text after a tab.
std::wstring CaptionOf(HMENU menu, UINT id);

void SetTicked(HMENU menu, UINT id, bool ticked);
void SetTickedAt(HMENU menu, int position, bool ticked);
void SetText(HMENU menu, UINT item, bool byPosition, const std::wstring& text);
