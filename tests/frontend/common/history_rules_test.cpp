// The history rules against the in-memory settings.ini.
#include "frontend/common/history_rules_cases.h"
#include "frontend/common/memory_stores.h"

namespace {

struct MemoryIniMaker {
    static std::unique_ptr<front::IniStore> Make() { return std::make_unique<fronttest::MemoryIni>(); }
};

} // namespace

namespace fronttest {
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, HistoryRules, ::testing::Types<MemoryIniMaker>);
} // namespace fronttest
