// TDateTime arithmetic: encoding and decoding dates and times, the day of the
// week, the clock.
#include "System.SysUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace vcl {

namespace {

namespace chr = std::chrono;

// TDateTime counts days from 1899-12-30; the system clock's days from 1970-01-01.
chr::sys_days SysDaysOf(int64_t Days) { return chr::sys_days{chr::days{Days - static_cast<int64_t>(UnixDateDelta)}}; }

// Whole days and milliseconds of a TDateTime, with the platform's rule for negative
// values: the fraction is the time of day whatever the sign of the day part.
void Split(TDateTime Value, int64_t& Days, int64_t& MSecs) {
    // Rounding to whole milliseconds comes before the split so that a value just short of midnight
    // carries into the next day: 0.9999999999 becomes 86400000 ms, which is day 1 and 0 ms rather
    // than hour 24.
    int64_t total = static_cast<int64_t>(std::llround(std::fabs(Value) * MSecsPerDay));
    Days = total / static_cast<int64_t>(MSecsPerDay);
    MSecs = total % static_cast<int64_t>(MSecsPerDay);
    // Only the day takes the sign. For -1.25 the total is 108000000 ms, giving day -1 and 21600000
    // ms: 06:00 on 1899-12-29.
    if (Value < 0) Days = -Days;
}

} // namespace

bool IsLeapYear(int Year) { return chr::year(Year).is_leap(); }

int DaysInAMonth(int Year, int Month) {
    // A month out of range gives 0 instead of an exception; February 2024 gives 29.
    if (Month < 1 || Month > 12) return 0;
    const chr::year_month_day_last Last{chr::year(Year), chr::month_day_last{chr::month(static_cast<unsigned>(Month))}};
    return static_cast<int>(static_cast<unsigned>(Last.day()));
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
    // The ranges are tested before the chrono types are built, because those do not reliably hold
    // values above 255. ok() below then refuses days the month lacks, such as 31 April. Date is
    // left alone on failure.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > 31) return false;
    const chr::year_month_day Ymd{chr::year(Year), chr::month(static_cast<unsigned>(Month)),
                                  chr::day(static_cast<unsigned>(Day))};
    if (!Ymd.ok()) return false;
    Date = static_cast<double>(chr::sys_days(Ymd).time_since_epoch().count()) + UnixDateDelta;
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
    TDateTime result;
    if (!TryEncodeDate(Year, Month, Day, result)) throw EConvertError("Invalid argument to date encode");
    return result;
}

void DecodeDate(TDateTime Date, uint16_t& Year, uint16_t& Month, uint16_t& Day) {
    int64_t days, msecs;
    Split(Date, days, msecs);
    // Zero for 0001-01-01, so the valid range is 0 up to the number of days in the years 1 to
    // 9999. Values outside it yield 0 for year, month and day, which callers can test for.
    const int64_t SinceYearOne = days + static_cast<int64_t>(DateDelta) - 1;
    if (SinceYearOne < 0 || SinceYearOne >= 3652059) {   // outside 0001-01-01 .. 9999-12-31
        Year = Month = Day = 0;
        return;
    }
    const chr::year_month_day Ymd{SysDaysOf(days)};
    Year = static_cast<uint16_t>(static_cast<int>(Ymd.year()));
    Month = static_cast<uint16_t>(static_cast<unsigned>(Ymd.month()));
    Day = static_cast<uint16_t>(static_cast<unsigned>(Ymd.day()));
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time) {
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
        return false;
    // 06:00 is 21600000 ms and gives 0.25. The largest input, 23:59:59.999, stays below 1, so a
    // time does not spill into the day part.
    Time = ((Hour * 3600000.0) + (Min * 60000.0) + (Sec * 1000.0) + MSec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
    TDateTime result;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, result)) throw EConvertError("Invalid argument to time encode");
    return result;
}

void DecodeTime(TDateTime Time, uint16_t& Hour, uint16_t& Min, uint16_t& Sec, uint16_t& MSec) {
    int64_t days, msecs;
    Split(Time, days, msecs);
    Hour = static_cast<uint16_t>(msecs / 3600000);
    // 12:34:56.789 is 45296789 ms: 754 whole minutes, and 754 % 60 leaves 34.
    Min = static_cast<uint16_t>(msecs / 60000 % 60);
    Sec = static_cast<uint16_t>(msecs / 1000 % 60);
    MSec = static_cast<uint16_t>(msecs % 1000);
}

// The time of day is dropped by Split; day 0, 1899-12-30, was a Saturday and gives 7.
int DayOfWeek(TDateTime Date) {
    int64_t days, msecs;
    Split(Date, days, msecs);
    // Sunday is 1, Saturday 7.
    return static_cast<int>(chr::weekday(SysDaysOf(days)).c_encoding()) + 1;
}

namespace {

// The clock is read once, so date, time and milliseconds belong to the same instant.
TDateTime LocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int msec = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm counts years from 1900 and months from 0. A leap second can appear as 60, which
    // EncodeTime would refuse with an exception, hence the cap at 59.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), msec);
}

} // namespace

TDateTime Now() { return LocalNow(); }
TDateTime Date() { return std::floor(LocalNow()); }
// Date() and Time() each read the clock, so adding their results can be a day off around midnight;
// use Now() when both parts are needed.
TDateTime Time() {
    const TDateTime now = LocalNow();
    return now - std::floor(now);
}
// Truncation, not floor, fits the sign rule of Split: -1.25 belongs to day -1, while floor would
// give -2.
TDateTime DateOf(TDateTime Value) { return std::trunc(Value); }
// No time zone is applied: the result is in UTC, unlike the local time of Now().
TDateTime UnixToDateTime(int64_t Seconds) { return UnixDateDelta + static_cast<double>(Seconds) / 86400.0; }

} // namespace vcl
