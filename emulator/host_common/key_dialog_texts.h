// The texts of the key dialog "按键设置", the same for every toolkit. "%1" is the key's name,
// "%2" and "%3" are GBA keys (row titles).
#pragma once

#include "host_common/key_bindings.h"

#include <optional>

namespace key_dialog {

inline constexpr const char* kCaption = "按键设置";
inline constexpr const char* kColumnTitles[] = {"键盘", "备用键", "手柄"};
inline constexpr const char* kRowTitles[kGbaKeyCount] = {
    "A", "B", "Select", "Start", "右 (Right)", "左 (Left)", "上 (Up)", "下 (Down)", "R", "L"};
inline constexpr const char* kHint = "单击一格，再按下新的键或手柄按钮（Esc 取消）。左摇杆总是控制方向键。";
inline constexpr const char* kWaiting = "请按键…";
inline constexpr const char* kNone = "—";
inline constexpr const char* kTakenText =
    "“%1”已用于 %2 键，不能同时用于 %3 键。请先为 %2 键换一个键或清除它。";
inline constexpr const char* kOwnText = "“%1”已是 %2 键的另一个键。";
inline constexpr const char* kReservedText = "“%1”是模拟器自己的快捷键，不能用作游戏按键。";
inline constexpr const char* kOk = "确定";
inline constexpr const char* kCancel = "取消";
inline constexpr const char* kClear = "清除";
inline constexpr const char* kDefaults = "恢复默认";

// Why a code offered for `slot` is refused: the text and the GBA keys for its %2 and %3
// (`keys` of them); nothing when the code may go there.
struct Refusal {
    const char* text;
    u32 keys;
    u32 holder;
    u32 wanted;
};
inline std::optional<Refusal> RefusalOf(const KeyBindings& bindings, BindingSlot slot, u8 code) {
    BindingConflict conflict = FindConflict(bindings, slot, code);
    if (conflict.kind == BindingConflict::kReserved) {
        return Refusal{kReservedText, 0, slot.bit, slot.bit};
    }
    if (conflict.kind == BindingConflict::kTaken) {
        if (conflict.holder.bit == slot.bit) {
            return Refusal{kOwnText, 1, slot.bit, slot.bit};
        }
        return Refusal{kTakenText, 2, conflict.holder.bit, slot.bit};
    }
    return std::nullopt;
}

} // namespace key_dialog
