// What the player reads about the game's files: notes over the picture and, for the save
// itself, a box naming the file and the reason the system gave.
#pragma once

#include "backup/save_status.h"
#include "host_common/player_commands.h"

#include <optional>
#include <string>
#include <system_error>

// The reason of a failed write in the player's words: "原因：没有写入权限" and the like, or
// "原因：%1" with the system's own words for a reason without words of ours.
PlayerText ReasonLine(const std::error_code& error);

struct SaveMessage {
    PlayerText note;
    std::optional<PlayerText> boxCaption; // a box as well, with this caption and `boxText`
    PlayerText boxText;
};
SaveMessage DescribeSaveNotice(const SaveNotice& notice);

// A state or screenshot that could not be written, or went to the fallback folder.
PlayerText FileNotWrittenNote(const char* what, const std::error_code& error);
PlayerText FileMovedNote(const std::string& path);

// The question when the window closes with a save that could not be written.
constexpr const char* kUnsavedCaption = "存档尚未写入";
constexpr const char* kUnsavedText =
    "最近的进度还没有写入存档文件。\n保存到别处：选择另一个位置写入存档\n重试：再次写入原来的位置\n放弃更改："
    "不写入，关闭窗口";
constexpr const char* kSaveElsewhereButton = "保存到别处...";
constexpr const char* kRetryButton = "重试";
constexpr const char* kDiscardButton = "放弃更改";
// The title's note while another emulator holds the game.
constexpr const char* kReadOnlyNote = " - 只读";
