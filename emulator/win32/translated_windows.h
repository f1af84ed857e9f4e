// Menus and dialogs from the resource script shown in the player's language.
#pragma once

#include <windows.h>

// Every item of a menu and its sub-menus; a shortcut after a tab is kept as it is.
void TranslateMenu(HMENU menu);
// The dialog's title and the texts of its controls.
void TranslateDialog(HWND dialog);
