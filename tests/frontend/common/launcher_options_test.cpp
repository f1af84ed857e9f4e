// The launcher's options against a settings store: what is read over the designed state, what is
// written, and the BIOS rules.
#include "common/launcher_options.h"

#include "backup/flash_parts.h"
#include "frontend/common/memory_stores.h"

#include <gtest/gtest.h>

namespace {

using fronttest::MemorySettings;

// Returns size() for an unknown name, which matches no real item index, so a wrong name in a case
// fails instead of matching item 0.
std::size_t SaveItem(const char* name) {
    for (std::size_t i = 0; i < front::kSaveMethodItems.size(); ++i) {
        if (std::string(front::kSaveMethodItems[i].name) == name) {
            return i;
        }
    }
    return front::kSaveMethodItems.size();
}

std::size_t FlashPartItem(const char* name) {
    for (std::size_t i = 0; i < std::size(kFlashParts); ++i) {
        if (std::string(kFlashParts[i].menuName) == name) {
            return i;
        }
    }
    return std::size(kFlashParts);
}

TEST(LauncherOptions, DesignedStateWhenTheStoreIsEmpty) {
    front::LauncherOptions options;
    // An empty store leaves every field at the designed default: both BIOS ticks on, the default
    // path, and the default save-method and flash-part items.
    front::ReadOptions(MemorySettings(), options);
    EXPECT_TRUE(options.useExternalBios);
    EXPECT_TRUE(options.bootFromBios);
    EXPECT_EQ(options.biosPath, front::kDefaultBiosPath);
    EXPECT_EQ(options.saveMethod, SaveItem("N10"));
    EXPECT_EQ(options.flashPart, FlashPartItem("PANASONIC1"));
}

TEST(LauncherOptions, ReadingTakesOnlyWhatNamesAnItem) {
    struct Case {
        const char* name;
        std::map<std::string, MemorySettings::Value> stored;
        bool useExternal;
        bool boot;
        std::string bios;
        const char* saveItem;
        const char* flashPart;
    };
    // Codes 49 and 0x3D1F select items, while unknown codes (7, 0x1234) keep the defaults. Any
    // non-zero tick, even 0xFFFFFFFF, reads as true, text values are ignored even when they spell
    // a number, and a stored empty BIOS path replaces the default.
    const Case cases[] = {
        {"all set",
         {{"UseExternalBIOS", 0u},
          {"BootFromBIOS", 0u},
          {"BIOS", std::string("C:\\b\\中 文.bios")},
          {"SaveMethod", 49u},
          {"FlashIdSetting", 0x3D1Fu}},
         false,
         false,
         "C:\\b\\中 文.bios",
         "EEPROM641",
         "ATMEL1"},
        {"any non-zero ticks",
         {{"UseExternalBIOS", 5u}, {"BootFromBIOS", 0xFFFFFFFFu}},
         true,
         true,
         front::kDefaultBiosPath,
         "N10",
         "PANASONIC1"},
        {"unknown save method and part change nothing",
         {{"SaveMethod", 7u}, {"FlashIdSetting", 0x1234u}},
         true,
         true,
         front::kDefaultBiosPath,
         "N10",
         "PANASONIC1"},
        {"texts are no numbers",
         {{"SaveMethod", std::string("48")}, {"UseExternalBIOS", std::string("0")}},
         true,
         true,
         front::kDefaultBiosPath,
         "N10",
         "PANASONIC1"},
        {"empty BIOS path", {{"BIOS", std::string()}}, true, true, "", "N10", "PANASONIC1"},
        {"Flash 1 Mbit",
         {{"SaveMethod", 33u}},
         true,
         true,
         front::kDefaultBiosPath,
         "FLASH1M1",
         "PANASONIC1"},
        {"no backup", {{"SaveMethod", 128u}}, true, true, front::kDefaultBiosPath, "N11", "PANASONIC1"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new store and a default LauncherOptions, so no value carries
        // over from the case before.
        MemorySettings store;
        store.values = c.stored;
        front::LauncherOptions options;
        front::ReadOptions(store, options);
        EXPECT_EQ(options.useExternalBios, c.useExternal) << c.name;
        EXPECT_EQ(options.bootFromBios, c.boot) << c.name;
        EXPECT_EQ(options.biosPath, c.bios) << c.name;
        EXPECT_EQ(options.saveMethod, SaveItem(c.saveItem)) << c.name;
        EXPECT_EQ(options.flashPart, FlashPartItem(c.flashPart)) << c.name;
    }
}

TEST(LauncherOptions, EveryItemIsWrittenAsItsCodeAndReadBack) {
    // Every save item is paired with every flash part, and the ticks alternate with the indexes,
    // so both values of each tick are written and read.
    for (std::size_t item = 0; item < front::kSaveMethodItems.size(); ++item) {
        for (std::size_t part = 0; part < std::size(kFlashParts); ++part) {
            front::LauncherOptions written;
            written.useExternalBios = item % 2 == 0;
            written.bootFromBios = part % 2 == 0;
            // A path with quotes, backslashes, a blank and non-ASCII text must be stored and read
            // back unchanged.
            written.biosPath = "D:\\\"q\" 游戏\\gba.bios";
            written.saveMethod = item;
            written.flashPart = part;
            MemorySettings store;
            front::WriteOptions(store, written);
            // The store holds each item's code and each part's id word, not the list index.
            EXPECT_EQ(store.Number("SaveMethod"), front::kSaveMethodItems[item].code);
            EXPECT_EQ(store.Number("FlashIdSetting"),
                      FlashIdWord(kFlashParts[part].maker, kFlashParts[part].device));
            EXPECT_EQ(store.Number("UseExternalBIOS"), written.useExternalBios ? 1u : 0u);
            EXPECT_EQ(store.Number("BootFromBIOS"), written.bootFromBios ? 1u : 0u);
            EXPECT_FALSE(store.Number("ScanSaveLib")); // nobody writes it

            front::LauncherOptions read;
            // The read starts from the opposite tick, so a read that ignored the store would fail
            // the check below.
            read.useExternalBios = !written.useExternalBios;
            front::ReadOptions(store, read);
            EXPECT_EQ(read.saveMethod, item);
            EXPECT_EQ(read.flashPart, part);
            EXPECT_EQ(read.useExternalBios, written.useExternalBios);
            EXPECT_EQ(read.bootFromBios, written.bootFromBios);
            EXPECT_EQ(read.biosPath, written.biosPath);
        }
    }
}

TEST(LauncherOptions, ChosenBiosIsUsedAndNamed) {
    front::LauncherOptions options;
    options.useExternalBios = false;
    EXPECT_FALSE(front::BootFromBiosOffered(options));
    // Choosing a file also turns on the external BIOS, and that in turn offers booting from it.
    front::ChooseBios(options, "/b/real.bin");
    EXPECT_TRUE(options.useExternalBios);
    EXPECT_TRUE(front::BootFromBiosOffered(options));
    EXPECT_EQ(options.biosPath, "/b/real.bin");

    // The caption shows only the part after the last separator. An empty path, or one ending in a
    // separator, gives the not-chosen caption.
    EXPECT_EQ(front::BiosChoiceCaption("/b/real.bin"), "当前：real.bin");
    EXPECT_EQ(front::BiosChoiceCaption("gba.bios"), "当前：gba.bios");
    EXPECT_EQ(front::BiosChoiceCaption(""), "当前：（未选择）");
    EXPECT_EQ(front::BiosChoiceCaption("/b/"), "当前：（未选择）");
#ifdef _WIN32
    // A backslash counts as a separator only on Windows, so this case runs only there.
    EXPECT_EQ(front::BiosChoiceCaption("C:\\游戏\\gba.bios"), "当前：gba.bios");
#endif
}

} // namespace
