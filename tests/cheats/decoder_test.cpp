// Decoding code lists: which device a list is for, decryption in list order, every code type's
// operation, and the reasons for lines that cannot be read.
#include "cheat_test_codes.h"
#include "cheats/cheat_decoder.h"

#include <gtest/gtest.h>

namespace {

// Packs the four header characters into codeWord with the first character in the lowest byte. For
// "PTST", 'P' (0x50) lands in bits 0 to 7 and the last 'T' (0x54) in bits 24 to 31. The tests
// compare this against IdentifyGame's codeWord.
GameIdentity Game(const char (&code)[5], u16 crc = 0) {
    GameIdentity game;
    game.known = true;
    for (u32 i = 0; i < 4; ++i) {
        game.codeWord |= static_cast<u32>(static_cast<u8>(code[i])) << (8 * i);
    }
    game.crc = crc;
    return game;
}

// Decodes a list of one enabled cheat for game "PTST" and returns its only result, so single codes
// take the same path as whole lists.
DecodedCheat DecodeOne(const std::string& code, CheatFormat format = CheatFormat::kAuto) {
    return DecodeCheatList({{"test", code, true, format}}, Game("PTST"))[0];
}

// Builds an expected operation with every other field left at its default. Tests compare whole
// operations, so those defaults must match what the decoder leaves.
CheatOp Op(OpKind kind, u8 width, u32 address, u32 value) {
    CheatOp op;
    op.kind = kind;
    op.width = width;
    op.address = address;
    op.value = value;
    return op;
}

// The fields set here are the only ones that differ from a plain write. For example, "42000010
// 1000+00010004 0002" is expected to give count 4, valueStep 1 and addressStep 2.
CheatOp Fill(u8 width, u32 address, u32 value, u32 count, u32 valueStep, u32 addressStep) {
    CheatOp op = Op(OpKind::kWrite, width, address, value);
    op.count = count;
    op.valueStep = valueStep;
    op.addressStep = addressStep;
    return op;
}

// The codes argument fills count, which is 1 unless given. "E0031234 02000010" expects 3, with the
// compared value in the first word and the address in the second.
CheatOp If(Comparison test, u8 width, u32 address, u32 value, Gate gate, u32 codes = 1) {
    CheatOp op = Op(OpKind::kIf, width, address, value);
    op.test = test;
    op.gate = gate;
    op.count = codes;
    return op;
}

// The pointer offset is kept in addressStep. "42305008 014C0001" expects offset 0x298, which is
// 0x14C times the 2-byte width, and value 1.
CheatOp Pointer(u8 width, u32 address, u32 offset, u32 value) {
    CheatOp op = Op(OpKind::kPointerWrite, width, address, value);
    op.addressStep = offset;
    return op;
}

CheatOp WithData(CheatOp op, std::vector<u32> data) {
    op.data = std::move(data);
    return op;
}

// A default operation is what is expected for lines the decoder accepts that do nothing, such as
// the lines of master codes.
CheatOp Nothing() {
    return {};
}

// Only the kind is set, for the block markers kEndIf, kElse and kEnd, which carry no address or
// value.
CheatOp Kind(OpKind kind) {
    CheatOp op;
    op.kind = kind;
    return op;
}

TEST(CheatDecoder, PublishedListsAreRecognisedAndDecrypted) {
    struct Case {
        const char* what;
        CheatList list;
        GameIdentity game;
        CheatFormat format; // of the last cheat
        bool encrypted;
        std::vector<CheatOp> ops; // of the last cheat
    };
    // In the first and fourth cases the master code is disabled, yet its lines still set how the
    // list is read. In the fourth, the seed in "Enable Code" decrypts "Coins". The game's crc
    // 0x4275 matches the value of the plain ID line, so no warning arises.
    const Case cases[] = {
        {"GameShark, master code off",
         {{"Master Code", "502F4DE9 75D4B6CA+8791F574 20D9F121", false},
          {"Unlimited Coins", "A9873144 203A53CE", true}},
         Game("A88E"),
         CheatFormat::kGameShark,
         true,
         {Op(OpKind::kWrite, 2, 0x020048E0, 0x270F)}},
        {"Action Replay v3 pointer codes",
         {{"PC items", "F7056CA0 E3B265B6+E19D9DB9 68502457", true}},
         Game("BPRE"),
         CheatFormat::kActionReplay3,
         true,
         {Pointer(2, 0x03005008, 0x298, 0x0001), Pointer(2, 0x03005008, 0x29A, 0x03E7)}},
        {"Action Replay v3 master and ROM patch, plain",
         {{"Master", "C40005EC 00008401+45455042 001DC0DE+00000000 1803B5F8+00002400 00000000", true}},
         Game("BPEE"),
         CheatFormat::kActionReplay3,
         false,
         {Nothing(), Nothing(), Op(OpKind::kRomPatch, 2, 0x08076BF0, 0x2400)}},
        {"CodeBreaker, the seed in a master code that is off",
         {{"Enable Code", "9FD6C5AA+835C+ED6DF895+4B11+968590E7+B991", false},
          {"Coins", "721663A2 DBB3+AFC89ED9 4C4E", true}},
         Game("ATVE", 0x4275),
         CheatFormat::kCodeBreaker,
         true,
         {Op(OpKind::kWrite, 2, 0x020003A0, 0), Op(OpKind::kWrite, 1, 0x03000020, 0xFF)}},
    };
    // Every cheat, enabled or not, gets a result, and none may carry a note. Format, encryption
    // and operations are checked only for the last cheat.
    for (const Case& c : cases) {
        const std::vector<DecodedCheat> decoded = DecodeCheatList(c.list, c.game);
        ASSERT_EQ(decoded.size(), c.list.size()) << c.what;
        for (const DecodedCheat& cheat : decoded) {
            // gtest evaluates the streamed message only on failure, so notes[0] is read only when
            // notes is not empty.
            EXPECT_TRUE(cheat.notes.empty()) << c.what << ": " << cheat.notes[0].reason;
        }
        EXPECT_EQ(decoded.back().format, c.format) << c.what;
        EXPECT_EQ(decoded.back().encrypted, c.encrypted) << c.what;
        EXPECT_EQ(decoded.back().ops, c.ops) << c.what;
    }
}

TEST(CheatDecoder, IdLinesOfAnotherGameWarnAndTheCodesStillRun) {
    const CheatList gameShark = {{"Master Code", "502F4DE9 75D4B6CA+8791F574 20D9F121", true},
                                 {"Unlimited Coins", "A9873144 203A53CE", true}};
    std::vector<DecodedCheat> decoded = DecodeCheatList(gameShark, Game("PTST"));
    ASSERT_EQ(decoded[0].notes.size(), 1u);
    EXPECT_TRUE(decoded[0].notes[0].warning);
    EXPECT_EQ(decoded[0].notes[0].line, 1u);
    EXPECT_NE(decoded[0].notes[0].reason.find("A88E"), std::string::npos);
    EXPECT_NE(decoded[0].notes[0].reason.find("PTST"), std::string::npos);
    EXPECT_EQ(decoded[1].ops.size(), 1u);

    const CheatList codeBreaker = {{"Enable Code", "9FD6C5AA 835C+ED6DF895 4B11", true}};
    // For CodeBreaker the ID line is checked against the crc: 0x1234 differs from the line's 4275,
    // and the warning names it.
    decoded = DecodeCheatList(codeBreaker, Game("PTST", 0x1234));
    ASSERT_EQ(decoded[0].notes.size(), 1u);
    EXPECT_TRUE(decoded[0].notes[0].warning);
    EXPECT_NE(decoded[0].notes[0].reason.find("4275"), std::string::npos);
}

TEST(CheatDecoder, EveryCodeTypeBecomesItsOperation) {
    struct Case {
        CheatFormat format;
        const char* code;
        CheatOp op;
    };
    using F = CheatFormat;
    // The raw cases show that the number of value digits sets the width: 2 digits give 1 byte, 4
    // give 2 and 8 give 4. "2000010" shows that seven address digits are accepted.
    const Case cases[] = {
        {F::kRaw, "02000010:AB", Op(OpKind::kWrite, 1, 0x02000010, 0xAB)},
        {F::kRaw, "2000010:ABCD", Op(OpKind::kWrite, 2, 0x02000010, 0xABCD)},
        {F::kRaw, "02000010:89ABCDEF", Op(OpKind::kWrite, 4, 0x02000010, 0x89ABCDEF)},

        {F::kGameShark, "02000010 000000AB", Op(OpKind::kWrite, 1, 0x02000010, 0xAB)},
        {F::kGameShark, "12000010 0000ABCD", Op(OpKind::kWrite, 2, 0x02000010, 0xABCD)},
        {F::kGameShark, "22000010 89ABCDEF", Op(OpKind::kWrite, 4, 0x02000010, 0x89ABCDEF)},
        {F::kGameShark, "30000003 11111111+02000000 03000008",
         WithData(Op(OpKind::kListWrite, 4, 0, 0x11111111), {0x02000000, 0x03000008})},
        {F::kGameShark, "30000004 11111111+02000000 03000008+02000020 00000000",
         WithData(Op(OpKind::kListWrite, 4, 0, 0x11111111), {0x02000000, 0x03000008, 0x02000020})},
        {F::kGameShark, "6003B5F8 10002400", Op(OpKind::kRomPatch, 2, 0x08076BF0, 0x2400)},
        {F::kGameShark, "6403B5F8 00002400", Op(OpKind::kRomPatch, 2, 0x08076BF0, 0x2400)},
        {F::kGameShark, "D2000010 00001234", If(Comparison::kEqual, 2, 0x02000010, 0x1234, Gate::kCodes)},
        {F::kGameShark, "E0031234 02000010", If(Comparison::kEqual, 2, 0x02000010, 0x1234, Gate::kCodes, 3)},
        {F::kGameShark, "F8017F8C 00000101", Nothing()},
        {F::kGameShark, "80F00000 00000010", Nothing()},

        {F::kActionReplay3, "00200010 000003AB", Fill(1, 0x02000010, 0xAB, 4, 0, 1)},
        {F::kActionReplay3, "02200010 0002ABCD", Fill(2, 0x02000010, 0xABCD, 3, 0, 2)},
        {F::kActionReplay3, "04200010 89ABCDEF", Op(OpKind::kWrite, 4, 0x02000010, 0x89ABCDEF)},
        {F::kActionReplay3, "40300180 00001234", Pointer(1, 0x03000180, 0x12, 0x34)},
        {F::kActionReplay3, "42305008 014C0001", Pointer(2, 0x03005008, 0x298, 0x0001)},
        {F::kActionReplay3, "44300180 DEADBEEF", Pointer(4, 0x03000180, 0, 0xDEADBEEF)},
        {F::kActionReplay3, "80200010 00000005", Op(OpKind::kAdd, 1, 0x02000010, 5)},
        {F::kActionReplay3, "82200010 00000105", Op(OpKind::kAdd, 2, 0x02000010, 0x105)},
        {F::kActionReplay3, "84200010 FFFFFFFF", Op(OpKind::kAdd, 4, 0x02000010, 0xFFFFFFFF)},
        {F::kActionReplay3, "C6000050 00001234", Op(OpKind::kWrite, 2, 0x04000050, 0x1234)},
        {F::kActionReplay3, "C7000048 12345678", Op(OpKind::kWrite, 4, 0x04000048, 0x12345678)},
        {F::kActionReplay3, "08200010 000000AB", If(Comparison::kEqual, 1, 0x02000010, 0xAB, Gate::kCodes)},
        {F::kActionReplay3, "5A200010 00001234",
         If(Comparison::kSignedLess, 2, 0x02000010, 0x1234, Gate::kCodes, 2)},
        {F::kActionReplay3, "94200010 89ABCDEF",
         If(Comparison::kNotEqual, 4, 0x02000010, 0x89ABCDEF, Gate::kBlock)},
        {F::kActionReplay3, "B0200010 000000AB", If(Comparison::kGreater, 1, 0x02000010, 0xAB, Gate::kBlock)},
        {F::kActionReplay3, "F8200010 00000080", If(Comparison::kAnySet, 1, 0x02000010, 0x80, Gate::kAllOff)},
        {F::kActionReplay3, "4E200010 00000000", If(Comparison::kNever, 1, 0x02000000, 0, Gate::kCodes, 2)},
        {F::kActionReplay3, "00000000 80200010+00000011 02030002", Fill(1, 0x02000010, 0x11, 3, 2, 2)},
        {F::kActionReplay3, "00000000 84200010+00000001 01040001", Fill(4, 0x02000010, 1, 4, 1, 4)},
        {F::kActionReplay3, "00000000 1E03B5F8+00002400 00000000",
         Op(OpKind::kRomPatch, 2, 0x08076BF0, 0x2400)},
        {F::kActionReplay3, "00000000 40000000", Kind(OpKind::kEndIf)},
        {F::kActionReplay3, "00000000 60000000", Kind(OpKind::kElse)},
        {F::kActionReplay3, "00000000 00000000", Kind(OpKind::kEnd)},
        {F::kActionReplay3, "00000000 08000500", Nothing()},
        {F::kActionReplay3, "C40005EC 00008401", Nothing()},

        {F::kCodeBreaker, "32000010 00AB", Op(OpKind::kWrite, 1, 0x02000010, 0xAB)},
        {F::kCodeBreaker, "82000010 ABCD", Op(OpKind::kWrite, 2, 0x02000010, 0xABCD)},
        {F::kCodeBreaker, "22000010 0F0F", Op(OpKind::kOr, 2, 0x02000010, 0x0F0F)},
        {F::kCodeBreaker, "62000010 00FF", Op(OpKind::kAnd, 2, 0x02000010, 0x00FF)},
        {F::kCodeBreaker, "E2000010 FFFF", Op(OpKind::kAdd, 2, 0x02000010, 0xFFFF)},
        {F::kCodeBreaker, "42000010 1000+00010004 0002", Fill(2, 0x02000010, 0x1000, 4, 1, 2)},
        {F::kCodeBreaker, "52000010 0007+11223344 5566+77000000 0000",
         WithData(Op(OpKind::kCopy, 1, 0x02000010, 0), {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77})},
        {F::kCodeBreaker, "72000010 1234", If(Comparison::kEqual, 2, 0x02000010, 0x1234, Gate::kCodes)},
        {F::kCodeBreaker, "A2000010 1234", If(Comparison::kNotEqual, 2, 0x02000010, 0x1234, Gate::kCodes)},
        {F::kCodeBreaker, "B2000010 1234",
         If(Comparison::kSignedGreater, 2, 0x02000010, 0x1234, Gate::kCodes)},
        {F::kCodeBreaker, "C2000010 1234", If(Comparison::kSignedLess, 2, 0x02000010, 0x1234, Gate::kCodes)},
        {F::kCodeBreaker, "F2000010 0100", If(Comparison::kAnySet, 2, 0x02000010, 0x0100, Gate::kCodes)},
        {F::kCodeBreaker, "D0000020 0006", If(Comparison::kNoneSet, 2, 0x04000130, 0x0006, Gate::kCodes)},
        {F::kCodeBreaker, "101CA292 0007", Nothing()},
    };
    // Each code is decoded both with its own format and with kAuto. The decoded format must match
    // the case both times, so auto-detection must pick the device from this one code.
    for (const Case& c : cases) {
        for (CheatFormat format : {c.format, CheatFormat::kAuto}) {
            const DecodedCheat decoded = DecodeOne(c.code, format);
            ASSERT_EQ(decoded.ops.size(), 1u)
                << c.code << (decoded.notes.empty() ? "" : decoded.notes[0].reason);
            CheatOp op = decoded.ops[0];
            op.jump = 0; // where an unclosed block goes is the engine's concern
            EXPECT_EQ(op, c.op) << c.code << " read as " << CheatFormatName(format);
            EXPECT_EQ(decoded.format, c.format) << c.code;
        }
    }
}

TEST(CheatDecoder, LinesThatCannotBeReadNameTheirReasonAndAreLeftOut) {
    struct Case {
        CheatFormat format;
        std::string code;
        size_t ops;
        u32 line; // of the first note
        const char* reason;
    };
    using F = CheatFormat;
    // line is counted from zero. In the placeholder and half-line cases the other, valid line
    // still yields one operation.
    const Case cases[] = {
        {F::kAuto, "0200XXXX 00YY+02000010:AB", 1, 0, "placeholder"},
        {F::kAuto, "02000010:AB+02000010", 1, 1, "half a line"},
        {F::kAuto, "give me money", 0, 0, "not a code line"},
        {F::kAuto, "02000010:ABC", 0, 0, "2, 4 or 8 hex digits"},
        {F::kAuto, "12000010:AB", 0, 0, "outside RAM and I/O"},
        {F::kGameShark, "42000010 00000000", 0, 0, "unknown GameShark code type 4"},
        {F::kGameShark, "0E000000 000000FF", 0, 0, "outside RAM and I/O"},
        {F::kGameShark, "D8000000 00001234", 0, 0, "outside RAM and I/O"},
        {F::kGameShark, "DEADFACE 00001234+02000010 000000AB", 0, 0, "re-key"},
        {F::kGameShark, "30000005 11111111+02000000 02000004", 0, 0, "needs 3 lines"},
        {F::kGameShark, "32000010 00AB", 0, 0, "not a GameShark v1-v2 line"},
        {F::kActionReplay3, "00000000 18000200", 0, 0, "needs 2 lines"},
        {F::kActionReplay3, "00000000 AA000000", 0, 0, "unknown Action Replay special"},
        {F::kCodeBreaker, "D2000010 0001", 0, 0, "type D is only D0000020"},
        {F::kCodeBreaker, CodeBreakerEncrypted("91234567 0000+32000010 00AB"), 0, 1, "second seed line"},
        {F::kRaw, "02000010 000000AB", 0, 0, "not a raw code"},
    };
    // Every case must give an error note, not a warning, at the expected line, with a reason
    // containing the expected text.
    for (const Case& c : cases) {
        const DecodedCheat decoded = DecodeOne(c.code, c.format);
        EXPECT_EQ(decoded.ops.size(), c.ops) << c.code;
        ASSERT_FALSE(decoded.notes.empty()) << c.code;
        EXPECT_FALSE(decoded.notes[0].warning) << c.code;
        EXPECT_EQ(decoded.notes[0].line, c.line) << c.code;
        EXPECT_NE(decoded.notes[0].reason.find(c.reason), std::string::npos)
            << c.code << ": " << decoded.notes[0].reason;
    }
    // Every line after a re-key or a second seed is refused as well: their cipher is unknown.
    EXPECT_EQ(DecodeOne("DEADFACE 00001234+02000010 000000AB", F::kGameShark).notes.size(), 2u);
    // Under kAuto the leading seed line marks the list as CodeBreaker. The encrypted "91234567"
    // line decrypts to a second seed and gets the first note, and the write after it gets the
    // second.
    EXPECT_EQ(DecodeOne(CodeBreakerEncrypted("91234567 0000+32000010 00AB")).notes.size(), 2u);
}

// 8+8 lines of one list are read one way: plain Action Replay lines among encrypted GameShark
// codes are refused unless the player chose their format.
TEST(CheatDecoder, EightPlusEightLinesOfAListAreReadOneWayUnlessTheFormatIsChosen) {
    // These TEA-encrypted lines must be recognised as GameShark. That choice holds for every 8+8
    // line of the list, so cheat b's plain Action Replay line then gives no operations.
    const std::string gameShark = TeaEncrypted("02000010 000000AB+12000012 0000ABCD", kGameSharkKey);
    CheatList list = {{"a", gameShark, true}, {"b", "04200020 89ABCDEF", true}};
    std::vector<DecodedCheat> decoded = DecodeCheatList(list, Game("PTST"));
    EXPECT_EQ(decoded[0].format, CheatFormat::kGameShark);
    EXPECT_EQ(decoded[0].ops.size(), 2u);
    EXPECT_TRUE(decoded[1].ops.empty());

    // Choosing a format for cheat b alone lets it decode as plain Action Replay, while cheat a
    // stays GameShark with both its writes.
    list[1].format = CheatFormat::kActionReplay3;
    decoded = DecodeCheatList(list, Game("PTST"));
    EXPECT_EQ(decoded[0].ops.size(), 2u);
    ASSERT_EQ(decoded[1].ops.size(), 1u);
    EXPECT_EQ(decoded[1].ops[0], Op(OpKind::kWrite, 4, 0x02000020, 0x89ABCDEF));
    EXPECT_FALSE(decoded[1].encrypted);
}

TEST(CheatDecoder, TheGameIdentityIsTheHeaderCodeAndTheChecksumOfTheFirst64KiB) {
    // All other bytes are 0xFF, the padding value, so this 256-byte image matches the first 256
    // bytes of the full 64 KiB image built from it.
    std::vector<u8> image(0x100, 0xFF);
    image[0xAC] = 'P';
    image[0xAD] = 'T';
    image[0xAE] = 'S';
    image[0xAF] = 'T';
    const GameIdentity game = IdentifyGame(image.data(), static_cast<u32>(image.size()));
    EXPECT_TRUE(game.known);
    EXPECT_EQ(game.codeWord, Game("PTST").codeWord);
    // Short images are padded with 0xFF: the same bytes given in full checksum the same.
    std::vector<u8> full(0x10000, 0xFF);
    std::copy(image.begin(), image.end(), full.begin());
    EXPECT_EQ(IdentifyGame(full.data(), static_cast<u32>(full.size())).crc, game.crc);
    // Only the first 64 KiB count.
    full.resize(0x20000, 0x00);
    EXPECT_EQ(IdentifyGame(full.data(), static_cast<u32>(full.size())).crc, game.crc);
    full[0xFFFF] = 0;
    EXPECT_NE(IdentifyGame(full.data(), static_cast<u32>(full.size())).crc, game.crc);
    // A null image of size zero gives an identity that is not known.
    EXPECT_FALSE(IdentifyGame(nullptr, 0).known);
}

} // namespace
