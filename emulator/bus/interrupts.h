// Interrupt requests and the halt/stop states.
#pragma once

#include "core/types.h"

// Sets the IF bits; enters the IRQ at once when IE and IME allow it.
void RaiseIrq(u16 bits);
// After a write to IE or IME: a request that the write enabled is taken before the next
// instruction (the writing one ends its slice).
void IrqEnablesChanged();
// The run loop, at the start of a slice: takes the interrupt IrqEnablesChanged found due.
void TakeDueIrq();
// IE & IF is not 0: an enabled interrupt is requested (it ends a halt whatever IME says).
bool IrqRequested();
// IME bit 0: without it no interrupt is entered.
bool IrqMasterEnabled();
void HaltCpu();
void StopCpu();
