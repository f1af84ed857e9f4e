// Key bindings: the default table, the player's table read from the settings with its
// fall-back for bad values, the conflict rule, and the key numbers of the window system.
#include "core/machine_state.h"
#include "host_common/key_bindings.h"
#include "host_common/key_names.h"
#include "shell/configuration.h"
#include "shell_fixture.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One GBA key's three bindings by name, empty for none.
struct Row {
    // Rows hold names rather than codes so that a failure shows readable bindings. The defaulted
    // == compares all three columns.
    std::string keyboard, alternate, pad;
    bool operator==(const Row&) const = default;
};

// Builds one Row per KEYINPUT bit, turning each code into its name with CodeName for that code's
// column.
std::vector<Row> Rows(const KeyBindings& bindings) {
    std::vector<Row> rows;
    for (u32 bit = 0; bit < kGbaKeyCount; ++bit) {
        rows.push_back({CodeName(BindingColumn::Keyboard, bindings.keyboard[bit]),
                        CodeName(BindingColumn::Alternate, bindings.alternate[bit]),
                        CodeName(BindingColumn::Pad, bindings.pad[bit])});
    }
    return rows;
}

// GoogleTest finds this function, so a mismatched Row prints its three names instead of raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << "{" << row.keyboard << ", " << row.alternate << ", " << row.pad << "}";
}

// In KEYINPUT order: A B Select Start Right Left Up Down R L.
const std::vector<Row> kDefaultRows = {
    {"K", "X", "a"},           {"J", "Z", "b"},           {"V", "Backspace", "back"},
    {"B", "Enter", "start"},   {"D", "Right", "dpright"}, {"A", "Left", "dpleft"},
    {"W", "Up", "dpup"},       {"S", "Down", "dpdown"},   {"I", "", "rightshoulder"},
    {"U", "", "leftshoulder"},
};

// Starts from the defaults and replaces whole rows by bit, so a case lists only what differs.
std::vector<Row> DefaultsWith(std::initializer_list<std::pair<u32, Row>> changes) {
    std::vector<Row> rows = kDefaultRows;
    for (const auto& [bit, row] : changes) {
        rows[bit] = row;
    }
    return rows;
}

TEST(KeyBindings, DefaultsAreTheTenKeysTheAlternatesAndTheUsualPadLayout) {
    EXPECT_EQ(Rows(DefaultKeyBindings()), kDefaultRows);
}

struct SettingsCase {
    const char* name;
    std::map<QString, QVariant> settings;
    std::vector<Row> expected;
};

class KeyBindingSettings : public ::testing::TestWithParam<SettingsCase> {
protected:
    void SetUp() override { ResetShellMachine(); }
    void TearDown() override { RemoveSettings(); }
};

// The settings are written before ReadConfiguration loads them into the machine.
// CurrentKeyBindings then shows what was kept.
TEST_P(KeyBindingSettings, ReachTheMachineAtStartUp) {
    WriteSettings(GetParam().settings);
    ASSERT_EQ(ReadConfiguration(), 1);
    EXPECT_EQ(Rows(CurrentKeyBindings()), GetParam().expected);
}

// A rejected value leaves its key's default. Remapped reads lower-case q as Q and an empty
// AltKeyStart as no key. SameKeyTwice gives Q to neither A nor B. Also refused: a key already used
// as another key's default or alternate, emulator keys such as F12, Tab or F5, a pad button that
// another key uses, and values that are not a single readable name.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBindingSettings,
    ::testing::Values(
        SettingsCase{"None", {}, kDefaultRows},
        SettingsCase{
            "Remapped",
            {{"KeyA", "Space"}, {"AltKeyStart", ""}, {"PadB", "x"}, {"KeyL", "q"}, {"PadR", "righttrigger"}},
            DefaultsWith({{0, {"Space", "X", "a"}},
                          {1, {"J", "Z", "x"}},
                          {3, {"B", "", "start"}},
                          {8, {"I", "", "righttrigger"}},
                          {9, {"Q", "", "leftshoulder"}}})},
        SettingsCase{"Swapped",
                     {{"KeyA", "J"}, {"KeyB", "K"}},
                     DefaultsWith({{0, {"J", "X", "a"}}, {1, {"K", "Z", "b"}}})},
        SettingsCase{"UnknownName",
                     {{"KeyA", "Kay"}, {"PadStart", "startt"}, {"KeyB", "H"}},
                     DefaultsWith({{1, {"H", "Z", "b"}}})},
        SettingsCase{"SameKeyTwice",
                     {{"KeyA", "Q"}, {"KeyB", "Q"}, {"KeyL", "E"}},
                     DefaultsWith({{9, {"E", "", "leftshoulder"}}})},
        SettingsCase{"AnotherKeysDefault", {{"KeyA", "J"}}, kDefaultRows},
        SettingsCase{"AlternateOfAnotherKey", {{"AltKeyA", "Up"}}, kDefaultRows},
        SettingsCase{"EmulatorKeys", {{"KeyStart", "F12"}, {"AltKeyA", "Tab"}, {"KeyB", "F5"}}, kDefaultRows},
        SettingsCase{"PadButtonTwice", {{"PadA", "start"}}, kDefaultRows},
        // A's bad value gives it K back, which B had taken: B falls back in turn.
        SettingsCase{"FallBackChain", {{"KeyA", "%%%"}, {"KeyB", "K"}}, kDefaultRows},
        SettingsCase{"Garbage",
                     {{"KeyA", QStringList{"K", "J"}},
                      {"KeyB", 42},
                      {"PadA", QString::fromUtf8("按钮\x01")},
                      {"KeySelect", QString(5000, 'x')}},
                     kDefaultRows}),
    [](const auto& info) { return std::string(info.param.name); });

// Round trip through the settings. kNoKey and kNoPadButton must come back as empty names, not as
// defaults. The test removes the settings itself because it has no fixture TearDown.
TEST(KeyBindings, StoredBindingsReadBackTheSame) {
    ResetShellMachine();
    KeyBindings bindings = DefaultKeyBindings();
    bindings.keyboard[0] = *KeyFromName("Numpad5");
    bindings.alternate[0] = kNoKey;
    bindings.pad[6] = kPadY;
    bindings.pad[2] = kNoPadButton;
    SaveKeyBindings(bindings);
    EXPECT_EQ(Rows(ReadKeyBindings()), Rows(bindings));
    RemoveSettings();
}

struct ConflictCase {
    const char* name;
    BindingSlot slot;
    const char* code;
    BindingConflict::Kind kind;
    BindingSlot holder;
};

class KeyConflicts : public ::testing::TestWithParam<ConflictCase> {};

// The code string is parsed with the pad names for the pad column and with the key names
// otherwise. holder is compared only when the conflict is kTaken.
TEST_P(KeyConflicts, AreFoundAcrossBothKeyboardColumns) {
    const ConflictCase& c = GetParam();
    u8 code = c.slot.column == BindingColumn::Pad ? *PadButtonFromName(c.code) : *KeyFromName(c.code);
    BindingConflict conflict = FindConflict(DefaultKeyBindings(), c.slot, code);
    EXPECT_EQ(conflict.kind, c.kind);
    if (c.kind == BindingConflict::kTaken) {
        EXPECT_EQ(conflict.holder.column, c.holder.column);
        EXPECT_EQ(conflict.holder.bit, c.holder.bit);
    }
}

constexpr BindingColumn kKey = BindingColumn::Keyboard, kAlt = BindingColumn::Alternate,
                        kPad = BindingColumn::Pad;

// ItsOwnKey shows that a slot does not clash with its own current code. Its other keyboard column
// does clash: Start's alternate is Enter, so Enter as Start's main key is taken at {kAlt, 3}. An
// unbound pad button such as x is free, even though X is a keyboard alternate.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyConflicts,
    ::testing::Values(
        ConflictCase{"FreeKey", {kKey, 0}, "Space", BindingConflict::kNone, {}},
        ConflictCase{"ItsOwnKey", {kKey, 0}, "K", BindingConflict::kNone, {}},
        ConflictCase{"AnotherKeysKey", {kKey, 0}, "J", BindingConflict::kTaken, {kKey, 1}},
        ConflictCase{"AnotherKeysAlternate", {kKey, 0}, "Up", BindingConflict::kTaken, {kAlt, 6}},
        ConflictCase{"ItsOwnAlternate", {kKey, 3}, "Enter", BindingConflict::kTaken, {kAlt, 3}},
        ConflictCase{"F12", {kAlt, 8}, "F12", BindingConflict::kReserved, {}},
        ConflictCase{"FastForward", {kKey, 0}, "Tab", BindingConflict::kReserved, {}},
        ConflictCase{"StateKey", {kKey, 0}, "F1", BindingConflict::kReserved, {}},
        ConflictCase{"Pause", {kAlt, 0}, "P", BindingConflict::kReserved, {}},
        ConflictCase{"PadButtonOfAnotherKey", {kPad, 0}, "b", BindingConflict::kTaken, {kPad, 1}},
        ConflictCase{"PadButtonsAreNoKeys", {kPad, 0}, "x", BindingConflict::kNone, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Key numbers with no scan code, such as 0, 89 and 300, give 0.
TEST(KeyNames, LinuxKeyNumbersBecomeScanCodes) {
    const std::pair<u32, u8> cases[] = {
        {37, 0x25},  {88, 0x58},  {1, 0x01},  {28, 0x1C},  {14, 0x0E}, {103, 0xC8}, {108, 0xD0},
        {105, 0xCB}, {106, 0xCD}, {96, 0x9C}, {119, 0xC5}, {0, 0},     {89, 0},     {300, 0},
    };
    for (auto [linuxKey, scanCode] : cases) {
        EXPECT_EQ(ScanCodeFromLinuxKey(linuxKey), scanCode) << linuxKey;
    }
}

// Every code from 1 to 255 that has a name must read back from its lower-cased name. The cast to
// unsigned char keeps std::tolower defined for bytes above 127.
TEST(KeyNames, EveryNameReadsBackInAnyCase) {
    for (u32 code = 1; code < 256; ++code) {
        std::string name(KeyName(static_cast<u8>(code)));
        if (name.empty()) {
            continue;
        }
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(KeyFromName(name), code) << name;
    }
    for (u8 button = 0; button < kPadButtonCount; ++button) {
        EXPECT_EQ(PadButtonFromName(PadButtonName(button)), button);
    }
    // Lookups ignore case but nothing else: an empty name and a name with a trailing space both
    // fail.
    EXPECT_FALSE(KeyFromName(""));
    EXPECT_FALSE(PadButtonFromName("dpup "));
}

} // namespace
