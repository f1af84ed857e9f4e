// The texts are whole lines in the sources' language, each with its translation, so a message
// reads in one language; values (paths, the system's words) come last on their line.
#include "host_common/save_messages.h"

#include "backup/atomic_file.h"
#include "core/file_access.h"

namespace {

PlayerText Line(const std::string& source, const std::string& value) {
    return {source, value};
}

// A box text: fixed lines, then "原因：..." and "文件：<path>". Lines with a value are written
// out in full: the toolkits translate a message line by line.
PlayerText BoxText(const char* first, const std::error_code& error, const std::string& path) {
    std::string text = first;
    if (error) {
        PlayerText reason = ReasonLine(error);
        text += "\n" + (reason.argument ? "原因：" + *reason.argument : reason.source);
    }
    text += "\n文件：" + path;
    return {text, std::nullopt};
}

// The reasons players meet, in their words; others keep the system's.
struct Reason {
    const char* words;
    const char* text;
};
constexpr Reason kReasons[] = {
    {"permission denied", "没有写入权限"},
    {"disk full", "磁盘已满"},
    {"read-only medium", "只读介质"},
};

const char* KnownReason(const std::string& words) {
    for (const Reason& reason : kReasons) {
        if (words == reason.words) {
            return reason.text;
        }
    }
    return nullptr;
}

std::string FolderOf(const std::string& path) {
    return Utf8FromPath(PathFromUtf8(path).parent_path());
}

} // namespace

PlayerText ReasonLine(const std::error_code& error) {
    std::string words = WriteFailureWords(error);
    if (const char* reason = KnownReason(words)) {
        return {std::string("原因：") + reason, std::nullopt};
    }
    return Line("原因：%1", words);
}

PlayerText FileNotWrittenNote(const char* what, const std::error_code& error) {
    std::string words = WriteFailureWords(error);
    PlayerText note = Line(std::string(what) + "：%1", words);
    if (const char* reason = KnownReason(words)) {
        note.argument = reason;
        note.translateArgument = true;
    }
    return note;
}

PlayerText FileMovedNote(const std::string& path) {
    return Line("游戏文件夹无法写入，已改存到 %1", FolderOf(path));
}

SaveMessage DescribeSaveNotice(const SaveNotice& notice) {
    SaveMessage message;
    const bool clock = notice.file == SaveFileKind::kClock;
    switch (notice.kind) {
    case SaveNoticeKind::kMoved:
        message.note = FileMovedNote(notice.path);
        break;
    case SaveNoticeKind::kNotWritten:
        message.note = FileNotWrittenNote(clock ? "时钟文件无法写入" : "存档无法写入", notice.error);
        if (notice.firstFailure) {
            message.boxCaption = PlayerText{"存档无法写入", std::nullopt};
            message.boxText = BoxText("存档无法写入，进度暂时保留在内存中，模拟器稍后会再次尝试。",
                                      notice.error, notice.path);
        }
        break;
    case SaveNoticeKind::kWrittenAgain:
        message.note = Line("存档已写入 %1", notice.path);
        break;
    case SaveNoticeKind::kConflict:
        message.note = Line("存档文件已被其他程序改动，本次进度另存为 %1",
                            Utf8FromPath(PathFromUtf8(notice.path).filename()));
        message.boxCaption = PlayerText{"存档文件已被改动", std::nullopt};
        message.boxText = BoxText(
            "存档文件在游戏运行时被其他程序改动过。那个文件保持不变，本次的进度另存为：", {}, notice.path);
        break;
    case SaveNoticeKind::kReadOnly:
        message.note = {"这个游戏已在另一个模拟器中运行：本窗口不写入存档", std::nullopt};
        break;
    }
    return message;
}
