// The clock chip's serial protocol. A transfer runs from a rising to a falling CS. On every
// rising SCK edge the chip takes a bit from SIO or puts its next bit there. The command byte
// comes most significant bit first as 0110 CCC R (R = 1: the chip sends); data bytes travel
// least significant bit first. The chip keeps no time of its own: it shows the host's local
// time plus the offset that the game's writes leave.
#include "backup/rtc.h"

#include "backup/rtc_clock.h"
#include "core/machine_state.h"

namespace {

enum RtcPhase : u8 { kIdle = 0, kCommandBits = 1, kDataIn = 2, kDataOut = 3 };

enum RtcCommand : u8 { kReset = 0, kControl = 1, kDateTime = 2, kTime = 3 };
constexpr u8 kCommandMark = 0x60;         // the fixed 0110 of every command
constexpr u8 kCommandMarkReversed = 0x06; // the same sent least significant bit first
constexpr u8 kDataBytes[8] = {0, 1, 7, 3, 0, 0, 0, 0};
constexpr u8 kPmFlag = 0x80;

RtcState& Rtc() {
    return Machine.Backup.Port.Rtc;
}

u8 ToBcd(int value) {
    return static_cast<u8>(value / 10 << 4 | value % 10);
}

// The value of a BCD byte, or -1 when it is not BCD or not within [low, high].
int FromBcd(u8 bcd, int low, int high) {
    const int tens = bcd >> 4;
    const int ones = bcd & 0xF;
    const int value = tens * 10 + ones;
    return tens > 9 || ones > 9 || value < low || value > high ? -1 : value;
}

bool Is24Hour() {
    return Rtc().Control & kRtcControl24Hour;
}

CalendarTime Now() {
    return ToCalendar(LocalClockSeconds() + Rtc().ClockOffset);
}

void SetNow(const CalendarTime& time) {
    Rtc().ClockOffset = ToSeconds(time) - LocalClockSeconds();
    Rtc().ClockChanged = true;
}

// Bit 7 flags the afternoon in both modes; the 12-hour mode counts the hours 0 to 11.
u8 HourByte(int hour) {
    const u8 pm = hour >= 12 ? kPmFlag : 0;
    return static_cast<u8>(ToBcd(Is24Hour() ? hour : hour % 12) | pm);
}

int HourFromByte(u8 byte) {
    if (Is24Hour()) {
        return FromBcd(byte & 0x3F, 0, 23);
    }
    const int hour = FromBcd(byte & 0x3F, 0, 12);
    return hour < 0 ? -1 : hour % 12 + ((byte & kPmFlag) ? 12 : 0);
}

void FillTime(u8* bytes, const CalendarTime& now) {
    bytes[0] = HourByte(now.hour);
    bytes[1] = ToBcd(now.minute);
    bytes[2] = ToBcd(now.second);
}

// The bytes a read command sends.
void PrepareRead(RtcState& rtc, u8 command) {
    const CalendarTime now = Now();
    switch (command) {
    case kControl:
        rtc.Bytes[0] = rtc.Control & kRtcControlMask; // bit 7 clear: the battery never failed
        break;
    case kDateTime:
        rtc.Bytes[0] = ToBcd(now.year % 100);
        rtc.Bytes[1] = ToBcd(now.month);
        rtc.Bytes[2] = ToBcd(now.day);
        rtc.Bytes[3] = ToBcd(now.weekday);
        FillTime(rtc.Bytes + 4, now);
        break;
    case kTime:
        FillTime(rtc.Bytes, now);
        break;
    default:
        break;
    }
}

// Takes a time written by the game; a byte that is not a valid time leaves the clock alone.
bool TakeTime(const u8* bytes, CalendarTime& time) {
    time.hour = HourFromByte(bytes[0]);
    time.minute = FromBcd(bytes[1], 0, 59);
    time.second = FromBcd(bytes[2], 0, 59);
    return time.hour >= 0 && time.minute >= 0 && time.second >= 0;
}

void ApplyWrite(RtcState& rtc, u8 command) {
    CalendarTime time = Now();
    switch (command) {
    case kControl:
        rtc.Control = rtc.Bytes[0] & kRtcControlMask;
        rtc.ClockChanged = true;
        break;
    case kDateTime: {
        const int month = FromBcd(rtc.Bytes[1], 1, 12);
        time.year = 2000 + FromBcd(rtc.Bytes[0], 0, 99);
        time.month = month;
        time.day = month < 0 ? -1 : FromBcd(rtc.Bytes[2], 1, DaysInMonth(time.year, month));
        if (time.year >= 2000 && time.day > 0 && TakeTime(rtc.Bytes + 4, time)) {
            SetNow(time); // the day of the week follows from the date
        }
        break;
    }
    case kTime:
        if (TakeTime(rtc.Bytes, time)) {
            SetNow(time);
        }
        break;
    default:
        break;
    }
}

void StartCommand(RtcState& rtc) {
    u8 command = rtc.Command;
    if ((command & 0xF0) != kCommandMark && (command & 0x0F) == kCommandMarkReversed) {
        // Sent least significant bit first, as some programs do: read it the other way round.
        u8 reversed = 0;
        for (int i = 0; i < 8; ++i) {
            reversed |= ((command >> i) & 1) << (7 - i);
        }
        command = reversed;
    }
    rtc.Phase = kIdle;
    if ((command & 0xF0) != kCommandMark) {
        return; // not a command: the chip waits for the next transfer
    }
    const u8 code = (command >> 1) & 7;
    const bool reads = command & 1;
    if (code == kReset) {
        rtc.Control = 0;
        SetNow({2000, 1, 1, 0, 0, 0, 0});
        return;
    }
    rtc.Command = code;
    rtc.ByteCount = kDataBytes[code];
    rtc.ByteIndex = 0;
    rtc.BitIndex = 0;
    if (rtc.ByteCount == 0) {
        return;
    }
    for (u8& byte : rtc.Bytes) {
        byte = 0;
    }
    if (reads) {
        PrepareRead(rtc, code);
        rtc.Phase = kDataOut;
    } else {
        rtc.Phase = kDataIn;
    }
}

// One rising SCK edge inside a transfer.
void ClockBit(RtcState& rtc, u8 sio) {
    switch (rtc.Phase) {
    case kCommandBits:
        rtc.Command = static_cast<u8>(rtc.Command << 1 | sio);
        if (++rtc.BitIndex == 8) {
            StartCommand(rtc);
        }
        return;
    case kDataIn:
        rtc.Bytes[rtc.ByteIndex] |= static_cast<u8>(sio << rtc.BitIndex);
        break;
    case kDataOut:
        rtc.SioOut = static_cast<u8>(((rtc.Bytes[rtc.ByteIndex] >> rtc.BitIndex) & 1) << 1);
        break;
    default:
        return;
    }
    if (++rtc.BitIndex < 8) {
        return;
    }
    rtc.BitIndex = 0;
    if (++rtc.ByteIndex < rtc.ByteCount) {
        return;
    }
    if (rtc.Phase == kDataIn) {
        ApplyWrite(rtc, rtc.Command);
    }
    rtc.Phase = kIdle;
}

} // namespace

void RtcPinsChanged(u8 before, u8 after) {
    RtcState& rtc = Rtc();
    const u8 rising = static_cast<u8>(~before & after);
    if (!(after & kPinCs)) {
        rtc.Phase = kIdle; // CS low ends any transfer; a write not complete is dropped
        return;
    }
    if (rising & kPinCs) {
        rtc.Phase = kCommandBits; // SCK may be high or low as CS rises
        rtc.Command = 0;
        rtc.BitIndex = 0;
        return;
    }
    if (rising & kPinSck) {
        ClockBit(rtc, (after & kPinSio) ? 1 : 0);
    }
}

u8 RtcSioLevel() {
    return Rtc().SioOut;
}
