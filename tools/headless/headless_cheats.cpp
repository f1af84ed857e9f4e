// Cheats of the runner's command line.
#include "headless_cheats.h"

#include "cheats/cheat_engine.h"
#include "cheats/cheat_file.h"

#include <cstdio>

namespace {

// decoded[i] is read next to list[i], so both lists must hold the cheats in the same order. Cheat
// numbers and line numbers are printed from 1, and notes with a warning get a "warning: " prefix.
void ReportNotes(const CheatList& list, const std::vector<DecodedCheat>& decoded) {
    for (size_t i = 0; i < decoded.size(); ++i) {
        for (const CheatNote& note : decoded[i].notes) {
            std::fprintf(stderr, "palimar-headless: %scheat %u \"%s\", line %u \"%s\": %s\n",
                         note.warning ? "warning: " : "", static_cast<unsigned>(i + 1),
                         list[i].description.c_str(), note.line + 1, note.text.c_str(), note.reason.c_str());
        }
    }
}

} // namespace

// Goes through the sources in command-line order. Inline codes are named "--cheat N", with N
// counting only the inline codes, and are added switched on with the format detected. A file that
// cannot be read is reported and skipped while the rest still load. The notes come from the
// engine's lists after SetCheats.
void InstallCheats(const std::vector<CheatSource>& sources) {
    CheatList list;
    u32 codes = 0;
    for (const CheatSource& source : sources) {
        if (!source.file) {
            // For example, --cheats f.cht --cheat X --cheat Y names the two codes "--cheat 1" and
            // "--cheat 2".
            list.push_back({"--cheat " + std::to_string(++codes), source.text, true, CheatFormat::kAuto});
            continue;
        }
        CheatList read;
        const CheatFileResult result = ReadCheatFile(source.text, read);
        if (result != CheatFileResult::kRead) {
            std::fprintf(stderr, "palimar-headless: %s: %s\n", source.text.c_str(), CheatFileProblem(result));
            continue;
        }
        list.insert(list.end(), read.begin(), read.end());
    }
    SetCheats(std::move(list));
    ReportNotes(CurrentCheats(), CurrentDecodedCheats());
    std::printf("cheats=%u\n", ActiveCheatCount());
}
