// Start-up failure texts. The BIOS box keeps its caption and first line; every box names the
// file and the error code, which the README's troubleshooting section lists.
#include "host_common/startup_messages.h"

#include "core/file_access.h"
#include "core/machine_state.h"
#include "core/startup.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

enum class FileState { kNoPath, kMissing, kFolder, kEmpty, kPresent };

// Examines the path again after the failure: an empty path names no file, and a failed status or a
// nonexistent entry both count as missing.
FileState Examine(const std::string& path, u64& size) {
    size = 0;
    if (path.empty()) {
        return FileState::kNoPath;
    }
    std::error_code error;
    fs::path file = PathFromUtf8(path);
    fs::file_status status = fs::status(file, error);
    if (error || !fs::exists(status)) {
        return FileState::kMissing;
    }
    if (fs::is_directory(status)) {
        return FileState::kFolder;
    }
    // Only a regular file gets a size, so a device entry counts as present with size 0; a failed
    // size query also gives present, never empty.
    size = fs::is_regular_file(status) ? fs::file_size(file, error) : 0;
    return !error && size == 0 && fs::is_regular_file(status) ? FileState::kEmpty : FileState::kPresent;
}

const char* kImageCaption = "无法载入游戏";
const char* kBiosMissingCaption = "GBA BIOS未找到";
const char* kBiosMissingText = "请检查ROM目录或前端设置的BIOS目录有无GBA BIOS映像";
const char* kFailedCaption = "Palimar_Win32 启动失败";

// Two line breaks set the error code apart from the text above it.
std::string CodeLine(u32 code) {
    return "\n\n错误代码：" + std::to_string(code);
}

StartUpMessage ImageMessage(u32 code, const std::string& path) {
    u64 size = 0;
    std::string what;
    // The file is examined only for an unreadable image; too large and no memory go straight to
    // the present case, where the code picks the text.
    switch (code == kErrorImageUnreadable ? Examine(path, size) : FileState::kPresent) {
    case FileState::kNoPath:
        return {kImageCaption,
                "没有指定游戏文件。\n请在前端（PalimarFront）中打开游戏，或在命令行中给出 .gba "
                "文件的路径。" +
                    CodeLine(code)};
    case FileState::kMissing:
        what = "找不到游戏文件：";
        break;
    case FileState::kFolder:
        what = "这是一个文件夹，不是游戏文件：";
        break;
    case FileState::kEmpty:
        what = "游戏文件是空的（0 字节）：";
        break;
    case FileState::kPresent:
        what = code == kErrorImageTooLarge ? "游戏文件太大（超过 32 MB）："
               : code == kErrorNoMemory    ? "内存不足，无法载入游戏："
                                           : "无法读取游戏文件：";
        break;
    }
    return {kImageCaption, what + "\n" + path + CodeLine(code)};
}

StartUpMessage BiosMessage(const std::string& path) {
    const std::string hint =
        "\n请在前端（PalimarFront）的“选项(O) → 模拟器(E) → 选择 BIOS 文件”中选择一个 16384 "
        "字节的 GBA BIOS 映像，或取消“使用外部BIOS”。";
    u64 size = 0;
    switch (Examine(path, size)) {
    case FileState::kNoPath:
        return {kBiosMissingCaption, std::string(kBiosMissingText) + "\n前端的设置中没有 BIOS 文件。" + hint +
                                         CodeLine(kErrorBios)};
    case FileState::kMissing:
    case FileState::kFolder:
        return {kBiosMissingCaption,
                std::string(kBiosMissingText) + "\nBIOS 文件：" + path + hint + CodeLine(kErrorBios)};
    case FileState::kEmpty:
    case FileState::kPresent:
        break;
    }
    // An empty file arrives here with size 0 and reads as 0 bytes; a file of at least kBiosSize,
    // or one whose size query failed and left the library's error value, gets the unreadable box.
    if (size < kBiosSize) {
        return {"GBA BIOS大小不对", "BIOS 映像应为 16384 字节，这个文件只有 " + std::to_string(size) +
                                        " 字节：\n" + path + hint + CodeLine(kErrorBios)};
    }
    return {"GBA BIOS无法读取", "无法读取 BIOS 文件：\n" + path + hint + CodeLine(kErrorBios)};
}

} // namespace

// Image codes examine romPath and the BIOS code biosPath; the other known codes have fixed texts
// and any other code a general one, each ending with CodeLine.
StartUpMessage DescribeStartUpFailure(u32 code, const std::string& romPath, const std::string& biosPath) {
    switch (code) {
    case kErrorImageTooLarge:
    case kErrorImageUnreadable:
    case kErrorNoMemory:
        return ImageMessage(code, romPath);
    case kErrorBios:
        return BiosMessage(biosPath);
    case kErrorSound:
        return {kFailedCaption, "内存不足，无法准备声音。" + CodeLine(code)};
    case kErrorDisplay:
        return {kFailedCaption, "无法创建显示画面。" + CodeLine(code)};
    case kErrorAudio:
        return {kFailedCaption, "无法打开声音设备。" + CodeLine(code)};
    case kErrorKeyboard:
        return {kFailedCaption, "无法打开键盘输入。" + CodeLine(code)};
    default:
        return {kFailedCaption, "启动失败。" + CodeLine(code)};
    }
}

// Keeps the configured path when it is empty, absolute or exists from the current folder, or when
// no program folder is given; otherwise tries the program folder joined with the normalised path,
// e.g. bios/gba.bin under it, and returns that only when it is a regular file.
std::string LocateBios(const std::string& configured, const std::string& programFolder) {
    std::error_code error;
    fs::path path = PathFromUtf8(configured);
    if (configured.empty() || path.is_absolute() || programFolder.empty() || fs::exists(path, error)) {
        return configured;
    }
    fs::path beside = PathFromUtf8(programFolder) / path.lexically_normal();
    return fs::is_regular_file(beside, error) ? Utf8FromPath(beside) : configured;
}
