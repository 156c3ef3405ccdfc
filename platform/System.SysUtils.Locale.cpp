// Format settings read from the system locale: date and time formats, day and
// month names, separators.
#include "System.SysUtils.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace vcl {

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

} // namespace vcl
