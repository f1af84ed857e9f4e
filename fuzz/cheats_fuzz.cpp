// The cheat readers on arbitrary text: the input as a `.cht` file or plain list and as one code
// of a chosen format, decoded and run for two frames against a small cartridge. A list written
// and read back must write the same text again.
//
// Input: a format selector, then the text.
#include "cheats/cheat_engine.h"
#include "cheats/cheat_text.h"
#include "fuzz_machine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes bytes(data, size);
    constexpr CheatFormat kFormats[] = {CheatFormat::kAuto, CheatFormat::kRaw, CheatFormat::kGameShark,
                                        CheatFormat::kActionReplay3, CheatFormat::kCodeBreaker};
    const CheatFormat format = kFormats[bytes.Byte() % 5];
    const std::string text = bytes.Take(bytes.Left());

    CheatList list = ParseCheatText(text);
    list.push_back({"input", text, true, format});
    for (CheatEntry& entry : list) {
        entry.enabled = true;
    }
    const std::string written = FormatChtText(list);
    if (FormatChtText(ParseChtText(written)) != written) {
        std::fprintf(stderr, "a .cht list read back writes different text\n");
        std::abort();
    }
    fuzz::RunMachine(fuzz::IdleImage(), "", {}, 2, [&] { SetCheats(list); });
    ClearCheats();
    return 0;
}
