// Interrupt requests and the halt/stop states.
#pragma once

#include "core/types.h"

// Sets the IF bits; enters the IRQ at once when IE and IME allow it.
void RaiseIrq(u16 bits);
void HaltCpu();
void StopCpu();
