// The history rules as a typed test suite, run against every settings.ini store: the in-memory
// one here, the UTF-16 file of the Win32 launcher in its own suite. A store maker M has
// `static std::unique_ptr<front::IniStore> Make()`, giving an empty store with no file yet.
#pragma once

#include "common/recent_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fronttest {

// Maker is the type parameter, so the same four tests run once for each registered store maker.
template <class Maker> class HistoryRules : public ::testing::Test {
protected:
    using Entries = std::vector<std::pair<std::string, std::string>>; // key in "RECENT", value

    // Each call makes a new store and drops the previous one. A reference from an earlier call
    // must not be used after the next call, and Recent always reads the latest store.
    front::IniStore& Store(const Entries& recent = {}) {
        store_ = Maker::Make();
        for (const auto& [key, value] : recent) {
            store_->SetValue("RECENT", key, value);
        }
        return *store_;
    }
    // "-" marks a key that is absent, so it can be told apart from an empty value.
    std::string Recent(const std::string& key) const { return store_->Value("RECENT", key).value_or("-"); }

private:
    std::unique_ptr<front::IniStore> store_;
};
TYPED_TEST_SUITE_P(HistoryRules);

TYPED_TEST_P(HistoryRules, AddAppendsThenRotatesAtTotal) {
    front::IniStore& fresh = this->Store();
    EXPECT_FALSE(fresh.Exists());
    // The first add creates the file and writes CTOTAL 1 and RECENT1. TOTAL stays unwritten, as
    // the check below shows.
    front::AddRecent(fresh, "A");
    EXPECT_TRUE(fresh.Exists());
    EXPECT_EQ(this->Recent("CTOTAL"), "1");
    EXPECT_EQ(this->Recent("RECENT1"), "A");
    EXPECT_EQ(this->Recent("TOTAL"), "-"); // never written

    front::IniStore& full =
        this->Store({{"TOTAL", "3"}, {"CTOTAL", "3"}, {"RECENT1", "A"}, {"RECENT2", "B"}, {"RECENT3", "C"}});
    // With TOTAL 3 and three entries the list is full. D rotates in, CTOTAL stays 3, and A drops
    // out, giving newest-first D, C, B.
    front::AddRecent(full, "D");
    EXPECT_EQ(this->Recent("CTOTAL"), "3");
    EXPECT_EQ(front::ReadRecentList(full), (std::vector<std::string>{"D", "C", "B"}));
}

TYPED_TEST_P(HistoryRules, EditedNumbersAreBounded) {
    front::IniStore& none = this->Store({{"TOTAL", "0"}});
    // A capacity of 0 still writes the file on an add, but no entry count is stored.
    front::AddRecent(none, "D");
    EXPECT_TRUE(none.Exists());
    EXPECT_EQ(this->Recent("CTOTAL"), "-");

    front::IniStore& negative = this->Store({{"CTOTAL", "-4"}});
    // A negative count reads as an empty history, so after one add only D is listed.
    front::AddRecent(negative, "D");
    EXPECT_EQ(front::ReadRecentList(negative), std::vector<std::string>{"D"});

    front::IniStore& huge = this->Store({{"TOTAL", "1000000"}, {"CTOTAL", "1000000"}, {"RECENT2", "B"}});
    // Both counts are cut to kMaxRecentEntries however large the stored numbers are.
    EXPECT_EQ(front::ReadRecentList(huge).size(), static_cast<std::size_t>(front::kMaxRecentEntries));
    // Treated as a full list of 100, each entry moves down one slot: B goes from RECENT2 to
    // RECENT1, D lands in RECENT100, and nothing is written past it.
    front::AddRecent(huge, "D");
    EXPECT_EQ(this->Recent("RECENT1"), "B");
    EXPECT_EQ(this->Recent("RECENT100"), "D");
    EXPECT_EQ(this->Recent("RECENT101"), "-");
}

TYPED_TEST_P(HistoryRules, ClearKeepsTheCapacityAndLastDirFallsBack) {
    front::IniStore& store =
        this->Store({{"TOTAL", "5"}, {"CTOTAL", "2"}, {"RECENT1", "A"}, {"RECENT2", "B"}});
    // Without a stored folder the given default comes back unchanged.
    EXPECT_EQ(front::ReadLastDir(store, "C:\\exe\\"), "C:\\exe\\");
    front::WriteLastDir(store, "C:\\游戏 目录\\");
    EXPECT_EQ(front::ReadLastDir(store, "C:\\exe\\"), "C:\\游戏 目录\\");
    // Clearing removes the entries but keeps TOTAL at 5 and the stored last folder.
    front::ClearRecent(store);
    EXPECT_TRUE(front::ReadRecentList(store).empty());
    EXPECT_EQ(this->Recent("RECENT1"), "-");
    EXPECT_EQ(this->Recent("TOTAL"), "5");
    EXPECT_EQ(front::ReadLastDir(store, ""), "C:\\游戏 目录\\");

    front::IniStore& missing = this->Store();
    front::ClearRecent(missing);
    EXPECT_FALSE(missing.Exists()); // nothing to clear: no file is made
}

TYPED_TEST_P(HistoryRules, PathsSurvive) {
    front::IniStore& store = this->Store();
    // The paths hold blanks, non-ASCII text, and ';', '=', '#', '[', ']' and '&', all of which
    // must come back byte for byte.
    const std::vector<std::string> paths{"C:\\games\\x.gba", "D:\\游戏 存档\\口袋 妖怪 (v1.1).gba",
                                         "E:\\a;b=c #d [e].gba", "\\\\server\\share\\Tom & Jerry.gba"};
    for (const std::string& path : paths) {
        front::AddRecent(store, path);
    }
    // Read back newest first, so the order is the reverse of the adds.
    EXPECT_EQ(front::ReadRecentList(store), std::vector<std::string>(paths.rbegin(), paths.rend()));
}

// Every TYPED_TEST_P must be named here; googletest reports an error for one that is defined but
// not registered.
REGISTER_TYPED_TEST_SUITE_P(HistoryRules, AddAppendsThenRotatesAtTotal, EditedNumbersAreBounded,
                            ClearKeepsTheCapacityAndLastDirFallsBack, PathsSurvive);

} // namespace fronttest
