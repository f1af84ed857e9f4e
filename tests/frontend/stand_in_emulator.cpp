// A stand-in for the emulator in launch tests. Writes its working folder and each argument, one per
// line in hexadecimal (so any byte survives), to the file named by PALIMAR_STAND_IN_RECORD, then
// exits with PALIMAR_STAND_IN_EXIT (default 0), or aborts when PALIMAR_STAND_IN_ABORT is set.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += kDigits[c >> 4];
        text += kDigits[c & 15];
    }
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    const char* record = std::getenv("PALIMAR_STAND_IN_RECORD");
    if (record == nullptr) {
        return 2;
    }
    {
        std::ofstream out(record, std::ios::binary | std::ios::trunc);
        out << Hex(std::filesystem::current_path().string()) << '\n';
        for (int i = 1; i < argc; ++i) {
            out << Hex(argv[i]) << '\n';
        }
    }
    if (std::getenv("PALIMAR_STAND_IN_ABORT") != nullptr) {
        std::abort();
    }
    const char* exitCode = std::getenv("PALIMAR_STAND_IN_EXIT");
    return exitCode != nullptr ? std::atoi(exitCode) : 0;
}
