// UTF-8 helpers, case mapping, comparison and the small string routines.
#include "System.SysUtils.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <locale.h>

namespace vcl {

// ---------------------------------------------------------------------------------
// UTF-8
// ---------------------------------------------------------------------------------

namespace {

// Decodes and encodes UTF-8, converts it to and from UTF-16 and UTF-32, and builds case mapping,
// comparison, searching, replacing and quoting on top. Utf8Decode steps through text by a byte
// position and Utf8Append writes code points back; malformed input becomes ReplacementCharacter
// instead of an error. Copy and Pos count code points from 1, while the decoder and
// AnsiExtractQuotedStr work with byte offsets from 0. UpperCase, LowerCase and CompareText change
// or ignore case for ASCII letters alone, whereas the Ansi case functions go through UnicodeUpper
// and UnicodeLower, which share one locale opened on first use.
bool IsContinuation(unsigned char B) { return (B & 0xC0) == 0x80; }

} // namespace

// Within the text Pos moves by at least one byte per call, so loops that run until Pos reaches the
// size end. The result 0 means either the end or a real zero byte; test Pos to tell them apart.
char32_t Utf8Decode(std::string_view S, size_t& Pos) {
    if (Pos >= S.size()) {
        Pos = S.size();
        return 0;
    }
    const auto lead = static_cast<unsigned char>(S[Pos]);
    if (lead < 0x80) {
        ++Pos;
        return lead;
    }
    size_t length;
    char32_t value;
    char32_t minimum;
    // The lead byte gives the length and the top bits of the value; minimum is the smallest code
    // point that needs that length. For E2 82 AC the value runs 0x2, 0x82, 0x20AC.
    if ((lead & 0xE0) == 0xC0) {
        length = 2; value = lead & 0x1F; minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3; value = lead & 0x0F; minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4; value = lead & 0x07; minimum = 0x10000;
    } else {
        ++Pos;   // a stray continuation byte or an invalid lead byte
        return ReplacementCharacter;
    }
    if (Pos + length > S.size()) {
        ++Pos;   // truncated sequence at the end: never read past it
        return ReplacementCharacter;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(S[Pos + i]);
        if (!IsContinuation(b)) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded in its
            // own right: C3 41 gives a replacement and then 'A'.
            ++Pos;
            return ReplacementCharacter;
        }
        value = (value << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are invalid.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        // The remaining bytes are met again as stray continuation bytes, so the overlong C0 80
        // yields two replacements.
        ++Pos;
        return ReplacementCharacter;
    }
    Pos += length;
    return value;
}

void Utf8Append(String& S, char32_t C) {
    // Whatever the caller passes, what is appended is well-formed UTF-8.
    if (C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) C = ReplacementCharacter;
    if (C < 0x80) {
        S += static_cast<char>(C);
    } else if (C < 0x800) {
        // U+00E9 becomes C3 A9: the upper bits 0x03 go into the lead byte, the lower six, 0x29,
        // into the continuation byte.
        S += static_cast<char>(0xC0 | (C >> 6));
        S += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        S += static_cast<char>(0xE0 | (C >> 12));
        S += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        S += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        S += static_cast<char>(0xF0 | (C >> 18));
        S += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        S += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        S += static_cast<char>(0x80 | (C & 0x3F));
    }
}

String Utf8Encode(char32_t C) {
    String result;
    Utf8Append(result, C);
    return result;
}

// Malformed bytes count too, one for each replacement Utf8Decode returns.
size_t Utf8Length(std::string_view S) {
    size_t count = 0;
    for (size_t pos = 0; pos < S.size(); ++count) Utf8Decode(S, pos);
    return count;
}

// An Index beyond the text gives S.size(), so callers can pass the result to substr or find
// without a further check.
size_t Utf8Offset(std::string_view S, size_t Index) {
    size_t pos = 0;
    for (size_t i = 0; i < Index && pos < S.size(); ++i) Utf8Decode(S, pos);
    return pos;
}

String Utf8Slice(std::string_view S, size_t Start, size_t Count) {
    const size_t from = Utf8Offset(S, Start);
    size_t to = from;
    for (size_t i = 0; i < Count && to < S.size(); ++i) Utf8Decode(S, to);
    return String(S.substr(from, to - from));
}

// An Index below 1 is moved to 1 without shortening Count, so Copy("abc", 0, 2) is "ab". A Count
// beyond the end takes the rest.
String Copy(const String& S, int64_t Index, int64_t Count) {
    if (Index < 1) Index = 1;
    if (Count <= 0) return String();
    return Utf8Slice(S, static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

bool IsValidUtf8(std::string_view S) {
    size_t pos = 0;
    while (pos < S.size()) {
        // Markup is mostly ASCII: eight bytes without a high bit are skipped at once.
        uint64_t block;
        // memcpy reads the block without needing alignment. pos stays on a character boundary, as
        // a block without high bits cannot stop inside a sequence. When a high bit turns up, a
        // single code point is decoded and the block test is tried again.
        if (pos + 8 <= S.size() && (std::memcpy(&block, S.data() + pos, 8), (block & 0x8080808080808080ull) == 0)) {
            pos += 8;
            continue;
        }
        const size_t before = pos;
        const char32_t c = Utf8Decode(S, pos);
        // A real U+FFFD is three bytes; the replacement for an invalid byte advances one.
        if (c == ReplacementCharacter && pos - before != 3) return false;
    }
    return true;
}

String SanitizeUtf8(std::string_view S) {
    String result;
    result.reserve(S.size());
    for (char32_t c : Utf8CodePoints(S)) Utf8Append(result, c);
    return result;
}

std::u16string Utf8ToUtf16(std::string_view S) {
    std::u16string result;
    result.reserve(S.size());
    for (char32_t c : Utf8CodePoints(S)) {
        // Code points above U+FFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
        // upper ten bits give D83D and lower ten DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            result += static_cast<char16_t>(0xD800 + (c >> 10));
            result += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            result += static_cast<char16_t>(c);
        }
    }
    return result;
}

String Utf16ToUtf8(std::u16string_view S) {
    String result;
    result.reserve(S.size());
    for (size_t i = 0; i < S.size(); ++i) {
        char32_t c = S[i];
        // The next unit is consumed only if it completes the pair. A high surrogate followed by
        // something else is replaced alone, and the following unit is handled in the next round.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < S.size() && S[i + 1] >= 0xDC00 && S[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (S[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = ReplacementCharacter;
        }
        Utf8Append(result, c);
    }
    return result;
}

// Null gives an empty string; other pointers must lead to a zero-terminated text.
String Utf16ToUtf8(const char16_t* S) {
    if (!S) return String();
    return Utf16ToUtf8(std::u16string_view(S));
}

std::u32string Utf8ToUtf32(std::string_view S) {
    std::u32string result;
    for (char32_t c : Utf8CodePoints(S)) result += c;
    return result;
}

String Utf32ToUtf8(std::u32string_view S) {
    String result;
    for (char32_t c : S) Utf8Append(result, c);
    return result;
}

// ---------------------------------------------------------------------------------
// Case
// ---------------------------------------------------------------------------------

namespace {

// The C library's Unicode tables, through a UTF-8 locale of its own so that the
// process locale does not matter.
locale_t UnicodeLocale() {
    // Set up once, at the first call, and kept for the life of the process, so callers must not
    // free it. The first name that opens wins. If none does, the null is kept as well and the
    // fallback tables serve from then on.
    static locale_t loc = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0))) return l;
        }
        return static_cast<locale_t>(0);
    }();
    return loc;
}

// Used only when no UTF-8 locale exists: Latin-1, Latin Extended-A, Greek and Cyrillic.
char32_t FallbackUpper(char32_t C) {
    if (C >= 'a' && C <= 'z') return C - 32;
    // 0xF7 is the division sign, which sits among the letters but has no case; 0xD7, the
    // multiplication sign, is its counterpart in FallbackLower.
    if ((C >= 0xE0 && C <= 0xFE && C != 0xF7)) return C - 32;
    if (C >= 0x100 && C <= 0x17F && (C & 1) && C != 0x131 && C != 0x138) return C - 1;
    // The final sigma 0x3C2 is left out because the position 32 below it, 0x3A2, holds no letter.
    if (C >= 0x3B1 && C <= 0x3C9 && C != 0x3C2) return C - 32;
    if (C >= 0x430 && C <= 0x44F) return C - 32;
    // This Cyrillic row lies 80 from its capitals, not 32: 0x451 maps to 0x401.
    if (C >= 0x450 && C <= 0x45F) return C - 80;
    return C;
}

char32_t FallbackLower(char32_t C) {
    if (C >= 'A' && C <= 'Z') return C + 32;
    if ((C >= 0xC0 && C <= 0xDE && C != 0xD7)) return C + 32;
    if (C >= 0x100 && C <= 0x17F && !(C & 1) && C != 0x130 && C != 0x138) return C + 1;
    if (C >= 0x391 && C <= 0x3A9 && C != 0x3A2) return C + 32;
    if (C >= 0x410 && C <= 0x42F) return C + 32;
    if (C >= 0x400 && C <= 0x40F) return C + 80;
    return C;
}

// Maps one code point to one code point, so their number stays the same while the byte length may
// change. The case-insensitive branch of StringReplace depends on this.
template <typename Map>
String MapCodePoints(const String& S, Map M) {
    String result;
    result.reserve(S.size());
    for (char32_t c : Utf8CodePoints(S)) Utf8Append(result, M(c));
    return result;
}

// Bytes from 0x80 up pass through unchanged, so working byte by byte does not damage multi-byte
// characters.
char AsciiUpper(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C; }
char AsciiLower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C + 32) : C; }

} // namespace

// One code point in, one out: a mapping that needs two letters, such as ß to SS, cannot be
// expressed here.
char32_t UnicodeUpper(char32_t C) {
    if (C < 0x80) return (C >= 'a' && C <= 'z') ? C - 32 : C;
    if (locale_t loc = UnicodeLocale()) return static_cast<char32_t>(towupper_l(static_cast<wint_t>(C), loc));
    return FallbackUpper(C);
}

char32_t UnicodeLower(char32_t C) {
    if (C < 0x80) return (C >= 'A' && C <= 'Z') ? C + 32 : C;
    if (locale_t loc = UnicodeLocale()) return static_cast<char32_t>(towlower_l(static_cast<wint_t>(C), loc));
    return FallbackLower(C);
}

String UpperCase(const String& S) {
    String result = S;
    std::transform(result.begin(), result.end(), result.begin(), AsciiUpper);
    return result;
}

String LowerCase(const String& S) {
    String result = S;
    std::transform(result.begin(), result.end(), result.begin(), AsciiLower);
    return result;
}

String AnsiUpperCase(const String& S) { return MapCodePoints(S, UnicodeUpper); }
String AnsiLowerCase(const String& S) { return MapCodePoints(S, UnicodeLower); }

// Plain byte order, which for valid UTF-8 is also code point order. The result is reduced to -1, 0
// or 1.
int CompareStr(const String& A, const String& B) {
    const int c = A.compare(B);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareText(const String& A, const String& B) {
    const size_t n = std::min(A.size(), B.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned values put non-ASCII bytes after ASCII; as signed char they would sort before
        // it.
        const auto a = static_cast<unsigned char>(AsciiLower(A[i]));
        const auto b = static_cast<unsigned char>(AsciiLower(B[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

bool SameStr(const String& A, const String& B) { return A == B; }
bool SameText(const String& A, const String& B) { return A.size() == B.size() && CompareText(A, B) == 0; }
// Despite the prefix no language-specific collation takes place: this is byte order.
int AnsiCompareStr(const String& A, const String& B) { return CompareStr(A, B); }

// Each text has its own position because the two cases of a letter can differ in byte length.
// Malformed bytes decode to the same replacement and so compare equal to each other. When one text
// is a prefix of the other, the shorter sorts first.
int AnsiCompareText(const String& A, const String& B) {
    size_t pa = 0, pb = 0;
    while (pa < A.size() && pb < B.size()) {
        const char32_t a = UnicodeLower(Utf8Decode(A, pa));
        const char32_t b = UnicodeLower(Utf8Decode(B, pb));
        if (a != b) return a < b ? -1 : 1;
    }
    const bool endA = pa >= A.size(), endB = pb >= B.size();
    return endA && endB ? 0 : (endA ? -1 : 1);
}

bool AnsiSameText(const String& A, const String& B) { return AnsiCompareText(A, B) == 0; }
bool AnsiSameStr(const String& A, const String& B) { return A == B; }

// ---------------------------------------------------------------------------------
// Trimming, searching, replacing, quoting
// ---------------------------------------------------------------------------------

namespace {

// Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and count
// as blank, and trimming would eat into non-ASCII letters.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

} // namespace

String TrimLeft(const String& S) {
    size_t i = 0;
    while (i < S.size() && IsBlank(S[i])) ++i;
    return S.substr(i);
}

String TrimRight(const String& S) {
    size_t n = S.size();
    while (n > 0 && IsBlank(S[n - 1])) --n;
    return S.substr(0, n);
}

String Trim(const String& S) { return TrimRight(TrimLeft(S)); }

String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags) {
    // An empty pattern would match at each position without moving on, so the text is returned as
    // it is.
    if (OldPattern.empty()) return S;
    const bool ignoreCase = Flags.Contains(rfIgnoreCase);
    // Case-insensitive search runs on the lower-cased code points: case mapping keeps
    // the number of code points but not always the number of bytes.
    if (ignoreCase) {
        const String haystack = AnsiLowerCase(S), needle = AnsiLowerCase(OldPattern);
        // h32 is searched and s32 supplies the output; both have the same indices, so the kept
        // parts retain their original case.
        std::u32string s32 = Utf8ToUtf32(S), h32 = Utf8ToUtf32(haystack), n32 = Utf8ToUtf32(needle);
        std::u32string out;
        const std::u32string new32 = Utf8ToUtf32(NewPattern);
        size_t pos = 0;
        while (pos < h32.size()) {
            size_t found = h32.find(n32, pos);
            if (found == std::u32string::npos) break;
            out += s32.substr(pos, found - pos) + new32;
            // Searching resumes after the match in the original text, so inserted text is not
            // searched again: replacing "a" by "aa" ends, and "aa" is found once in "aaa".
            pos = found + n32.size();
            if (!Flags.Contains(rfReplaceAll)) break;
        }
        out += s32.substr(std::min(pos, s32.size()));
        return Utf32ToUtf8(out);
    }
    String result;
    size_t pos = 0;
    while (true) {
        // Bytes suffice here: a valid UTF-8 pattern cannot match starting inside a character,
        // since lead and continuation bytes differ.
        size_t found = S.find(OldPattern, pos);
        if (found == String::npos) break;
        result.append(S, pos, found - pos);
        result += NewPattern;
        pos = found + OldPattern.size();
        if (!Flags.Contains(rfReplaceAll)) break;
    }
    result.append(S, pos, String::npos);
    return result;
}

// Offset and result count code points from 1, while the search runs on bytes. For "b" in "éb" the
// match is at byte 2, one code point precedes it, and the result is 2. 0 means not found, an empty
// SubStr or an Offset below 1.
int Pos(const String& SubStr, const String& S, int Offset) {
    if (SubStr.empty() || Offset < 1) return 0;
    const size_t start = Utf8Offset(S, static_cast<size_t>(Offset - 1));
    const size_t found = S.find(SubStr, start);
    if (found == String::npos) return 0;
    return static_cast<int>(Utf8Length(std::string_view(S).substr(0, found))) + 1;
}

// An empty SubText matches any text; callers for whom that matters must test for it first.
bool StartsStr(const String& SubText, const String& Text) {
    return Text.size() >= SubText.size() && Text.compare(0, SubText.size(), SubText) == 0;
}

bool EndsStr(const String& SubText, const String& Text) {
    return Text.size() >= SubText.size() &&
           Text.compare(Text.size() - SubText.size(), SubText.size(), SubText) == 0;
}

// The text comes first here, the reverse of StartsStr and EndsStr; swapped arguments would still
// compile.
bool ContainsStr(const String& Text, const String& SubText) { return Text.find(SubText) != String::npos; }

// Both sides are lower-cased before lengths are compared, because the mapping can change the
// number of bytes.
bool StartsText(const String& SubText, const String& Text) {
    return StartsStr(AnsiLowerCase(SubText), AnsiLowerCase(Text));
}

bool EndsText(const String& SubText, const String& Text) {
    return EndsStr(AnsiLowerCase(SubText), AnsiLowerCase(Text));
}

bool ContainsText(const String& Text, const String& SubText) {
    return ContainsStr(AnsiLowerCase(Text), AnsiLowerCase(SubText));
}

String AnsiQuotedStr(const String& S, char Quote) {
    String result(1, Quote);
    for (char c : S) {
        result += c;
        // Doubling the quote lets AnsiExtractQuotedStr tell it from the closing one: it's becomes
        // 'it''s'.
        if (c == Quote) result += c;
    }
    result += Quote;
    return result;
}

String QuotedStr(const String& S) { return AnsiQuotedStr(S, '\''); }

// Pos must be on the opening quote and ends up behind the closing one. If no quote is there, the
// result is empty and Pos stays put, which distinguishes this from an empty quoted text.
String AnsiExtractQuotedStr(const String& S, size_t& Pos, char Quote) {
    if (Pos >= S.size() || S[Pos] != Quote) return String();
    String result;
    ++Pos;
    while (Pos < S.size()) {
        if (S[Pos] == Quote) {
            if (Pos + 1 < S.size() && S[Pos + 1] == Quote) {
                result += Quote;
                Pos += 2;
                continue;
            }
            ++Pos;
            return result;
        }
        result += S[Pos++];
    }
    return result;   // no closing quote: the rest of the text
}

// The size test is for a lone quote character, which passes the other two conditions but has to
// stay as it is.
String AnsiDequotedStr(const String& S, char Quote) {
    size_t pos = 0;
    if (S.empty() || S[0] != Quote) return S;
    String result = AnsiExtractQuotedStr(S, pos, Quote);
    // Only a wholly quoted text is dequoted; "'a'b" stays as it is.
    return pos == S.size() && S.size() >= 2 && S.back() == Quote ? result : S;
}

// Count is in characters, not bytes; zero or less gives an empty string.
String StringOfChar(char32_t C, int Count) {
    String one = Utf8Encode(C), result;
    for (int i = 0; i < Count; ++i) result += one;
    return result;
}

bool IsValidIdent(const String& Ident, bool AllowDots) {
    if (Ident.empty()) return false;
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // True at the start and after a dot, where a letter or underscore must follow. With dots
    // allowed "A.B1" passes, while "A..B" and "A.1" fail in the loop and "A." fails at the final
    // return.
    bool expectStart = true;
    for (char c : Ident) {
        if (expectStart) {
            if (!isAlpha(c)) return false;
            expectStart = false;
        } else if (c == '.' && AllowDots) {
            expectStart = true;
        } else if (!isAlpha(c) && !isDigit(c)) {
            return false;
        }
    }
    return !expectStart;
}

} // namespace vcl
