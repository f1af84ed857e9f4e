// The standard box keeps its layout and keyboard handling; a hook on this thread renames its
// buttons as it is activated, before it is drawn.
#include "win32/labelled_message_box.h"

namespace {

struct Labels {
    const std::wstring* texts[3];
    HHOOK hook;
};

thread_local Labels* labels = nullptr;

LRESULT CALLBACK RenameButtons(int code, WPARAM wParam, LPARAM lParam) {
    Labels* current = labels;
    if (code == HCBT_ACTIVATE && current) {
        HWND box = reinterpret_cast<HWND>(wParam);
        SetDlgItemTextW(box, IDABORT, current->texts[0]->c_str());
        SetDlgItemTextW(box, IDRETRY, current->texts[1]->c_str());
        SetDlgItemTextW(box, IDIGNORE, current->texts[2]->c_str());
        labels = nullptr; // only the box itself
    }
    return CallNextHookEx(current ? current->hook : nullptr, code, wParam, lParam);
}

} // namespace

int LabelledMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                       const std::wstring& first, const std::wstring& second, const std::wstring& third) {
    Labels words{{&first, &second, &third}, nullptr};
    words.hook = SetWindowsHookExW(WH_CBT, RenameButtons, nullptr, GetCurrentThreadId());
    labels = &words;
    int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ABORTRETRYIGNORE | MB_ICONWARNING);
    labels = nullptr;
    if (words.hook) {
        UnhookWindowsHookEx(words.hook);
    }
    return answer;
}
