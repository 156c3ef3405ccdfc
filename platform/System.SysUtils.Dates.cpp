// Format settings from the system locale, TDateTime arithmetic, date text.
#include "System.SysUtils.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace vcl {

// ---------------------------------------------------------------------------------
// Format settings
// ---------------------------------------------------------------------------------

namespace {

// The name the C library would use for a category: LC_ALL, then the category's own
// variable, then LANG.
String EffectiveLocaleName(const char* CategoryVariable) {
    for (const char* name : {"LC_ALL", CategoryVariable, "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "C";
}

bool IsPlainCLocale(const String& Name) {
    return Name.empty() || Name == "C" || Name == "POSIX" || Name.rfind("C.", 0) == 0;
}

// Turns a C library date format ("%d.%m.%Y", "%m/%d/%y") into the platform's
// ("dd.mm.yyyy") and finds its separator. Returns false for a form it cannot map.
bool ConvertDateFormat(const String& CFormat, String& Format, char& Separator) {
    Format.clear();
    Separator = 0;
    for (size_t i = 0; i < CFormat.size(); ++i) {
        char c = CFormat[i];
        if (c != '%') {
            if (c == ' ' && !Format.empty() && Format.back() == ' ') continue;
            if (c != ' ' && !Separator) Separator = c;
            Format += c;
            continue;
        }
        if (++i >= CFormat.size()) return false;
        c = CFormat[i];
        if (c == 'E' || c == 'O' || c == '-' || c == '_' || c == '0') {   // modifiers and flags
            if (++i >= CFormat.size()) return false;
            c = CFormat[i];
        }
        switch (c) {
        case 'd': Format += "dd"; break;
        case 'e': Format += "d"; break;
        case 'm': Format += "mm"; break;
        case 'b': case 'h': Format += "mmm"; break;
        case 'B': Format += "mmmm"; break;
        case 'y': Format += "yy"; break;
        case 'Y': case 'G': Format += "yyyy"; break;
        case 'D': Format += "mm/dd/yy"; if (!Separator) Separator = '/'; break;
        case 'F': Format += "yyyy-mm-dd"; if (!Separator) Separator = '-'; break;
        case 'a': Format += "ddd"; break;
        case 'A': Format += "dddd"; break;
        default: return false;
        }
    }
    // The short date needs day, month and year in some order.
    return Format.find('d') != String::npos && Format.find('m') != String::npos &&
           Format.find('y') != String::npos;
}

String TimeFormatFromC(const String& CFormat, bool WithSeconds) {
    // Only the 24-hour or 12-hour choice is taken over.
    const bool twelveHour = CFormat.find("%I") != String::npos || CFormat.find("%r") != String::npos ||
                            CFormat.find("%p") != String::npos;
    String result = twelveHour ? "h:nn" : "hh:nn";
    if (WithSeconds) result += ":ss";
    if (twelveHour) result += " AMPM";
    return result;
}

void ReadNames(locale_t Loc, TFormatSettings& S) {
    for (int i = 0; i < 12; ++i) {
        S.ShortMonthNames[i] = nl_langinfo_l(ABMON_1 + i, Loc);
        S.LongMonthNames[i] = nl_langinfo_l(MON_1 + i, Loc);
    }
    for (int i = 0; i < 7; ++i) {
        S.ShortDayNames[i] = nl_langinfo_l(ABDAY_1 + i, Loc);
        S.LongDayNames[i] = nl_langinfo_l(DAY_1 + i, Loc);
    }
    const String am = nl_langinfo_l(AM_STR, Loc), pm = nl_langinfo_l(PM_STR, Loc);
    if (!am.empty()) S.TimeAMString = am;
    if (!pm.empty()) S.TimePMString = pm;
}

void ReadTimeSettings(const String& Name, TFormatSettings& S) {
    if (IsPlainCLocale(Name)) return;
    locale_t loc = newlocale(LC_TIME_MASK, Name.c_str(), static_cast<locale_t>(0));
    if (!loc) return;
    String format;
    char separator;
    if (ConvertDateFormat(nl_langinfo_l(D_FMT, loc), format, separator) && separator) {
        S.ShortDateFormat = format;
        S.DateSeparator = separator;
        S.LongDateFormat = "dddd, " + format;
        String longFormat;
        char unused;
        // Many locales have no long date; the long form of D_T_FMT is a fair stand-in.
        if (ConvertDateFormat(nl_langinfo_l(D_T_FMT, loc), longFormat, unused))
            S.LongDateFormat = longFormat;
    }
    const String timeFormat = nl_langinfo_l(T_FMT, loc);
    S.ShortTimeFormat = TimeFormatFromC(timeFormat, false);
    S.LongTimeFormat = TimeFormatFromC(timeFormat, true);
    ReadNames(loc, S);
    freelocale(loc);
}

void ReadNumericSettings(const String& Name, TFormatSettings& S) {
    if (IsPlainCLocale(Name)) return;
    locale_t loc = newlocale(LC_NUMERIC_MASK, Name.c_str(), static_cast<locale_t>(0));
    if (!loc) return;
    const String decimal = nl_langinfo_l(RADIXCHAR, loc);
    const String thousands = nl_langinfo_l(THOUSEP, loc);
    // Multi-byte separators (a narrow no-break space) do not fit the platform's Char
    // settings here; such locales keep the fallback for the one concerned.
    if (decimal.size() == 1) S.DecimalSeparator = decimal[0];
    if (thousands.size() == 1) S.ThousandSeparator = thousands[0];
    else if (thousands.empty()) S.ThousandSeparator = S.DecimalSeparator == ',' ? '.' : ',';
    if (S.ThousandSeparator == S.DecimalSeparator) S.ThousandSeparator = S.DecimalSeparator == ',' ? '.' : ',';
    S.ListSeparator = S.DecimalSeparator == ',' ? ';' : ',';
    freelocale(loc);
}

} // namespace

TFormatSettings TFormatSettings::Invariant() { return TFormatSettings(); }

TFormatSettings TFormatSettings::Create(const String& LocaleName) {
    TFormatSettings settings;
    ReadTimeSettings(LocaleName.empty() ? EffectiveLocaleName("LC_TIME") : LocaleName, settings);
    ReadNumericSettings(LocaleName.empty() ? EffectiveLocaleName("LC_NUMERIC") : LocaleName, settings);
    return settings;
}

TFormatSettings FormatSettings = TFormatSettings::Create();

// ---------------------------------------------------------------------------------
// Encoding and decoding
// ---------------------------------------------------------------------------------

namespace {

namespace chr = std::chrono;

// TDateTime counts days from 1899-12-30; the system clock's days from 1970-01-01.
chr::sys_days SysDaysOf(int64_t Days) { return chr::sys_days{chr::days{Days - static_cast<int64_t>(UnixDateDelta)}}; }

// Whole days and milliseconds of a TDateTime, with the platform's rule for negative
// values: the fraction is the time of day whatever the sign of the day part.
void Split(TDateTime Value, int64_t& Days, int64_t& MSecs) {
    int64_t total = static_cast<int64_t>(std::llround(std::fabs(Value) * MSecsPerDay));
    Days = total / static_cast<int64_t>(MSecsPerDay);
    MSecs = total % static_cast<int64_t>(MSecsPerDay);
    if (Value < 0) Days = -Days;
}

} // namespace

bool IsLeapYear(int Year) { return chr::year(Year).is_leap(); }

int DaysInAMonth(int Year, int Month) {
    if (Month < 1 || Month > 12) return 0;
    const chr::year_month_day_last Last{chr::year(Year), chr::month_day_last{chr::month(static_cast<unsigned>(Month))}};
    return static_cast<int>(static_cast<unsigned>(Last.day()));
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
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
    Min = static_cast<uint16_t>(msecs / 60000 % 60);
    Sec = static_cast<uint16_t>(msecs / 1000 % 60);
    MSec = static_cast<uint16_t>(msecs % 1000);
}

int DayOfWeek(TDateTime Date) {
    int64_t days, msecs;
    Split(Date, days, msecs);
    // Sunday is 1, Saturday 7.
    return static_cast<int>(chr::weekday(SysDaysOf(days)).c_encoding()) + 1;
}

namespace {

TDateTime LocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int msec = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), msec);
}

} // namespace

TDateTime Now() { return LocalNow(); }
TDateTime Date() { return std::floor(LocalNow()); }
TDateTime Time() {
    const TDateTime now = LocalNow();
    return now - std::floor(now);
}
TDateTime DateOf(TDateTime Value) { return std::trunc(Value); }
TDateTime UnixToDateTime(int64_t Seconds) { return UnixDateDelta + static_cast<double>(Seconds) / 86400.0; }

// ---------------------------------------------------------------------------------
// Formatting
// ---------------------------------------------------------------------------------

namespace {

struct DateParts {
    uint16_t Year, Month, Day, Hour, Min, Sec, MSec;
    int Dow;
};

String Two(int V) { return V < 10 ? "0" + std::to_string(V) : std::to_string(V); }

String Three(int V) {
    String s = std::to_string(V);
    return String(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

size_t CountRun(const String& F, size_t I, char Lower) {
    size_t n = 0;
    while (I + n < F.size() && (F[I + n] | 0x20) == Lower) ++n;
    return n;
}

bool StartsAt(const String& F, size_t I, const char* Word) {
    return SameText(F.substr(I, std::strlen(Word)), Word);
}

void AppendFormatted(String& Out, const String& F, const DateParts& P, const TFormatSettings& FS, int Depth) {
    if (Depth > 2) return;   // "c" inside a ShortDateFormat cannot recurse for ever
    // 'm' after an hour pattern letter means minutes; literal text in between does not count.
    bool lastWasHour = false;
    // Whether the format has an AM/PM marker decides the 12-hour clock.
    const bool twelveHour = ContainsText(F, "am/pm") || ContainsText(F, "a/p") || ContainsText(F, "ampm");
    size_t i = 0;
    while (i < F.size()) {
        const char c = F[i];
        const char lc = static_cast<char>(c | 0x20);
        if (c == '"' || c == '\'') {
            const size_t close = F.find(c, i + 1);
            const size_t end = close == String::npos ? F.size() : close;
            Out += F.substr(i + 1, end - i - 1);
            i = end == F.size() ? end : end + 1;
            continue;
        }
        if (lc == 'a' && StartsAt(F, i, "am/pm")) {
            Out += P.Hour < 12 ? (c == 'A' ? "AM" : "am") : (c == 'A' ? "PM" : "pm");
            i += 5;
            continue;
        }
        if (lc == 'a' && StartsAt(F, i, "a/p")) {
            Out += P.Hour < 12 ? (c == 'A' ? "A" : "a") : (c == 'A' ? "P" : "p");
            i += 3;
            continue;
        }
        if (lc == 'a' && StartsAt(F, i, "ampm")) {
            Out += P.Hour < 12 ? FS.TimeAMString : FS.TimePMString;
            i += 4;
            continue;
        }
        switch (lc) {
        case 'c':
            AppendFormatted(Out, FS.ShortDateFormat, P, FS, Depth + 1);
            if (P.Hour || P.Min || P.Sec || P.MSec) {
                Out += ' ';
                AppendFormatted(Out, FS.LongTimeFormat, P, FS, Depth + 1);
            }
            ++i;
            lastWasHour = false;
            continue;
        case 'd': {
            const size_t n = CountRun(F, i, 'd');
            if (n == 1) Out += std::to_string(P.Day);
            else if (n == 2) Out += Two(P.Day);
            else if (n == 3) Out += FS.ShortDayNames[P.Dow - 1];
            else if (n == 4) Out += FS.LongDayNames[P.Dow - 1];
            else if (n == 5) AppendFormatted(Out, FS.ShortDateFormat, P, FS, Depth + 1);
            else AppendFormatted(Out, FS.LongDateFormat, P, FS, Depth + 1);
            i += std::min<size_t>(n, 6);
            lastWasHour = false;
            continue;
        }
        case 'm': {
            const size_t n = CountRun(F, i, 'm');
            if (lastWasHour && n <= 2) {
                Out += n == 1 ? std::to_string(P.Min) : Two(P.Min);
            } else if (n == 1) {
                Out += std::to_string(P.Month);
            } else if (n == 2) {
                Out += Two(P.Month);
            } else if (n == 3) {
                Out += FS.ShortMonthNames[P.Month - 1];
            } else {
                Out += FS.LongMonthNames[P.Month - 1];
            }
            i += std::min<size_t>(n, 4);
            lastWasHour = false;
            continue;
        }
        case 'y': {
            const size_t n = CountRun(F, i, 'y');
            if (n <= 2) Out += Two(P.Year % 100);
            else {
                String y = std::to_string(P.Year);
                Out += String(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
            }
            i += n;
            lastWasHour = false;
            continue;
        }
        case 'h': {
            const size_t n = CountRun(F, i, 'h');
            int hour = P.Hour;
            if (twelveHour) {
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            Out += n == 1 ? std::to_string(hour) : Two(hour);
            i += std::min<size_t>(n, 2);
            lastWasHour = true;
            continue;
        }
        case 'n': {
            const size_t n = CountRun(F, i, 'n');
            Out += n == 1 ? std::to_string(P.Min) : Two(P.Min);
            i += std::min<size_t>(n, 2);
            lastWasHour = false;
            continue;
        }
        case 's': {
            const size_t n = CountRun(F, i, 's');
            Out += n == 1 ? std::to_string(P.Sec) : Two(P.Sec);
            i += std::min<size_t>(n, 2);
            lastWasHour = false;
            continue;
        }
        case 'z': {
            const size_t n = CountRun(F, i, 'z');
            Out += n >= 3 ? Three(P.MSec) : std::to_string(P.MSec);
            i += n >= 3 ? 3 : 1;
            continue;
        }
        case 't': {
            const size_t n = CountRun(F, i, 't');
            AppendFormatted(Out, n >= 2 ? FS.LongTimeFormat : FS.ShortTimeFormat, P, FS, Depth + 1);
            i += std::min<size_t>(n, 2);
            continue;
        }
        default:
            break;
        }
        if (c == '/') {
            if (FS.DateSeparator) Out += FS.DateSeparator;
        } else if (c == ':') {
            if (FS.TimeSeparator) Out += FS.TimeSeparator;
        } else {
            Out += c;
        }
        ++i;
    }
}

DateParts PartsOf(TDateTime Value) {
    DateParts p{};
    DecodeDate(Value, p.Year, p.Month, p.Day);
    DecodeTime(Value, p.Hour, p.Min, p.Sec, p.MSec);
    if (p.Month == 0) {   // out of range: show the start of the calendar rather than garbage
        p.Year = 1; p.Month = 1; p.Day = 1;
    }
    p.Dow = DayOfWeek(Value);
    return p;
}

} // namespace

String FormatDateTime(const String& Format, TDateTime Value, const TFormatSettings& AFormatSettings) {
    String out;
    AppendFormatted(out, Format.empty() ? String("c") : Format, PartsOf(Value), AFormatSettings, 0);
    return out;
}

String FormatDateTime(const String& Format, TDateTime Value) { return FormatDateTime(Format, Value, FormatSettings); }

String DateToStr(TDateTime Value, const TFormatSettings& AFormatSettings) {
    return FormatDateTime("ddddd", Value, AFormatSettings);
}
String DateToStr(TDateTime Value) { return DateToStr(Value, FormatSettings); }
String TimeToStr(TDateTime Value) { return FormatDateTime("tt", Value, FormatSettings); }
String DateTimeToStr(TDateTime Value, const TFormatSettings& AFormatSettings) {
    return FormatDateTime("c", Value, AFormatSettings);
}
String DateTimeToStr(TDateTime Value) { return DateTimeToStr(Value, FormatSettings); }

// ---------------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------------

namespace {

enum DateOrder { doMDY, doDMY, doYMD };

DateOrder OrderOf(const String& ShortDateFormat) {
    for (char c : ShortDateFormat) {
        const char lc = static_cast<char>(c | 0x20);
        if (lc == 'd') return doDMY;
        if (lc == 'm') return doMDY;
        if (lc == 'y') return doYMD;
    }
    return doYMD;
}

struct DateField {
    int Value = 0;
    int Digits = 0;
    bool IsMonthName = false;
};

// Reads a number, or a month name of the settings, at Pos.
bool ReadDateField(const String& S, size_t& Pos, const TFormatSettings& FS, DateField& Field) {
    while (Pos < S.size() && S[Pos] == ' ') ++Pos;
    const size_t start = Pos;
    int64_t value = 0;
    while (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9' && Pos - start < 5)
        value = value * 10 + (S[Pos++] - '0');
    if (Pos > start) {
        if (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9') return false;   // too many digits
        Field.Value = static_cast<int>(value);
        Field.Digits = static_cast<int>(Pos - start);
        return true;
    }
    for (int m = 0; m < 12; ++m) {
        for (const String* name : {&FS.LongMonthNames[m], &FS.ShortMonthNames[m]}) {
            if (!name->empty() && AnsiSameText(S.substr(Pos, name->size()), *name)) {
                Pos += name->size();
                Field.Value = m + 1;
                Field.IsMonthName = true;
                return true;
            }
        }
    }
    return false;
}

int CurrentYear() {
    uint16_t y, m, d;
    DecodeDate(Date(), y, m, d);
    return y;
}

int ExpandYear(int Year, int Digits, const TFormatSettings& FS) {
    if (Digits > 2) return Year;
    // The two-digit year falls into the century window that ends TwoDigitYearCenturyWindow
    // years after the current year.
    const int current = CurrentYear();
    int centuryBase = current - FS.TwoDigitYearCenturyWindow;
    int year = Year + centuryBase / 100 * 100;
    if (FS.TwoDigitYearCenturyWindow > 0 && year < centuryBase) year += 100;
    return year;
}

bool IsDateSeparator(char C, const TFormatSettings& FS) { return C == FS.DateSeparator; }

// Reads the date part at Pos; Pos stops after it.
bool ScanDate(const String& S, size_t& Pos, const TFormatSettings& FS, TDateTime& Value) {
    DateField fields[3];
    int count = 0;
    while (count < 3) {
        if (!ReadDateField(S, Pos, FS, fields[count])) return false;
        ++count;
        while (Pos < S.size() && S[Pos] == ' ' && Pos + 1 < S.size() && IsDateSeparator(S[Pos + 1], FS)) ++Pos;
        if (Pos < S.size() && IsDateSeparator(S[Pos], FS)) {
            ++Pos;
            if (count == 3) return false;   // a separator after the year
            continue;
        }
        break;
    }
    if (count < 2) return false;
    const DateOrder order = OrderOf(FS.ShortDateFormat);
    int y, m, d, yDigits = 4;
    if (count == 2) {   // no year: this year
        y = CurrentYear();
        if (order == doDMY) { d = fields[0].Value; m = fields[1].Value; }
        else { m = fields[0].Value; d = fields[1].Value; }
    } else if (order == doDMY) {
        d = fields[0].Value; m = fields[1].Value; y = fields[2].Value; yDigits = fields[2].Digits;
    } else if (order == doMDY) {
        m = fields[0].Value; d = fields[1].Value; y = fields[2].Value; yDigits = fields[2].Digits;
    } else {
        y = fields[0].Value; yDigits = fields[0].Digits; m = fields[1].Value; d = fields[2].Value;
    }
    if (count == 3) y = ExpandYear(y, yDigits, FS);
    return TryEncodeDate(y, m, d, Value);
}

bool ScanTime(const String& S, size_t& Pos, const TFormatSettings& FS, TDateTime& Value) {
    int parts[3] = {0, 0, 0};
    int count = 0;
    while (Pos < S.size() && S[Pos] == ' ') ++Pos;
    while (count < 3) {
        const size_t start = Pos;
        int v = 0;
        while (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9' && Pos - start < 3) v = v * 10 + (S[Pos++] - '0');
        if (Pos == start) return false;
        parts[count++] = v;
        if (Pos < S.size() && S[Pos] == FS.TimeSeparator && count < 3) {
            ++Pos;
            continue;
        }
        break;
    }
    int msec = 0;
    if (Pos < S.size() && S[Pos] == FS.DecimalSeparator && count == 3) {
        ++Pos;
        int digits = 0;
        while (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9') {
            if (digits < 3) msec = msec * 10 + (S[Pos] - '0');
            ++digits;
            ++Pos;
        }
        for (; digits < 3; ++digits) msec *= 10;
    }
    while (Pos < S.size() && S[Pos] == ' ') ++Pos;
    int hour = parts[0];
    const String rest = S.substr(Pos);
    auto marker = [&](const String& text) { return !text.empty() && StartsText(text, rest); };
    if (marker(FS.TimeAMString) || StartsText("AM", rest)) {
        if (hour < 1 || hour > 12) return false;
        if (hour == 12) hour = 0;
        Pos += StartsText("AM", rest) ? 2 : FS.TimeAMString.size();
    } else if (marker(FS.TimePMString) || StartsText("PM", rest)) {
        if (hour < 1 || hour > 12) return false;
        if (hour != 12) hour += 12;
        Pos += StartsText("PM", rest) ? 2 : FS.TimePMString.size();
    } else if (count < 2) {
        return false;   // a lone number is not a time
    }
    return TryEncodeTime(hour, parts[1], parts[2], msec, Value);
}

bool AtEnd(const String& S, size_t Pos) {
    while (Pos < S.size() && static_cast<unsigned char>(S[Pos]) <= ' ') ++Pos;
    return Pos == S.size();
}

} // namespace

bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings) {
    const String t = Trim(S);
    size_t pos = 0;
    TDateTime result;
    if (!ScanDate(t, pos, AFormatSettings, result) || !AtEnd(t, pos)) return false;
    Value = result;
    return true;
}

bool TryStrToDate(const String& S, TDateTime& Value) { return TryStrToDate(S, Value, FormatSettings); }

TDateTime StrToDate(const String& S, const TFormatSettings& AFormatSettings) {
    TDateTime v;
    if (!TryStrToDate(S, v, AFormatSettings)) throw EConvertError("'" + S + "' is not a valid date");
    return v;
}

TDateTime StrToDate(const String& S) { return StrToDate(S, FormatSettings); }

TDateTime StrToDateDef(const String& S, TDateTime Default) {
    TDateTime v;
    return TryStrToDate(S, v) ? v : Default;
}

bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings) {
    const String t = Trim(S);
    size_t pos = 0;
    TDateTime result;
    if (!ScanTime(t, pos, AFormatSettings, result) || !AtEnd(t, pos)) return false;
    Value = result;
    return true;
}

bool TryStrToTime(const String& S, TDateTime& Value) { return TryStrToTime(S, Value, FormatSettings); }

bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings) {
    const String t = Trim(S);
    size_t pos = 0;
    TDateTime date;
    if (!ScanDate(t, pos, AFormatSettings, date)) {
        // A time alone is a time on day zero.
        return TryStrToTime(t, Value, AFormatSettings);
    }
    if (AtEnd(t, pos)) {
        Value = date;
        return true;
    }
    TDateTime time;
    if (!ScanTime(t, pos, AFormatSettings, time) || !AtEnd(t, pos)) return false;
    Value = date + time;
    return true;
}

bool TryStrToDateTime(const String& S, TDateTime& Value) { return TryStrToDateTime(S, Value, FormatSettings); }

TDateTime StrToDateTime(const String& S) {
    TDateTime v;
    if (!TryStrToDateTime(S, v)) throw EConvertError("'" + S + "' is not a valid date and time");
    return v;
}

} // namespace vcl
