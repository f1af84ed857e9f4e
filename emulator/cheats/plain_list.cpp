// Plain cheat lists: descriptions followed by their code lines.
#include "cheats/cheat_text.h"

#include "cheats/code_lines.h"

#include <cctype>

namespace {

bool Contains(const std::string& lower, const char* word) {
    return lower.find(word) != std::string::npos;
}

// The format a directive line names; the current one when it names none.
CheatFormat DirectiveFormat(std::string_view directive, CheatFormat current) {
    std::string lower;
    for (char c : directive) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (Contains(lower, "cb") || Contains(lower, "codebreaker") || Contains(lower, "xploder")) {
        return CheatFormat::kCodeBreaker;
    }
    if (Contains(lower, "v3") || Contains(lower, "max") || Contains(lower, "ar3")) {
        return CheatFormat::kActionReplay3;
    }
    if (Contains(lower, "gs") || Contains(lower, "v1") || Contains(lower, "v2") || Contains(lower, "ar")) {
        return CheatFormat::kGameShark;
    }
    if (Contains(lower, "raw")) {
        return CheatFormat::kRaw;
    }
    if (Contains(lower, "auto")) {
        return CheatFormat::kAuto;
    }
    return current;
}

class ListBuilder {
public:
    // Description lines in a row make one; after a blank line a new one replaces a description
    // that got no code (the title of a page, say).
    void Description(std::string_view text) {
        if (!entry_.code.empty()) {
            Finish();
        }
        if (descriptionClosed_) {
            entry_.description.clear();
            descriptionClosed_ = false;
        }
        if (!entry_.description.empty()) {
            entry_.description += ' ';
        }
        entry_.description += text;
    }
    void Blank() {
        if (!entry_.code.empty()) {
            Finish();
        } else {
            descriptionClosed_ = true;
        }
    }
    void Code(std::string_view line) {
        if (!entry_.code.empty()) {
            entry_.code += '+';
        }
        entry_.code += line;
    }
    void Finish() {
        if (!entry_.code.empty()) {
            entry_.enabled = true;
            entry_.format = format_;
            list_.push_back(std::move(entry_));
        }
        entry_ = {};
        descriptionClosed_ = false;
    }
    // A directive names the format of the cheats from the one being read on.
    void SetFormat(CheatFormat format) {
        if (!entry_.code.empty()) {
            Finish();
        }
        format_ = format;
    }
    CheatFormat Format() const { return format_; }
    CheatList Take() {
        Finish();
        return std::move(list_);
    }

private:
    CheatList list_;
    CheatEntry entry_;
    CheatFormat format_ = CheatFormat::kAuto;
    bool descriptionClosed_ = false;
};

} // namespace

CheatList ParsePlainCheatList(std::string_view text) {
    ListBuilder builder;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = TrimSpaces(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) {
            builder.Blank();
        } else if (line.front() == '!') {
            builder.SetFormat(DirectiveFormat(line.substr(1), builder.Format()));
        } else if (line.front() == '#') {
            builder.Description(TrimSpaces(line.substr(1)));
        } else if (LooksLikeCodeLine(line)) {
            builder.Code(line);
        } else {
            builder.Description(line);
        }
    }
    return builder.Take();
}
