// Calendar arithmetic for the cartridge clock and the one place the core reads the host's
// wall clock. Tests and save states put a fixed clock in its place.
#pragma once

#include "core/types.h"

struct CalendarTime {
    int year; // full year
    int month;
    int day;
    int weekday; // 0 Sunday .. 6 Saturday; ignored by ToSeconds
    int hour;
    int minute;
    int second;
};

// Seconds since 1970-01-01 00:00:00, counted on the calendar (no time zone, no leap seconds).
i64 ToSeconds(const CalendarTime& time);
CalendarTime ToCalendar(i64 seconds);
int DaysInMonth(int year, int month);

// The host's local time in the seconds of ToSeconds.
using LocalClock = i64 (*)();
i64 LocalClockSeconds();
// Replaces the host's clock; nullptr puts it back.
void SetLocalClock(LocalClock clock);
