// The installed data folder as a further place for a relative BIOS path.
#include "host_common/data_folder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(DataFolder, RelativeBiosPathsFallBackToTheInstalledDataFolder) {
    QTemporaryDir root;
    const fs::path prefix = root.path().toStdString();
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/palimar");
    std::ofstream(prefix / "share/palimar/gba.bios") << "bios";
    std::ofstream(prefix / "outside.bios") << "bios";
    const std::string bin = (prefix / "bin").string();
    const std::string installed = (prefix / "share/palimar/gba.bios").string();

    EXPECT_EQ(InstalledDataFolder(bin), (prefix / "share/palimar").string());
    const fs::path before = fs::current_path();
    fs::current_path(prefix / "bin"); // where the launcher starts the emulator: no gba.bios here
    struct Case {
        std::string configured, expected;
    } cases[] = {
        {"./gba.bios", installed},
        {"gba.bios", installed},
        {"", ""},                                       // no path configured stays no path
        {"/elsewhere/gba.bios", "/elsewhere/gba.bios"}, // an absolute choice is the user's
        {"missing.bios", "missing.bios"},               // not installed either
        {"../../outside.bios", "../../outside.bios"},   // never leaves the data folder
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InstalledBiosFallback(c.configured, bin), c.expected) << c.configured;
    }
    // A BIOS in the working folder wins over the installed one.
    std::ofstream(prefix / "bin/gba.bios") << "mine";
    EXPECT_EQ(InstalledBiosFallback("./gba.bios", bin), "./gba.bios");
    fs::current_path(before);
}
