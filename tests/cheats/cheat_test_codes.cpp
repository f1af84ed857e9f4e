/*
 * Produces encrypted code text for the tests from plain lines. Each helper splits the plain code
 * with SplitCodeLines, enciphers each line's two words, formats the line back in its device's
 * shape and joins the lines with '+'. The CodeBreaker helper puts the seed line first and encrypts
 * every line with one cipher seeded to match it.
 */
#include "cheat_test_codes.h"

#include "cheats/code_lines.h"
#include "cheats/codebreaker_cipher.h"

#include <vector>

namespace {

// A '+' goes only between lines, so a single line has no separator and an empty list gives an
// empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string code;
    for (const std::string& line : lines) {
        code += (code.empty() ? "" : "+") + line;
    }
    return code;
}

} // namespace

std::string TeaEncrypted(const std::string& plain, const TeaKey& key) {
    std::vector<std::string> lines;
    for (const CodeLine& line : SplitCodeLines(plain)) {
        const CodeWords words = TeaEncrypt({line.left, line.right}, key);
        lines.push_back(FormatCodeLine(words.left, words.right, LineShape::kPair32));
    }
    return Joined(lines);
}

std::string CodeBreakerEncrypted(const std::string& plain) {
    CodeBreakerCipher cipher;
    cipher.Seed(0x9FD6C5AA, 0x835C);
    std::vector<std::string> lines = {kCodeBreakerSeed};
    for (const CodeLine& line : SplitCodeLines(plain)) {
        u32 address = line.left;
        // CodeBreaker lines are 8+4 digits, so only the low 16 bits of the right word are kept and
        // enciphered.
        u16 value = static_cast<u16>(line.right);
        cipher.Encrypt(address, value);
        lines.push_back(FormatCodeLine(address, value, LineShape::kPair16));
    }
    return Joined(lines);
}
