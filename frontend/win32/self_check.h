// PalimarFront --self-check: the launcher's own pieces tested without a user, for CI. Prints one
// line per check and returns 0 when all pass, 1 otherwise.
#pragma once

#include <windows.h>

#include <string>

int RunSelfCheck(HINSTANCE instance, const std::wstring& exeDir);
