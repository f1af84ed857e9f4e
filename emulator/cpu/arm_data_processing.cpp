// The one data-processing slot that is not a template instantiation.
#include "cpu/arm_data_processing.h"

#include "core/log.h"

void ArmCmpImmediateWithoutS(u32) {
    LogText("\nCMP I1S0\n");
}
