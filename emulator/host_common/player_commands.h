// The player's commands on the emulator, whatever toolkit draws their menus: opening games
// (with their checks and messages), the recent list, reset, pause, fast-forward, save-state
// slots, screenshots, picture size and sound volume, and the preferences that remember them.
#pragma once

#include "core/types.h"

#include <optional>
#include <string>
#include <vector>

// The player's preferences, kept apart from the launcher's options.
class PlayerPreferences {
public:
    virtual ~PlayerPreferences() = default;
    virtual std::optional<u32> Number(const char* name) const = 0;
    virtual std::optional<bool> Flag(const char* name) const = 0;
    virtual std::vector<std::string> List(const char* name) const = 0;
    virtual void SetNumber(const char* name, u32 value) = 0;
    virtual void SetFlag(const char* name, bool value) = 0;
    virtual void SetList(const char* name, const std::vector<std::string>& values) = 0;
};

// A text for the player: a caption or message in the sources' language, with `argument` in
// place of its "%1" when there is one. The toolkit translates it.
struct PlayerText {
    std::string source;
    std::optional<std::string> argument;
    bool translateArgument = false; // the argument is a text of the sources' language too
};

// The player's answer when the window closes with progress that could not be written.
enum class UnsavedAnswer { kSaveElsewhere, kRetry, kDiscard, kKeepOpen };

// What the commands need from the window.
class PlayerWindow {
public:
    virtual ~PlayerWindow() = default;
    // A line over the picture for a moment.
    virtual void Notify(const PlayerText& text) = 0;
    // A modal warning box.
    virtual void Warn(const PlayerText& caption, const PlayerText& text) = 0;
    // The picture: black, or a frame of the emulator.
    virtual void ClearPicture() = 0;
    virtual void ShowPicture(const u16* pixels) = 0;
    // The caption without a game: the program's name.
    virtual void ShowProgramTitle() = 0;
    // The command states (game commands, checks, recent list) changed.
    virtual void CommandsChanged() = 0;
    // The client area becomes the frame at `multiple` times its size.
    virtual void SizeForScale(u32 multiple) = 0;
    virtual void ShowFullScreen(bool on) = 0;
    virtual bool FullScreen() const = 0;
    // The picture's shape rules changed (integer scaling): redraw.
    virtual void Redraw() = 0;
    // The close question (kUnsavedCaption, kUnsavedText and its three buttons); kKeepOpen when
    // the box was dismissed.
    virtual UnsavedAnswer AskAboutUnsavedSave() = 0;
    // A file to write the save to, starting from `suggested`; empty when the player cancels.
    virtual std::string AskWhereToSave(const std::string& suggested) = 0;
    // The caption changed (a note was added to it).
    virtual void TitleChanged() = 0;
};

constexpr u32 kMaxRecentGames = 10;
constexpr u32 kVolumeSteps[] = {100, 75, 50, 25};
constexpr u32 kFastForwardLimits[] = {2, 4, 0};

class PlayerCommands {
public:
    // `readConfiguration` reads the options again before a game starts.
    PlayerCommands(PlayerWindow& window, PlayerPreferences& preferences, void (*readConfiguration)());

    bool Paused() const { return paused || pausedByFocus; }
    bool PausedByPlayer() const { return paused; }
    bool FastForwarding() const { return fastHeld || fastToggled; }
    bool FastForwardToggled() const { return fastToggled; }
    u32 FastForwardLimit() const { return fastLimit; }
    u32 Scale() const { return scale; }
    bool IntegerScaling() const { return integerScaling; }
    bool PauseOnFocusLoss() const { return pauseOnFocusLoss; }
    u32 Volume() const { return volume; }
    bool Muted() const { return muted; }
    // Absolute paths, the latest first.
    const std::vector<std::string>& Recent() const { return recent; }
    // The folder of the latest game, where the file dialog opens; empty without one.
    std::string RecentFolder() const;

    // Opens a game in place of the running one; false (with a message) when it cannot start.
    bool OpenGame(const std::string& path);
    void Reset();
    void SetPaused(bool on);
    void SetFastForwardHeld(bool held);
    void SetFastForwardToggled(bool on);
    void SetFastForwardLimit(u32 limit);
    void SaveSlot(u32 slot);
    void LoadSlot(u32 slot);
    void Screenshot();
    void SetScale(u32 multiple);
    void SetIntegerScaling(bool on);
    void SetVolume(u32 percent, bool muted);
    void SetPauseOnFocusLoss(bool on);
    // The window gained or lost the foreground.
    void FocusChanged(bool active);
    // Tells the player what became of the game's files since the last call.
    void ReportSaveNotices();
    // The window is about to close: true when it may, after asking what to do with progress
    // that could not be written.
    bool MayClose();

private:
    void Refuse(const std::string& text);
    void AddRecent(const std::string& path);

    PlayerWindow& window;
    PlayerPreferences& preferences;
    void (*readConfiguration)();

    bool paused = false;
    bool pausedByFocus = false;
    bool pauseOnFocusLoss = false;
    bool fastHeld = false;
    bool fastToggled = false;
    u32 fastLimit = 4;
    u32 scale = 2;
    bool integerScaling = false;
    u32 volume = 100;
    bool muted = false;
    std::vector<std::string> recent;
};
