// The serial EEPROM of save methods 48 (4 Kbit) and 49 (64 Kbit): one bit per halfword access.
#pragma once

#include "core/types.h"

// State to idle and the region-13 halfword read handler for the variant and image size.
void SetupEeprom();
// The region-13 halfword read for the save method in effect: the EEPROM's for an EEPROM game
// with a buffer, the plain cartridge read otherwise. The chip state is left as it is.
void InstallRegion13Read();
// Bit 0 of the value is the bit; the address is not used.
void EepromWriteBit4k(u32 address, u8 value);
void EepromWriteBit64k(u32 address, u8 value);
// The next bit the chip sends, 0 or 1.
u8 EepromReadBit4k();
u8 EepromReadBit64k();
