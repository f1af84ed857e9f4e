// The serial port with nothing plugged in: transfers on the internal clock end after their
// time and receive all ones; those waiting for an outside clock never end.
#pragma once

#include "core/types.h"

// Cycles to the end of the transfer being clocked; 0x7FFFFFFF when there is none.
i32 NextSerialEvent();
// Advances the transfer being clocked; at its end the data, SIOCNT and the interrupt.
void AdvanceSerial(i32 cycles);
bool SerialTransferRunning();
