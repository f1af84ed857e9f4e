// Games inside .zip, .7z and .gz archives: which member is taken, what is refused, and that the
// runner plays an archived game with its saves beside the archive.
#include "archive_fixtures.h"

#include "core/machine_state.h"
#include "host_common/archive_image.h"
#include "support/machine_fixture.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

using Members = std::vector<ArchiveMember>;

// Size 0 gives an empty member, which the "empty image member" case expects to be refused.
ArchiveMember File(const std::string& name, u32 seed, size_t size = 4096) {
    return {name, Pattern(size, seed)};
}
ArchiveMember Folder(const std::string& name) {
    return {name, {}, ArchiveMember::kFolder};
}
// A link has no bytes, only its target; the tar.gz case expects a link with an image name to be
// passed over for the regular file after it.
ArchiveMember Link(const std::string& name, const std::string& target) {
    return {name, {}, ArchiveMember::kLink, target};
}

// Gzip keeps ".gba" inside the name: the runner test expects "demogz.gba.nyxsav" for it, but
// "demo.nyxsav" for demo.zip.
const char* Extension(ArchiveKind kind) {
    switch (kind) {
    case ArchiveKind::kZip:
        return ".zip";
    case ArchiveKind::kSevenZip:
        return ".7z";
    case ArchiveKind::kGzip:
        return ".gba.gz";
    case ArchiveKind::kTarGzip:
        return ".tar.gz";
    }
    return "";
}

struct MemberCase {
    const char* name;
    ArchiveKind kind;
    Members members;
    int taken; // index of the member that becomes the image; -1: refused
};

class ArchiveMembers : public ::testing::TestWithParam<MemberCase> {};

// On refusal the output must stay empty; on success it must equal the chosen member's bytes
// exactly.
TEST_P(ArchiveMembers, TakesTheFirstImageMemberOrRefuses) {
    const MemberCase& c = GetParam();
    std::string path = MakeTempDir() + "/game" + Extension(c.kind);
    ASSERT_TRUE(WriteArchive(path, c.kind, c.members));
    std::vector<u8> image;
    ImageUnpack result = UnpackArchiveImage(path, image);
    if (c.taken < 0) {
        EXPECT_EQ(result, ImageUnpack::kRefused);
        EXPECT_TRUE(image.empty());
    } else {
        ASSERT_EQ(result, ImageUnpack::kUnpacked);
        EXPECT_EQ(image, c.members[static_cast<size_t>(c.taken)].bytes);
    }
}

// In "zip several members", the text file and the folder are skipped and "First.GBA" (index 2)
// wins over the later "second.gba", so matching ignores case and the first image is taken. ".agb"
// and ".bin" count as images and ".sav" does not. A gzip stream is taken whatever its name. One
// unsafe path anywhere, even before a good image, refuses the whole archive.
INSTANTIATE_TEST_SUITE_P(
    Archives, ArchiveMembers,
    ::testing::Values(
        MemberCase{"zip one member", ArchiveKind::kZip, {File("game.gba", 1)}, 0},
        MemberCase{"zip several members",
                   ArchiveKind::kZip,
                   {File("readme.txt", 1), Folder("notes/"), File("First.GBA", 2), File("second.gba", 3)},
                   2},
        MemberCase{"zip nested folder",
                   ArchiveKind::kZip,
                   {Folder("roms/"), Folder("roms/handheld/"), File("roms/handheld/game.agb", 4)},
                   2},
        MemberCase{"zip bin member", ArchiveKind::kZip, {File("cover.png", 5), File("game.bin", 6)}, 1},
        MemberCase{"7z one member", ArchiveKind::kSevenZip, {File("game.gba", 7)}, 0},
        MemberCase{"7z several members in folders",
                   ArchiveKind::kSevenZip,
                   {File("a.txt", 8), File("b/c.agb", 9), File("d.gba", 10)},
                   1},
        MemberCase{"gz single image", ArchiveKind::kGzip, {File("data", 11)}, 0},
        MemberCase{"tar.gz several members",
                   ArchiveKind::kTarGzip,
                   {File("info.txt", 12), File("x/game.gba", 13)},
                   1},
        MemberCase{"no image member", ArchiveKind::kZip, {File("readme.txt", 14), File("game.sav", 15)}, -1},
        MemberCase{"empty image member", ArchiveKind::kZip, {File("game.gba", 16, 0)}, -1},
        MemberCase{"link named like an image is not followed",
                   ArchiveKind::kTarGzip,
                   {Link("game.gba", "/etc/passwd"), File("real.gba", 17)},
                   1},
        MemberCase{"parent step", ArchiveKind::kZip, {File("../game.gba", 18)}, -1},
        MemberCase{"parent step inside", ArchiveKind::kTarGzip, {File("roms/../../game.gba", 19)}, -1},
        MemberCase{"absolute path", ArchiveKind::kTarGzip, {File("/tmp/game.gba", 20)}, -1},
        MemberCase{"path trick before the image",
                   ArchiveKind::kZip,
                   {File("../x.txt", 21), File("game.gba", 22)},
                   -1},
        MemberCase{"drive letter", ArchiveKind::kZip, {File("C:\\game.gba", 23)}, -1}),
    NameOfCase());

// Members at and past the largest cartridge, and a bomb whose tiny archive unpacks to 256 MB.
TEST(ArchiveSizes, LargestCartridgeIsTakenLargerMembersAndBombsAreRefused) {
    std::string dir = MakeTempDir();
    std::vector<u8> largest(kMaxRomSize, 0);
    // Non-zero end bytes make a copy shifted by one byte compare unequal.
    largest.front() = 0x2E;
    largest.back() = 0x77;
    std::vector<u8> image;

    ASSERT_TRUE(WriteArchive(dir + "/largest.zip", ArchiveKind::kZip, {{"game.gba", largest}}));
    ASSERT_EQ(UnpackArchiveImage(dir + "/largest.zip", image), ImageUnpack::kUnpacked);
    EXPECT_EQ(image, largest);

    // Now kMaxRomSize + 1 bytes. The image still holds the previous result, so the empty check
    // shows that a refusal clears it.
    largest.push_back(0);
    for (ArchiveKind kind : {ArchiveKind::kZip, ArchiveKind::kSevenZip}) {
        std::string path = dir + "/oversized" + Extension(kind);
        ASSERT_TRUE(WriteArchive(path, kind, {{"game.gba", largest}}));
        EXPECT_EQ(UnpackArchiveImage(path, image), ImageUnpack::kRefused) << path;
        EXPECT_TRUE(image.empty());
    }

    // 256u << 20 is 268,435,456 zero bytes. The zip must stay under 1 MB (1u << 20), so its
    // refusal cannot come from the archive file's size.
    std::vector<u8> zeros(256u << 20, 0);
    ASSERT_TRUE(WriteArchive(dir + "/bomb.gba.gz", ArchiveKind::kGzip, {{"data", zeros}}));
    ASSERT_TRUE(WriteArchive(dir + "/bomb.zip", ArchiveKind::kZip, {{"game.gba", zeros}}));
    EXPECT_LT(fs::file_size(dir + "/bomb.zip"), 1u << 20);
    EXPECT_EQ(UnpackArchiveImage(dir + "/bomb.gba.gz", image), ImageUnpack::kRefused);
    EXPECT_EQ(UnpackArchiveImage(dir + "/bomb.zip", image), ImageUnpack::kRefused);
}

struct DamageCase {
    const char* name;
    ArchiveKind kind;
    std::function<void(std::vector<u8>&)> damage;
};

class DamagedArchives : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedArchives, AreRefused) {
    const DamageCase& c = GetParam();
    std::string path = MakeTempDir() + "/game" + Extension(c.kind);
    // A valid archive is damaged in memory and written back under the same name, so only the
    // damage can cause the refusal.
    ASSERT_TRUE(WriteArchive(path, c.kind, {File("game.gba", 30, 64 * 1024)}));
    std::vector<u8> bytes = ReadFile(path);
    c.damage(bytes);
    WriteBytes(path, bytes);
    std::vector<u8> image;
    EXPECT_EQ(UnpackArchiveImage(path, image), ImageUnpack::kRefused);
}

// Needs at least 32 bytes: for 100 bytes it XORs indices 50 to 65 with 0x5A.
void FlipMiddle(std::vector<u8>& bytes) {
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 16; ++i) {
        bytes[i] ^= 0x5A;
    }
}
// Rounds down: 1001 bytes become 500.
void CutHalf(std::vector<u8>& bytes) {
    bytes.resize(bytes.size() / 2);
}

// The last two cases replace the file outright: 8192 non-archive bytes named .zip, and an emptied
// .gba.gz.
INSTANTIATE_TEST_SUITE_P(Archives, DamagedArchives,
                         ::testing::Values(DamageCase{"zip flipped data", ArchiveKind::kZip, FlipMiddle},
                                           DamageCase{"zip cut", ArchiveKind::kZip, CutHalf},
                                           DamageCase{"7z flipped data", ArchiveKind::kSevenZip, FlipMiddle},
                                           DamageCase{"7z cut", ArchiveKind::kSevenZip, CutHalf},
                                           DamageCase{"gz flipped data", ArchiveKind::kGzip, FlipMiddle},
                                           DamageCase{"gz cut", ArchiveKind::kGzip, CutHalf},
                                           DamageCase{"not an archive at all", ArchiveKind::kZip,
                                                      [](std::vector<u8>& b) { b = Pattern(8192, 31); }},
                                           DamageCase{"empty file", ArchiveKind::kGzip,
                                                      [](std::vector<u8>& b) { b.clear(); }}),
                         NameOfCase());

// Only the final extension counts, in any letter case: "a.zip.gba" and "a.tgz" are not archives,
// and neither is a bare "zip".
TEST(ArchivePaths, OnlyArchiveExtensionsAreUnpacked) {
    for (const char* path : {"a.zip", "A.ZIP", "b.7z", "c.gba.gz", "d.Gz"}) {
        EXPECT_TRUE(IsArchivePath(path)) << path;
    }
    for (const char* path : {"a.gba", "zip", "a.zip.gba", "a.tgz", ""}) {
        EXPECT_FALSE(IsArchivePath(path)) << path;
    }
    std::vector<u8> image;
    // kNotArchive for a missing .gba file shows the name is judged before any read. A missing .zip
    // is refused rather than reported as not an archive.
    EXPECT_EQ(UnpackArchiveImage("/nonexistent/game.gba", image), ImageUnpack::kNotArchive);
    EXPECT_EQ(UnpackArchiveImage("/nonexistent/game.zip", image), ImageUnpack::kRefused);
}

// The listing is recursive and relative, so a file written in a subfolder would show as
// "sub/name". The set makes the comparison ignore order.
std::set<std::string> FolderContents(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        names.insert(fs::relative(entry.path(), dir).string());
    }
    return names;
}

// The runner plays an archived game exactly as the plain one; its saves go beside the archive,
// named after it, and nothing else is written there. A hostile archive gives the start-up error
// of an unusable image.
TEST(ArchiveRunner, PlaysArchivedGamesAndRefusesHostileOnes) {
    std::string games = MakeTempDir();
    std::string data = MakeTempDir();
    std::vector<u8> game = ReadFile(TestProgram("backup_sram")); // writes SRAM, so saves appear
    ASSERT_FALSE(game.empty());
    WriteBytes(games + "/plain.gba", game);
    // The image sits after a text file and inside a folder, so the runner must skip one member and
    // take a nested one.
    ASSERT_TRUE(WriteArchive(games + "/demo.zip", ArchiveKind::kZip,
                             {{"readme.txt", {'h', 'i'}}, {"roms/demo.gba", game}}));
    ASSERT_TRUE(WriteArchive(games + "/demo7.7z", ArchiveKind::kSevenZip, {{"demo.gba", game}}));
    ASSERT_TRUE(WriteArchive(games + "/demogz.gba.gz", ArchiveKind::kGzip, {{"data", game}}));
    // Its only member climbs two folders up, so this archive must not start.
    ASSERT_TRUE(WriteArchive(games + "/escape.zip", ArchiveKind::kZip, {{"../../escape.gba", game}}));

    // Only the image differs between runs, so equal frame_hash values mean the unpacked bytes
    // played like the plain file.
    auto run = [&](const std::string& image) {
        return RunHeadless(
            {"--frames", "20", "--no-scan", "--save-method", "16", "--data-dir", data, games + "/" + image});
    };
    HeadlessResult plain = run("plain.gba");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    for (const char* archived : {"demo.zip", "demo7.7z", "demogz.gba.gz"}) {
        HeadlessResult r = run(archived);
        EXPECT_EQ(r.exitCode, 0) << archived << r.output;
        EXPECT_EQ(r.values["frame_hash"], plain.values["frame_hash"]) << archived;
    }
    HeadlessResult hostile = run("escape.zip");
    EXPECT_EQ(hostile.exitCode, 255);
    EXPECT_EQ(hostile.values["error"], "129");

    // Each playable game gets a .nyxsav and a .info named after it, with the archive extension
    // dropped. escape.zip gets none, and no unpacked image may be left here.
    std::set<std::string> expected = {"plain.gba",   "plain.nyxsav",  "plain.info",        "demo.zip",
                                      "demo.nyxsav", "demo.info",     "demo7.7z",          "demo7.nyxsav",
                                      "demo7.info",  "demogz.gba.gz", "demogz.gba.nyxsav", "demogz.gba.info",
                                      "escape.zip"};
    EXPECT_EQ(FolderContents(games), expected);
}

} // namespace
