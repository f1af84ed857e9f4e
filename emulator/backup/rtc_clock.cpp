// Days from and to the civil calendar (proleptic Gregorian), and the host clock seam.
#include "backup/rtc_clock.h"

#include <ctime>

namespace {

constexpr i64 kSecondsPerDay = 86400;

// Counts days from 1970-01-01 on a calendar whose year starts in March, so the leap day falls at
// the end of the year. For 1970-01-01, y becomes 1969, era 4, yearOfEra 369, dayOfYear 306 and
// dayOfEra 135080; 4 × 146097 + 135080 − 719468 gives 0.
i64 DaysFromCivil(i64 y, int m, int d) {
    y -= m <= 2;
    // Rounds the 400-year era toward negative infinity so that years before 0 still give a
    // yearOfEra of 0 to 399.
    const i64 era = (y >= 0 ? y : y - 399) / 400;
    const i64 yearOfEra = y - era * 400;
    const i64 dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const i64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Integer division rounded toward negative infinity: FloorDiv(-1, 86400) is -1, so one second
// before 1970 lands on day -1 at second 86399 instead of day 0.
i64 FloorDiv(i64 a, i64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Reads the host's local wall time and counts it with ToSeconds as if it had no zone. When
// localtime fails, the plain epoch seconds stand in.
i64 HostLocalSeconds() {
    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (!local) {
        return static_cast<i64>(now);
    }
    return ToSeconds({local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, 0, local->tm_hour,
                      local->tm_min, local->tm_sec});
}

LocalClock currentClock = HostLocalSeconds;

} // namespace

i64 ToSeconds(const CalendarTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

// Inverse of ToSeconds. Days 0 gives weekday 4 (Thursday) and days -1 gives 3, because the weekday
// uses FloorDiv.
CalendarTime ToCalendar(i64 seconds) {
    const i64 days = FloorDiv(seconds, kSecondsPerDay);
    const i64 inDay = seconds - days * kSecondsPerDay;
    const i64 z = days + 719468;
    const i64 era = (z >= 0 ? z : z - 146096) / 146097;
    const i64 dayOfEra = z - era * 146097;
    const i64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const i64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month counted from March: 0 is March and 10 and 11 are January and February, which belong to
    // the next civil year.
    const i64 mp = (5 * dayOfYear + 2) / 153;
    CalendarTime t{};
    t.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2));
    t.weekday = static_cast<int>(days + 4 - FloorDiv(days + 4, 7) * 7); // 1970-01-01 was a Thursday
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    return t;
}

// The month must be 1 to 12.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

i64 LocalClockSeconds() {
    return currentClock();
}

void SetLocalClock(LocalClock clock) {
    currentClock = clock ? clock : HostLocalSeconds;
}
