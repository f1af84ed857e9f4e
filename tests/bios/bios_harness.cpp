/*
 * Moves bytes between the tests and the emulated machine, and drives the bios_calls program
 * through a table in EWRAM. Place writes the call count at 0x02000000 and one 12-word record per
 * call from 0x02000010. Run then steps frames until the program stores a done marker at
 * 0x02000004, and reads each record's outputs back. Start must run first so the machine exists,
 * and TearDown stops it after every test. The instantiation at the end runs every
 * BiosCallsBothStates test twice, with false for ARM and true for THUMB.
 */
#include "bios_harness.h"

#include "core/machine_state.h"
#include "support/machine_fixture.h"

#include <cstring>

namespace {

constexpr u32 kCount = 0x02000000;
constexpr u32 kDone = 0x02000004;
constexpr u32 kRecords = 0x02000010;
// Each record holds the number in word 0, the THUMB flag in 1, the inputs in 2-5, the outputs in
// 6-9, the preserved flag in 10 and the CPSR in 11. At 48 bytes a record, record 2 starts at
// 0x02000070, and the records stay below kDataA for up to 1365 calls.
constexpr u32 kRecordWords = 12;
constexpr u32 kDoneMarker = 0x600D600D;

} // namespace

std::string BiosImagePath() {
    return PALIMAR_BIOS_IMAGE;
}

u8* MemoryAt(u32 address) {
    // The top byte picks the region and the mask wraps the rest into its array, so an address past
    // a region's end lands back at its start.
    switch (address >> 24) {
    case 2:
        return &Machine.Ewram[address & 0x3FFFF];
    case 3:
        return &Machine.Iwram[address & 0x7FFF];
    case 5:
        return &Machine.PaletteRam[address & 0x3FF];
    case 6:
        return &Machine.Vram[address & 0x1FFFF];
    case 7:
        return &Machine.Oam[address & 0x3FF];
    // Any other region records a non-fatal failure and returns EWRAM's first byte, so the caller
    // still gets a usable pointer and the test goes on.
    default:
        ADD_FAILURE() << "no test memory at " << std::hex << address;
        return &Machine.Ewram[0];
    }
}

void WriteMemory(u32 address, const std::vector<u8>& bytes) {
    std::memcpy(MemoryAt(address), bytes.data(), bytes.size());
}

std::vector<u8> ReadMemory(u32 address, u32 count) {
    const u8* start = MemoryAt(address);
    return {start, start + count};
}

void WriteWord(u32 address, u32 value) {
    std::memcpy(MemoryAt(address), &value, 4);
}

u32 ReadWord(u32 address) {
    u32 value;
    std::memcpy(&value, MemoryAt(address), 4);
    return value;
}

u16 ReadHalf(u32 address) {
    u16 value;
    std::memcpy(&value, MemoryAt(address), 2);
    return value;
}

void BiosCalls::TearDown() {
    StopMachine();
}

void BiosCalls::Start(bool bootBios, const std::string& image) {
    MachineConfig config;
    config.useBios = true;
    config.biosPath = BiosImagePath();
    config.bootBios = bootBios;
    // An empty image means the bios_calls program. A failed start returns from Start only, so the
    // calling test continues.
    ASSERT_EQ(StartMachine(image.empty() ? TestProgram("bios_calls") : image, config), 0u);
}

void BiosCalls::Place(const std::vector<SwiCall>& calls) {
    WriteWord(kCount, static_cast<u32>(calls.size()));
    for (size_t i = 0; i < calls.size(); ++i) {
        u32 record = kRecords + static_cast<u32>(i) * kRecordWords * 4;
        WriteWord(record, calls[i].number);
        WriteWord(record + 4, calls[i].thumb ? 1 : 0);
        for (u32 r = 0; r < 4; ++r) {
            WriteWord(record + 8 + 4 * r, calls[i].in[r]);
        }
    }
}

std::vector<SwiResult> BiosCalls::Run(const std::vector<SwiCall>& calls) {
    Place(calls);
    // The loop runs at most 600 frames and stops as soon as the marker appears.
    for (int frame = 0; frame < 600 && ReadWord(kDone) != kDoneMarker; ++frame) {
        RunFrames(1);
    }
    // If the marker never came, the failure is recorded but the records are still read, so their
    // output words may be stale.
    EXPECT_EQ(ReadWord(kDone), kDoneMarker) << "the calls did not finish";
    std::vector<SwiResult> results(calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        u32 record = kRecords + static_cast<u32>(i) * kRecordWords * 4;
        for (u32 r = 0; r < 4; ++r) {
            results[i].out[r] = ReadWord(record + 24 + 4 * r);
        }
        results[i].preserved = ReadWord(record + 40) == 1;
        results[i].cpsr = ReadWord(record + 44);
    }
    return results;
}

INSTANTIATE_TEST_SUITE_P(ArmAndThumb, BiosCallsBothStates, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Thumb" : "Arm"; });
