// The Host routines besides the devices' own, for a test program that links the real devices.
#include "core/host.h"

namespace Host {

bool OpenDisplay() {
    return true;
}
void ShowFrame(const u16*) {}
void CloseDisplay() {}

int MessageBox(const char*, const char*, u32) {
    return kIdOk;
}

} // namespace Host
