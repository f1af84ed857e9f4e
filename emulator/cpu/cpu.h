// The processor's entry points used by the rest of the machine.
#pragma once

#include "core/types.h"

void BuildDecodeTables();
void ResetCpu(u32 bootFromBios);
// Executes instructions and DMA until the granted cycles are used; overrun carries over.
void RunCpu(i32 cycles);
void TryEnterIrq();
void EnterSwi(bool thumb);

// Pipeline, mode switches and steps (the run loop and the handlers that write r15).
void RefillArmPipeline();
void RefillThumbPipeline();
void LeaveMode(u32 cpsr);
void EnterMode(u32 cpsr);
void RestoreCpsrFromSpsr();
// Takes a pending IRQ (IE AND IF) when a whole-CPSR write clears the I bit.
void TakeIrqIfUnmasked(u32 oldCpsr, u32 newCpsr);
void StepArm();
void StepThumb();
