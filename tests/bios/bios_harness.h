// Runs BIOS calls through the bios_calls test program on our BIOS image and reads the
// machine's memory back.
#pragma once

#include "core/types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct SwiCall {
    u32 number = 0;
    bool thumb = false;
    u32 in[4] = {0, 0, 0, 0};
};

struct SwiResult {
    u32 out[4] = {0, 0, 0, 0};
    bool preserved = false; // r4-r12 and sp came back unchanged
    u32 cpsr = 0;
};

// Addresses in EWRAM that the tests use for data; the call list sits below them.
constexpr u32 kDataA = 0x02010000;
constexpr u32 kDataB = 0x02020000;
constexpr u32 kDataC = 0x02030000;

std::string BiosImagePath();

// Bytes at a bus address in EWRAM, IWRAM, palette, VRAM or OAM.
u8* MemoryAt(u32 address);
void WriteMemory(u32 address, const std::vector<u8>& bytes);
std::vector<u8> ReadMemory(u32 address, u32 count);
void WriteWord(u32 address, u32 value);
u32 ReadWord(u32 address);
u16 ReadHalf(u32 address);

class BiosCalls : public ::testing::Test {
protected:
    void TearDown() override;
    // Starts the call program (booting through the BIOS when asked); memory can then be
    // prepared before Run.
    void Start(bool bootBios = false, const std::string& image = {});
    // Places the calls without running them.
    void Place(const std::vector<SwiCall>& calls);
    // Places the calls, runs until the program has made them all and returns the results.
    std::vector<SwiResult> Run(const std::vector<SwiCall>& calls);
    SwiResult RunOne(const SwiCall& call) { return Run({call}).at(0); }
};

// Both instruction sets, for parameterised tests.
class BiosCallsBothStates : public BiosCalls, public ::testing::WithParamInterface<bool> {};
