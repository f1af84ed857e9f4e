// The one data-processing slot that is not a template instantiation, and the run loop's way into
// the extension table.
#include "cpu/arm_data_processing.h"

#include "core/log.h"
#include "cpu/cpu_internal.h"

namespace {
// Each line opens and closes the log file: a program looping over this encoding would otherwise
// slow to a crawl and fill the disk.
constexpr u32 kCmpNoticeLimit = 100;
} // namespace

bool ArmExtensionInLoop(u32 row, u32 instruction) {
    ArmExtensionTable[row][(instruction >> 5) & 3](instruction);
    return true;
}

void ArmCmpImmediateWithoutS(u32) {
    ChargeFreeInstruction();
    if (Machine.CmpNoticesLogged < kCmpNoticeLimit) {
        ++Machine.CmpNoticesLogged;
        LogText("\nCMP I1S0\n");
    }
}
