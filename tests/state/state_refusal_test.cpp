// Save-state files that must be refused: short, damaged, foreign, of another version or
// layout. A refusal leaves the running machine exactly as it was.
#include "core/machine_snapshot.h"
#include "core/machine_state.h"
#include "host_common/save_state.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The cases below treat the 32-byte header as follows: byte 0 marks a state, 8 holds the version,
// 12 and 16 the game's size and checksum, 20 the content size, 24 the CRC32 of the compressed
// bytes and 28 the compressed size.
constexpr size_t kHeaderBytes = 32;

// Stores value little-endian at at; at + 4 must lie within bytes.
void PutLe32(std::vector<u8>& bytes, size_t at, u32 value) {
    for (u32 i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<u8>(value >> (8 * i));
    }
}

// A state file around content of our own choice, with correct sizes and checksums.
std::vector<u8> Rewrapped(const std::vector<u8>& file, const std::vector<u8>& content) {
    // compressBound gives zlib's worst case, so out is large enough before compress writes the
    // real length into size and the vector shrinks to it.
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    std::vector<u8> out(kHeaderBytes + size);
    compress(out.data() + kHeaderBytes, &size, content.data(), static_cast<uLong>(content.size()));
    out.resize(kHeaderBytes + size);
    // The original header keeps the identity and version fields; only the three size and checksum
    // fields are recomputed, with the CRC taken over the compressed bytes.
    std::memcpy(out.data(), file.data(), kHeaderBytes);
    PutLe32(out, 20, static_cast<u32>(content.size()));
    PutLe32(out, 24, static_cast<u32>(crc32(0, out.data() + kHeaderBytes, static_cast<uInt>(size))));
    PutLe32(out, 28, static_cast<u32>(size));
    return out;
}

// The first section's size field grows by 4, its bytes by 4 zeros: a build with a larger block.
std::vector<u8> WithLargerFirstSection(std::vector<u8> content) {
    // The first section's size is read in native byte order from bytes 4 to 7, after its 4-byte
    // tag; a size of 100 becomes 104, and the four zeros go in at 8 + 100, the section's old end.
    u32 size = 0;
    std::memcpy(&size, content.data() + 4, 4);
    size += 4;
    std::memcpy(content.data() + 4, &size, 4);
    content.insert(content.begin() + 8 + size - 4, 4, 0);
    return content;
}

// Saves frame 20 both as an encoded file and as a raw snapshot, then runs seven more frames so
// that a wrongful load would show up as a changed snapshot.
class StateRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir();
        image = dir + "/game.gba";
        fs::copy_file(TestProgram("io_timer_vblank_irq"), image);
        ASSERT_EQ(StartMachine(image), 0u);
        RunFrames(20);
        good = EncodeState();
        content = SnapshotMachine();
        ASSERT_GT(good.size(), kHeaderBytes);
        RunFrames(7); // the machine moves on from the saved state
    }
    void TearDown() override { StopMachine(); }

    std::string dir;
    std::string image;
    std::vector<u8> good;
    std::vector<u8> content;
};

TEST_F(StateRefusal, BadFilesLeaveTheMachineUntouched) {
    struct Bad {
        const char* what;
        // Each maker receives its own copy of the good file, so the lambdas can alter it freely.
        std::function<std::vector<u8>(std::vector<u8>)> make;
        StateResult expected;
    };
    // A named reference for the [&] lambdas that rewrap forged content.
    const std::vector<u8>& snapshot = content;
    const Bad cases[] = {
        {"empty", [](auto) { return std::vector<u8>{}; }, StateResult::kShort},
        {"header cut", [](auto f) { return std::vector<u8>(f.begin(), f.begin() + 20); },
         StateResult::kShort},
        {"truncated", [](auto f) { return std::vector<u8>(f.begin(), f.begin() + f.size() / 2); },
         StateResult::kShort},
        {"trailing bytes",
         [](auto f) {
             f.push_back(0);
             return f;
         },
         StateResult::kDamaged},
        {"flipped content byte",
         [](auto f) {
             f[f.size() / 2] ^= 0x10;
             return f;
         },
         StateResult::kDamaged},
        {"flipped content size",
         [](auto f) {
             // Changes the content size field at byte 20, so it no longer matches the content.
             f[20] ^= 0x01;
             return f;
         },
         StateResult::kDamaged},
        {"flipped last byte",
         [](auto f) {
             f.back() ^= 0x01;
             return f;
         },
         StateResult::kDamaged},
        {"flipped content checksum",
         [](auto f) {
             f[24] ^= 0x01;
             return f;
         },
         StateResult::kDamaged},
        {"not a state",
         [](auto f) {
             f[0] = 'X';
             return f;
         },
         StateResult::kNotAState},
        {"another version",
         [](auto f) {
             f[8] = 2;
             return f;
         },
         StateResult::kOtherVersion},
        {"another game size",
         [](auto f) {
             f[12] ^= 0x04;
             return f;
         },
         StateResult::kOtherGame},
        {"another game checksum",
         [](auto f) {
             f[16] ^= 0x80;
             return f;
         },
         StateResult::kOtherGame},
        {"another layout", [&](auto f) { return Rewrapped(f, WithLargerFirstSection(snapshot)); },
         StateResult::kOtherVersion},
        {"content cut at a section",
         [&](auto f) { return Rewrapped(f, std::vector<u8>(snapshot.begin(), snapshot.end() - 100)); },
         StateResult::kDamaged},
    };
    // Taken after the seven extra frames; every refusal must leave exactly this state.
    std::vector<u8> before = SnapshotMachine();
    for (const Bad& bad : cases) {
        std::vector<u8> file = bad.make(good);
        EXPECT_EQ(DecodeState(file.data(), file.size()), bad.expected) << bad.what;
        EXPECT_TRUE(SnapshotMachine() == before) << bad.what << " changed the machine";
    }
    // The untouched file still loads and brings the machine back to the frame-20 snapshot.
    EXPECT_EQ(DecodeState(good.data(), good.size()), StateResult::kLoaded);
    EXPECT_TRUE(SnapshotMachine() == content);
}

TEST_F(StateRefusal, ImplausibleValuesAreRefusedAsDamage) {
    // The CPUX section holds the SPSR slot and the executor; find it by its tag.
    std::vector<u8> forged = content;
    // std::end on the literal includes its terminating zero, so one is subtracted to search for
    // the four tag bytes only.
    auto at = std::search(forged.begin(), forged.end(), std::begin("CPUX"), std::end("CPUX") - 1);
    ASSERT_NE(at, forged.end());
    // Skips the 4-byte tag and the 4-byte size to reach the section's first data byte.
    size_t links = static_cast<size_t>(at - forged.begin()) + 8;
    std::vector<u8> before = SnapshotMachine();
    for (auto [offset, value] : {std::pair<size_t, u8>{0, 6}, {4, 0}, {4, 3}}) {
        std::vector<u8> bad = forged;
        bad[links + offset] = value;
        // Each forged value is rewrapped with correct sizes and CRC, so only the value check can
        // refuse it.
        std::vector<u8> file = Rewrapped(good, bad);
        EXPECT_EQ(DecodeState(file.data(), file.size()), StateResult::kDamaged) << offset << "=" << +value;
    }
    EXPECT_TRUE(SnapshotMachine() == before);
}

// A state of the timer program, loaded into another program, is refused; a missing file and a
// folder path both count as missing.
TEST_F(StateRefusal, StateOfAnotherGameIsRefused) {
    std::string state = dir + "/game.ss3";
    ASSERT_EQ(SaveStateFile(state), StateResult::kSaved);
    StopMachine();
    ASSERT_EQ(StartMachine(TestProgram("idle_loop")), 0u);
    std::vector<u8> before = SnapshotMachine();
    EXPECT_EQ(LoadStateFile(state), StateResult::kOtherGame);
    EXPECT_EQ(LoadStateFile(dir + "/missing.ss1"), StateResult::kMissing);
    EXPECT_EQ(LoadStateFile(dir), StateResult::kMissing) << "a folder is no state";
    EXPECT_TRUE(SnapshotMachine() == before);
}

TEST_F(StateRefusal, SaveReplacesTheSlotWholeAndSlotsSitBesideTheGame) {
    // The slot path swaps the extension for .ssN; with no extension, .ssN is appended, and the dot
    // in the folder name v1.2 is not taken as one.
    EXPECT_EQ(StateSlotPath("/games/x.gba", 1), "/games/x.ss1");
    EXPECT_EQ(StateSlotPath("/games/v1.2/x", 9), "/games/v1.2/x.ss9");
    std::string state = StateSlotPath(image, 2);
    ASSERT_EQ(SaveStateFile(state), StateResult::kSaved);
#if !defined(_WIN32) // a read-only folder blocks writes only for POSIX users other than root
    // With only owner read and execute, creating or replacing files in the folder fails;
    // permissions are restored before the check so the load below and later cleanup can reach the
    // folder.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    StateResult blocked = SaveStateFile(state);
    fs::permissions(dir, fs::perms::owner_all);
    if (::geteuid() != 0) {
        EXPECT_EQ(blocked, StateResult::kCannotWrite);
    }
#endif
    EXPECT_EQ(LoadStateFile(state), StateResult::kLoaded) << "a failed save keeps the old file";
}

} // namespace
