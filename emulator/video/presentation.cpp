// Frame presentation glue between FrameBuffer and the host display.
#include "video/presentation.h"

#include "core/host.h"
#include "core/machine_state.h"

#include <new>

int InitDisplay() {
    if (!Host::OpenDisplay()) {
        return 0;
    }
    Machine.FrameBuffer = new (std::nothrow) u16[kFrameBufferBytes / 2]();
    return Machine.FrameBuffer ? 1 : 0;
}

void PresentFrame() {
    Host::ShowFrame(Machine.FrameBuffer);
}

void ReleaseDisplay() {
    Host::CloseDisplay();
}
