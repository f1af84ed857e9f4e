// Splitting code text into lines and parsing their digits.
#include "cheats/code_lines.h"

#include <cstdio>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

bool IsSeparator(char c) {
    return c == '+' || c == ';' || c == '\n' || c == '\r' || IsSpace(c);
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// X, Y, Z and '?' stand in for digits in published templates ("0200XXXX 00YY").
bool IsDigitLike(char c) {
    // Or-ing 0x20 folds 'X', 'Y' and 'Z' to lower case so both cases match, while the default case
    // still tests the unchanged character.
    switch (c | 0x20) {
    case 'x':
    case 'y':
    case 'z':
        return true;
    default:
        return IsHex(c) || c == '?';
    }
}

// False on empty text, so an empty part such as the value in "02000000:" is never taken as digits.
bool AllOf(std::string_view text, bool (*test)(char)) {
    for (char c : text) {
        if (!test(c)) {
            return false;
        }
    }
    return !text.empty();
}

// Expects only hex digits, since callers check with IsHex first; '|0x20' makes 'A'-'F' and 'a'-'f'
// alike. For example, "1F" gives 1*16 + 15 = 31.
u32 HexValue(std::string_view digits) {
    u32 value = 0;
    for (char c : digits) {
        const u32 digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value << 4 | digit;
    }
    return value;
}

// Runs of separators count as one break and empty items are never kept, so "+;\n0200" yields a
// single item.
std::vector<std::string_view> Items(std::string_view code) {
    std::vector<std::string_view> items;
    size_t i = 0;
    while (i < code.size()) {
        while (i < code.size() && IsSeparator(code[i])) {
            ++i;
        }
        const size_t start = i;
        while (i < code.size() && !IsSeparator(code[i])) {
            ++i;
        }
        if (i > start) {
            items.push_back(code.substr(start, i - start));
        }
    }
    return items;
}

CodeLine Unreadable(std::string text, std::string problem) {
    CodeLine line;
    line.text = std::move(text);
    line.problem = std::move(problem);
    return line;
}

// A line of two parts of digits (or placeholders); the shape comes from the second's length.
CodeLine PairLine(std::string_view left, std::string_view right) {
    std::string text = std::string(left) + " " + std::string(right);
    if (!AllOf(left, IsHex) || !AllOf(right, IsHex)) {
        return Unreadable(text, "placeholder letters must be replaced by the values for your game");
    }
    CodeLine line;
    line.shape = right.size() == 8 ? LineShape::kPair32 : LineShape::kPair16;
    line.left = HexValue(left);
    line.right = HexValue(right);
    line.text = FormatCodeLine(line.left, line.right, line.shape);
    return line;
}

// Called only for items holding ':', so colon is never npos. An empty address or value fails
// AllOf.
CodeLine RawLine(std::string_view item) {
    const size_t colon = item.find(':');
    const std::string_view address = item.substr(0, colon);
    const std::string_view value = item.substr(colon + 1);
    std::string text(item);
    if (address.size() > 8 || !AllOf(address, IsHex) || !AllOf(value, IsHex)) {
        return Unreadable(text, "a raw code is an address of up to 8 hex digits, ':' and a hex value");
    }
    if (value.size() != 2 && value.size() != 4 && value.size() != 8) {
        return Unreadable(text, "a raw value has 2, 4 or 8 hex digits (8, 16 or 32 bits)");
    }
    CodeLine line;
    line.shape = LineShape::kRaw;
    line.left = HexValue(address);
    line.right = HexValue(value);
    // The width comes from the digit count: "03000010:00FF" writes 2 bytes.
    line.rawWidth = static_cast<u8>(value.size() / 2);
    line.text = text;
    return line;
}

// 16 digits are 8+8 run together; 12 are 8+4.
bool IsWhole(std::string_view item) {
    return (item.size() == 16 || item.size() == 12) && AllOf(item, IsDigitLike);
}

bool IsFirstHalf(std::string_view item) {
    return item.size() == 8 && AllOf(item, IsDigitLike);
}

bool IsSecondHalf(std::string_view item) {
    return (item.size() == 8 || item.size() == 4) && AllOf(item, IsDigitLike);
}

} // namespace

// The checks run in order: a colon makes a raw line, then a whole run-together line, then an
// 8-digit part paired with the next item, which the pairing consumes. "02000000 0000FFFF" and
// "02000000+0064" each give one line.
std::vector<CodeLine> SplitCodeLines(std::string_view code) {
    const std::vector<std::string_view> items = Items(code);
    std::vector<CodeLine> lines;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string_view item = items[i];
        if (item.find(':') != std::string_view::npos) {
            lines.push_back(RawLine(item));
        } else if (IsWhole(item)) {
            lines.push_back(PairLine(item.substr(0, 8), item.substr(8)));
        } else if (IsFirstHalf(item) && i + 1 < items.size() && IsSecondHalf(items[i + 1])) {
            lines.push_back(PairLine(item, items[i + 1]));
            ++i;
        } else if (IsFirstHalf(item)) {
            lines.push_back(
                Unreadable(std::string(item), "half a line: its second part (4 or 8 digits) is missing"));
        } else {
            lines.push_back(Unreadable(std::string(item), "not a code line: expected XXXXXXXX YYYYYYYY, "
                                                          "XXXXXXXX YYYY or AAAAAAAA:VV"));
        }
    }
    return lines;
}

// This mirrors SplitCodeLines but only for one line of exactly one or two items. Its raw test does
// not check the value's length, so "1:ABC" passes here and is refused later by RawLine.
bool LooksLikeCodeLine(std::string_view line) {
    const std::vector<std::string_view> items = Items(line);
    if (items.size() == 1) {
        const std::string_view item = items[0];
        const size_t colon = item.find(':');
        if (colon != std::string_view::npos) {
            // A colon at position 0 means an empty address, and more than 8 address digits are too
            // many.
            return colon > 0 && colon <= 8 && AllOf(item.substr(0, colon), IsHex) &&
                   AllOf(item.substr(colon + 1), IsHex);
        }
        return IsWhole(item);
    }
    return items.size() == 2 && IsFirstHalf(items[0]) && IsSecondHalf(items[1]);
}

std::string_view TrimSpaces(std::string_view text) {
    // Only spaces, tabs and line breaks are trimmed; '+' and ';' stay.
    const auto space = [](char c) { return IsSpace(c) || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string FormatCodeLine(u32 left, u32 right, LineShape shape) {
    // 24 bytes hold the 17 characters of the longer form plus the terminator. kRaw is printed like
    // kPair32.
    char text[24];
    if (shape == LineShape::kPair16) {
        std::snprintf(text, sizeof(text), "%08X %04X", left, right & 0xFFFF);
    } else {
        std::snprintf(text, sizeof(text), "%08X %08X", left, right);
    }
    return text;
}
