// ARM branches B and BL (ArmTable 0xA0-0xBF).
#pragma once

#include "core/types.h"

template <bool Link> void ArmBranch(u32 instruction);

extern template void ArmBranch<false>(u32);
extern template void ArmBranch<true>(u32);
