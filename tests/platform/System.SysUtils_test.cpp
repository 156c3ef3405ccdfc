/*
 * Pins the behaviour of the string, number, date, path, GUID and exception routines declared in
 * System.SysUtils.h. Where many inputs share one rule, a local table pairs input with expected
 * result, and a loop runs the rows and usually streams the input so that a failure names its row.
 * Conversions come in two forms: the Try functions report bad input by returning false, while the
 * plain ones raise EConvertError. Tests that depend on separators or date order pass their own
 * TFormatSettings, so the machine's locale does not decide the outcome. Non-ASCII text is spelled
 * as UTF-8 byte escapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <stdlib.h>
#include <unistd.h>

#include "System.SysUtils.h"

using namespace vcl;

namespace {

// ---------------------------------------------------------------------------------
// Exceptions
// ---------------------------------------------------------------------------------

TEST(SysUtilsException, BaseExceptionWalksToTheInnermost) {
    // The nesting builds a chain of three: "outer" holds "middle", which holds "innermost".
    // InnerException() goes one step down the chain, BaseException() goes to its end.
    try {
        try {
            try {
                throw EConvertError("innermost");
            } catch (...) {
                // This has to run inside the handler, while the conversion error is still the
                // current exception, because that is the one that becomes the inner exception.
                RaiseOuterException(EListError("middle"));
            }
        } catch (...) {
            RaiseOuterException(Exception("outer"));
        }
    } catch (Exception& e) {
        EXPECT_EQ(e.Message(), "outer");
        ASSERT_NE(e.InnerException(), nullptr);
        EXPECT_EQ(e.InnerException()->Message(), "middle");
        EXPECT_EQ(e.BaseException()->Message(), "innermost");
        EXPECT_EQ(e.BaseException()->ClassName(), "EConvertError");
        // Returning here is the success path. Without it the test would run on into the FAIL
        // below, which is meant for the case where nothing was thrown.
        return;
    }
    FAIL() << "nothing raised";
}

TEST(SysUtilsException, WithoutInnerTheBaseIsItself) {
    Exception e("alone");
    // Addresses are compared, so BaseException() must return the object itself and not an equal
    // copy.
    EXPECT_EQ(e.BaseException(), &e);
    EXPECT_EQ(e.InnerException(), nullptr);
    EXPECT_STREQ(e.what(), "alone");
    // what() has to follow a later SetMessage, so text kept for what() must not go stale.
    e.SetMessage("changed");
    EXPECT_STREQ(e.what(), "changed");
}

TEST(SysUtilsException, AnInnerStdExceptionIsKeptButNotWalked) {
    try {
        try {
            throw std::runtime_error("std");
        } catch (...) {
            RaiseOuterException(Exception("outer"));
        }
    } catch (Exception& e) {
        // std::runtime_error does not derive from Exception, so it cannot be returned as one. It
        // stays reachable as an exception pointer, and the walk to the base stops at "outer".
        EXPECT_EQ(e.InnerException(), nullptr);
        EXPECT_TRUE(e.InnerExceptionPtr() != nullptr);
        EXPECT_EQ(e.BaseException(), &e);
    }
}

TEST(SysUtilsException, AssertNamesFileAndLine) {
    EXPECT_NO_THROW(Assert(true, "Vexa.Dialogs", 1601));
    try {
        Assert(false, "Vexa.Dialogs", 1601);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "Assertion failure (Vexa.Dialogs, line 1601)");
    }
}

TEST(SysUtilsException, LastOSErrorCarriesCodeAndText) {
    // Setting the code by hand gives a known value without needing a system call that fails.
    SetLastError(5);
    EXPECT_EQ(GetLastError(), 5u);
    try {
        RaiseLastOSError();
        FAIL();
    } catch (const EOSError& e) {
        EXPECT_EQ(e.ErrorCode(), 5u);
        // rfind with position 0 can match only at the start, which makes this a prefix check. The
        // system's own wording after the line break varies, so the next check only asks that there
        // is some.
        EXPECT_EQ(e.Message().rfind("System Error.  Code: 5.\n", 0), 0u) << e.Message();
        EXPECT_GT(e.Message().size(), std::string("System Error.  Code: 5.\n").size());
    }
    EXPECT_THROW(Abort(), EAbort);
}

// ---------------------------------------------------------------------------------
// UTF-8
// ---------------------------------------------------------------------------------

TEST(SysUtilsUtf8, LengthSliceAndCopyCountCodePoints) {
    // The characters take 1, 2, 3, 4 and 1 bytes: 11 bytes but 5 code points, so counting bytes by
    // mistake gives a different answer in the checks below.
    const String s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";   // a é € 😀 z
    EXPECT_EQ(Utf8Length(s), 5u);
    // Utf8Slice counts from 0, while Copy and Pos count from 1. Start 1 therefore skips the "a"
    // and takes the next two characters.
    EXPECT_EQ(Utf8Slice(s, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Utf8Slice(s, 3), "\xF0\x9F\x98\x80z");
    // A start beyond the end gives empty text and no error.
    EXPECT_EQ(Utf8Slice(s, 9, 2), "");
    EXPECT_EQ(Copy(s, 2, 1), "\xC3\xA9");
    EXPECT_EQ(Copy(s, 0, 2), "a\xC3\xA9");   // index below 1 counts as 1
    EXPECT_EQ(Copy(s, 5, 100), "z");
    // The euro sign begins at the fourth byte but is the third character, and Pos reports the
    // character.
    EXPECT_EQ(Pos("\xE2\x82\xAC", s), 3);
    EXPECT_EQ(Pos("z", s, 5), 5);
    EXPECT_EQ(Pos("q", s), 0);
    // An empty search text counts as not found, unlike std::string::find, which would match it at
    // the start.
    EXPECT_EQ(Pos("", s), 0);
}

TEST(SysUtilsUtf8, InvalidBytesDecodeToReplacementWithoutOverrun) {
    // Each rejected byte yields one U+FFFD and decoding resumes at the very next byte. So E2 82
    // gives two replacements, and the "a" after a stray 80 survives.
    struct Case {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"\xC3", U"\uFFFD"},                       // truncated at the very end
        {"\xE2\x82", U"\uFFFD\uFFFD"},             // truncated three-byte form
        {"\x80" "a", U"\uFFFDa"},                  // stray continuation
        {"\xC0\xAF", U"\uFFFD\uFFFD"},             // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},   // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},   // beyond U+10FFFF
        {"\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        // A copy in an exact-size heap buffer lets the sanitizer catch any overrun.
        std::unique_ptr<char[]> exact(new char[c.bytes.size()]);
        std::memcpy(exact.get(), c.bytes.data(), c.bytes.size());
        // The view has no terminating zero behind it, so the decoder must stop by length alone.
        EXPECT_EQ(Utf8ToUtf32(std::string_view(exact.get(), c.bytes.size())), c.expected);
        EXPECT_FALSE(IsValidUtf8(c.bytes));
    }
    // Validity cannot be judged by looking for U+FFFD in the decoded text, since the character may
    // also be there legitimately.
    EXPECT_TRUE(IsValidUtf8("ok \xEF\xBF\xBD"));   // a real U+FFFD is valid
}

TEST(SysUtilsUtf8, Utf16RoundTripWithSurrogates) {
    const String s = "x\xF0\x9F\x98\x80\xC3\xA9";
    const std::u16string w = Utf8ToUtf16(s);
    // The emoji lies above U+FFFF and takes two UTF-16 units, so the expected text has four units
    // for three characters.
    EXPECT_EQ(w, u"x\U0001F600\u00E9");
    EXPECT_EQ(Utf16ToUtf8(w), s);
    // A surrogate without its partner has no UTF-8 form. It turns into U+FFFD, so such text does
    // not survive a round trip.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");   // lone surrogate
    // The cast gives the null a character pointer type for the call; a null pointer reads as empty
    // text.
    EXPECT_EQ(Utf16ToUtf8(static_cast<const char16_t*>(nullptr)), "");
}

TEST(SysUtilsUtf8, IteratorVisitsEachCodePointWithItsOffset) {
    std::u32string seen;
    std::vector<size_t> offsets;
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xA9 escape.
    const String s = "a\xC3\xA9" "b";
    Utf8CodePoints points(s);
    for (auto it = points.begin(); it != points.end(); ++it) {
        seen += *it;
        // Offset() is read before the increment, so it is the start of the character just
        // appended.
        offsets.push_back(it.Offset());
    }
    EXPECT_EQ(seen, U"a\u00E9b");
    // Offsets count bytes: the accented letter fills bytes 1 and 2, which puts "b" at 3.
    EXPECT_EQ(offsets, (std::vector<size_t>{0, 1, 3}));
}

// ---------------------------------------------------------------------------------
// Case, comparison, small string routines
// ---------------------------------------------------------------------------------

TEST(SysUtilsCase, AsciiFormsLeaveOtherLettersAlone) {
    // Only the ASCII letters change. The two bytes of the accented letter must come through
    // untouched, or the text would stop being valid UTF-8.
    EXPECT_EQ(UpperCase("abc \xC3\xA9"), "ABC \xC3\xA9");
    EXPECT_EQ(LowerCase("ABC \xC3\x89"), "abc \xC3\x89");
    EXPECT_TRUE(SameText("Button1", "BUTTON1"));
    EXPECT_FALSE(SameText("\xC3\xA9", "\xC3\x89"));
    // The same two words order differently here and in the next line: without case "apple"
    // precedes "banana", by bytes it follows "Banana".
    EXPECT_LT(CompareText("apple", "Banana"), 0);
    EXPECT_GT(CompareStr("apple", "Banana"), 0);   // byte order: 'a' > 'B'
}

TEST(SysUtilsCase, AnsiFormsFoldUnicodeLetters) {
    // The sharp s stays as it is, because Unicode's one-to-one case mapping gives it no capital.
    // The accented and Cyrillic letters do change.
    EXPECT_EQ(AnsiUpperCase("stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9 \xD0\xB4"), "STRA\xC3\x9F" "E \xC3\x89T\xC3\x89 \xD0\x94");
    EXPECT_EQ(AnsiLowerCase("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(AnsiSameText("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"));
    // Exactly -1, 0 and 1 are expected, not just a sign. When one text is the beginning of the
    // other, the longer one is greater.
    EXPECT_EQ(AnsiCompareText("abc", "ABD"), -1);
    EXPECT_EQ(AnsiCompareText("ab", "AB"), 0);
    EXPECT_EQ(AnsiCompareText("abc", "AB"), 1);
    // StartsText and EndsText take the searched part first, whereas ContainsText takes the whole
    // text first.
    EXPECT_TRUE(StartsText("HEL", "hello"));
    EXPECT_TRUE(EndsText("LO", "hello"));
    EXPECT_TRUE(ContainsText("Hello World", "o w"));
    // A prefix longer than the text is simply no match.
    EXPECT_FALSE(StartsText("hello!", "hello"));
}

TEST(SysUtilsStrings, TrimAndReplace) {
    EXPECT_EQ(Trim("\t  a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    // Without rfReplaceAll only the first match is replaced.
    EXPECT_EQ(StringReplace("a-b-c", "-", "+", {}), "a+b-c");
    EXPECT_EQ(StringReplace("a-b-c", "-", "+", {rfReplaceAll}), "a+b+c");
    // Case is ignored for matching only. The characters outside the matches keep theirs, so the
    // leading "A" and "a" stay different.
    EXPECT_EQ(StringReplace("Abc aBC", "bc", "X", {rfReplaceAll, rfIgnoreCase}), "AX aX");
    EXPECT_EQ(StringReplace("\xC3\x89t\xC3\xA9", "\xC3\xA9", "e", {rfReplaceAll, rfIgnoreCase}), "ete");
    // An empty pattern would match at every position, so the text is returned unchanged.
    EXPECT_EQ(StringReplace("aaa", "", "x", {rfReplaceAll}), "aaa");
    // The final "\r" lacks its "\n" and is not a match, so it stays.
    EXPECT_EQ(StringReplace("\r\n\r", "\r\n", "<br>", {rfReplaceAll}), "<br>\r");
}

TEST(SysUtilsStrings, QuotingAndIdentifiers) {
    // A quote inside the text is doubled. AnsiDequotedStr undoes this: it drops the outer quotes
    // and folds a doubled one into a single one.
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(AnsiDequotedStr("\"a\"\"b\"", '"'), "a\"b");
    // Text that does not start with the quote character comes back as it was.
    EXPECT_EQ(AnsiDequotedStr("plain", '"'), "plain");
    EXPECT_TRUE(IsValidIdent("Button_1"));
    EXPECT_TRUE(IsValidIdent("_x"));
    EXPECT_FALSE(IsValidIdent("1Button"));
    EXPECT_FALSE(IsValidIdent("a b"));
    EXPECT_FALSE(IsValidIdent(""));
    // With true as second argument, dots may join identifiers. "Form1." fails because nothing
    // follows its dot.
    EXPECT_TRUE(IsValidIdent("Form1.Button1", true));
    EXPECT_FALSE(IsValidIdent("Form1.", true));
}

// ---------------------------------------------------------------------------------
// Numbers and Booleans
// ---------------------------------------------------------------------------------

TEST(SysUtilsConvert, TryStrToIntFollowsThePlatformSyntax) {
    // Decimal input must fit the signed 32-bit range, but hexadecimal input may fill all 32 bits:
    // $FFFFFFFF is accepted and gives -1, while 4294967295 written in decimal would be too large.
    // The value column is not used in rows where ok is false.
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"0", true, 0},
        {"123", true, 123},
        {"-123", true, -123},
        {"+7", true, 7},
        {"  42", true, 42},        // leading blanks are skipped
        {"42 ", false, 0},         // trailing text is not
        {"$FF", true, 255},
        {"$ff", true, 255},
        {"0x10", true, 16},
        {"x1F", true, 31},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},   // the 32-bit pattern
        {"$100000000", false, 0},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},   // overflow is an error, not a wrap
        {"-2147483648", true, INT32_MIN},
        {"-2147483649", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // No accepted row yields -999, so finding it afterwards proves that a failed conversion
        // did not write to the variable, not even a zero.
        int32_t v = -999;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        else EXPECT_EQ(v, -999) << c.text << " must leave the value alone";
    }
}

TEST(SysUtilsConvert, Int64AndDefaults) {
    int64_t v;
    EXPECT_TRUE(TryStrToInt64("9223372036854775807", v));
    EXPECT_EQ(v, INT64_MAX);
    // The smallest value has no positive counterpart in 64 bits, so parsing the digits first and
    // negating afterwards would overflow here. IntToStr meets the same limit below.
    EXPECT_TRUE(TryStrToInt64("-9223372036854775808", v));
    EXPECT_EQ(v, INT64_MIN);
    EXPECT_FALSE(TryStrToInt64("9223372036854775808", v));
    // The same text is refused by TryStrToInt above, since it needs 33 bits.
    EXPECT_TRUE(TryStrToInt64("$100000000", v));
    EXPECT_EQ(v, 0x100000000LL);
    EXPECT_EQ(StrToIntDef("nope", 7), 7);
    EXPECT_EQ(StrToIntDef("-3", 7), -3);
    EXPECT_THROW(StrToInt("abc"), EConvertError);
    try {
        StrToInt("abc");
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    // The second argument is a minimum width: 255 is padded to four digits, but -1 keeps all 16
    // digits of its 64-bit pattern although only two were asked for.
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

TEST(SysUtilsConvert, Booleans) {
    // Words match without regard to case, and a number is true unless it is 0. Blanks are allowed
    // on both sides, whereas TryStrToInt refuses trailing ones.
    struct Case {
        const char* text;
        bool ok;
        bool value;
    } cases[] = {
        {"True", true, true}, {"true", true, true}, {"TRUE", true, true}, {"False", true, false},
        {"fAlSe", true, false}, {"0", true, false}, {"1", true, true}, {"-1", true, true},
        {"42", true, true}, {" true ", true, true}, {"yes", false, false}, {"", false, false},
        {"t", false, false},
    };
    for (const Case& c : cases) {
        bool v = false;
        EXPECT_EQ(TryStrToBool(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_THROW(StrToBool("yes"), EConvertError);
    EXPECT_EQ(BoolToStr(true, true), "True");
    EXPECT_EQ(BoolToStr(false, true), "False");
    // Without the second argument the result is numeric, "-1" or "0". Both texts are rows of the
    // table above, so the output can be read back.
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false), "0");
}

TEST(SysUtilsConvert, FloatTextUnderFormatSettings) {
    TFormatSettings dot = TFormatSettings::Invariant();
    TFormatSettings comma = dot;
    comma.DecimalSeparator = ',';
    comma.ThousandSeparator = '.';
    // Output carries at most 15 significant digits, as the row for one third shows. The rows also
    // mark where exponent form begins: 123456789012345 is still written out but 1E15 is not, and
    // 0.00001 is but 1E-6 is not.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"}, {1.5, "1.5"}, {-2.25, "-2.25"}, {0.1, "0.1"}, {100, "100"},
        {1e15, "1E15"}, {123456789012345.0, "123456789012345"}, {0.00001, "0.00001"},
        {0.000001, "1E-6"}, {1.0 / 3.0, "0.333333333333333"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToStr(c.value, dot), c.text);
        double back;
        ASSERT_TRUE(TryStrToFloat(c.text, back, dot)) << c.text;
        // The tolerance scales with the value, because text of 15 digits cannot restore every bit.
        // For one third the error is about 3.3E-16 against an allowed 3.3E-15; for 0 the tolerance
        // is 0 and the result must be exact.
        EXPECT_NEAR(back, c.value, std::fabs(c.value) * 1e-14) << c.text;
    }
    EXPECT_EQ(FloatToStr(1.5, comma), "1,5");
    EXPECT_DOUBLE_EQ(StrToFloat("1,5", comma), 1.5);
    double v;
    EXPECT_FALSE(TryStrToFloat("1.5", v, comma));   // '.' is not the separator here
    EXPECT_FALSE(TryStrToFloat("", v, dot));
    // An exponent mark without digits is an error and must not be read as plain 1.
    EXPECT_FALSE(TryStrToFloat("1e", v, dot));
    EXPECT_FALSE(TryStrToFloat("1e999", v, dot));   // overflow
    EXPECT_TRUE(TryStrToFloat(" 2.5e3 ", v, dot));
    EXPECT_DOUBLE_EQ(v, 2500);
    EXPECT_THROW(StrToFloat("x", dot), EConvertError);
    EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 2, dot), "1,234,567.89");
    // The value rounds to zero, and the minus sign has to go with it: "-0.00" would be wrong.
    EXPECT_EQ(FloatToStrF(-0.001, ffFixed, 15, 2, dot), "0.00");
}

TEST(SysUtilsConvert, FormatDirectives) {
    // The calls run while the table is being built, so an exception from one of them ends the test
    // before the loop starts. "%1:s" picks an argument by its index from 0, and "%*d" takes its
    // width from the arguments, here 4 and then the value 7.
    struct Case {
        String got;
        const char* expected;
    } cases[] = {
        {Format("%d items", 3), "3 items"},
        {Format("%5d|%-5d|", 42, 42), "   42|42   |"},
        {Format("%.3d", 7), "007"},
        {Format("%x", 255), "FF"},
        {Format("%s and %s", "a", String("b")), "a and b"},
        {Format("%.2s", "abc"), "ab"},
        {Format("%.2f", 3.14159), "3.14"},
        {Format("%8.1f|", -2.5), "    -2.5|"},
        {Format("100%%"), "100%"},
        {Format("%1:s %0:s", "world", "hello"), "hello world"},
        {Format("%*d", 4, 7), "   7"},
        {Format("%n", 1234567.0), "1,234,567.00"},
        {Format("%g", 0.5), "0.5"},
        {Format("%u", 4294967295u), "4294967295"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    // Arguments are checked against the directive at run time: a text or a fraction for %d, a
    // missing argument and a lone "%" at the end all raise.
    EXPECT_THROW(Format("%d", "text"), EConvertError);
    EXPECT_THROW(Format("%s"), EConvertError);
    EXPECT_THROW(Format("%d", 1.5), EConvertError);
    EXPECT_THROW(Format("abc %"), EConvertError);
}

// ---------------------------------------------------------------------------------
// Dates
// ---------------------------------------------------------------------------------

TEST(SysUtilsDates, EncodeDecodeRoundTrips) {
    // Dates count days from 1899-12-30, which is 0. Thus 1899-12-31 is 1 and 1900-01-01 is 2.
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526);
    // The rows sit at the edges: the first and last supported years, a leap day in a century year
    // divisible by 400, the day before day zero, and the last day of February 1900.
    struct Ymd {
        int y, m, d;
    } dates[] = {{1, 1, 1}, {1600, 2, 29}, {1899, 12, 29}, {1900, 2, 28}, {2000, 2, 29},
                 {2024, 12, 31}, {9999, 12, 31}};
    for (const Ymd& c : dates) {
        uint16_t y, m, d;
        DecodeDate(EncodeDate(c.y, c.m, c.d), y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
    TDateTime unused;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, unused));
    EXPECT_FALSE(TryEncodeDate(2023, 13, 1, unused));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, unused));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, unused));   // not a leap year
    EXPECT_THROW(EncodeDate(2023, 4, 31), EConvertError);
    // Days are numbered from Sunday as 1.
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 1)), 2);   // a Monday
}

TEST(SysUtilsDates, TimeOfDayAndNegativeDates) {
    // The whole part holds the day and the fraction the time, so adding the two combines them.
    // This time has no exact binary fraction, so decoding must round to the millisecond; cutting
    // off could yield 249.
    const TDateTime t = EncodeDate(2020, 5, 17) + EncodeTime(13, 45, 30, 250);
    uint16_t h, n, s, ms;
    DecodeTime(t, h, n, s, ms);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(n, 45);
    EXPECT_EQ(s, 30);
    EXPECT_EQ(ms, 250);
    // Before 1899-12-30 the fraction is still the time of day.
    const TDateTime before = -1.25;
    uint16_t y, m, d;
    // The whole part is cut towards zero and the fraction taken without its sign: -1 is 29
    // December and 0.25 of a day is 06:00. Rounding down instead would give 28 December at 18:00.
    DecodeDate(before, y, m, d);
    DecodeTime(before, h, n, s, ms);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 6);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(SysUtilsDates, FormatDateTimePatterns) {
    TFormatSettings fs = TFormatSettings::Invariant();
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.DateSeparator = '.';
    const TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
    // A "/" in the pattern prints DateSeparator, which is why "d/m/yy" shows dots. "ddddd" stands
    // for the whole ShortDateFormat, and "c" adds the time to it. Quoted text is copied, so the
    // "D" of "Day" is not taken for a day field.
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"yyyy-mm-dd", "2024-03-05"},
        {"d/m/yy", "5.3.24"},
        {"ddd dddd", "Tue Tuesday"},
        {"mmm mmmm", "Mar March"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"h:mm", "14:07"},              // m right after h is minutes
        {"hh:mm am/pm", "02:07 pm"},
        {"ddddd", "05.03.2024"},
        {"\"Day\" d", "Day 5"},
        {"'at' h", "at 14"},
        {"c", "05.03.2024 14:07:09"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, t, fs), c.expected) << c.format;
}

TEST(SysUtilsDates, StrToDateRoundTripsInEachOrder) {
    struct Order {
        const char* format;
        char separator;
        const char* text;
    } orders[] = {
        {"yyyy-mm-dd", '-', "2024-03-05"},
        {"dd.mm.yyyy", '.', "05.03.2024"},
        {"m/d/yyyy", '/', "3/5/2024"},
    };
    const TDateTime date = EncodeDate(2024, 3, 5);
    for (const Order& o : orders) {
        TFormatSettings fs = TFormatSettings::Invariant();
        fs.ShortDateFormat = o.format;
        fs.DateSeparator = o.separator;
        EXPECT_EQ(DateToStr(date, fs), o.text);
        // The starting value differs from the expected date, so a parser that returns true without
        // storing a result is noticed.
        TDateTime back = -1;
        ASSERT_TRUE(TryStrToDate(o.text, back, fs)) << o.text;
        EXPECT_DOUBLE_EQ(back, date);
        // A month and day of two digits also test the unpadded "m/d/yyyy" order, which the first
        // date fills with single digits.
        EXPECT_DOUBLE_EQ(StrToDate(DateToStr(EncodeDate(1999, 12, 31), fs), fs), EncodeDate(1999, 12, 31));
    }
}

TEST(SysUtilsDates, InvalidDatesAreRejected) {
    TFormatSettings fs = TFormatSettings::Invariant();   // yyyy-mm-dd
    TDateTime v = 123;
    // The bad texts cover too few and too many fields, impossible days and months, the wrong
    // separator, trailing text, a leading sign and an empty field.
    for (const char* bad : {"", "2024", "2024-02-30", "2024-13-01", "2024-01-01-01", "abc",
                            "2024/01/01", "2024-01-01 junk", "-2024-01-01", "2024--01"}) {
        EXPECT_FALSE(TryStrToDate(bad, v, fs)) << bad;
    }
    // After ten refusals the variable still holds its first value, so failure never writes to it.
    EXPECT_DOUBLE_EQ(v, 123);
    try {
        StrToDate("2024-02-30", fs);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'2024-02-30' is not a valid date");
    }
}

TEST(SysUtilsDates, TwoDigitYearsAndMissingYear) {
    TFormatSettings fs = TFormatSettings::Invariant();
    fs.ShortDateFormat = "dd/mm/yy";
    fs.DateSeparator = '/';
    uint16_t thisYear, m, d;
    // The current year is read from the clock, so the expectations do not age.
    DecodeDate(Date(), thisYear, m, d);
    TDateTime v;
    ASSERT_TRUE(TryStrToDate("01/02/05", v, fs));
    uint16_t y;
    DecodeDate(v, y, m, d);
    EXPECT_EQ(y % 100, 5);
    // A two-digit year is placed in a century near today, at most 50 years away, rather than in a
    // fixed one.
    EXPECT_LE(std::abs(static_cast<int>(y) - static_cast<int>(thisYear)), 50);
    // With two fields only, the text is read as day and month, and the current year is filled in.
    ASSERT_TRUE(TryStrToDate("01/02", v, fs));
    DecodeDate(v, y, m, d);
    EXPECT_EQ(y, thisYear);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(d, 1);
}

TEST(SysUtilsDates, DateTimeTextRoundTrip) {
    TFormatSettings fs = TFormatSettings::Invariant();
    const TDateTime t = EncodeDate(2021, 7, 4) + EncodeTime(9, 30, 15, 0);
    const String text = DateTimeToStr(t, fs);
    EXPECT_EQ(text, "2021-07-04 09:30:15");
    TDateTime back;
    ASSERT_TRUE(TryStrToDateTime(text, back, fs));
    // The allowed difference of 1E-9 days is under a tenth of a millisecond, enough for rounding
    // but far below the one second that the text can express.
    EXPECT_NEAR(back, t, 1e-9);
    EXPECT_TRUE(TryStrToTime("2:15 PM", back, fs));
    EXPECT_NEAR(back, EncodeTime(14, 15, 0, 0), 1e-9);
    EXPECT_FALSE(TryStrToTime("25:00", back, fs));
}

TEST(SysUtilsDates, FormatSettingsFollowTheLocaleWithAnIsoFallback) {
    const TFormatSettings c = TFormatSettings::Create("C");
    EXPECT_EQ(c.ShortDateFormat, "yyyy-mm-dd");
    EXPECT_EQ(c.DateSeparator, '-');
    EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 5), c), "2024-03-05");
    const TFormatSettings unknown = TFormatSettings::Create("xx_NOWHERE.UTF-8");
    EXPECT_EQ(unknown.ShortDateFormat, c.ShortDateFormat);
    // A real locale, when the system has one, maps its own date order.
    const TFormatSettings de = TFormatSettings::Create("de_DE.UTF-8");
    // The ISO fallback uses "-", so a dot shows that the German locale was really found. On a
    // system without it, these checks are skipped.
    if (de.DateSeparator == '.') {
        EXPECT_EQ(de.ShortDateFormat, "dd.mm.yyyy");
        EXPECT_EQ(de.DecimalSeparator, ',');
    }
    // Whatever the process locale, the global settings read their own dates back.
    TDateTime back;
    // No settings are passed, so the global ones apply. Day 22 cannot be a month, so reading the
    // fields in a different order would fail.
    ASSERT_TRUE(TryStrToDate(DateToStr(EncodeDate(2030, 11, 22)), back));
    EXPECT_DOUBLE_EQ(back, EncodeDate(2030, 11, 22));
}

// ---------------------------------------------------------------------------------
// Files and GUIDs
// ---------------------------------------------------------------------------------

TEST(SysUtilsFiles, NameParts) {
    EXPECT_EQ(ExtractFileName("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(ExtractFilePath("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(ExtractFileDir("/a/b/c.txt"), "/a/b");
    // Only the last dot counts, and in the next line a dot in a directory name does not count at
    // all.
    EXPECT_EQ(ExtractFileExt("/a/b/c.tar.gz"), ".gz");
    EXPECT_EQ(ExtractFileExt("/a.dir/file"), "");
    EXPECT_EQ(ChangeFileExt("/a/b/c.txt", ".md"), "/a/b/c.md");
    EXPECT_EQ(ChangeFileExt("noext", ".md"), "noext.md");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
    // Several trailing slashes are removed together, not just one.
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp//"), "/tmp");
    EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
}

TEST(SysUtilsFiles, ExistenceChecks) {
    // mkstemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char name[] = "/tmp/vexa_sysutils_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // Only the descriptor is released; the empty file stays on disk for the checks below.
    close(fd);
    EXPECT_TRUE(FileExists(name));
    EXPECT_FALSE(FileExists("/tmp"));   // a directory is not a file
    EXPECT_TRUE(DirectoryExists("/tmp"));
    EXPECT_TRUE(DeleteFile(name));
    EXPECT_FALSE(FileExists(name));
    // The second attempt fails because the file is gone, and the error code must be read before
    // another call can replace it.
    EXPECT_FALSE(DeleteFile(name));
    EXPECT_NE(GetLastError(), 0u);
}

TEST(SysUtilsGuid, CreateAndFormat) {
    std::set<String> seen;
    for (int i = 0; i < 50; ++i) {
        TGUID g;
        EXPECT_EQ(CreateGUID(g), 0);
        const String s = GUIDToString(g);
        // 32 digits, 4 hyphens and 2 braces make 38. The assertion stops the test on a wrong
        // length, which keeps the indexing below within the text.
        ASSERT_EQ(s.size(), 38u);
        EXPECT_EQ(s[0], '{');
        EXPECT_EQ(s[37], '}');
        // Index 15 is the first digit of the third group, after the brace, 8 digits, a hyphen, 4
        // digits and another hyphen.
        EXPECT_EQ(s[15], '4');   // version 4
        EXPECT_EQ(s.find_first_of("abcdef"), String::npos);
        EXPECT_EQ(StringToGUID(s), g);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 50u);
    // Known fields fix the print order: the integers appear with their highest digit first, and
    // the eight bytes follow in array order, with the first two forming the fourth group.
    TGUID fixed{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    EXPECT_EQ(GUIDToString(fixed), "{01234567-89AB-CDEF-0123-456789ABCDEF}");
    // The braces are required. The next text has the right length and shape but ends in a letter
    // that is not a hex digit.
    EXPECT_THROW(StringToGUID("01234567-89AB-CDEF-0123-456789ABCDEF"), EConvertError);
    EXPECT_THROW(StringToGUID("{01234567-89AB-CDEF-0123-456789ABCDEG}"), EConvertError);
}

} // namespace
