// Stand-ins for the Win32 sound and keyboard devices until they are built; removed with them.
#pragma once

#include <windows.h>

void SetDeviceWindow(HWND window);
// The gamepad buttons held now (bit per PadButton); the key dialog waits for a new one.
#include "core/types.h"
u64 PadButtonsHeld();
