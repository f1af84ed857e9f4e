// Calendar arithmetic of the cartridge clock.
#include "backup/rtc_clock.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversion between seconds counted from 1970-01-01 and CalendarTime both ways, the
// month lengths, and the replaceable source of local time. Each CalendarCase is checked in both
// directions, so ToCalendar and ToSeconds must be exact inverses, before 1970 and across leap days
// too. Weekday counts from 0, with second zero a Thursday giving 4.
struct CalendarCase {
    i64 seconds;
    CalendarTime time;
};

class CalendarTest : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarTest, SecondsAndCalendarAgree) {
    const CalendarCase& c = GetParam();
    const CalendarTime t = ToCalendar(c.seconds);
    EXPECT_EQ(t.year, c.time.year);
    EXPECT_EQ(t.month, c.time.month);
    EXPECT_EQ(t.day, c.time.day);
    EXPECT_EQ(t.weekday, c.time.weekday);
    EXPECT_EQ(t.hour, c.time.hour);
    EXPECT_EQ(t.minute, c.time.minute);
    EXPECT_EQ(t.second, c.time.second);
    EXPECT_EQ(ToSeconds(c.time), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Dates, CalendarTest,
                         ::testing::Values(CalendarCase{0, {1970, 1, 1, 4, 0, 0, 0}},
                                           CalendarCase{-1, {1969, 12, 31, 3, 23, 59, 59}},
                                           CalendarCase{946684800, {2000, 1, 1, 6, 0, 0, 0}},
                                           CalendarCase{951782400, {2000, 2, 29, 2, 0, 0, 0}},
                                           CalendarCase{1709251198, {2024, 2, 29, 4, 23, 59, 58}},
                                           CalendarCase{1940934896, {2031, 7, 4, 5, 12, 34, 56}},
                                           CalendarCase{4102444799, {2099, 12, 31, 4, 23, 59, 59}}));

TEST(CalendarTest, MonthLengths) {
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    // 2100 is divisible by 4 and by 100 but not by 400, so February has 28 days; 2000 is divisible
    // by 400 and keeps 29.
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2031, 4), 30);
    EXPECT_EQ(DaysInMonth(2031, 12), 31);
}

i64 FixedNow() {
    return 1234;
}

TEST(CalendarTest, LocalClockCanBeReplaced) {
    SetLocalClock(FixedNow);
    EXPECT_EQ(LocalClockSeconds(), 1234);
    // A null function restores the host's clock, which is only checked to be past a fixed point.
    SetLocalClock(nullptr);
    EXPECT_GT(LocalClockSeconds(), 1700000000); // the host's clock again
}

} // namespace
