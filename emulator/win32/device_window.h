// The window that the sound and keyboard devices belong to: DirectSound's and DirectInput's
// cooperative levels are set for it. The program names it as soon as its main window exists.
#pragma once

#include <windows.h>

void SetDeviceWindow(HWND window);
HWND DeviceWindow();
