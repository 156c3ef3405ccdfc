// Date and time as text: FormatDateTime's format specifiers and the short forms
// built on it.
#include "System.SysUtils.h"

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

// The decoded value that the nested formats share. Dow counts from 1, since it is reduced by one
// to index the day names.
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
    // substr stops at the end of F, so a remainder shorter than Word compares unequal instead of
    // reading past the end.
    return SameText(F.substr(I, std::strlen(Word)), Word);
}

// Walks the format once and appends to Out. The letters c and t and long runs of d expand a format
// from the settings by recursion. Each nested call works out its own 12-hour clock and starts
// without a preceding hour.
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
            // Only the same kind of quote closes a literal, so "'" can stand inside double quotes.
            // An unclosed literal runs to the end of the format.
            const size_t close = F.find(c, i + 1);
            const size_t end = close == String::npos ? F.size() : close;
            Out += F.substr(i + 1, end - i - 1);
            i = end == F.size() ? end : end + 1;
            continue;
        }
        if (lc == 'a' && StartsAt(F, i, "am/pm")) {
            // The case of the marker's first letter sets the case of the output. Hours 0 to 11
            // count as morning.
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
            // Midnight exactly has no time part to show, so "c" then gives the date alone.
            if (P.Hour || P.Min || P.Sec || P.MSec) {
                Out += ' ';
                AppendFormatted(Out, FS.LongTimeFormat, P, FS, Depth + 1);
            }
            ++i;
            lastWasHour = false;
            // Inside the switch, continue goes on with the enclosing while loop, skipping the
            // separator and literal handling below.
            continue;
        case 'd': {
            const size_t n = CountRun(F, i, 'd');
            if (n == 1) Out += std::to_string(P.Day);
            else if (n == 2) Out += Two(P.Day);
            else if (n == 3) Out += FS.ShortDayNames[P.Dow - 1];
            else if (n == 4) Out += FS.LongDayNames[P.Dow - 1];
            else if (n == 5) AppendFormatted(Out, FS.ShortDateFormat, P, FS, Depth + 1);
            else AppendFormatted(Out, FS.LongDateFormat, P, FS, Depth + 1);
            // At most six letters are taken per step; a longer run starts a new specifier with the
            // seventh.
            i += std::min<size_t>(n, 6);
            lastWasHour = false;
            continue;
        }
        case 'm': {
            const size_t n = CountRun(F, i, 'm');
            // In "hh:mm" the m run is minutes, whereas three or more letters still name the month
            // even after an hour.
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
            // Only the first m run after an hour means minutes, so a later "mm" is the month
            // again.
            lastWasHour = false;
            continue;
        }
        case 'y': {
            const size_t n = CountRun(F, i, 'y');
            // One or two letters give the last two digits of the year, so 2024 becomes "24";
            // longer runs give at least four digits, so year 33 becomes "0033".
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
                // On the 12-hour clock hours 0 and 12 both show as 12, and 13 shows as 1.
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            Out += n == 1 ? std::to_string(hour) : Two(hour);
            i += std::min<size_t>(n, 2);
            // The flag survives separators and literals, which is what lets "hh:mm" work with the
            // ':' in between.
            lastWasHour = true;
            continue;
        }
        case 'n': {
            const size_t n = CountRun(F, i, 'n');
            // n means minutes wherever it stands, without needing an hour before it.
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
            // Three letters pad the milliseconds, so 7 becomes "007".
            Out += n >= 3 ? Three(P.MSec) : std::to_string(P.MSec);
            i += n >= 3 ? 3 : 1;
            continue;
        }
        case 't': {
            const size_t n = CountRun(F, i, 't');
            // One t expands the short time format, two the long one.
            AppendFormatted(Out, n >= 2 ? FS.LongTimeFormat : FS.ShortTimeFormat, P, FS, Depth + 1);
            i += std::min<size_t>(n, 2);
            continue;
        }
        default:
            break;
        }
        if (c == '/') {
            // '/' and ':' stand for the separators in the settings; a separator of 0 writes
            // nothing.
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
    // The name tables are indexed with Month - 1, so a month of 0 must not reach AppendFormatted.
    if (p.Month == 0) {   // out of range: show the start of the calendar rather than garbage
        p.Year = 1; p.Month = 1; p.Day = 1;
    }
    p.Dow = DayOfWeek(Value);
    return p;
}

} // namespace

String FormatDateTime(const String& Format, TDateTime Value, const TFormatSettings& AFormatSettings) {
    String out;
    // An empty format is treated as "c", the date followed by the time unless it is midnight.
    AppendFormatted(out, Format.empty() ? String("c") : Format, PartsOf(Value), AFormatSettings, 0);
    return out;
}

String FormatDateTime(const String& Format, TDateTime Value) { return FormatDateTime(Format, Value, FormatSettings); }

String DateToStr(TDateTime Value, const TFormatSettings& AFormatSettings) {
    // Five d's expand to ShortDateFormat from the given settings.
    return FormatDateTime("ddddd", Value, AFormatSettings);
}
String DateToStr(TDateTime Value) { return DateToStr(Value, FormatSettings); }
// "tt" shows the time at midnight too, where "c" would leave it out.
String TimeToStr(TDateTime Value) { return FormatDateTime("tt", Value, FormatSettings); }
String DateTimeToStr(TDateTime Value, const TFormatSettings& AFormatSettings) {
    return FormatDateTime("c", Value, AFormatSettings);
}
String DateTimeToStr(TDateTime Value) { return DateTimeToStr(Value, FormatSettings); }

} // namespace vcl
