// Renderer test helpers.
#include "video_scene.h"

#include "bus/bus.h"
#include "core/machine_state.h"
#include "host_common/output_files.h"
#include "support/machine_fixture.h"
#include "video/renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace scene {

// Returns true only when StartMachine reports 0 for the idle_loop program; the fixtures assert on
// it, so a test stops before any register write if the machine did not start.
bool Start() {
    return StartMachine(TestProgram("idle_loop")) == 0;
}

// Pairs with Start: fixtures call it in TearDown, and the benchmarks call it after their timing
// loop.
void Stop() {
    StopMachine();
}

// Through the bus: the register file keeps the renderer tables and blend weights in step.
void SetIo(u32 offset, u16 value) {
    BusWrite16(0x04000000 + offset, value);
}

// Writes the low half first, then the high half two bytes on: 0x12345678 at 0x28 stores 0x5678 at
// 0x28 and 0x1234 at 0x2A.
void SetIo32(u32 offset, u32 value) {
    SetIo(offset, static_cast<u16>(value));
    SetIo(offset + 2, static_cast<u16>(value >> 16));
}

void SetBg2Transform(i32 pa, i32 pb, i32 pc, i32 pd, i32 refX, i32 refY) {
    const i32 params[4] = {pa, pb, pc, pd};
    for (u32 i = 0; i < 4; ++i) {
        SetIo(0x20 + 2 * i, static_cast<u16>(params[i]));
    }
    // The mask keeps 28 bits, so a negative point wraps into the register's range: refX = -1 is
    // written as 0x0FFFFFFF.
    SetIo32(0x28, static_cast<u32>(refX) & 0x0FFFFFFF);
    SetIo32(0x2C, static_cast<u32>(refY) & 0x0FFFFFFF);
}

void SetColour(u32 index, u16 colour) {
    // Two bytes per entry, so object entry 256 lands at byte 0x200 of the palette.
    BusWrite16(0x05000000 + 2 * index, colour);
}

void IdentityPalettes() {
    for (u32 i = 0; i < 256; ++i) {
        SetColour(i, static_cast<u16>(i));
        SetColour(256 + i, static_cast<u16>(0x7C00 | i));
    }
}

void PutVram8(u32 offset, u8 value) {
    // Unlike PutVram16, this stores the byte straight into Machine.Vram instead of writing through
    // the bus.
    Machine.Vram[offset] = value;
}

void PutVram16(u32 offset, u16 value) {
    BusWrite16(0x06000000 + offset, value);
}

void PutOam16(u32 offset, u16 value) {
    BusWrite16(0x07000000 + offset, value);
}

void FillVramRandom(u32 from, u32 to, u32 seed) {
    Random random{seed};
    for (u32 i = from; i < to; ++i) {
        // Uses the same generator as Random, so a given seed always yields the same bytes.
        Machine.Vram[i] = static_cast<u8>(random.Next());
    }
}

void DrawFrame() {
    RunFrames(1);
}

u16 Pixel(u32 x, u32 y) {
    // The frame buffer is row-major; x must be below kScreenWidth.
    return Machine.FrameBuffer[y * kScreenWidth + x];
}

u16 HostColour(u16 c) {
    // Moves bits 0-4 to 11-15, bits 5-9 to 6-10 and bits 10-14 to 0-4; bit 5 stays clear, so
    // 0x7FFF becomes 0xFFDF.
    return static_cast<u16>(((c & 0x1F) << 11) | (((c >> 5) & 0x1F) << 6) | ((c >> 10) & 0x1F));
}

u64 Hash() {
    return FrameHash(Machine.FrameBuffer);
}

void ExpectGolden(const std::string& name, u64 expected) {
    u64 actual = Hash();
    if (const char* dir = std::getenv("PALIMAR_GOLDEN_DIR")) {
        // The PNG is written before the comparison, so it exists even when the hash differs.
        WritePng(std::string(dir) + "/" + name + ".png", Machine.FrameBuffer);
    }
    char text[24];
    // Sixteen hex digits plus the terminator fit in 24 bytes.
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(actual));
    EXPECT_EQ(actual, expected) << name << " frame_hash=" << text;
}

void ExpectGoldenProgram(const std::string& program, const std::string& name, u32 frames, bool withBios,
                         const std::string& expectedHash) {
    std::vector<std::string> args = {"--frames", std::to_string(frames), "--data-dir", MakeTempDir()};
    if (withBios) {
        args.insert(args.end(), {"--bios", TestBios("test_bios")});
    }
    if (const char* dir = std::getenv("PALIMAR_GOLDEN_DIR")) {
        args.insert(args.end(), {"--screenshot", std::string(dir) + "/" + name + ".png"});
    }
    args.push_back(TestProgram(program));
    HeadlessResult result = RunHeadless(args);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The hash is compared as the headless runner's text value, not as a number.
    EXPECT_EQ(result.values["frame_hash"], expectedHash) << name;
}

} // namespace scene
