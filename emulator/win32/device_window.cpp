/*
 * Holds the single device window handle, which stays null until SetDeviceWindow runs.
 */
#include "win32/device_window.h"

namespace {

HWND deviceWindow = nullptr;

} // namespace

void SetDeviceWindow(HWND window) {
    deviceWindow = window;
}

HWND DeviceWindow() {
    return deviceWindow;
}
