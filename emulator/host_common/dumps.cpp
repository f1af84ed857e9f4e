// Raw memory dumps to the data folder, each file a byte-exact copy of its buffer.
#include "host_common/dumps.h"

#include "core/file_access.h"
#include "core/log.h"
#include "core/machine_state.h"

#include <cstdio>

namespace {

void WriteDump(const char* name, const u8* data, size_t size) {
    std::FILE* file = OpenFile(DataFilePath(name), "w+b");
    if (!file) {
        return; // skipped; the next file is still tried
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

} // namespace

void HandleDumpKey(bool pressed) {
    LogText("\n Fr:");
    LogHex32(Machine.FrameCounter);
    if (!pressed) {
        return;
    }
    WriteDump("VRAM.BIN", Machine.Vram, sizeof(Machine.Vram));
    WriteDump("OAM.BIN", Machine.Oam, sizeof(Machine.Oam));
    WriteDump("EXWRAM.BIN", Machine.Ewram, sizeof(Machine.Ewram));
}
