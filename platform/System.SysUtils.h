// The platform's System.SysUtils unit: exceptions, string and number conversions,
// UTF-8 helpers, dates, file names, GUIDs and Format.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "System.h"

namespace vcl {

// ---------------------------------------------------------------------------------
// Exceptions
// ---------------------------------------------------------------------------------

// The root of the platform's exceptions. An exception may carry an inner one (the
// exception that was being handled when it was raised, see RaiseOuterException);
// BaseException walks the chain to the innermost.
class Exception : public std::exception {
public:
    explicit Exception(const String& Msg = String());
    Exception(const String& Msg, int AHelpContext);
    Exception(const String& Msg, std::exception_ptr AInner);
    ~Exception() override = default;
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

    const String& Message() const { return FMessage; }
    void SetMessage(const String& Value) { FMessage = Value; }
    const char* what() const noexcept override { return FMessage.c_str(); }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }
    virtual String ClassName() const { return "Exception"; }

    // The platform exception this one was raised over, or nullptr. An inner exception
    // that is not one of the platform's is not reachable here (InnerExceptionPtr is).
    Exception* InnerException() const { return FInnerObject; }
    std::exception_ptr InnerExceptionPtr() const { return FInner; }
    // The innermost exception of the chain; this exception when it has no inner one.
    const Exception* BaseException() const;
    Exception* BaseException();
    // Sets the inner exception (used by RaiseOuterException).
    void SetInnerException(std::exception_ptr AInner);

private:
    String FMessage;
    int FHelpContext = 0;
    std::exception_ptr FInner;
    Exception* FInnerObject = nullptr;
};

// Raises AOuter with the exception being handled as its inner exception. Call it in
// a catch block; outside one the outer exception simply has no inner one.
template <typename E>
[[noreturn]] void RaiseOuterException(E AOuter) {
    AOuter.SetInnerException(std::current_exception());
    throw AOuter;
}

#define VCL_DECLARE_EXCEPTION(Name, Base)                                       \
    class Name : public Base {                                                  \
    public:                                                                     \
        using Base::Base;                                                       \
        String ClassName() const override { return #Name; }                     \
    };

VCL_DECLARE_EXCEPTION(EAbort, Exception)
VCL_DECLARE_EXCEPTION(EConvertError, Exception)
VCL_DECLARE_EXCEPTION(EAssertionFailed, Exception)
VCL_DECLARE_EXCEPTION(EInvalidCast, Exception)
VCL_DECLARE_EXCEPTION(EListError, Exception)
VCL_DECLARE_EXCEPTION(EArgumentException, Exception)
VCL_DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentException)
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception)
VCL_DECLARE_EXCEPTION(EInvalidPointer, Exception)
VCL_DECLARE_EXCEPTION(ENotSupportedException, Exception)
VCL_DECLARE_EXCEPTION(EInOutError, Exception)
VCL_DECLARE_EXCEPTION(EIntError, Exception)
VCL_DECLARE_EXCEPTION(ERangeError, EIntError)
VCL_DECLARE_EXCEPTION(EOutOfMemory, Exception)

// An operating-system failure with its error code.
class EOSError : public Exception {
public:
    EOSError(const String& Msg, uint32_t AErrorCode) : Exception(Msg), FErrorCode(AErrorCode) {}
    explicit EOSError(const String& Msg) : Exception(Msg) {}
    String ClassName() const override { return "EOSError"; }
    uint32_t ErrorCode() const { return FErrorCode; }
    void SetErrorCode(uint32_t Value) { FErrorCode = Value; }

private:
    uint32_t FErrorCode = 0;
};

// The silent exception: raises EAbort with "Operation aborted".
[[noreturn]] void Abort();

// The calling thread's last error code (the platform's error numbers, see
// Winapi.Windows ERROR_*; system calls of this platform store errno values).
uint32_t GetLastError();
void SetLastError(uint32_t ErrorCode);
// The text for an error code ("Access denied." style, from the C library for errno codes).
String SysErrorMessage(uint32_t ErrorCode);
// Raises EOSError "System Error.  Code: <n>.\n<text>" (or "A call to an OS function
// failed" when the code is 0).
[[noreturn]] void RaiseLastOSError();
[[noreturn]] void RaiseLastOSError(uint32_t LastError);

// Raises EAssertionFailed "Assertion failure (<file>, line <n>)" when Condition is false.
void Assert(bool Condition, const char* FileName, int LineNumber);
void Assert(bool Condition, const String& Message, const char* FileName, int LineNumber);

// ---------------------------------------------------------------------------------
// UTF-8. A String holds UTF-8; characters are code points. Invalid bytes decode to
// U+FFFD one byte at a time and never read past the end.
// ---------------------------------------------------------------------------------

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes the code point at byte offset Pos and advances Pos past it.
// At or past the end it returns 0 and leaves Pos at S.size().
char32_t Utf8Decode(std::string_view S, size_t& Pos);
// The UTF-8 form of one code point (surrogates and values above U+10FFFF give U+FFFD).
String Utf8Encode(char32_t C);
void Utf8Append(String& S, char32_t C);
// Number of code points.
size_t Utf8Length(std::string_view S);
// Byte offset of code point Index (0-based); S.size() when Index is at or past the end.
size_t Utf8Offset(std::string_view S, size_t Index);
// Count code points starting at code point Start (0-based); clipped to the string.
String Utf8Slice(std::string_view S, size_t Start, size_t Count = SIZE_MAX);
// The platform's Copy: Count characters from the 1-based character Index; an Index
// below 1 counts as 1; nothing past the end.
String Copy(const String& S, int64_t Index, int64_t Count = INT32_MAX);
bool IsValidUtf8(std::string_view S);
// Invalid bytes become U+FFFD.
String SanitizeUtf8(std::string_view S);
std::u16string Utf8ToUtf16(std::string_view S);
// Unpaired surrogates become U+FFFD.
String Utf16ToUtf8(std::u16string_view S);
String Utf16ToUtf8(const char16_t* S);   // zero-terminated; nullptr gives ""
std::u32string Utf8ToUtf32(std::string_view S);
String Utf32ToUtf8(std::u32string_view S);

// Iterates the code points of a UTF-8 string: for (char32_t c : Utf8CodePoints(s)).
class Utf8CodePoints {
public:
    explicit Utf8CodePoints(std::string_view S) : FText(S) {}
    class iterator {
    public:
        using value_type = char32_t;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(std::string_view S, size_t Pos) : FText(S), FPos(Pos) { Load(); }
        char32_t operator*() const { return FCurrent; }
        // Byte offset of the current code point.
        size_t Offset() const { return FPos; }
        iterator& operator++() { FPos = FNext; Load(); return *this; }
        iterator operator++(int) { iterator old = *this; ++*this; return old; }
        bool operator==(const iterator& O) const { return FPos == O.FPos; }

    private:
        void Load() {
            FNext = FPos;
            FCurrent = FPos < FText.size() ? Utf8Decode(FText, FNext) : 0;
        }
        std::string_view FText;
        size_t FPos = 0;
        size_t FNext = 0;
        char32_t FCurrent = 0;
    };
    iterator begin() const { return iterator(FText, 0); }
    iterator end() const { return iterator(FText, FText.size()); }

private:
    std::string_view FText;
};

// ---------------------------------------------------------------------------------
// Case and comparison. The plain forms are ASCII only; the Ansi forms use Unicode
// simple case mapping.
// ---------------------------------------------------------------------------------

String UpperCase(const String& S);
String LowerCase(const String& S);
String AnsiUpperCase(const String& S);
String AnsiLowerCase(const String& S);
char32_t UnicodeUpper(char32_t C);
char32_t UnicodeLower(char32_t C);
// <0, 0, >0 like strcmp. CompareStr is byte order (= code point order for UTF-8).
int CompareStr(const String& A, const String& B);
int CompareText(const String& A, const String& B);       // ASCII letters fold
bool SameStr(const String& A, const String& B);
bool SameText(const String& A, const String& B);         // ASCII letters fold
int AnsiCompareStr(const String& A, const String& B);
int AnsiCompareText(const String& A, const String& B);   // Unicode letters fold
bool AnsiSameText(const String& A, const String& B);
bool AnsiSameStr(const String& A, const String& B);

String Trim(const String& S);        // removes blanks and control characters (<= ' ')
String TrimLeft(const String& S);
String TrimRight(const String& S);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = Set<TReplaceFlag, uint8_t>;
String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags);
// 1-based character position of SubStr in S, or 0 when it does not occur (or is empty).
// Offset is the 1-based character where the search starts.
int Pos(const String& SubStr, const String& S, int Offset = 1);
bool StartsStr(const String& SubText, const String& Text);
bool EndsStr(const String& SubText, const String& Text);
bool ContainsStr(const String& Text, const String& SubText);
bool StartsText(const String& SubText, const String& Text);   // Unicode case folding
bool EndsText(const String& SubText, const String& Text);
bool ContainsText(const String& Text, const String& SubText);
String QuotedStr(const String& S);                  // 'it''s'
String AnsiQuotedStr(const String& S, char Quote);
// Removes the quotes of a quoted string starting at Pos (byte offset), undoubling
// doubled quotes; Pos moves past the closing quote.
String AnsiExtractQuotedStr(const String& S, size_t& Pos, char Quote);
String AnsiDequotedStr(const String& S, char Quote);
String StringOfChar(char32_t C, int Count);
bool IsValidIdent(const String& Ident, bool AllowDots = false);

// ---------------------------------------------------------------------------------
// Numbers and Booleans
// ---------------------------------------------------------------------------------

String IntToStr(int64_t Value);
String UIntToStr(uint64_t Value);
// Upper-case hexadecimal, at least Digits digits; negative values show their
// two's-complement 64-bit form.
String IntToHex(int64_t Value, int Digits = 0);
// Accepted: optional blanks around, a sign, decimal digits, or hexadecimal after "$",
// "0x"/"0X" or "x" (hexadecimal may denote a negative 32-bit value: "$FFFFFFFF" is -1).
// A value outside the range is an error, never a wrap.
bool TryStrToInt(const String& S, int32_t& Value);
bool TryStrToInt64(const String& S, int64_t& Value);
int32_t StrToInt(const String& S);           // EConvertError "'x' is not a valid integer value"
int64_t StrToInt64(const String& S);
int32_t StrToIntDef(const String& S, int32_t Default);
int64_t StrToInt64Def(const String& S, int64_t Default);

// "True"/"False" in any case (after trimming), or a number: 0 is false, any other true.
bool TryStrToBool(const String& S, bool& Value);
bool StrToBool(const String& S);             // EConvertError "'x' is not a valid boolean value"
bool StrToBoolDef(const String& S, bool Default);
// UseBoolStrs: "True"/"False"; otherwise "-1"/"0" as the platform does.
String BoolToStr(bool B, bool UseBoolStrs = false);

// ---------------------------------------------------------------------------------
// Format settings, floating point and dates
// ---------------------------------------------------------------------------------

using TDateTime = double;   // days since 1899-12-30; the fraction is the time of day

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    char DateSeparator = '-';
    char TimeSeparator = ':';
    char ListSeparator = ',';
    String ShortDateFormat = "yyyy-mm-dd";
    String LongDateFormat = "dddd, d mmmm yyyy";
    String ShortTimeFormat = "hh:nn";
    String LongTimeFormat = "hh:nn:ss";
    String TimeAMString = "AM";
    String TimePMString = "PM";
    String ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    String LongMonthNames[12] = {"January", "February", "March", "April", "May", "June",
                                 "July", "August", "September", "October", "November", "December"};
    String ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    String LongDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                              "Friday", "Saturday"};
    int TwoDigitYearCenturyWindow = 50;

    // The settings of a locale ("" = the user's, from LC_ALL / LC_TIME / LC_NUMERIC /
    // LANG). The "C" and "POSIX" locales, and a locale the C library cannot load, give
    // the fallback of Invariant(): ISO dates "yyyy-mm-dd", "." decimals.
    static TFormatSettings Create(const String& LocaleName = String());
    // Locale-independent settings: the fallback above.
    static TFormatSettings Invariant();
};

// The process-wide settings, filled from the system locale at start-up.
extern TFormatSettings FormatSettings;

// Shortest text that reads back to the same value (up to 15 significant digits),
// with the settings' decimal separator; "NAN", "INF", "-INF" for the special values.
String FloatToStr(double Value);
String FloatToStr(double Value, const TFormatSettings& AFormatSettings);
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
String FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);
String FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits,
                   const TFormatSettings& AFormatSettings);
// Blanks around are allowed; the decimal separator is the settings' one; an exponent
// may follow. Anything else (or an empty text) is invalid.
bool TryStrToFloat(const String& S, double& Value);
bool TryStrToFloat(const String& S, double& Value, const TFormatSettings& AFormatSettings);
double StrToFloat(const String& S);           // EConvertError "'x' is not a valid floating point value"
double StrToFloat(const String& S, const TFormatSettings& AFormatSettings);
double StrToFloatDef(const String& S, double Default);

constexpr double MSecsPerDay = 86400000.0;
constexpr double DateDelta = 693594;   // days from 0001-01-01 to 1899-12-30
constexpr double UnixDateDelta = 25569;

bool IsLeapYear(int Year);
int DaysInAMonth(int Year, int Month);
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
TDateTime EncodeDate(int Year, int Month, int Day);   // EConvertError "Invalid argument to date encode"
void DecodeDate(TDateTime Date, uint16_t& Year, uint16_t& Month, uint16_t& Day);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);   // "Invalid argument to time encode"
void DecodeTime(TDateTime Time, uint16_t& Hour, uint16_t& Min, uint16_t& Sec, uint16_t& MSec);
int DayOfWeek(TDateTime Date);   // 1 = Sunday ... 7 = Saturday
TDateTime Date();                // today, local time, no fraction
TDateTime Time();                // the time of day, local
TDateTime Now();
TDateTime DateOf(TDateTime Value);
TDateTime UnixToDateTime(int64_t Seconds);

// Pattern letters: c, d, dd, ddd, dddd, ddddd (short date), dddddd (long date), m, mm, mmm,
// mmmm (m right after h/hh is minutes), yy, yyyy, h, hh, n, nn, s, ss, z, zzz, t (short
// time), tt (long time), am/pm, a/p, ampm, / (date separator), : (time separator),
// "..." and '...' literal text. Other characters are copied.
String FormatDateTime(const String& Format, TDateTime Value);
String FormatDateTime(const String& Format, TDateTime Value, const TFormatSettings& AFormatSettings);
String DateToStr(TDateTime Value);
String DateToStr(TDateTime Value, const TFormatSettings& AFormatSettings);
String TimeToStr(TDateTime Value);
String DateTimeToStr(TDateTime Value);
String DateTimeToStr(TDateTime Value, const TFormatSettings& AFormatSettings);
// Reads a date in the order of the settings' ShortDateFormat (day, month and year in
// whatever order it names them) with the DateSeparator between the numbers; months may
// also be written by name. Two numbers mean the current year; a two-digit year is
// placed by TwoDigitYearCenturyWindow.
bool TryStrToDate(const String& S, TDateTime& Value);
bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings);
TDateTime StrToDate(const String& S);     // EConvertError "'x' is not a valid date"
TDateTime StrToDate(const String& S, const TFormatSettings& AFormatSettings);
TDateTime StrToDateDef(const String& S, TDateTime Default);
bool TryStrToTime(const String& S, TDateTime& Value);
bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings);
bool TryStrToDateTime(const String& S, TDateTime& Value);
bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings);
TDateTime StrToDateTime(const String& S);

// ---------------------------------------------------------------------------------
// Files and paths (the platform's path delimiter here is '/')
// ---------------------------------------------------------------------------------

constexpr char PathDelim = '/';
constexpr char DriveDelim = '\0';
constexpr char PathSep = ':';
extern const char* const sLineBreak;   // "\r\n", the line break of the platform's texts

bool FileExists(const String& FileName);        // a file, not a directory
bool DirectoryExists(const String& Directory);
bool DeleteFile(const String& FileName);
bool RenameFile(const String& OldName, const String& NewName);
bool CreateDir(const String& Dir);
bool ForceDirectories(const String& Dir);
String GetCurrentDir();
String ExpandFileName(const String& FileName);
String ExtractFileName(const String& FileName);   // after the last '/'
String ExtractFilePath(const String& FileName);   // up to and including the last '/'
String ExtractFileDir(const String& FileName);    // ExtractFilePath without the trailing '/'
String ExtractFileExt(const String& FileName);    // ".txt"; "" when the name has no dot
String ChangeFileExt(const String& FileName, const String& Extension);
String IncludeTrailingPathDelimiter(const String& S);
String ExcludeTrailingPathDelimiter(const String& S);
int64_t FileSize(const String& FileName);   // -1 when it cannot be read

// ---------------------------------------------------------------------------------
// GUIDs
// ---------------------------------------------------------------------------------

struct TGUID {
    uint32_t D1 = 0;
    uint16_t D2 = 0;
    uint16_t D3 = 0;
    uint8_t D4[8] = {};
    bool operator==(const TGUID& O) const;
    bool IsEmpty() const;
    static TGUID Empty() { return {}; }
    static TGUID NewGuid();
};

// A random (version 4) GUID; S_OK (0) on success.
int32_t CreateGUID(TGUID& Guid);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
String GUIDToString(const TGUID& Guid);
// The reverse; braces required; EConvertError "'x' is not a valid GUID value" otherwise.
TGUID StringToGUID(const String& S);
bool TryStringToGUID(const String& S, TGUID& Guid);

// ---------------------------------------------------------------------------------
// Format
// ---------------------------------------------------------------------------------

// One argument of Format, as the platform's open array holds it.
struct TVarRec {
    enum Kind { vtInteger, vtUnsigned, vtExtended, vtString, vtChar, vtPointer, vtBoolean };
    Kind VType = vtInteger;
    int64_t VInteger = 0;
    uint64_t VUnsigned = 0;
    double VExtended = 0;
    String VString;
    const void* VPointer = nullptr;

    TVarRec(int V) : VType(vtInteger), VInteger(V) {}
    TVarRec(long V) : VType(vtInteger), VInteger(V) {}
    TVarRec(long long V) : VType(vtInteger), VInteger(V) {}
    TVarRec(unsigned V) : VType(vtUnsigned), VUnsigned(V) {}
    TVarRec(unsigned long V) : VType(vtUnsigned), VUnsigned(V) {}
    TVarRec(unsigned long long V) : VType(vtUnsigned), VUnsigned(V) {}
    TVarRec(short V) : VType(vtInteger), VInteger(V) {}
    TVarRec(unsigned short V) : VType(vtUnsigned), VUnsigned(V) {}
    TVarRec(double V) : VType(vtExtended), VExtended(V) {}
    TVarRec(float V) : VType(vtExtended), VExtended(V) {}
    TVarRec(bool V) : VType(vtBoolean), VInteger(V ? 1 : 0) {}
    TVarRec(char V) : VType(vtChar), VString(1, V) {}
    TVarRec(char32_t V) : VType(vtChar), VString(Utf8Encode(V)) {}
    TVarRec(const char* V) : VType(vtString), VString(V ? V : "") {}
    TVarRec(const String& V) : VType(vtString), VString(V) {}
    TVarRec(std::string_view V) : VType(vtString), VString(V) {}
    TVarRec(const void* V) : VType(vtPointer), VPointer(V) {}
};

// The platform's Format: "%" [index ":"] ["-"] [width] ["." precision] type, with types
// d (decimal), u (unsigned), x (hexadecimal, upper case), s (string), f (fixed), e
// (scientific), g (general), n (number with thousand separators), m (money = n here),
// p (pointer), c (character) and "%%" for "%"; "*" takes width or precision from the
// arguments. A mismatch raises EConvertError "Format '<fmt>' invalid or incompatible
// with argument".
String FormatV(const String& Fmt, const std::vector<TVarRec>& Args);
String FormatV(const String& Fmt, const std::vector<TVarRec>& Args, const TFormatSettings& AFormatSettings);

template <typename... Args>
String Format(const String& Fmt, const Args&... A) {
    return FormatV(Fmt, std::vector<TVarRec>{TVarRec(A)...});
}

} // namespace vcl
