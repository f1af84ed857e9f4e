// The player's commands without a toolkit: preferences read within their bounds and kept on
// every change, opening games (refused files, failed starts, the recent list), pause by the
// player and by focus loss, volume, and the state slots with their notes and warnings.
#include "backup/atomic_file.h"
#include "backup/save_place.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "host_common/audio_buffers.h"
#include "host_common/fixed_settings.h"
#include "host_common/game_session.h"
#include "host_common/player_commands.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// Map-backed preferences. Flags share the numbers map, stored as 1 or 0. A missing name gives
// nullopt or an empty list, so the commands fall back to their defaults.
class MemoryPreferences : public PlayerPreferences {
public:
    std::optional<u32> Number(const char* name) const override {
        auto it = numbers.find(name);
        return it == numbers.end() ? std::nullopt : std::optional<u32>(it->second);
    }
    std::optional<bool> Flag(const char* name) const override {
        // Any nonzero stored number reads as true.
        std::optional<u32> value = Number(name);
        return value ? std::optional<bool>(*value != 0) : std::nullopt;
    }
    std::vector<std::string> List(const char* name) const override {
        auto it = lists.find(name);
        return it == lists.end() ? std::vector<std::string>{} : it->second;
    }
    void SetNumber(const char* name, u32 value) override { numbers[name] = value; }
    void SetFlag(const char* name, bool value) override { numbers[name] = value ? 1 : 0; }
    void SetList(const char* name, const std::vector<std::string>& values) override { lists[name] = values; }

    std::map<std::string, u32> numbers;
    std::map<std::string, std::vector<std::string>> lists;
};

// A shown text reduced to its source and argument. A missing argument compares as "".
struct Shown {
    std::string source;
    std::string argument;
    bool operator==(const Shown&) const = default;
};

Shown Of(const PlayerText& text) {
    return {text.source, text.argument.value_or("")};
}

class RecordingWindow : public PlayerWindow {
public:
    void Notify(const PlayerText& text) override { notes.push_back(Of(text)); }
    void Warn(const PlayerText& caption, const PlayerText& text) override {
        warnings.push_back({Of(caption), Of(text)});
    }
    void ClearPicture() override { ++cleared; }
    void ShowPicture(const u16*) override { ++pictures; }
    void ShowProgramTitle() override { ++programTitles; }
    void CommandsChanged() override { ++changes; }
    void SizeForScale(u32 multiple) override { sizedFor = multiple; }
    void ShowFullScreen(bool on) override { fullScreen = on; }
    bool FullScreen() const override { return fullScreen; }
    void Redraw() override {}
    // Answers are handed out in the order they were queued. Once the queue is empty, the answer is
    // kKeepOpen.
    UnsavedAnswer AskAboutUnsavedSave() override {
        ++unsavedQuestions;
        if (answers.empty()) {
            return UnsavedAnswer::kKeepOpen;
        }
        UnsavedAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // Records the suggested path and returns chosenSave, which is empty unless a test sets it.
    std::string AskWhereToSave(const std::string& suggested) override {
        suggestedSave = suggested;
        return chosenSave;
    }
    void TitleChanged() override { ++titles; }

    std::vector<Shown> notes;
    std::vector<UnsavedAnswer> answers; // the close question's answers, in turn
    int unsavedQuestions = 0, titles = 0;
    std::string suggestedSave, chosenSave;
    std::vector<std::pair<Shown, Shown>> warnings;
    int cleared = 0, pictures = 0, programTitles = 0, changes = 0;
    u32 sizedFor = 0;
    bool fullScreen = false;
};

// The form the recent list keeps: absolute, with the platform's separators.
std::string Normal(const std::string& path) {
    // lexically_normal removes "." and ".." and, on Windows, turns '/' into '\\', so the expected
    // paths compare with the entries the list keeps.
    return fs::path(path).lexically_normal().string();
}

void FixedConfiguration() {
    Machine.ScanSaveLib = 0;
    Machine.ConfiguredSaveMethod = 16;
    ApplyFixedSettings();
}

// Each test gets a fresh folder with a copy of the SRAM test program as its game.
class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir();
        game = dir + "/game.gba";
        fs::copy_file(TestProgram("backup_sram"), game);
    }
    void TearDown() override {
        // The game is stopped before the machine. The volume is reset because AudioBuffers keeps
        // it across tests, and the muted cases leave it at 0.
        StopGame();
        StopMachine();
        AudioBuffers::SetVolume(100);
    }

    std::string dir, game;
    MemoryPreferences preferences;
    RecordingWindow window;
};

// A stored set of numbers, the values the commands should report for it, and heardVolume, the
// level AudioBuffers should receive.
struct StoredCase {
    const char* name;
    std::map<std::string, u32> stored;
    u32 scale, volume, limit;
    bool muted;
    u32 heardVolume;
};

class StoredPreferences : public Commands, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredPreferences, AreReadWithinTheirBounds) {
    preferences.numbers = GetParam().stored;
    // Constructing the commands both reads the preferences and applies the volume to AudioBuffers.
    PlayerCommands commands(window, preferences, FixedConfiguration);
    EXPECT_EQ(commands.Scale(), GetParam().scale);
    EXPECT_EQ(commands.Volume(), GetParam().volume);
    EXPECT_EQ(commands.FastForwardLimit(), GetParam().limit);
    EXPECT_EQ(commands.Muted(), GetParam().muted);
    EXPECT_EQ(AudioBuffers::Volume(), GetParam().heardVolume);
}

// Missing values give scale 2, volume 100 and limit 4. Muted keeps the volume at 75 but sends 0 to
// the buffers. In OutOfRange, scale 9 becomes 4, volume 250 becomes 100 and limit 3 becomes 4. A
// scale of 0 reads as 1. Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredPreferences,
    ::testing::Values(
        StoredCase{"Missing", {}, 2, 100, 4, false, 100},
        StoredCase{"Chosen", {{"Scale", 3}, {"Volume", 50}, {"FastForwardLimit", 0}}, 3, 50, 0, false, 50},
        StoredCase{"Muted", {{"Volume", 75}, {"Muted", 1}}, 2, 75, 4, true, 0},
        StoredCase{
            "OutOfRange", {{"Scale", 9}, {"Volume", 250}, {"FastForwardLimit", 3}}, 4, 100, 4, false, 100},
        StoredCase{"ScaleZero", {{"Scale", 0}}, 1, 100, 4, false, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, UnreadableFilesAreRefusedWithTheirPathAndTheGameGoesOn) {
    PlayerCommands commands(window, preferences, FixedConfiguration);
    ASSERT_TRUE(commands.OpenGame(game));
    // A folder named like a game fails just as a missing file does.
    fs::create_directories(dir + "/folder.gba");
    for (std::string path : {dir + "/missing.gba", dir + "/folder.gba"}) {
        window.warnings.clear();
        EXPECT_FALSE(commands.OpenGame(path));
        ASSERT_EQ(window.warnings.size(), 1u) << path;
        EXPECT_EQ(window.warnings[0].first, (Shown{"打开ROM", ""}));
        // The refused path is passed as the argument, not built into the text.
        EXPECT_EQ(window.warnings[0].second, (Shown{"无法读取文件 %1", path}));
        EXPECT_TRUE(GameRunning()) << "the running game goes on";
        EXPECT_EQ(Machine.RomPath, game);
    }
    // The refused paths never enter the recent list.
    EXPECT_EQ(commands.Recent(), std::vector<std::string>{Normal(game)});
}

TEST_F(Commands, AGameThatCannotStartIsExplainedAndLeavesNoneRunning) {
    PlayerCommands commands(window, preferences, FixedConfiguration);
    std::string empty = dir + "/empty.gba";
    // Creates a zero-byte file: readable, but not a game that can start.
    std::ofstream{empty};
    EXPECT_FALSE(commands.OpenGame(empty));
    ASSERT_EQ(window.warnings.size(), 1u);
    EXPECT_EQ(window.warnings[0].first.source, "无法载入游戏");
    // For a start failure, the path appears inside the message source itself.
    EXPECT_NE(window.warnings[0].second.source.find(empty), std::string::npos);
    // The window falls back to the program's title once, since no game is left running.
    EXPECT_EQ(window.programTitles, 1);
    EXPECT_FALSE(GameRunning());
    EXPECT_TRUE(commands.Recent().empty());
}

TEST_F(Commands, TheRecentListKeepsTenGamesLatestFirstWithoutRepeats) {
    std::vector<std::string> stored;
    for (int i = 0; i < 10; ++i) {
        stored.push_back(Normal(dir + "/old" + std::to_string(i) + ".gba"));
    }
    // The game sits at index 4, so opening it must move it to the front, not add a second copy.
    stored[4] = Normal(game);
    preferences.lists["RecentGames"] = stored;
    PlayerCommands commands(window, preferences, FixedConfiguration);
    ASSERT_TRUE(commands.OpenGame(game));
    std::vector<std::string> wanted = stored;
    wanted.erase(wanted.begin() + 4);
    wanted.insert(wanted.begin(), Normal(game));
    EXPECT_EQ(commands.Recent(), wanted);
    // The list is written to the preferences on every change, not when the program closes.
    EXPECT_EQ(preferences.lists["RecentGames"], wanted) << "kept at once";
    // The trailing "/" and normalizing both sides let either separator form match.
    EXPECT_EQ(Normal(commands.RecentFolder() + "/"), Normal(dir + "/"));

    // A relative path is kept absolute; the oldest game drops off.
    fs::path working = fs::current_path();
    // The working folder is restored before the assert, so a failure doesn't leave the process in
    // the temp folder.
    fs::current_path(dir);
    bool opened = commands.OpenGame("./game.gba");
    fs::current_path(working);
    ASSERT_TRUE(opened);
    // The relative path resolves to the same absolute entry, which stays first without a repeat.
    EXPECT_EQ(commands.Recent().front(), Normal(game));
    std::string other = dir + "/other.gba";
    fs::copy_file(game, other);
    ASSERT_TRUE(commands.OpenGame(other));
    // After the first open the list is game, old0 to old3, old5 to old9. Opening other makes it
    // other, game, old0 to old3, old5 to old8, and old9 drops off. So the last entry is stored[8]
    // and the size stays at the cap.
    EXPECT_EQ(commands.Recent().size(), kMaxRecentGames);
    EXPECT_EQ(commands.Recent()[0], Normal(other));
    EXPECT_EQ(commands.Recent()[1], Normal(game));
    EXPECT_EQ(commands.Recent().back(), stored[8]);
}

TEST_F(Commands, PauseNeedsAGameAndFocusLossPausesOnlyWhenChosen) {
    PlayerCommands commands(window, preferences, FixedConfiguration);
    // Without a game, a pause request is ignored.
    commands.SetPaused(true);
    EXPECT_FALSE(commands.Paused()) << "nothing to pause";
    ASSERT_TRUE(commands.OpenGame(game));
    // A focus loss pauses nothing until the player has chosen that option.
    commands.FocusChanged(false);
    EXPECT_FALSE(commands.Paused());
    commands.SetPauseOnFocusLoss(true);
    // The choice is stored at once, as the flag 1.
    EXPECT_EQ(preferences.numbers["PauseOnFocusLoss"], 1u);
    commands.FocusChanged(false);
    EXPECT_TRUE(commands.Paused());
    // A pause caused by focus loss does not count as the player's own pause.
    EXPECT_FALSE(commands.PausedByPlayer());
    commands.FocusChanged(true);
    EXPECT_FALSE(commands.Paused());
    commands.SetPaused(true);
    commands.FocusChanged(true);
    EXPECT_TRUE(commands.Paused()) << "the player's pause outlasts the focus";
    // Opening a game clears any pause, the player's included.
    ASSERT_TRUE(commands.OpenGame(game));
    EXPECT_FALSE(commands.Paused()) << "a new game runs";
}

TEST_F(Commands, VolumeScaleAndFullScreenAreAppliedAndKept) {
    PlayerCommands commands(window, preferences, FixedConfiguration);
    // Muting sends 0 to the buffers but keeps 50 as the stored volume, with Muted set to 1.
    commands.SetVolume(50, true);
    EXPECT_EQ(AudioBuffers::Volume(), 0u);
    EXPECT_EQ(preferences.numbers["Volume"], 50u);
    EXPECT_EQ(preferences.numbers["Muted"], 1u);
    commands.SetVolume(75, false);
    EXPECT_EQ(AudioBuffers::Volume(), 75u);
    window.fullScreen = true;
    // Choosing a scale leaves full screen, sizes the window for that multiple and stores the
    // choice.
    commands.SetScale(3);
    EXPECT_FALSE(window.fullScreen) << "a picture size leaves full screen";
    EXPECT_EQ(window.sizedFor, 3u);
    EXPECT_EQ(preferences.numbers["Scale"], 3u);
}

TEST_F(Commands, StateSlotsTellWhatHappened) {
    PlayerCommands commands(window, preferences, FixedConfiguration);
    ASSERT_TRUE(commands.OpenGame(game));
    RunFrames(5);
    // Loading an empty slot gives a warning with the text of StateResult::kMissing and no
    // argument.
    commands.LoadSlot(2);
    ASSERT_EQ(window.warnings.size(), 1u);
    EXPECT_EQ(window.warnings[0].first, (Shown{"即时存档", ""}));
    EXPECT_EQ(window.warnings[0].second, (Shown{StateResultText(StateResult::kMissing), ""}));
    commands.SaveSlot(2);
    EXPECT_EQ(window.notes, (std::vector<Shown>{{"已储存状态 %1", "2"}}));
    RunFrames(5);
    // The load goes back to frame 5, where the save was made, and shows the restored picture once.
    commands.LoadSlot(2);
    EXPECT_EQ(window.notes.back(), (Shown{"已读取状态 %1", "2"}));
    EXPECT_EQ(window.pictures, 1);
    EXPECT_EQ(Machine.FrameCounter, 5u);
}

// A state or screenshot the game's folder refuses goes to the data folder (a note says where);
// one that no place takes is told with its reason and logged with its path.
std::string refusingFolder;
// When set, writes under a saves folder fail with no space on the device.
bool fallbackRefuses = false;
// Stands in for the file system when writing. A path with a saves folder component, under either
// separator, fails only when fallbackRefuses is set. Any other path that starts with
// refusingFolder fails with permission denied. An empty error code lets the write go ahead. The
// data folder is set inside dir, so only its saves paths escape the refusal.
std::error_code RefuseFolders(const std::string& path) {
    if (path.find("/saves/") != std::string::npos || path.find("\\saves\\") != std::string::npos) {
        return fallbackRefuses ? std::make_error_code(std::errc::no_space_on_device) : std::error_code{};
    }
    return path.rfind(refusingFolder, 0) == 0 ? std::make_error_code(std::errc::permission_denied)
                                              : std::error_code{};
}

TEST_F(Commands, StatesAndScreenshotsGoElsewhereOrAreToldWithTheirReason) {
    // The data folder is set before the commands are made, so the fallback and the log are both
    // under the temp folder.
    SetDataFolder(dir + "/data");
    PlayerCommands commands(window, preferences, FixedConfiguration);
    ASSERT_TRUE(commands.OpenGame(game));
    refusingFolder = dir;
    fallbackRefuses = false;
    InjectWriteFailures(RefuseFolders);
    commands.SaveSlot(3);
    // The path in the fallback folder where the refused slot-3 state should land.
    std::string moved = InFallbackFolder(game, dir + "/game.ss3");
    // The note names the folder the state went to.
    EXPECT_EQ(window.notes.back(), (Shown{"游戏文件夹无法写入，已改存到 %1", FallbackFolder(game)}));
    EXPECT_TRUE(fs::exists(moved));
    commands.LoadSlot(3);
    EXPECT_EQ(window.notes.back(), (Shown{"已读取状态 %1", "3"})) << "found where it went";

    fallbackRefuses = true;
    commands.Screenshot();
    // The argument is the reason's text for no_space_on_device, not the error code.
    EXPECT_EQ(window.notes.back(), (Shown{"无法储存截图：%1", "磁盘已满"}));
    std::ifstream log(DataFilePath("PALIMARLOG.TXT"));
    std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The log names the refused screenshot path, starting from its place in the fallback folder.
    EXPECT_NE(logged.find("WARNING: Could not write " + InFallbackFolder(game, dir + "/game-")),
              std::string::npos)
        << logged;
    // Removing the hook stops the refusals from reaching later tests.
    InjectWriteFailures(nullptr);
    EXPECT_TRUE(window.warnings.empty()) << "notes, not boxes: the game goes on";
}

} // namespace
