// A message box whose three buttons carry the caller's words instead of Abort, Retry and Ignore.
#pragma once

#include <windows.h>

#include <string>

// Returns IDABORT, IDRETRY or IDIGNORE for the first, second and third button. The box has no
// Cancel: Esc and the close box do nothing, so no answer is given by accident.
int LabelledMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                       const std::wstring& first, const std::wstring& second, const std::wstring& third);
