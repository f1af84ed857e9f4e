// The list decoder: prepares each cheat's lines (family, decryption, the state that carries
// across cheats), decodes them with the family's decoder, and chooses how 8+8 lines are read.
#include "cheats/cheat_decoder.h"

#include "cheats/code_lines.h"
#include "cheats/codebreaker_cipher.h"
#include "cheats/tea_cipher.h"

#include <algorithm>
#include <tuple>

namespace {

enum class Family : u8 { kRaw, kPair32, kCodeBreaker };

// One way of reading 8+8 lines: a device's code types, encrypted with its key or plain.
struct Reading {
    CheatFormat device;
    const TeaKey* key; // nullptr: plain
};

constexpr Reading kReadings[] = {{CheatFormat::kGameShark, &kGameSharkKey},
                                 {CheatFormat::kActionReplay3, &kActionReplay3Key},
                                 {CheatFormat::kGameShark, nullptr},
                                 {CheatFormat::kActionReplay3, nullptr}};

// How well a reading fits the lines it was tried on.
struct Score {
    u32 matchingMarkers = 0; // ID lines naming this game
    u32 markers = 0;         // ID lines
    u32 lines = 0;           // lines of codes that decode with plausible addresses
    u32 hooks = 0;
};

// Published 8+8 codes are mostly encrypted, so of two readings that fit equally the encrypted
// one wins; when nothing fits, the plain one, whose reasons name the lines as written.
auto Rank(const Score& s, const Reading& r) {
    const bool encrypted = r.key != nullptr;
    return std::make_tuple(s.matchingMarkers, s.markers, s.lines, s.hooks,
                           s.lines > 0 ? encrypted : !encrypted, r.device == CheatFormat::kGameShark);
}

// Cipher state that carries from line to line in list order, across cheats.
struct PassState {
    CodeBreakerCipher cipher;
    bool codeBreakerEncrypted = false;
    bool reseeded = false; // a decrypted seed line was met: what follows cannot be read
    bool rekeyed = false;  // a DEADFACE line was met: likewise for the 8+8 lines
};

struct PreparedLine {
    Family family = Family::kRaw;
    PlainLine plain{};
    u8 rawWidth = 0;
    bool encrypted = false;
    bool seed = false;
    std::string problem;
};

Family FamilyOf(LineShape shape) {
    switch (shape) {
    case LineShape::kPair32:
        return Family::kPair32;
    case LineShape::kPair16:
        return Family::kCodeBreaker;
    default:
        return Family::kRaw;
    }
}

// Why a line of this shape is not of the chosen format; empty when it is.
std::string ShapeMismatch(Family family, CheatFormat chosen) {
    switch (chosen) {
    case CheatFormat::kRaw:
        return family == Family::kRaw ? "" : "not a raw code: expected AAAAAAAA:VV, :VVVV or :VVVVVVVV";
    case CheatFormat::kGameShark:
    case CheatFormat::kActionReplay3:
        return family == Family::kPair32
                   ? ""
                   : std::string("not a ") + CheatFormatName(chosen) + " line: expected XXXXXXXX YYYYYYYY";
    case CheatFormat::kCodeBreaker:
        return family == Family::kCodeBreaker ? "" : "not a CodeBreaker line: expected XXXXXXXX YYYY";
    default:
        return "";
    }
}

void PrepareCodeBreaker(const CodeLine& line, PassState& state, PreparedLine& out) {
    constexpr u32 kSeedType = 9;
    u32 address = line.left;
    u16 value = static_cast<u16>(line.right);
    if (state.reseeded) {
        out.problem = "follows a second seed line, which is not supported";
        return;
    }
    if (!state.codeBreakerEncrypted) {
        if ((address >> 28) == kSeedType) {
            state.cipher.Seed(address, value);
            state.codeBreakerEncrypted = true;
            out.seed = true;
        }
    } else {
        state.cipher.Decrypt(address, value);
        out.encrypted = true;
        state.reseeded = (address >> 28) == kSeedType;
    }
    out.plain = {address, value};
}

void PreparePair32(const CodeLine& line, const Reading& reading, PassState& state, PreparedLine& out) {
    if (state.rekeyed) {
        out.problem = "follows a re-key code (DEADFACE), which is not supported";
        return;
    }
    CodeWords words{line.left, line.right};
    if (reading.key) {
        words = TeaDecrypt(words, *reading.key);
        out.encrypted = true;
    }
    out.plain = {words.left, words.right};
    state.rekeyed = words.left == kRekeyWord;
}

PreparedLine Prepare(const CodeLine& line, CheatFormat chosen, const Reading& reading, PassState& state) {
    PreparedLine out;
    if (line.shape == LineShape::kUnreadable) {
        out.problem = line.problem;
        return out;
    }
    out.family = FamilyOf(line.shape);
    out.problem = ShapeMismatch(out.family, chosen);
    if (!out.problem.empty()) {
        return out;
    }
    switch (out.family) {
    case Family::kCodeBreaker:
        PrepareCodeBreaker(line, state, out);
        break;
    case Family::kPair32:
        PreparePair32(line, reading, state, out);
        break;
    case Family::kRaw:
        out.plain = {line.left, line.right};
        out.rawWidth = line.rawWidth;
        break;
    }
    return out;
}

CheatFormat FormatOf(Family family, const Reading& reading) {
    switch (family) {
    case Family::kPair32:
        return reading.device;
    case Family::kCodeBreaker:
        return CheatFormat::kCodeBreaker;
    default:
        return CheatFormat::kRaw;
    }
}

Decoded DecodeCode(Family family, const Reading& reading, const LineSpan& span, u8 rawWidth) {
    switch (family) {
    case Family::kPair32:
        return reading.device == CheatFormat::kGameShark ? DecodeGameSharkCode(span)
                                                         : DecodeActionReplayCode(span);
    case Family::kCodeBreaker:
        return DecodeCodeBreakerCode(span);
    default:
        return WriteCode(span.First().left, span.First().right, rawWidth);
    }
}

// Decodes one cheat: its 8+8 lines with `reading`; adds the fit of those lines to `score`.
void DecodeCheat(const std::vector<CodeLine>& lines, CheatFormat chosen, const Reading& reading,
                 const GameIdentity& game, PassState& state, DecodedCheat& out, Score& score) {
    std::vector<PreparedLine> prepared;
    prepared.reserve(lines.size());
    for (const CodeLine& line : lines) {
        prepared.push_back(Prepare(line, chosen, reading, state));
    }
    bool formatKnown = false;
    for (size_t i = 0; i < prepared.size();) {
        const PreparedLine& first = prepared[i];
        if (!first.problem.empty() || first.seed) {
            if (!first.problem.empty()) {
                out.notes.push_back({static_cast<u32>(i), lines[i].text, first.problem, false});
            }
            ++i;
            continue;
        }
        // The run of readable lines of the same family: what a multi-line code may take.
        std::vector<PlainLine> run;
        for (size_t j = i; j < prepared.size() && prepared[j].problem.empty() && !prepared[j].seed &&
                           prepared[j].family == first.family;
             ++j) {
            run.push_back(prepared[j].plain);
        }
        for (size_t k = 0; k < run.size();) {
            const size_t at = i + k;
            const LineSpan span{run.data() + k, run.size() - k, &game};
            Decoded d = DecodeCode(first.family, reading, span, prepared[at].rawWidth);
            if (d.problem.empty() && !d.plausible && prepared[at].encrypted) {
                // What the player typed runs as typed; what a cipher made of it is trusted only
                // when it looks like a code.
                d.problem = "does not decrypt to a plausible code: is it for another device?";
            }
            if (!d.problem.empty()) {
                std::string reason = d.problem;
                if (prepared[at].encrypted) {
                    const LineShape shape =
                        first.family == Family::kCodeBreaker ? LineShape::kPair16 : LineShape::kPair32;
                    reason = "reads as " + FormatCodeLine(run[k].left, run[k].right, shape) + ": " + reason;
                }
                out.notes.push_back({static_cast<u32>(at), lines[at].text, reason, false});
            } else {
                out.ops.push_back(d.op);
                if (!d.warning.empty()) {
                    out.notes.push_back({static_cast<u32>(at), lines[at].text, d.warning, true});
                }
                if (!formatKnown) {
                    out.format = FormatOf(first.family, reading);
                    out.encrypted = prepared[at].encrypted;
                    formatKnown = true;
                }
                if (first.family == Family::kPair32 && d.plausible && d.evidence) {
                    score.lines += d.lines;
                    score.hooks += d.hook ? 1 : 0;
                    score.markers += d.idMarker ? 1 : 0;
                    score.matchingMarkers += d.idMarker && d.warning.empty() ? 1 : 0;
                }
            }
            k += std::max<u32>(d.lines, 1);
        }
        i += run.size();
    }
}

// The block conditionals' and ELSEs' destinations, matched by nesting: a false block goes on
// after its ELSE or ENDIF, an ELSE reached from its true block after the ENDIF. An unclosed
// block runs to the end of its cheat.
void LinkBlocks(std::vector<CheatOp>& ops) {
    struct Open {
        size_t block;
        size_t otherwise; // its ELSE, or ops.size() while there is none
    };
    std::vector<Open> open;
    const u32 end = static_cast<u32>(ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        CheatOp& op = ops[i];
        if (op.kind == OpKind::kIf && op.gate == Gate::kBlock) {
            open.push_back({i, ops.size()});
            op.jump = end;
        } else if (op.kind == OpKind::kElse) {
            op.jump = static_cast<u32>(i + 1);
            if (!open.empty() && open.back().otherwise == ops.size()) {
                ops[open.back().block].jump = static_cast<u32>(i + 1);
                open.back().otherwise = i;
                op.jump = end;
            }
        } else if (op.kind == OpKind::kEndIf && !open.empty()) {
            const Open closed = open.back();
            open.pop_back();
            (closed.otherwise == ops.size() ? ops[closed.block] : ops[closed.otherwise]).jump =
                static_cast<u32>(i + 1);
        }
    }
}

// The best reading of the 8+8 lines of the cheats whose chosen format is `chosen`.
Reading ChooseReading(const std::vector<std::vector<CodeLine>>& lines, const CheatList& list,
                      CheatFormat chosen, const GameIdentity& game) {
    const Reading* best = nullptr;
    Score bestScore;
    for (const Reading& reading : kReadings) {
        if (chosen != CheatFormat::kAuto && reading.device != chosen) {
            continue;
        }
        PassState state;
        Score score;
        for (size_t e = 0; e < list.size(); ++e) {
            if (list[e].format == chosen) {
                DecodedCheat scratch;
                DecodeCheat(lines[e], chosen, reading, game, state, scratch, score);
            }
        }
        if (!best || Rank(score, reading) > Rank(bestScore, *best)) {
            best = &reading;
            bestScore = score;
        }
    }
    return best ? *best : kReadings[0];
}

} // namespace

std::vector<DecodedCheat> DecodeCheatList(const CheatList& list, const GameIdentity& game) {
    std::vector<std::vector<CodeLine>> lines;
    lines.reserve(list.size());
    for (const CheatEntry& entry : list) {
        lines.push_back(SplitCodeLines(entry.code));
    }
    const Reading readings[] = {ChooseReading(lines, list, CheatFormat::kAuto, game),
                                ChooseReading(lines, list, CheatFormat::kGameShark, game),
                                ChooseReading(lines, list, CheatFormat::kActionReplay3, game)};
    std::vector<DecodedCheat> decoded(list.size());
    PassState state;
    Score unused;
    for (size_t e = 0; e < list.size(); ++e) {
        const CheatFormat chosen = list[e].format;
        const Reading& reading = chosen == CheatFormat::kGameShark       ? readings[1]
                                 : chosen == CheatFormat::kActionReplay3 ? readings[2]
                                                                         : readings[0];
        DecodeCheat(lines[e], chosen, reading, game, state, decoded[e], unused);
        LinkBlocks(decoded[e].ops);
    }
    return decoded;
}

GameIdentity IdentifyGame(const u8* image, u32 size) {
    constexpr u32 kGameCodeOffset = 0xAC;
    constexpr u32 kChecksummedBytes = 0x10000;
    GameIdentity game;
    if (!image || size < kGameCodeOffset + 4) {
        return game;
    }
    game.known = true;
    for (u32 i = 0; i < 4; ++i) {
        game.codeWord |= static_cast<u32>(image[kGameCodeOffset + i]) << (8 * i);
    }
    // CRC-16/CCITT: polynomial 0x1021, initial value 0xFFFF, bits taken high first.
    u32 crc = 0xFFFF;
    for (u32 i = 0; i < kChecksummedBytes; ++i) {
        crc ^= static_cast<u32>(i < size ? image[i] : 0xFF) << 8;
        for (u32 bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        }
    }
    game.crc = static_cast<u16>(crc);
    return game;
}
