// The scan of the cartridge image for the markers that backup libraries embed, and the
// question that lets the user accept a single marker's verdict.
#include "backup/backup.h"

#include "core/host.h"
#include "core/machine_state.h"

#include <cstring>
#include <string>

namespace {

struct Marker {
    u8 type;
    const char* text; // without its three digits
    u32 length;
    u32 method;       // offered on Yes
    const char* name; // of the offered method, in the question
};

// Tried in this order at every position. No marker text is the start of another.
constexpr Marker kMarkers[] = {
    {1, "EEPROM_V", 8, kSaveEeprom4K, "EEPROM 4Kb"}, {2, "FLASH_V", 7, kSaveFlash, "FLASH 512Kb"},
    {3, "SRAM_V", 6, kSaveSram, "SRAM 64KB"},        {4, "FLASH512_V", 10, kSaveFlash, "FLASH 512Kb"},
    {5, "FLASH1M_V", 9, kSaveFlash1M, "FLASH 1Mb"},  {6, "SRAM_F_V", 8, kSaveSram, "SRAM 64KB"},
};
constexpr u32 kDigits = 3;
constexpr u32 kLastDistanceFromEnd = 12;

bool IsDigit(u8 c) {
    return c >= '0' && c <= '9';
}

// The version number of the marker at p, or -1 when the marker does not stand there.
int MatchAt(const u8* image, u32 p, const Marker& m) {
    if (std::memcmp(image + p, m.text, m.length) != 0) {
        return -1;
    }
    const u8* digits = image + p + m.length;
    if (!IsDigit(digits[0]) || !IsDigit(digits[1]) || !IsDigit(digits[2])) {
        return -1;
    }
    return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

// Counts the match; a new (type, version) pair is recorded with its bytes as found.
void Record(SaveMarkerFindings& f, const u8* image, u32 p, const Marker& m, u16 version) {
    ++f.Matches;
    for (u32 i = 0; i < f.Distinct; ++i) {
        if (f.Types[i] == m.type && f.Versions[i] == version) {
            return;
        }
    }
    f.Types[f.Distinct] = m.type;
    f.Versions[f.Distinct] = version;
    ++f.Distinct;
    u32 length = m.length + kDigits;
    if (f.TextLength + length + 1 < sizeof(f.Text)) {
        std::memcpy(f.Text + f.TextLength, image + p, length);
        f.TextLength += length;
        f.Text[f.TextLength++] = '\n';
        f.Text[f.TextLength] = '\0';
    }
}

u32 KindOf(const SaveMarkerFindings& f) {
    if (f.Distinct == 0) {
        return kMarkersNone;
    }
    if (f.Distinct == 1) {
        return f.Matches == 1 ? kMarkersOne : kMarkersRepeated;
    }
    return kMarkersSeveral;
}

const char* kCaptionNone = "存档类型标记未找到";
// The setting lives in the launcher, not in the emulator's own menu: the text says where.
const char* kTextNone = "在当前ROM中未检测到有效的存档类型标记，将使用智能检测机制在游戏中进行检测\n"
                        "如果出现存档识别错误，请在前端（PalimarFront）的“选项(O) → 模拟器(E) → 存档模式”"
                        "菜单中手动设定强制存档类型";
const char* kCaptionOne = "发现唯一存档类型标记";
const char* kCaptionSeveral = "发现多个存档类型标记";
// The findings stand between the two halves.
const char* kTextSeveralHead = "在当前ROM中发现以下存档类型标记\n";
const char* kTextSeveralTail =
    "\n将使用智能检测机制在游戏中进行检测\n如果出现存档识别错误，请在菜单中手动设定强制存档类型";
const char* kCaptionRepeated = "发现多个重复存档类型标记";
const char* kQuestionOne = "在当前ROM中发现存档类型标记";
const char* kQuestionRepeated = "在当前ROM中发现多个重复存档类型标记";

// The offered method is read from the start of the findings: the only finding.
const Marker* OfferFor(const char* text) {
    for (const Marker& m : kMarkers) {
        if (std::strncmp(text, m.text, m.length) == 0) {
            return &m;
        }
    }
    return nullptr;
}

u32 AskAboutOffer(const char* caption, const char* question, const char* text) {
    const Marker* offer = OfferFor(text);
    if (!offer) {
        return 0;
    }
    std::string message = std::string(question) + "\n" + text + "\n选择“是”强制使用存档类型 " + offer->name +
                          "\n选择“否”将使用智能检测机制在游戏中进行检测";
    int answer = Host::MessageBox(message.c_str(), caption, Host::kMbYesNo | Host::kMbIconQuestion);
    return answer == Host::kIdYes ? offer->method : 0;
}

} // namespace

u32 ScanSaveMarkers(const u8* image, u32 size) {
    SaveMarkerFindings& f = Machine.Backup.Markers;
    f = SaveMarkerFindings{};
    if (!image || size <= kLastDistanceFromEnd) {
        return KindOf(f);
    }
    // From the end towards the start; offset 0 is never examined.
    for (u32 p = size - kLastDistanceFromEnd; p >= 1; --p) {
        for (const Marker& m : kMarkers) {
            if (p + m.length + kDigits > size) {
                continue; // the longer markers do not fit this close to the end
            }
            int version = MatchAt(image, p, m);
            if (version < 0) {
                continue;
            }
            Record(f, image, p, m, static_cast<u16>(version));
            if (f.Distinct == SaveMarkerFindings::kMaxFindings) {
                return KindOf(f);
            }
        }
    }
    return KindOf(f);
}

u32 AskSaveMethod(u32 kind, const char* text) {
    if (!text) {
        text = "";
    }
    const u32 information = Host::kMbOk | Host::kMbIconInformation;
    switch (kind) {
    case kMarkersNone:
        Host::MessageBox(kTextNone, kCaptionNone, information);
        return 0;
    case kMarkersSeveral:
        Host::MessageBox((kTextSeveralHead + std::string(text) + kTextSeveralTail).c_str(), kCaptionSeveral,
                         information);
        return 0;
    case kMarkersOne:
        return AskAboutOffer(kCaptionOne, kQuestionOne, text);
    case kMarkersRepeated:
        return AskAboutOffer(kCaptionRepeated, kQuestionRepeated, text);
    default:
        return 0;
    }
}

u32 AskSaveMethod(u32 kind) {
    return AskSaveMethod(kind, Machine.Backup.Markers.Text);
}
