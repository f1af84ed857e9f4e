// The lines of a code text. Lines are separated by '+', ';' or line breaks; the two parts of a
// line may be written apart (by spaces or '+') or run together, so the parts are paired up by
// their lengths: 8+8 hex digits (GameShark, Action Replay), 8+4 (CodeBreaker), or a raw
// `address:value`.
#pragma once

#include "core/types.h"

#include <string>
#include <string_view>
#include <vector>

enum class LineShape : u8 {
    kPair32, // XXXXXXXX YYYYYYYY
    kPair16, // XXXXXXXX YYYY
    kRaw,    // AAAAAAAA:VV, :VVVV or :VVVVVVVV
    kUnreadable,
};

struct CodeLine {
    LineShape shape = LineShape::kUnreadable;
    u32 left = 0;        // the first word, or the raw address
    u32 right = 0;       // the second word, or the raw value
    u8 rawWidth = 0;     // bytes written by a raw line
    std::string text;    // the line as shown in messages
    std::string problem; // why an unreadable line cannot be read
};

std::vector<CodeLine> SplitCodeLines(std::string_view code);

// Whether a line of a plain list is a code line rather than a description: its parts have the
// lengths of a code line (placeholders such as XXXX count as digits).
bool LooksLikeCodeLine(std::string_view line);

// The text without the spaces, tabs and line breaks around it.
std::string_view TrimSpaces(std::string_view text);

// "XXXXXXXX YYYYYYYY" or "XXXXXXXX YYYY", upper case.
std::string FormatCodeLine(u32 left, u32 right, LineShape shape);
