// The command-line rule: arguments joined by spaces, one leading and one trailing quote
// dropped, nothing else parsed.
#include "host_common/command_line.h"

#include <gtest/gtest.h>

namespace {

// Each case gives the arguments as they would arrive separately and the path expected once they
// are joined and read.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string path;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, GivesTheImagePath) {
    EXPECT_EQ(RomPathFromCommandLine(JoinArguments(GetParam().arguments)), GetParam().path);
}

// FurtherArgumentsStay traces the rule: joining gives "/g/x.gba" --fast. Only the leading quote
// goes, because the text ends in t and not in a quote, so the inner quote and --fast stay. A lone
// quote is dropped once and leaves an empty path.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(CommandLineCase{"Unquoted", {"/games/a b.gba"}, "/games/a b.gba"},
                      CommandLineCase{"QuotedWithSpaces", {"\"/my games/a b.gba\""}, "/my games/a b.gba"},
                      CommandLineCase{"SplitArgumentsJoined", {"/my", "games/x.gba"}, "/my games/x.gba"},
                      CommandLineCase{"OnlyLeadingQuote", {"\"/g/x.gba"}, "/g/x.gba"},
                      CommandLineCase{"InnerQuoteKept", {"/g/\"x\".gba"}, "/g/\"x\".gba"},
                      CommandLineCase{
                          "FurtherArgumentsStay", {"\"/g/x.gba\"", "--fast"}, "/g/x.gba\" --fast"},
                      CommandLineCase{"SingleQuoteIsEmpty", {"\""}, ""}, CommandLineCase{"Empty", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
