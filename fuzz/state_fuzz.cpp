// The save-state loader on damaged files and on states that carry valid checksums around
// values no machine could hold: a refusal leaves the machine as it was, a load runs frames
// under the watchdog without a crash, hang or sanitizer report.
//
// Input: a selector (save method; odd: the rest is a whole state file), then patches of a
// snapshot of the running machine, each a 3-byte offset and a value.
#include "core/frame.h"
#include "core/machine_snapshot.h"
#include "core/machine_state.h"
#include "fuzz_machine.h"
#include "host_common/save_state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr u32 kMethods[] = {0, 16, 32, 48, 49, 128};

void LoadFuzzedState(fuzz::Bytes& in, bool wholeFile) {
    RunFrame(1);
    std::vector<u8> file;
    if (wholeFile) {
        file.assign(in.Rest(), in.Rest() + in.Left());
    } else {
        std::vector<u8> content = SnapshotMachine();
        while (in.Left() >= 4) {
            u32 offset = in.Byte();
            offset |= in.Byte() << 8;
            offset |= in.Byte() << 16;
            content[offset % content.size()] = in.Byte();
        }
        file = PackState(content);
    }
    std::vector<u8> before = SnapshotMachine();
    if (DecodeState(file.data(), file.size()) != StateResult::kLoaded && SnapshotMachine() != before) {
        std::fprintf(stderr, "a refused state changed the machine\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    const u8 selector = in.Byte();
    fuzz::RunConfig config;
    config.saveMethod = kMethods[(selector >> 1) % 6];
    fuzz::RunMachine(fuzz::IdleImage(), "", config, 3, [&] { LoadFuzzedState(in, selector & 1); });
    return 0;
}
