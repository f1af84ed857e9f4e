// The serial port with nothing plugged in: transfers on the internal clock end after their
// time and receive all ones; those waiting for an outside clock never end.
#pragma once

#include "core/types.h"

// Advances the transfer being clocked (Machine.Io.SerialCycles, the cycles to its end); at
// its end the data, SIOCNT and the interrupt.
void AdvanceSerial(i32 cycles);
bool SerialTransferRunning();
