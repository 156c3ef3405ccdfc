// Number and Boolean conversions, floating-point text and Format.
#include "System.SysUtils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vcl {

// ---------------------------------------------------------------------------------
// Integers
// ---------------------------------------------------------------------------------

String IntToStr(int64_t Value) { return std::to_string(Value); }
String UIntToStr(uint64_t Value) { return std::to_string(Value); }

// The value is converted as its unsigned 64-bit pattern, so IntToHex(-1, 4) gives sixteen F
// digits, while IntToHex(255, 4) gives "00FF".
String IntToHex(int64_t Value, int Digits) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(Value), 16);
    String hex(buffer, end);
    // to_chars writes lower-case letters; subtracting 32 turns 'a' to 'f' into 'A' to 'F', and the
    // decimal digits sort below 'a' and stay as they are.
    for (char& c : hex) c = static_cast<char>(c >= 'a' ? c - 32 : c);
    // Digits is a minimum: longer results are kept whole. Comparing as int keeps a negative Digits
    // from turning into a huge unsigned count.
    if (static_cast<int>(hex.size()) < Digits) hex.insert(0, static_cast<size_t>(Digits) - hex.size(), '0');
    return hex;
}

namespace {

// The platform's integer syntax: leading blanks, a sign, then decimal digits or
// hexadecimal after "$", "x", "0x". Nothing may follow. Magnitude is checked against
// MaxMagnitude (decimal; negative numbers may reach MaxMagnitude + 1) or, for
// hexadecimal, against MaxHex (the bit pattern of the type).
bool ParseInteger(const String& S, uint64_t MaxMagnitude, uint64_t MaxHex, int64_t& Value, bool Is64) {
    size_t i = 0;
    while (i < S.size() && (S[i] == ' ' || S[i] == '\t')) ++i;
    bool negative = false;
    // The sign is consumed here because from_chars reads no sign into an unsigned type. A second
    // sign, as in "--5", therefore fails as junk.
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
    int base = 10;
    // The prefix has to be skipped by hand, since from_chars with base 16 does not recognise "$"
    // or "0x".
    if (i < S.size() && S[i] == '$') {
        base = 16;
        ++i;
    } else if (i < S.size() && (S[i] == 'x' || S[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < S.size() && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A bare sign or prefix, such as "-" or "$", has no digits and is refused, as is empty or
    // blank text.
    if (i >= S.size()) return false;
    uint64_t magnitude = 0;
    const char* first = S.data() + i;
    const char* last = S.data() + S.size();
    auto [ptr, ec] = std::from_chars(first, last, magnitude, base);
    if (ec != std::errc() || ptr != last) return false;   // overflow, junk or trailing text
    if (base == 16) {
        // For a 32-bit parse "$FFFFFFFF" passes and "$100000000" does not.
        if (magnitude > MaxHex) return false;
        // A hexadecimal literal is the bit pattern: $FFFFFFFF is -1 as a 32-bit value.
        int64_t v = Is64 ? static_cast<int64_t>(magnitude)
                         : static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(magnitude)));
        // The sign applies after the bit pattern has been read, so "-$FFFFFFFF" as a 32-bit value
        // is -(-1), which is 1.
        if (negative) {
            // The lowest 64-bit value has no positive counterpart, and negating it would overflow.
            if (v == std::numeric_limits<int64_t>::min()) return false;
            v = -v;
            // This catches "-$80000000" in a 32-bit parse: the pattern is -2147483648, and its
            // negation 2147483648 does not fit.
            if (!Is64 && (v < INT32_MIN || v > INT32_MAX)) return false;
        }
        Value = v;
        return true;
    }
    if (negative) {
        if (magnitude > MaxMagnitude + 1) return false;
        // The lowest value is reached as -MaxMagnitude - 1, because its magnitude does not fit the
        // signed type: for 64 bits, 9223372036854775808 is one more than INT64_MAX.
        Value = magnitude == MaxMagnitude + 1 ? -static_cast<int64_t>(MaxMagnitude) - 1
                                              : -static_cast<int64_t>(magnitude);
    } else {
        if (magnitude > MaxMagnitude) return false;
        Value = static_cast<int64_t>(magnitude);
    }
    return true;
}

[[noreturn]] void RaiseInvalidInteger(const String& S) {
    throw EConvertError("'" + S + "' is not a valid integer value");
}

} // namespace

bool TryStrToInt64(const String& S, int64_t& Value) {
    return ParseInteger(S, static_cast<uint64_t>(INT64_MAX), UINT64_MAX, Value, true);
}

// The parse runs in 64 bits with 32-bit limits, so the narrowing cast below cannot lose anything.
// Value is left untouched when the text is refused.
bool TryStrToInt(const String& S, int32_t& Value) {
    int64_t v;
    if (!ParseInteger(S, static_cast<uint64_t>(INT32_MAX), UINT32_MAX, v, false)) return false;
    Value = static_cast<int32_t>(v);
    return true;
}

int32_t StrToInt(const String& S) {
    int32_t v;
    if (!TryStrToInt(S, v)) RaiseInvalidInteger(S);
    return v;
}

int64_t StrToInt64(const String& S) {
    int64_t v;
    if (!TryStrToInt64(S, v)) RaiseInvalidInteger(S);
    return v;
}

int32_t StrToIntDef(const String& S, int32_t Default) {
    int32_t v;
    // v has no initial value and is read only when the parse succeeded, because ParseInteger
    // assigns its result only on the paths that return true.
    return TryStrToInt(S, v) ? v : Default;
}

int64_t StrToInt64Def(const String& S, int64_t Default) {
    int64_t v;
    return TryStrToInt64(S, v) ? v : Default;
}

// ---------------------------------------------------------------------------------
// Booleans
// ---------------------------------------------------------------------------------

bool TryStrToBool(const String& S, bool& Value) {
    const String t = Trim(S);
    // The words are tried first, then an integer, then a floating-point number, so "True", "-1"
    // and "0.5" are all true and "0" and "0.0" are false. Value changes only when the answer is
    // true.
    if (SameText(t, "True")) { Value = true; return true; }
    if (SameText(t, "False")) { Value = false; return true; }
    int64_t number;
    if (TryStrToInt64(t, number)) { Value = number != 0; return true; }
    double real;
    // NaN is refused explicitly: the text "NAN" parses as a number, and since NaN differs from 0
    // it would otherwise read as true.
    if (TryStrToFloat(t, real) && !std::isnan(real)) { Value = real != 0; return true; }
    return false;
}

bool StrToBool(const String& S) {
    bool v;
    if (!TryStrToBool(S, v)) throw EConvertError("'" + S + "' is not a valid boolean value");
    return v;
}

bool StrToBoolDef(const String& S, bool Default) {
    bool v;
    return TryStrToBool(S, v) ? v : Default;
}

String BoolToStr(bool B, bool UseBoolStrs) {
    if (UseBoolStrs) return B ? "True" : "False";
    // TryStrToBool reads both forms back, as any nonzero number counts as true.
    return B ? "-1" : "0";
}

// ---------------------------------------------------------------------------------
// Floating point
// ---------------------------------------------------------------------------------

namespace {

// Significant digits (no trailing zeros) and the decimal exponent of the first digit.
struct Digits {
    String Text;
    // The value equals the digits with a point after the first, times ten to this power: 1234.5 is
    // "12345" with exponent 3, and 0.00012 is "12" with exponent -4.
    int Exponent = 0;
    bool Negative = false;
};

// Precision must be at least 1, which GeneralText ensures; one digit stands before the point and
// Precision - 1 follow it. Value must be finite, since the text of an infinity or NaN has no
// exponent to find.
Digits ToDigits(double Value, int Precision) {
    Digits d;
    // Negative zero has its sign bit set, so the second test keeps it from counting as negative.
    d.Negative = std::signbit(Value) && Value != 0;
    if (Value == 0) {
        d.Text = "0";
        return d;
    }
    char buffer[64];
    // to_chars does the rounding and adjusts the exponent with it: 9.99 at two digits comes back
    // as 1.0e+01.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(Value),
                                   std::chars_format::scientific, Precision - 1);
    String s(buffer, end);                  // d.ddddde+XX
    const size_t e = s.find('e');
    d.Exponent = std::atoi(s.c_str() + e + 1);
    // With a Precision of 1 the text is like "5e+00", without a point, so e is 1 and there are no
    // further digits to take from position 2.
    String digits = s.substr(0, 1) + (e > 2 ? s.substr(2, e - 2) : String());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    d.Text = digits;
    return d;
}

String SpecialValue(double Value) {
    if (std::isnan(Value)) return "NAN";
    return Value > 0 ? "INF" : "-INF";
}

// A separator goes in wherever the number of digits still to come is a multiple of three:
// "1234567" gets one before the 2 (six left) and one before the 5 (three left). IntPart must carry
// no sign, as a sign would be counted as a digit. A Separator of 0 turns grouping off.
String InsertThousands(const String& IntPart, char Separator) {
    if (Separator == 0) return IntPart;
    String result;
    const size_t n = IntPart.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) result += Separator;
        result += IntPart[i];
    }
    return result;
}

// Fixed notation with exactly Decimals digits after the separator.
String FixedText(double Value, int Decimals, char DecimalSeparator, char ThousandSeparator) {
    // The largest double has 309 integer digits; with a sign, a point and the 18 decimals allowed
    // below, the text still fits this buffer.
    char buffer[512];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed,
                                   std::max(0, std::min(Decimals, 18)));
    if (ec != std::errc()) return SpecialValue(Value);
    String s(buffer, end);
    bool negative = !s.empty() && s[0] == '-';
    // The sign is taken off before grouping; otherwise "-123456" would become "-,123,456".
    if (negative) s.erase(0, 1);
    // With zero decimals to_chars writes no point, so fracPart stays empty and no separator is
    // added below.
    const size_t dot = s.find('.');
    String intPart = dot == String::npos ? s : s.substr(0, dot);
    String fracPart = dot == String::npos ? String() : s.substr(dot + 1);
    // "-0.00" reads as zero; the platform shows it without a sign.
    if (negative && intPart.find_first_not_of('0') == String::npos &&
        fracPart.find_first_not_of('0') == String::npos)
        negative = false;
    String result = (negative ? "-" : "") + InsertThousands(intPart, ThousandSeparator);
    if (!fracPart.empty()) result += DecimalSeparator + fracPart;
    return result;
}

String GeneralText(double Value, int Precision, char DecimalSeparator) {
    // A Precision outside 1 to 18 falls back to 15 rather than to the nearest limit.
    if (Precision < 1 || Precision > 18) Precision = 15;
    const Digits d = ToDigits(Value, Precision);
    String result = d.Negative ? "-" : "";
    // ToDigits gives the text "0" only for a zero value, because the first digit of any other
    // value is nonzero.
    if (d.Text == "0") return "0";
    // Fixed while the integer part fits in Precision digits and the value is not below
    // 0.00001; scientific otherwise.
    if (d.Exponent >= Precision || d.Exponent < -5) {
        // Scientific form drops trailing zeros and writes no plus sign: 1.5e20 at 15 digits has
        // exponent 20 and becomes "1.5E20".
        result += d.Text.substr(0, 1);
        if (d.Text.size() > 1) result += DecimalSeparator + d.Text.substr(1);
        result += "E" + std::to_string(d.Exponent);
        return result;
    }
    if (d.Exponent < 0) {
        result += "0";
        result += DecimalSeparator;
        // The zeros between the separator and the first digit number one less than the exponent's
        // size: 0.00012 has exponent -4, so three zeros precede "12".
        result += String(static_cast<size_t>(-d.Exponent - 1), '0') + d.Text;
        return result;
    }
    const size_t intDigits = static_cast<size_t>(d.Exponent) + 1;
    // Trailing zeros were stripped from the digits, so whole numbers get them back: 1200 is "12"
    // with exponent 3, needs four integer digits and receives two zeros.
    if (d.Text.size() <= intDigits) return result + d.Text + String(intDigits - d.Text.size(), '0');
    // Here the digits run past the integer part: 1234.5 is "12345" with four integer digits, which
    // splits into "1234" and "5".
    return result + d.Text.substr(0, intDigits) + DecimalSeparator + d.Text.substr(intDigits);
}

// Unlike GeneralText this keeps trailing zeros and writes the exponent's sign in both directions.
// With Precision 3 and ExpDigits 3, 1234.5 becomes "1.23E+003". Value must be finite.
String ExponentText(double Value, int Precision, int ExpDigits, char DecimalSeparator) {
    if (Precision < 1 || Precision > 18) Precision = 15;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::scientific,
                                   Precision - 1);
    String s(buffer, end);
    const size_t e = s.find('e');
    String mantissa = s.substr(0, e);
    const size_t dot = mantissa.find('.');
    if (dot != String::npos) mantissa[dot] = DecimalSeparator;
    // The exponent is read back as a number because to_chars writes at least two digits;
    // rebuilding it lets ExpDigits set the minimum width instead.
    const int exponent = std::atoi(s.c_str() + e + 1);
    String expText = std::to_string(std::abs(exponent));
    if (static_cast<int>(expText.size()) < ExpDigits) expText.insert(0, static_cast<size_t>(ExpDigits) - expText.size(), '0');
    return mantissa + "E" + (exponent < 0 ? "-" : "+") + expText;
}

// The power of ten of the first significant digit of a C-form number ("0.001" -2,
// "12e3" 5); tells overflow from underflow when the value is out of range.
int64_t DecimalMagnitude(const String& C) {
    size_t i = (C[0] == '+' || C[0] == '-') ? 1 : 0;
    int64_t magnitude = 0;
    bool significant = false, afterPoint = false;
    // Digits before the point raise the magnitude once a nonzero one has been seen, and zeros
    // after the point lower it until then. C must be non-empty and use a lower-case 'e', which is
    // how TryStrToFloat builds it.
    for (; i < C.size() && C[i] != 'e'; ++i) {
        if (C[i] == '.') {
            afterPoint = true;
        } else if (!significant && C[i] == '0') {
            if (afterPoint) --magnitude;
        } else {
            if (!significant) significant = true;
            if (!afterPoint) ++magnitude;
        }
    }
    // The written exponent shifts the result: "1e400" counts one digit plus 400, giving 401, and
    // "1e-400" gives -399.
    if (i < C.size()) magnitude += std::atoll(C.c_str() + i + 1);
    return magnitude;
}

} // namespace

// Precision counts significant digits and matters to the exponent and general formats. Digits is
// the number of decimals in the fixed and number formats and the least number of exponent digits
// in the exponent format; the general format ignores it.
String FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits,
                   const TFormatSettings& AFormatSettings) {
    // Infinities and NaN must leave here, as the exponent and general helpers look for an 'e' that
    // such text does not contain.
    if (!std::isfinite(Value)) return SpecialValue(Value);
    switch (Format) {
    case ffExponent:
        return ExponentText(Value, Precision, Digits, AFormatSettings.DecimalSeparator);
    case ffFixed:
        return FixedText(Value, Digits, AFormatSettings.DecimalSeparator, 0);
    case ffNumber:
    case ffCurrency:
        return FixedText(Value, Digits, AFormatSettings.DecimalSeparator, AFormatSettings.ThousandSeparator);
    case ffGeneral:
    default:
        return GeneralText(Value, Precision, AFormatSettings.DecimalSeparator);
    }
}

String FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) {
    return FloatToStrF(Value, Format, Precision, Digits, FormatSettings);
}

String FloatToStr(double Value, const TFormatSettings& AFormatSettings) {
    // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 shows as "0.3". The text
    // may therefore not read back as exactly the same double.
    return FloatToStrF(Value, ffGeneral, 15, 0, AFormatSettings);
}

String FloatToStr(double Value) { return FloatToStr(Value, FormatSettings); }

bool TryStrToFloat(const String& S, double& Value, const TFormatSettings& AFormatSettings) {
    const String t = Trim(S);
    if (t.empty()) return false;
    if (SameText(t, "NAN")) { Value = std::numeric_limits<double>::quiet_NaN(); return true; }
    if (SameText(t, "INF") || SameText(t, "+INF")) { Value = std::numeric_limits<double>::infinity(); return true; }
    if (SameText(t, "-INF")) { Value = -std::numeric_limits<double>::infinity(); return true; }
    // Normalise to the C form: the settings' separator becomes '.', a '.' that is not
    // the separator is not accepted.
    String c;
    size_t i = 0;
    // The trimmed text is not empty at this point, so its first character can be read without a
    // bounds test.
    if (t[i] == '+' || t[i] == '-') c += t[i++];
    bool digits = false, separator = false;
    for (; i < t.size(); ++i) {
        const char ch = t[i];
        if (ch >= '0' && ch <= '9') {
            digits = true;
            c += ch;
        } else if (ch == AFormatSettings.DecimalSeparator && !separator) {
            separator = true;
            c += '.';
        } else {
            // A second separator, a thousands separator or any other character ends the number;
            // unless it starts an exponent, the length test further down then refuses the text.
            break;
        }
    }
    // At least one digit is needed on either side of the separator: ".5" and "5." pass, "." and
    // "+" do not.
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
        bool expDigits = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            c += t[i];
            expDigits = true;
        }
        // An exponent mark must be followed by digits, so "1e" and "1e+" are refused.
        if (!expDigits) return false;
    }
    if (i != t.size()) return false;
    const char* first = c.data();
    if (*first == '+') ++first;   // from_chars takes no plus sign
    double v;
    // from_chars ignores the locale and expects '.', which is why the text was rebuilt with it. On
    // a range error it still points past the number but leaves v unset.
    auto [ptr, ec] = std::from_chars(first, c.data() + c.size(), v);
    if (ptr != c.data() + c.size()) return false;
    if (ec == std::errc::result_out_of_range) {
        // Overflow is an error; underflow reads as zero, as the platform's does.
        if (DecimalMagnitude(c) > 0) return false;
        // Reached for text such as "1e-400", whose magnitude is -399; v has to be set here because
        // from_chars did not do it.
        v = 0;
    } else if (ec != std::errc()) {
        return false;
    }
    Value = v;
    return true;
}

bool TryStrToFloat(const String& S, double& Value) { return TryStrToFloat(S, Value, FormatSettings); }

double StrToFloat(const String& S, const TFormatSettings& AFormatSettings) {
    double v;
    if (!TryStrToFloat(S, v, AFormatSettings)) throw EConvertError("'" + S + "' is not a valid floating point value");
    return v;
}

double StrToFloat(const String& S) { return StrToFloat(S, FormatSettings); }

double StrToFloatDef(const String& S, double Default) {
    double v;
    return TryStrToFloat(S, v) ? v : Default;
}

// ---------------------------------------------------------------------------------
// Format
// ---------------------------------------------------------------------------------

namespace {

[[noreturn]] void FormatError(const String& Fmt) {
    throw EConvertError("Format '" + Fmt + "' invalid or incompatible with argument");
}

// A Width or Precision of -1 means the directive did not give one. That differs from an explicit
// 0, and FormatOne picks its defaults on that basis.
struct FormatDirective {
    bool LeftAlign = false;
    int Width = -1;
    int Precision = -1;
    char Type = 0;
};

String Pad(const String& Text, const FormatDirective& Directive) {
    // The width is compared with Utf8Length rather than the byte count, so multi-byte characters
    // do not shorten the padding. Text that is already wide enough is never cut.
    const size_t length = Utf8Length(Text);
    if (Directive.Width < 0 || length >= static_cast<size_t>(Directive.Width)) return Text;
    const String fill(static_cast<size_t>(Directive.Width) - length, ' ');
    return Directive.LeftAlign ? Text + fill : fill + Text;
}

// Integers are accepted where a floating-point directive is used, so "%f" with 3 gives "3.00";
// other kinds answer false and the caller raises.
bool AsFloat(const TVarRec& Arg, double& Value) {
    switch (Arg.VType) {
    case TVarRec::vtExtended: Value = Arg.VExtended; return true;
    case TVarRec::vtInteger: Value = static_cast<double>(Arg.VInteger); return true;
    case TVarRec::vtUnsigned: Value = static_cast<double>(Arg.VUnsigned); return true;
    default: return false;
    }
}

// Digits must come without a sign, so that the zeros land after it: "%.3d" with -5 becomes "-005".
String ZeroPad(String Digits, int MinDigits) {
    if (MinDigits > 0 && static_cast<int>(Digits.size()) < MinDigits)
        Digits.insert(0, static_cast<size_t>(MinDigits) - Digits.size(), '0');
    return Digits;
}

// Converts one argument after checking that its kind suits the directive. Precision means minimum
// digits for d, u and x, decimals for f, n and m, significant digits for e and g, and maximum
// length for s. The width is left to Pad.
String FormatOne(const String& Fmt, const FormatDirective& Directive, const TVarRec& Arg, const TFormatSettings& FS) {
    const bool isInteger = Arg.VType == TVarRec::vtInteger || Arg.VType == TVarRec::vtUnsigned;
    switch (Directive.Type) {
    case 'd': {
        if (!isInteger) FormatError(Fmt);
        if (Arg.VType == TVarRec::vtUnsigned) return ZeroPad(UIntToStr(Arg.VUnsigned), Directive.Precision);
        const bool negative = Arg.VInteger < 0;
        // The negation is done in unsigned arithmetic, where it is defined even for the lowest
        // 64-bit value.
        String digits = negative ? UIntToStr(0 - static_cast<uint64_t>(Arg.VInteger)) : UIntToStr(static_cast<uint64_t>(Arg.VInteger));
        return (negative ? "-" : "") + ZeroPad(digits, Directive.Precision);
    }
    case 'u':
        if (!isInteger) FormatError(Fmt);
        return ZeroPad(Arg.VType == TVarRec::vtUnsigned ? UIntToStr(Arg.VUnsigned)
                                                        : UIntToStr(static_cast<uint32_t>(Arg.VInteger)),
                       Directive.Precision);
    case 'x':
        if (!isInteger) FormatError(Fmt);
        return IntToHex(Arg.VType == TVarRec::vtUnsigned ? static_cast<int64_t>(Arg.VUnsigned) : Arg.VInteger,
                        std::max(Directive.Precision, 0));
    case 'f': case 'e': case 'g': case 'n': case 'm': {
        double v;
        if (!AsFloat(Arg, v)) FormatError(Fmt);
        if (Directive.Type == 'f') return FloatToStrF(v, ffFixed, 18, Directive.Precision < 0 ? 2 : Directive.Precision, FS);
        if (Directive.Type == 'n' || Directive.Type == 'm')
            return FloatToStrF(v, ffNumber, 18, Directive.Precision < 0 ? 2 : Directive.Precision, FS);
        // The exponent is given at least three digits, so "%.3e" with 1234.5 gives "1.23E+003".
        if (Directive.Type == 'e') return FloatToStrF(v, ffExponent, Directive.Precision < 0 ? 15 : Directive.Precision, 3, FS);
        return FloatToStrF(v, ffGeneral, Directive.Precision < 0 ? 15 : Directive.Precision, 3, FS);
    }
    case 's':
        if (Arg.VType != TVarRec::vtString && Arg.VType != TVarRec::vtChar) FormatError(Fmt);
        return Directive.Precision >= 0 ? Utf8Slice(Arg.VString, 0, static_cast<size_t>(Directive.Precision)) : Arg.VString;
    case 'c':
        if (Arg.VType == TVarRec::vtChar || Arg.VType == TVarRec::vtString) return Utf8Slice(Arg.VString, 0, 1);
        if (isInteger) return Utf8Encode(static_cast<char32_t>(Arg.VInteger));
        // FormatError does not return, so control cannot fall into the pointer case.
        FormatError(Fmt);
    case 'p':
        if (Arg.VType != TVarRec::vtPointer) FormatError(Fmt);
        // Sixteen digits give every pointer the full width of a 64-bit address.
        return IntToHex(static_cast<int64_t>(reinterpret_cast<uintptr_t>(Arg.VPointer)), 16);
    default:
        FormatError(Fmt);
    }
}

// Reads a number or "*" (taken from the arguments) at Fmt[I].
int ReadCount(const String& Fmt, size_t& I, const std::vector<TVarRec>& Args, size_t& ArgIndex) {
    if (I < Fmt.size() && Fmt[I] == '*') {
        ++I;
        // A "*" uses up an argument and moves ArgIndex on, so "%*d" takes the width first and the
        // value to print next.
        if (ArgIndex >= Args.size() || Args[ArgIndex].VType != TVarRec::vtInteger) FormatError(Fmt);
        return static_cast<int>(Args[ArgIndex++].VInteger);
    }
    // Staying at -1 tells the caller that no digits were present, which is different from a
    // written 0.
    int value = -1;
    while (I < Fmt.size() && Fmt[I] >= '0' && Fmt[I] <= '9') {
        value = (value < 0 ? 0 : value) * 10 + (Fmt[I++] - '0');
        // Checking after each digit also keeps the int from overflowing: at most 100000 enters the
        // next step, which yields at most 1000009.
        if (value > 100000) FormatError(Fmt);
    }
    return value;
}

} // namespace

// Parses %[index:][-][width][.precision]type from left to right. Each directive takes the argument
// at argIndex and moves it on; arguments left over at the end are ignored.
String FormatV(const String& Fmt, const std::vector<TVarRec>& Args, const TFormatSettings& FS) {
    String result;
    size_t argIndex = 0;
    size_t i = 0;
    while (i < Fmt.size()) {
        const char c = Fmt[i++];
        if (c != '%') {
            result += c;
            continue;
        }
        if (i < Fmt.size() && Fmt[i] == '%') {
            result += '%';
            ++i;
            continue;
        }
        FormatDirective directive;
        // The first number can be an index or a width, and only a following ':' tells which: in
        // "%1:5d" it is the index, in "%5d" the width.
        int number = ReadCount(Fmt, i, Args, argIndex);
        if (i < Fmt.size() && Fmt[i] == ':') {   // an argument index
            if (number < 0) number = 0;
            // The index also moves the position for later directives: "%1:s %s" prints arguments 1
            // and 2, counted from 0.
            argIndex = static_cast<size_t>(number);
            ++i;
            // The number was an index, so it is cleared to make the next step read the real width.
            number = -1;
        }
        // A number still held here is already the width. Otherwise a '-' may come first, as in
        // "%-8s" or "%0:-8s".
        if (number < 0) {
            if (i < Fmt.size() && Fmt[i] == '-') {
                directive.LeftAlign = true;
                ++i;
            }
            number = ReadCount(Fmt, i, Args, argIndex);
        }
        directive.Width = number;
        if (i < Fmt.size() && Fmt[i] == '.') {
            ++i;
            // A point without digits counts as precision 0, since the -1 from ReadCount is raised
            // to 0.
            directive.Precision = std::max(0, ReadCount(Fmt, i, Args, argIndex));
        }
        // The text ended inside a directive, as in "100%"; a literal percent sign has to be
        // written "%%".
        if (i >= Fmt.size()) FormatError(Fmt);
        directive.Type = static_cast<char>(Fmt[i] >= 'A' && Fmt[i] <= 'Z' ? Fmt[i] + 32 : Fmt[i]);
        ++i;
        // This is checked after any "*" has taken its arguments, so "%*d" with a single argument
        // raises here.
        if (argIndex >= Args.size()) FormatError(Fmt);
        result += Pad(FormatOne(Fmt, directive, Args[argIndex++], FS), directive);
    }
    return result;
}

String FormatV(const String& Fmt, const std::vector<TVarRec>& Args) { return FormatV(Fmt, Args, FormatSettings); }

} // namespace vcl
