// Date and time from text, in the order and with the separators of the format
// settings.
#include "System.SysUtils.h"

namespace vcl {

namespace {

// Turns text into TDateTime values by walking it with a byte position that the scanners share and
// move forward. The public functions trim the text, run ScanDate, ScanTime or both, and use AtEnd
// to refuse text with something left over. ScanDate gathers up to three fields, assigns them to
// day, month and year by the order of the short date format, and leaves the range check to
// TryEncodeDate. The Try functions report failure by their result, StrToDate and StrToDateTime by
// EConvertError. Overloads without settings use the global FormatSettings.
enum DateOrder { doMDY, doDMY, doYMD };

// The first d, m or y in the format decides: "dd.mm.yyyy" gives doDMY and "M/d/yyyy" gives doMDY.
// Setting bit 0x20 makes the test ignore case. A format without these letters counts as year
// first.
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
    // Digits as typed, leading zeros included; ExpandYear needs the count to tell "24" from
    // "0024".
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
        // The long name goes first because a short one is often its beginning: taking "Mar" from
        // "March" would leave "ch" behind and spoil the rest of the date. Empty names are passed
        // over, as they would match without consuming text.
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

// In 2024 with a window of 50 the base is 1974: 80 becomes 1980, while 30 first becomes 1930, lies
// below the base and moves on to 2030. A window of 0 keeps the year in the current century. Three
// or more digits are taken literally, so "024" is the year 24.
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
        // A separator promises another field, so "5.3." goes round again and fails in
        // ReadDateField. Without one the date ends here, and the rest, such as a time after a
        // space, is left to the caller.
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
    // With the day first "5.3" is 5 March; in both other orders the month leads, since
    // year-month-day without its year is month-day.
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
        // A part without digits fails, which also catches a dangling separator as in "10:".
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
        // Digits past the third are consumed but dropped, and short fractions are padded: ".5"
        // gives 500 and ".1239" gives 123.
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
    // StartsText accepts an empty prefix, so without the emptiness test a blank AM text in the
    // settings would match whatever follows the digits.
    auto marker = [&](const String& text) { return !text.empty() && StartsText(text, rest); };
    // On the 12-hour clock "12:30 AM" is 0:30, "12:30 PM" stays 12:30 and "5 PM" is 17:00. A
    // marker lets a lone hour pass, but hours outside 1 to 12 then fail.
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
    // Written only once the whole text is accepted, so the caller's variable keeps its content on
    // failure.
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
    // For "10:30" with '.' as date separator, ScanDate stops after one field and fails. The time
    // is then parsed from the start of the text, not from pos, which has already moved.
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
