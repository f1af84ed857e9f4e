// The player's commands. Every change of a preference is stored at once, so a crash or a
// killed program keeps what the player chose.
#include "host_common/player_commands.h"

#include "audio/audio_output.h"
#include "backup/save_file.h"
#include "backup/save_status.h"
#include "core/file_access.h"
#include "core/machine_state.h"
#include "host_common/audio_buffers.h"
#include "host_common/game_session.h"
#include "host_common/main_loop.h"
#include "host_common/save_messages.h"
#include "host_common/startup_messages.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Refuses a folder, since the path must be a regular file. The file must also really open for
// reading, so an unreadable one is refused before the running game is touched.
bool ReadableFile(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(PathFromUtf8(path), error)) {
        return false;
    }
    std::FILE* file = OpenFile(path, "rb");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
}

// Keeps the path as given if making it absolute fails. Normalising removes "." and ".." parts, so
// one game reached by two relative paths becomes a single recent entry.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(PathFromUtf8(path), error);
    return error ? path : Utf8FromPath(absolute.lexically_normal());
}

PlayerText Caption(const char* source) {
    return {source, std::nullopt};
}

PlayerText WithNumber(const char* source, u32 number) {
    return {source, std::to_string(number)};
}

} // namespace

// Brings stored values into range: the scale is clamped to 1-4 and the volume capped at 100. A
// fast-forward limit not in kFastForwardLimits falls back to 4. The volume reaches the sound
// output at once, as zero when muted.
PlayerCommands::PlayerCommands(PlayerWindow& owner, PlayerPreferences& store, void (*readOptions)())
    : window(owner), preferences(store), readConfiguration(readOptions) {
    recent = preferences.List("RecentGames");
    scale = std::clamp(preferences.Number("Scale").value_or(2), 1u, 4u);
    integerScaling = preferences.Flag("IntegerScaling").value_or(false);
    volume = std::min(preferences.Number("Volume").value_or(100), 100u);
    muted = preferences.Flag("Muted").value_or(false);
    fastLimit = preferences.Number("FastForwardLimit").value_or(4);
    if (std::find(std::begin(kFastForwardLimits), std::end(kFastForwardLimits), fastLimit) ==
        std::end(kFastForwardLimits)) {
        fastLimit = 4;
    }
    pauseOnFocusLoss = preferences.Flag("PauseOnFocusLoss").value_or(false);
    AudioBuffers::SetVolume(muted ? 0 : volume);
}

std::string PlayerCommands::RecentFolder() const {
    return recent.empty() ? std::string() : Utf8FromPath(PathFromUtf8(recent.front()).parent_path());
}

bool PlayerCommands::OpenGame(const std::string& path) {
    if (!ReadableFile(path)) {
        // The running game goes on: nothing would take its place.
        window.Warn(Caption("打开ROM"), {"无法读取文件 %1", path});
        return false;
    }
    // A nonzero code means the game did not start; DescribeStartUpFailure turns it, with the path
    // and BIOS path, into the warning.
    u32 code = StartGame(path, readConfiguration);
    ReportSaveNotices(); // those of the game that ended, and of the new one's start
    // The picture is cleared on both outcomes, so a failed start does not leave the previous
    // game's last frame on screen.
    window.ClearPicture();
    if (code != 0) {
        window.CommandsChanged();
        window.ShowProgramTitle(); // no game runs now
        StartUpMessage message = DescribeStartUpFailure(code, path, Machine.BiosFilePath);
        window.Warn({message.caption, std::nullopt}, {message.text, std::nullopt});
        return false;
    }
    StartAudio();
    AddRecent(path);
    // Unpausing also drops a pause taken on lost focus. The frame count has started afresh, so
    // pacing restarts with it.
    SetPaused(false);
    RestartPacing();
    window.CommandsChanged();
    return true;
}

void PlayerCommands::Reset() {
    if (GameRunning()) {
        std::string path = Machine.RomPath; // the restart clears the machine, RomPath included
        OpenGame(path);
    }
}

void PlayerCommands::SetPaused(bool on) {
    // A pause only holds while a game runs. Any explicit choice by the player replaces a pause
    // taken on focus loss.
    paused = on && GameRunning();
    pausedByFocus = false;
    window.CommandsChanged();
}

void PlayerCommands::SetFastForwardHeld(bool held) {
    fastHeld = held;
}

void PlayerCommands::SetFastForwardToggled(bool on) {
    fastToggled = on;
}

void PlayerCommands::SetFastForwardLimit(u32 limit) {
    fastLimit = limit;
    // The limit is stored as given, and pacing restarts so the schedule counts from the current
    // frame.
    preferences.SetNumber("FastForwardLimit", limit);
    RestartPacing();
}

void PlayerCommands::SaveSlot(u32 slot) {
    PlacedWrite write;
    StateResult result = SaveStateSlot(slot, write);
    if (result == StateResult::kSaved) {
        // If the save went beside the game, a note names that file. A failure to write with an
        // error code shows that error. Every other result is refused in a box.
        window.Notify(write.besideGame ? FileMovedNote(write.path) : WithNumber("已储存状态 %1", slot));
    } else if (result == StateResult::kCannotWrite && write.result.error) {
        window.Notify(FileNotWrittenNote("即时存档无法写入", write.result.error));
    } else {
        Refuse(StateResultText(result));
    }
    ReportSaveNotices();
}

void PlayerCommands::LoadSlot(u32 slot) {
    StateResult result = LoadStateSlot(slot);
    if (result != StateResult::kLoaded) {
        Refuse(StateResultText(result));
        return;
    }
    // Shows the loaded state's frame at once, even while paused. Its frame count differs from the
    // previous one, so pacing restarts.
    window.ShowPicture(Machine.FrameBuffer);
    RestartPacing();
    window.Notify(WithNumber("已读取状态 %1", slot));
}

void PlayerCommands::Screenshot() {
    PlacedWrite write = TakeScreenshot(std::time(nullptr));
    if (!write.result) {
        window.Notify(FileNotWrittenNote("无法储存截图", write.result.error));
    } else if (write.besideGame) {
        window.Notify(FileMovedNote(write.path));
    } else {
        // The ordinary case names only the file, not its folder.
        window.Notify({"截图: %1", Utf8FromPath(PathFromUtf8(write.path).filename())});
    }
    ReportSaveNotices();
}

void PlayerCommands::SetScale(u32 multiple) {
    scale = std::clamp(multiple, 1u, 4u);
    preferences.SetNumber("Scale", scale);
    // Choosing a size leaves full screen before the window is sized to the new multiple.
    if (window.FullScreen()) {
        window.ShowFullScreen(false);
    }
    window.SizeForScale(scale);
}

void PlayerCommands::SetIntegerScaling(bool on) {
    integerScaling = on;
    preferences.SetFlag("IntegerScaling", on);
    window.Redraw();
}

void PlayerCommands::SetVolume(u32 percent, bool mute) {
    volume = std::min(percent, 100u);
    muted = mute;
    // Muting keeps the chosen volume, so unmuting restores it; only the sound output gets zero.
    AudioBuffers::SetVolume(muted ? 0 : volume);
    preferences.SetNumber("Volume", volume);
    preferences.SetFlag("Muted", muted);
    window.CommandsChanged();
}

void PlayerCommands::SetPauseOnFocusLoss(bool on) {
    pauseOnFocusLoss = on;
    preferences.SetFlag("PauseOnFocusLoss", on);
}

void PlayerCommands::FocusChanged(bool active) {
    // Losing focus pauses only when the option is on, a game runs and the player has not paused
    // already. Regaining focus lifts only that focus pause, never one the player chose; Paused()
    // reports either kind.
    if (!active && pauseOnFocusLoss && GameRunning() && !paused) {
        pausedByFocus = true;
    } else if (active) {
        pausedByFocus = false;
    }
}

void PlayerCommands::ReportSaveNotices() {
    // With no pending notices the caption is left alone. Otherwise each notice becomes a line over
    // the picture, and for some also a warning box.
    if (!SaveNoticesPending()) {
        return;
    }
    for (const SaveNotice& notice : TakeSaveNotices()) {
        SaveMessage message = DescribeSaveNotice(notice);
        window.Notify(message.note);
        if (message.boxCaption) {
            window.Warn(*message.boxCaption, message.boxText);
        }
    }
    window.TitleChanged(); // a game held by another emulator is marked read-only there
}

bool PlayerCommands::MayClose() {
    // Repeats while the save stays unwritten. A cancelled file choice, a failed copy or a retry
    // all lead back to the question. Only keeping the window open returns false.
    while (GameRunning() && SaveUnwritten()) {
        switch (window.AskAboutUnsavedSave()) {
        case UnsavedAnswer::kSaveElsewhere: {
            SaveFileNames names;
            BuildSaveFileNames(Machine.RomPath, names);
            std::string path = window.AskWhereToSave(names.data);
            if (path.empty()) {
                break; // asked again
            }
            if (std::error_code error = WriteSaveCopy(path)) {
                window.Warn({"存档无法写入", std::nullopt}, FileNotWrittenNote("存档无法写入", error));
                break;
            }
            return true;
        }
        case UnsavedAnswer::kRetry:
            RetrySave();
            TakeSaveNotices(); // the question tells the outcome
            break;
        case UnsavedAnswer::kDiscard:
            DiscardUnsavedSave();
            return true;
        case UnsavedAnswer::kKeepOpen:
            return false;
        }
    }
    return true;
}

void PlayerCommands::Refuse(const std::string& text) {
    window.Warn(Caption("即时存档"), {text, std::nullopt});
}

void PlayerCommands::AddRecent(const std::string& path) {
    std::string absolute = AbsolutePath(path);
    // Moves the game to the front, removing any earlier entry with the same absolute path, then
    // keeps at most kMaxRecentGames. For example, reopening the third of ten games makes it first
    // and leaves ten.
    recent.erase(std::remove(recent.begin(), recent.end(), absolute), recent.end());
    recent.insert(recent.begin(), absolute);
    if (recent.size() > kMaxRecentGames) {
        recent.resize(kMaxRecentGames);
    }
    preferences.SetList("RecentGames", recent);
}
