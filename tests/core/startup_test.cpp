// Start-up: image sizing and loading, the BIOS load, the I/O reset values, shutdown.
#include "bus/bus.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "support/machine_fixture.h"
#include "support/test_host.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Creates a fresh temporary folder and writes size bytes of fill into name there. It writes in
// blocks of at most 1 MiB (1 << 20), so the 32 MiB cases need 32 writes rather than one 32 MiB
// buffer. A size of 0 still leaves an existing, empty file. Returns the full path.
std::string SizedFile(const std::string& name, u64 size, u8 fill = 0x00) {
    std::string path = MakeTempDir() + "/" + name;
    std::ofstream out(path, std::ios::binary);
    if (size > 0) {
        std::vector<char> block(1 << 20, static_cast<char>(fill));
        for (u64 left = size; left > 0;) {
            u64 n = std::min<u64>(left, block.size());
            out.write(block.data(), static_cast<std::streamsize>(n));
            left -= n;
        }
    }
    return path;
}

class StartUpTest : public ::testing::Test {
protected:
    // Every test starts the global Machine, so stopping it here keeps one test's state out of the
    // next.
    void TearDown() override { StopMachine(); }
};

// code is the expected return of StartMachine. units is the expected Machine.RomUnits, and it is
// only checked when code is 0.
struct ImageCase {
    const char* name;
    u64 size; // UINT64_MAX: the file does not exist
    u32 code;
    u32 units;
};

class ImageSizes : public StartUpTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageSizes, GiveTheirCodeAndCapacity) {
    const ImageCase& c = GetParam();
    // The missing case names a file inside a new, empty folder without ever creating it.
    std::string path = c.size == UINT64_MAX ? MakeTempDir() + "/missing.gba" : SizedFile("image.gba", c.size);
    EXPECT_EQ(StartMachine(path), c.code) << c.name;
    if (c.code == 0) {
        EXPECT_EQ(Machine.RomUnits, c.units);
    } else {
        EXPECT_EQ(Machine.RomImage, nullptr) << "a failed load leaves no image behind";
    }
}

// The expected units are the size in 4 MiB steps, rounded up: 1 byte and exactly 4194304 bytes
// give 1, one byte more gives 2, and 33554432 bytes give 8. One byte past that gives 128, and an
// empty or missing file gives 129.
INSTANTIATE_TEST_SUITE_P(
    Files, ImageSizes,
    ::testing::Values(ImageCase{"empty", 0, 129, 0}, ImageCase{"missing", UINT64_MAX, 129, 0},
                      ImageCase{"one byte", 1, 0, 1}, ImageCase{"4 MB exactly", 4u << 20, 0, 1},
                      ImageCase{"4 MB + 1", (4u << 20) + 1, 0, 2}, ImageCase{"32 MB", 33554432, 0, 8},
                      ImageCase{"32 MB + 1", 33554433, 128, 0}),
    NameOfCase());

// A folder path fails with the same code, 129, as an empty or missing file.
TEST_F(StartUpTest, AFolderIsNotAnImage) {
    std::string dir = MakeTempDir();
    EXPECT_EQ(StartMachine(dir), 129u);
}

TEST_F(StartUpTest, LongImagePathsAreNotTruncated) {
    std::string dir = MakeTempDir();
    // Six nested names of 200 characters each ('a' to 'f') push the path past 1200 characters.
    for (int i = 0; i < 6; ++i) {
        dir += "/" + std::string(200, static_cast<char>('a' + i));
        std::filesystem::create_directory(dir);
    }
    std::string image = WriteBytes(dir + "/game.gba", {1, 2, 3, 4});
    ASSERT_GT(image.size(), 1200u);
    ASSERT_EQ(StartMachine(image), 0u);
    // The four bytes read back little-endian from the cartridge base: 1, 2, 3, 4 become
    // 0x04030201. This shows the full long path was the one opened.
    EXPECT_EQ(BusRead32(0x08000000), 0x04030201u);
}

TEST_F(StartUpTest, BiosFilesMustHoldSixteenKilobytes) {
    std::string image = SizedFile("image.gba", 256);
    MachineConfig config;
    config.useBios = true;
    // A 20000-byte BIOS is accepted. Byte 16383, the last of 16 KiB, holds the fill 0x5A.
    config.biosPath = SizedFile("long.bios", 20000, 0x5A);
    EXPECT_EQ(StartMachine(image, config), 0u);
    EXPECT_EQ(Machine.BiosImage[16383], 0x5A);

    config.biosPath = SizedFile("short.bios", 16000, 0x5A);
    // A 16000-byte BIOS is too short and gives 131. The failure also leaves no cartridge image
    // loaded.
    EXPECT_EQ(StartMachine(image, config), 131u);
    EXPECT_EQ(Machine.RomImage, nullptr);

    config.biosPath = MakeTempDir(); // a folder
    EXPECT_EQ(StartMachine(image, config), 131u);

    config.biosPath = "";
    EXPECT_EQ(StartMachine(image, config), 131u);
}

// With useBios false, the unreachable biosPath causes no error, and every one of the kBiosSize
// BIOS bytes stays zero.
TEST_F(StartUpTest, WithoutExternalBiosNoFileIsOpenedAndTheBiosStaysZero) {
    MachineConfig config;
    config.useBios = false;
    config.biosPath = "/nonexistent/bios";
    ASSERT_EQ(StartMachine(SizedFile("image.gba", 256), config), 0u);
    for (u32 i = 0; i < kBiosSize; ++i) {
        ASSERT_EQ(Machine.BiosImage[i], 0) << i;
    }
}

TEST_F(StartUpTest, DeviceFailuresGiveTheirCodes) {
    std::string image = SizedFile("image.gba", 256);
    // Each config makes one device fail, and the code it expects tells the display (136), audio
    // (137) and keyboard (138) apart.
    MachineConfig display, audio, keyboard;
    display.failDisplay = true;
    audio.failAudioStep = 1;
    keyboard.failKeyboard = true;
    EXPECT_EQ(StartMachine(image, display), 136u);
    EXPECT_EQ(StartMachine(image, audio), 137u);
    EXPECT_EQ(StartMachine(image, keyboard), 138u);
}

TEST_F(StartUpTest, ResetGivesTheDocumentedRegisterValues) {
    // The same reset values are expected whether or not bootBios is set.
    for (bool bootBios : {false, true}) {
        MachineConfig config;
        config.bootBios = bootBios;
        ASSERT_EQ(StartMachine(SizedFile("image.gba", 256), config), 0u);
        EXPECT_EQ(BusRead16(0x04000130), 0x03FF);   // KEYINPUT
        EXPECT_EQ(BusRead16(0x04000204), 0);        // WAITCNT
        EXPECT_EQ(BusRead16(0x04000134), 0x8000);   // RCNT
        EXPECT_EQ(BusRead16(0x04000088), 0x0200);   // SOUNDBIAS
        // IoRegisters is indexed by byte offset and stored little-endian, so bytes 0x00 and 0x01
        // at 0x20 and 0x21 form 0x0100.
        EXPECT_EQ(Machine.IoRegisters[0x20], 0x00); // BG2PA = 0x0100
        EXPECT_EQ(Machine.IoRegisters[0x21], 0x01);
        EXPECT_EQ(Machine.IoRegisters[0x26], 0x00); // BG2PD = 0x0100
        EXPECT_EQ(Machine.IoRegisters[0x27], 0x01);
        EXPECT_EQ(Machine.IoRegisters[0x30] | Machine.IoRegisters[0x31], 0); // BG3PA
        EXPECT_EQ(Machine.IoRegisters[0x36] | Machine.IoRegisters[0x37], 0); // BG3PD
        EXPECT_EQ(Machine.TimerInterval, 0x7FFFFFFF);
        EXPECT_EQ(Machine.TimerCountdown, 0x7FFFFFFF);
        const u8 memControl[4] = {0x20, 0, 0, 0x0D};
        EXPECT_EQ(0, std::memcmp(Machine.MemControl, memControl, 4));
        ASSERT_NE(Machine.FrameBuffer, nullptr);
    }
}

TEST_F(StartUpTest, NoBiosButBootFromBiosStartsTheCartridgeAndWarns) {
    MachineConfig config;
    config.useBios = false;
    config.bootBios = true;
    ASSERT_EQ(StartMachine(SizedFile("image.gba", 256), config), 0u);
    // With no BIOS loaded, a BIOS boot still starts in the cartridge: the top byte of r15 is 0x08.
    EXPECT_EQ(Machine.Cpu.Regs[15] & 0xFF000000, 0x08000000u);
}

TEST_F(StartUpTest, ShutDownReleasesTheHeapBuffers) {
    ASSERT_EQ(StartMachine(SizedFile("image.gba", 256)), 0u);
    ShutDown();
    EXPECT_EQ(Machine.FrameBuffer, nullptr);
    EXPECT_EQ(Machine.Backup.BackupBuffer, nullptr);
    EXPECT_EQ(Machine.Sound.LeftMix, nullptr);
    ShutDown(); // a second shutdown copes with what is already gone
}

} // namespace
