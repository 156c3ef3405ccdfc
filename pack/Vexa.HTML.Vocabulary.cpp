// The markup language's vocabulary: tag names and codes, named colours, colour
// resolution and input types (the character entity names have a file of their own).
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Vexa.HTML.h"
#include "Vexa.HTML.Internal.h"

namespace vexa {

using namespace vcl;

namespace {

// Turns the tag names, colour values and input types of markup into the numbers the engine works
// with, from fixed tables that nothing changes once they are built. A tag name enters through
// HTMLTagCodeOfName, which lowers it, or directly through HTMLTagCode when it is lower case
// already; both end in a probe of an index computed at compile time. A colour value is read as
// hexadecimal digits after "#", or else looked up as a keyword and then as a platform constant,
// with the caller's default for whatever is left.
struct TTagEntry {
    std::string_view Name;
    // Several names may share a code: "b", "/b", "strong" and "/strong" all give htBold, so the
    // code alone does not tell opening from closing. Lists, links and fonts have separate end
    // codes.
    int Code;
};

// In the order of the language's tag table.
constexpr TTagEntry TagTable[] = {
    {"sub", htSub}, {"/sub", htSub}, {"sup", htSup}, {"/sup", htSup},
    {"b", htBold}, {"/b", htBold}, {"strong", htBold}, {"/strong", htBold},
    {"i", htItalic}, {"/i", htItalic}, {"em", htItalic}, {"/em", htItalic},
    {"var", htVar}, {"/var", htVar}, {"cite", htVar}, {"/cite", htVar},
    {"strikeout", htStrikeOut}, {"/strikeout", htStrikeOut}, {"s", htStrikeOut}, {"/s", htStrikeOut},
    {"u", htUnderline}, {"/u", htUnderline},
    {"ul", htUL}, {"/ul", htEndUL}, {"ol", htOL}, {"/ol", htEndOL}, {"li", htLI},
    {"p", htPara}, {"/p", htPara}, {"br", htBreak}, {"ind", htIndent}, {"img", htImage},
    {"a", htLink}, {"/a", htEndLink}, {"html", htHTML}, {"hr", htRule},
    {"/font", htEndFont}, {"font", htFont}, {"input", htInput}, {"control", htControl},
    {"~~", htVariable}, {"body", htBody},
};

// Red is in the high byte here, the reverse of a TColor, so a value must pass through FromRRGGBB
// before it is used as a colour.
struct TNamedColor {
    const char* Name;
    uint32_t RGB;   // $RRGGBB
};

// The extended colour keywords, sorted by name. Two entries keep the values this
// system has always used: mediumpurple and palevioletred.
constexpr TNamedColor NamedColors[] = {
    {"aliceblue", 0xf0f8ff}, {"antiquewhite", 0xfaebd7}, {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4}, {"azure", 0xf0ffff}, {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4}, {"black", 0x000000}, {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff}, {"blueviolet", 0x8a2be2}, {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887}, {"cadetblue", 0x5f9ea0}, {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e}, {"coral", 0xff7f50}, {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc}, {"crimson", 0xdc143c}, {"cyan", 0x00ffff},
    {"darkblue", 0x00008b}, {"darkcyan", 0x008b8b}, {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9}, {"darkgreen", 0x006400}, {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b}, {"darkmagenta", 0x8b008b}, {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00}, {"darkorchid", 0x9932cc}, {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a}, {"darkseagreen", 0x8fbc8f}, {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f}, {"darkslategrey", 0x2f4f4f}, {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3}, {"deeppink", 0xff1493}, {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969}, {"dimgrey", 0x696969}, {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222}, {"floralwhite", 0xfffaf0}, {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff}, {"gainsboro", 0xdcdcdc}, {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700}, {"goldenrod", 0xdaa520}, {"gray", 0x808080},
    {"green", 0x008000}, {"greenyellow", 0xadff2f}, {"grey", 0x808080},
    {"honeydew", 0xf0fff0}, {"hotpink", 0xff69b4}, {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082}, {"ivory", 0xfffff0}, {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa}, {"lavenderblush", 0xfff0f5}, {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd}, {"lightblue", 0xadd8e6}, {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff}, {"lightgoldenrodyellow", 0xfafad2}, {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90}, {"lightgrey", 0xd3d3d3}, {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a}, {"lightseagreen", 0x20b2aa}, {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899}, {"lightslategrey", 0x778899}, {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0}, {"lime", 0x00ff00}, {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6}, {"magenta", 0xff00ff}, {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa}, {"mediumblue", 0x0000cd}, {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370d8}, {"mediumseagreen", 0x3cb371}, {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a}, {"mediumturquoise", 0x48d1cc}, {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970}, {"mintcream", 0xf5fffa}, {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5}, {"navajowhite", 0xffdead}, {"navy", 0x000080},
    {"oldlace", 0xfdf5e6}, {"olive", 0x808000}, {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500}, {"orangered", 0xff4500}, {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa}, {"palegreen", 0x98fb98}, {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xd87093}, {"papayawhip", 0xffefd5}, {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f}, {"pink", 0xffc0cb}, {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6}, {"purple", 0x800080}, {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f}, {"royalblue", 0x4169e1}, {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072}, {"sandybrown", 0xf4a460}, {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee}, {"sienna", 0xa0522d}, {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb}, {"slateblue", 0x6a5acd}, {"slategray", 0x708090},
    {"slategrey", 0x708090}, {"snow", 0xfffafa}, {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4}, {"tan", 0xd2b48c}, {"teal", 0x008080},
    {"thistle", 0xd8bfd8}, {"tomato", 0xff6347}, {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee}, {"wheat", 0xf5deb3}, {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5}, {"yellow", 0xffff00}, {"yellowgreen", 0x9acd32},
};

int HexDigit(char Ch) {
    if (Ch >= '0' && Ch <= '9') return Ch - '0';
    if (Ch >= 'a' && Ch <= 'f') return Ch - 'a' + 10;
    if (Ch >= 'A' && Ch <= 'F') return Ch - 'A' + 10;
    return -1;
}

// Hexadecimal digits (an optional leading "$") as a 32-bit number; false for
// anything else, and for numbers that need more than 32 bits.
bool ParseHex(std::string_view S, uint32_t& Value) {
    if (!S.empty() && S.front() == '$') S.remove_prefix(1);
    if (S.empty()) return false;
    uint64_t V = 0;
    for (char Ch : S) {
        int D = HexDigit(Ch);
        if (D < 0) return false;
        V = (V << 4) | static_cast<uint64_t>(D);
        // Checked after every digit, so V is at most 32 bits before the next shift and cannot
        // overflow its 64. The value counts, not the number of digits: "0000000001" is accepted,
        // "100000000" is not.
        if (V > 0xFFFFFFFFull) return false;
    }
    Value = static_cast<uint32_t>(V);
    return true;
}

// RGB puts red in the low byte, so the order is turned round: 0xffa500 (orange) splits into ff, a5
// and 00 and becomes 0x00a5ff. Bits above the low 24 are dropped by the casts.
TColor FromRRGGBB(uint32_t V) {
    return RGB(static_cast<uint8_t>(V >> 16), static_cast<uint8_t>(V >> 8), static_cast<uint8_t>(V));
}

} // namespace

namespace {

// Tags are looked up once per tag of every text: an open-addressed table of the
// entries' places, hashed on the name's length and its first, second and last
// characters, finds a name with one or two comparisons.
constexpr size_t TagSlots = 128;

// Name must not be empty, as its first and last characters are read. Example: "br" gives 2 * 37 +
// 98 * 11 + 114 * 5 + 114 * 3 = 2064, which is slot 16 of 128. The index and the lookup must use
// this same function, or names would be sought in the wrong slots.
constexpr size_t TagHash(std::string_view Name) {
    const auto At = [&](size_t I) { return static_cast<size_t>(static_cast<unsigned char>(Name[I])); };
    size_t H = Name.size() * 37 + At(0) * 11 + At(Name.size() - 1) * 5;
    if (Name.size() > 1) H += At(1) * 3;
    return H % TagSlots;
}

constexpr std::array<int8_t, TagSlots> TagIndex = [] {
    std::array<int8_t, TagSlots> Slots{};
    // Zero is a valid place (that of "sub"), so free slots need a negative mark.
    Slots.fill(-1);
    for (size_t I = 0; I < std::size(TagTable); ++I) {
        size_t H = TagHash(TagTable[I].Name);
        while (Slots[H] >= 0) H = (H + 1) % TagSlots;
        // A name whose slot is taken goes to the next free one, wrapping at the end. The table
        // must stay below 128 entries: places have to fit an int8_t, and at least one slot must
        // stay free to end the search for an unknown name.
        Slots[H] = static_cast<int8_t>(I);
    }
    return Slots;
}();

// Names are a few characters long: compared in place.
bool SameName(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (size_t I = 0; I < A.size(); ++I)
        if (A[I] != B[I]) return false;
    return true;
}

// Follows the table, so a longer tag name enlarges the stack buffer by itself; at present it is
// the 10 characters of "/strikeout".
constexpr size_t TagLongestName = [] {
    size_t Longest = 0;
    for (const TTagEntry& E : TagTable) Longest = std::max(Longest, E.Name.size());
    return Longest;
}();

} // namespace

int HTMLTagCodeOfName(std::string_view Name) {
    // Lowered on the stack: a name longer than every tag's is none of them.
    char Lower[TagLongestName];
    if (Name.size() > TagLongestName) return -1;
    for (size_t I = 0; I < Name.size(); ++I) {
        const char Ch = Name[I];
        // Only A to Z change, whatever the locale; other bytes are kept and simply match no tag.
        Lower[I] = Ch >= 'A' && Ch <= 'Z' ? static_cast<char>(Ch - 'A' + 'a') : Ch;
    }
    return HTMLTagCode(std::string_view(Lower, Name.size()));
}

// Walks the slots from the name's hash until the name or a free slot turns up. Different names can
// share a hash, so each candidate is compared in full. The name must include the slash of a
// closing tag; "/li" is not in the table and gives -1.
int HTMLTagCode(std::string_view LowerName) {
    if (LowerName.empty()) return -1;
    for (size_t H = TagHash(LowerName); TagIndex[H] >= 0; H = (H + 1) % TagSlots) {
        const TTagEntry& E = TagTable[static_cast<size_t>(TagIndex[H])];
        if (SameName(LowerName, E.Name)) return E.Code;
    }
    return -1;
}

// The map is built on the first call and found by hash, so the order of NamedColors does not
// matter here. Its keys are views of string literals, which outlive it. Color is left untouched
// when the name is unknown.
bool HTMLNamedColor(std::string_view Name, TColor& Color) {
    static const auto [ByName, Longest] = [] {
        std::unordered_map<std::string_view, uint32_t> Map;
        size_t Max = 0;
        for (const TNamedColor& E : NamedColors) {
            Map.emplace(E.Name, E.RGB);
            Max = std::max(Max, std::strlen(E.Name));
        }
        return std::pair(std::move(Map), Max);
    }();
    // A name is lowered on the stack: no name is longer than the buffer.
    char Lower[32];
    // The longest keyword, "lightgoldenrodyellow", has 20 characters. Adding one of more than 32
    // would make every lookup return false, so the buffer must grow with it.
    if (Name.size() > Longest || Longest > sizeof Lower) return false;
    for (size_t I = 0; I < Name.size(); ++I) {
        const char Ch = Name[I];
        Lower[I] = Ch >= 'A' && Ch <= 'Z' ? static_cast<char>(Ch - 'A' + 'a') : Ch;
    }
    const auto It = ByName.find(std::string_view(Lower, Name.size()));
    if (It == ByName.end()) return false;
    Color = FromRRGGBB(It->second);
    return true;
}

// Counts table entries, not distinct colours: "gray" and "grey" are two.
int HTMLNamedColorCount() { return static_cast<int>(std::size(NamedColors)); }

TColor HTMLResolveColor(std::string_view Value, TColor Default) {
    if (Value.empty()) return Default;
    String Lower = HTMLAsciiLower(Value);
    if (Lower.front() == '#') {
        uint32_t V = 0;
        if (!ParseHex(std::string_view(Lower).substr(1), V)) return Default;
        // Digits above the low six are ignored, and shorter values are not expanded: "#abc" is
        // 0x000abc, that is red 0, green 0x0a, blue 0xbc.
        return FromRRGGBB(V & 0xFFFFFF);
    }
    TColor Named = 0;
    if (HTMLNamedColor(Lower, Named)) return Named;
    // Keywords were tried first, so "skyblue" takes its value from the table while "clskyblue"
    // reaches this step. A bare "windowtext" is looked up as "clwindowtext".
    String Ident = Lower.compare(0, 2, "cl") == 0 ? Lower : "cl" + Lower;
    TColor Constant = 0;
    if (IdentToColor(Ident, Constant)) return Constant;
    return Default;
}

// The comparison is exact, so the caller lowers the type first; "Radio" would give 0.
int HTMLInputTypeCode(std::string_view LowerType) {
    if (LowerType == "checkbox") return 1;
    if (LowerType == "radio") return 2;
    return 0;
}

} // namespace vexa
