// The save place of the running game. Reading prefers the fallback folder so that a save
// moved there is found again; files never moved are still read from beside the game.
#include "backup/save_place.h"

#include "core/file_access.h"
#include "core/log.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Place {
    std::string romPath;
    bool fallback = false;
};

Place place;

u32 PathHash(const std::string& text) {
    u32 hash = 0x811C9DC5u;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 0x01000193u;
    }
    return hash;
}

std::string AbsoluteText(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(PathFromUtf8(path), error);
    return error ? path : Utf8FromPath(absolute.lexically_normal());
}

// A file name stays within the platform's limits however long the game's name is; the cut
// never splits a UTF-8 character.
std::string ShortName(std::string name) {
    constexpr size_t kMaxName = 200;
    if (name.size() > kMaxName) {
        size_t cut = kMaxName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        name.resize(cut);
    }
    return name.empty() ? std::string("game") : name;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(PathFromUtf8(path), error);
}

} // namespace

std::string FallbackFolder(const std::string& romPath) {
    std::string absolute = AbsoluteText(romPath);
    std::string name = ShortName(Utf8FromPath(PathFromUtf8(absolute).filename()));
    char hash[9];
    std::snprintf(hash, sizeof(hash), "%08x", PathHash(absolute));
    // In the platform's own separators: the path is shown to the player.
    fs::path folder = PathFromUtf8(DataFolder()) / "saves" / PathFromUtf8(name + "-" + hash);
    return Utf8FromPath(folder.make_preferred());
}

std::string InFallbackFolder(const std::string& romPath, const std::string& besideGame) {
    return Utf8FromPath(PathFromUtf8(FallbackFolder(romPath)) / PathFromUtf8(besideGame).filename());
}

void ChooseSavePlace(const std::string& romPath, std::initializer_list<std::string> besideGame) {
    place.romPath = romPath;
    place.fallback = false;
    for (const std::string& file : besideGame) {
        if (Exists(InFallbackFolder(romPath, file))) {
            place.fallback = true;
            return;
        }
    }
}

bool SavingToFallback() {
    return place.fallback;
}

std::string PlacedPath(const std::string& besideGame) {
    return place.fallback ? InFallbackFolder(place.romPath, besideGame) : besideGame;
}

std::string ReadablePath(const std::string& besideGame) {
    std::string placed = PlacedPath(besideGame);
    return Exists(placed) ? placed : besideGame;
}

PlacedWrite WriteGameFile(const std::string& besideGame, const u8* data, size_t size) {
    PlacedWrite write;
    write.path = PlacedPath(besideGame);
    write.result = ReplaceFileContents(write.path, data, size);
    if (write.result || place.fallback || place.romPath.empty()) {
        return write;
    }
    write.besideGame = write.result.error;
    std::string folder = FallbackFolder(place.romPath);
    std::error_code error;
    fs::create_directories(PathFromUtf8(folder), error);
    std::string moved = InFallbackFolder(place.romPath, besideGame);
    FileWrite second = ReplaceFileContents(moved, data, size);
    if (!second) {
        return write; // the game's folder's reason is the one to tell
    }
    place.fallback = true;
    LogText((" The game's folder cannot take " + besideGame + " (" + WriteFailureWords(write.besideGame) +
             "); its files now go to " + folder + "\n")
                .c_str());
    write.path = moved;
    write.result = second;
    return write;
}
