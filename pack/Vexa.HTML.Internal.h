// Internals of unit Vexa.HTML shared by its implementation files: the render's font
// measurements and the parser's state. Not part of the unit's interface.
#pragma once

#include <array>
#include <forward_list>
#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Vexa.HTML.h"

namespace vexa {

// The font an item is measured in.
struct TVexaHTMLFontKey {
    String Name;
    int32_t Height = 0;
    uint8_t Style = 0;
    uint8_t Charset = 0;
    bool operator==(const TVexaHTMLFontKey&) const = default;
};

struct TVexaHTMLFontKeyHash {
    size_t operator()(const TVexaHTMLFontKey& K) const noexcept;
};

// A font the render measures in: its metrics, taken once, and the measuring canvas's
// table of its character advances (shared with every canvas that uses the font).
struct TVexaHTMLFontEntry {
    TVexaHTMLFontKey Key;
    vcl::TFontAdvances* Advances = nullptr;
    TVexaHTMLFontMetrics Metrics;
    bool HasMetrics = false;
    // What each byte adds to a run of plain text in the font, for the parser's loop
    // over plain text: its advance, or StepNever for a byte that is not plain or whose
    // advance was not known when the table was made.
    static constexpr uint16_t StepNever = 0xFFFF;
    std::array<uint16_t, 256> PlainSteps;
    bool HasPlainSteps = false;
};

struct TVexaHTMLFontCache {
    std::unordered_map<TVexaHTMLFontKey, std::unique_ptr<TVexaHTMLFontEntry>, TVexaHTMLFontKeyHash> Fonts;
    // The font states asked for lately, each in the slot its height and style pick: a
    // text switches among a handful of them, and its items share their face's text, so
    // a state is nearly always found in its slot by the identity of that text (held
    // here, so that the identity stays meaningful) without comparing names.
    struct TRecent {
        TVexaHTMLSharedString Face;
        int32_t Height = 0;
        uint8_t Style = 0;
        uint8_t Charset = 0;
        TVexaHTMLFontEntry* Entry = nullptr;
    };
    static constexpr size_t RecentCount = 16;
    std::array<TRecent, RecentCount> Recent{};
    static size_t SlotOf(int32_t Height, uint8_t Style, uint8_t Charset) {
        return (static_cast<uint32_t>(Height) * 5u + Style * 3u + Charset) % RecentCount;
    }
    void Clear() {
        Recent.fill(TRecent());
        Fonts.clear();
    }
};

// Sizes given in markup stay inside what a 16-bit size field holds, and never go
// negative; font heights stay within what a font engine renders sensibly.
constexpr int HTMLMaxSize = 0xFFFF;
constexpr int HTMLMaxFontHeight = 2048;
// An image is at most this many pixels on a side: a picture larger than any screen is
// a mistake or an attack, and the line it sits on must stay drawable.
constexpr int HTMLMaxImageSize = 4096;
constexpr int HTMLClamp(int64_t V, int64_t Lo, int64_t Hi) {
    return static_cast<int>(V < Lo ? Lo : (V > Hi ? Hi : V));
}
constexpr uint16_t HTMLClampWord(int64_t V) { return static_cast<uint16_t>(HTMLClamp(V, 0, HTMLMaxSize)); }

// Rounds to the nearest whole number, halves to even (the platform's Round).
inline int64_t HTMLRoundHalfEven(double V) { return static_cast<int64_t>(std::nearbyint(V)); }

// ASCII letters in lower case (tag, attribute and colour names are ASCII).
// The platform's integer conversion, with plain decimal digits (the sizes markup mostly
// holds) read on the spot.
inline bool HTMLTryStrToInt(std::string_view S, int32_t& Value) {
    if (!S.empty() && S.size() <= 9) {
        int32_t V = 0;
        size_t I = 0;
        for (; I < S.size() && S[I] >= '0' && S[I] <= '9'; ++I) V = V * 10 + (S[I] - '0');
        if (I == S.size()) {
            Value = V;
            return true;
        }
    }
    return vcl::TryStrToInt(String(S), Value);
}

inline String HTMLAsciiLower(std::string_view S) {
    String R(S);
    for (char& Ch : R)
        if (Ch >= 'A' && Ch <= 'Z') Ch = static_cast<char>(Ch - 'A' + 'a');
    return R;
}

// The attributes of one tag as name and value pairs, in the order written: read by
// the parser straight from the markup (names in lower case, values as written), or
// taken from a string list of "name=value" entries (a tag handler's). The characters
// live in the table, whose storage serves tag after tag.
class TVexaHTMLTagAttributes {
public:
    TVexaHTMLTagAttributes() = default;
    explicit TVexaHTMLTagAttributes(const vcl::TStringList* Params) { Read(Params); }

    // No list: the tag had no attributes at all (not even an empty list).
    void Clear();
    // An empty list, to which Add appends.
    void Open();
    void Add(std::string_view Name, std::string_view Value);
    // Adds the entry with its name in ASCII lower case; false when the name is not all
    // ASCII.
    bool AddLowered(std::string_view Name, std::string_view Value);
    // Takes the entries of Params in place of its own; Params is remembered as their
    // source (nil: no list).
    void Read(const vcl::TStringList* Params);
    // Writes the entries into List as "name=value" strings.
    void CopyTo(vcl::TStringList& List) const;

    bool Present() const { return FPresent; }
    // The string list the entries were read from, when they were.
    const vcl::TStringList* Source() const { return FSource; }
    size_t Count() const { return FEntries.size(); }
    std::string_view Name(size_t I) const { return View(FEntries[I].NameAt, FEntries[I].NameSize); }
    // Every name and value, one after another; Name and RawValue are views into it.
    std::string_view Chars() const { return FChars; }
    // The value as written, quotes included.
    std::string_view RawValue(size_t I) const { return View(FEntries[I].ValueAt, FEntries[I].ValueSize); }
    // The value without the quotes around it.
    std::string_view Value(size_t I) const;
    // The index of the first entry of that name (ASCII case ignored); -1 when absent.
    int IndexOf(std::string_view Name) const;
    // The unquoted value of the first entry of that name; "" when absent.
    std::string_view Get(std::string_view Name) const;
    std::string_view GetRaw(std::string_view Name) const;

private:
    struct TEntry {
        uint32_t NameAt, NameSize, ValueAt, ValueSize;
    };
    std::string_view View(uint32_t At, uint32_t Size) const { return {FChars.data() + At, Size}; }
    uint32_t Keep(std::string_view S);
    String FChars;
    std::vector<TEntry> FEntries;
    const vcl::TStringList* FSource = nullptr;
    bool FPresent = false;
};

// The attribute tables of a text's tags in text order, as the reader made them: a text
// prepared again takes them instead of reading its tags again (Vexa.HTML.Keep.cpp).
struct TVexaHTMLData::TKeptTags {
    struct TTag {
        size_t At = 0, End = 0;   // where the attributes start and where reading them ended
        bool OwnRules = true;
        TVexaHTMLTagAttributes Attributes;
    };
    std::vector<TTag> Tags;
    size_t Next = 0;
    bool Complete = false;   // recorded by a whole preparation: they may be replayed
};

// What a document takes over from its last preparation while the same text is
// prepared again (Vexa.HTML.Keep.cpp).
struct TVexaHTMLData::TKeptState {
    struct TControlState {
        vcl::TControl* Control = nullptr;   // owned until an item takes it
        String ClassName;
        int AskedWidth = 0, AskedHeight = 0;
        bool TakesFocus = false;
        // The item's entry storage, which the item taking the control fills again.
        String PropChars;
        std::vector<uint32_t> PropParts;
    };
    struct TInputState {
        TVexaHTMLInputType InputType = itCheckBox;
        String Name, Value;
        bool Checked = false;
    };
    std::vector<TControlState> Controls;
    std::vector<TInputState> Inputs;
    size_t NextControl = 0, NextInput = 0;
    int Selected = -1;             // the selected item's place in the focus list
    size_t FocusCount = 0;
};

// The code of a tag name in any case; -1 for an unknown name (Vexa.HTML.Vocabulary.cpp).
int HTMLTagCodeOfName(std::string_view Name);

// ASCII texts equal but for the case of their letters (tag, attribute and class names).
inline bool HTMLSameAsciiText(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (size_t I = 0; I < A.size(); ++I) {
        char X = A[I], Y = B[I];
        if (X >= 'A' && X <= 'Z') X = static_cast<char>(X - 'A' + 'a');
        if (Y >= 'A' && Y <= 'Z') Y = static_cast<char>(Y - 'A' + 'a');
        if (X != Y) return false;
    }
    return true;
}

// Lays out the lines of a document: each item's width and height, and on each line's
// head the line's width, height and descent, summing up the text's size. The render
// lays out a whole document at once; the parser lays out each line as soon as it is
// done, while its items are at hand.
class TVexaHTMLLineLayout {
public:
    struct TLineFigures {
        int64_t X = 0;
        int MaxBaseLine = 0;
        int MaxHeight = 0;
    };
    explicit TVexaHTMLLineLayout(const TVexaHTMLData* AData) : FData(AData), FGap(AData->LineGap()) {}
    // Lays out the items from From up to To: From is a line head or the first item, To
    // a line head or the end of the list.
    void Measure(size_t From, size_t To);
    // The size of the lines laid out so far.
    vcl::TSize Size() const;

private:
    void MeasureItem(TVexaHTMLItem* Item, bool EndsLine, TLineFigures& Line);
    // A run's height and base line, found again for the runs that share its state
    // record (and so its font) while the render's font measurements stay.
    int RunHeight(TVexaHTMLItem* Run, int& BaseLine);
    void CloseLine(TVexaHTMLBreakItem* Head, const TLineFigures& Line);
    const TVexaHTMLData* FData;
    int64_t FGap;
    int64_t FWidth = 0;
    int64_t FHeight = 0;
    struct TRunHeight {
        const TVexaHTMLItemState* State = nullptr;
        uint32_t Generation = 0;
        int Height = 0;
        int BaseLine = 0;
    };
    std::array<TRunHeight, 64> FRunHeights{};
    const TVexaHTMLRender* FRender = nullptr;   // the document's, and its font measurements'
    uint32_t FGeneration = 0;                    // generation, as this call of Measure began
};

// The state of one parse: the text, the position, the current run, the font records,
// the list depth, and running figures of the item list (the width of the last line,
// the last line head, the last item that is not a link) so that every step of the
// character loop costs the same however long the text and its lines are.
class TVexaHTMLParser {
public:
    TVexaHTMLParser(TVexaHTMLRender* ARender, TVexaHTMLData* AData, const String& AText, bool AAutoWrap);
    ~TVexaHTMLParser();
    TVexaHTMLParser(const TVexaHTMLParser&) = delete;
    TVexaHTMLParser& operator=(const TVexaHTMLParser&) = delete;

    // Parses the whole text into the document (which must be empty) and lays it out.
    void Run();

    TVexaHTMLRender* Render() const { return FRender; }
    TVexaHTMLData* Data() const { return FData; }
    TVexaHTMLItem* Current() const { return FCurrent; }

    // --- steps the tag actions are made of ---
    // Adds the current item when it is non-empty (or always, with Always).
    void AddCurrent(bool Always = false);
    // A new item of Kind with the current item's font state.
    TVexaHTMLItem* CopyOf(TVexaHTMLItemType Kind, TVexaHTMLItem* Source = nullptr) const;
    // Appends an item to the document's list.
    void Append(TVexaHTMLItem* Item);
    // A copy of the current item (or of Source), of kind hitChar with empty text,
    // becomes the current run; the old current item is freed unless it was added.
    void OpenRun(TVexaHTMLItem* Source = nullptr);
    void AddToFocusList(TVexaHTMLItem* Item);
    // Item takes Old's place in the focus list.
    void ReplaceInFocusList(TVexaHTMLItem* Old, TVexaHTMLItem* Item);

    // The tag's attributes (Vexa.HTML.Parser.Attributes.cpp). An attribute's value by
    // name, unquoted; "" when absent or when there is no list. A list a tag handler had
    // is searched by its own rules. Valid while the tag is read.
    std::string_view Attr(const TVexaHTMLTagAttributes& Attributes, std::string_view Name);
    // The same without unquoting.
    std::string_view RawAttr(const TVexaHTMLTagAttributes& Attributes, std::string_view Name);
    int IntAttr(const TVexaHTMLTagAttributes& Attributes, std::string_view Name, int Default);

private:
    // The character loop.
    void ReadCharacter();
    bool ReadPlainText();
    void ReadEntity();
    void ReadTag();
    void SkipComment(size_t DashesAt);
    bool ReadAttributes();
    // The attributes of the tag at FPos as ReadAttributes gives them: read, or taken
    // from the last preparation of the same text.
    bool TagAttributes();
    bool WantsTagList() const;
    void RunTagThroughList(std::string_view Name, bool Closing);
    std::string_view KeepValue(String Value);
    TVexaHTMLTagAttributes FAttributes;   // the tag's, as the actions read them
    String FToken;                        // the attribute being read
    std::forward_list<String> FListValues;   // values found in a handler's list for this tag
    void AppendChar(char32_t C, bool Blank, bool KeepAfterBlank);
    void WrapAfter(size_t CharBytes);
    void MoveTail(TVexaHTMLItem* From, size_t At, TVexaHTMLItem* To);
    size_t NextSemicolon(size_t From);

    // Tag actions.
    void RunTag(int Code, std::string_view Name, const TVexaHTMLTagAttributes& Attributes);
    void StyleTag(int Code, bool Closing);
    void ListStart(bool Numbered);
    void ListEnd(bool Numbered);
    void ListItem();
    void Paragraph(bool Closing, const TVexaHTMLTagAttributes& Attributes);
    void LineBreak();
    void Indent(const TVexaHTMLTagAttributes& Attributes);
    void Image(const TVexaHTMLTagAttributes& Attributes);
    void LinkStart(const TVexaHTMLTagAttributes& Attributes);
    void LinkEnd();
    void Rule(const TVexaHTMLTagAttributes& Attributes);
    void FontEnd();
    void FontStart(const TVexaHTMLTagAttributes& Attributes);
    void Variable(const TVexaHTMLTagAttributes& Attributes);
    void Body(const TVexaHTMLTagAttributes& Attributes);
    void ApplyFontAttributes(const TVexaHTMLTagAttributes& Attributes);
    void TakeHandlerItem(TVexaHTMLItem* Item);
    void DropEmptyLineBeforeList();
    void CloseItemBeforeListStep();
    void TakeFontRecord(TVexaHTMLItem* Item) const;
    void Finish();

    // Lines are laid out as soon as no step of the parser can change them any more:
    // those before the last two line heads (only the last two lines lose items or
    // heads). Code outside the parser that runs during the parse (tag handlers, image,
    // variable and control events) may change any item, so then the whole document is
    // laid out at the end instead.
    void LayOutDoneLines();
    void LayOutTheRest(bool HeadInserted);
    void LayOutAtTheEnd() { FLayOutAtTheEnd = true; }
    TVexaHTMLLineLayout FLayout;
    size_t FLaidOut = 0;   // items before it are laid out (from the first line head on)
    bool FLayOutAtTheEnd = false;

    // The item list and its running figures.
    int Count() const { return static_cast<int>(FData->FArray.size()); }
    TVexaHTMLItem* Last() const { return FData->FArray.empty() ? nullptr : FData->FArray.back(); }
    void RemoveAt(int Index);
    TVexaHTMLBreakItem* LastHead() const;
    // True when the items after the last line head are all empty text runs.
    bool OnlyEmptyRunsSinceHead() const;
    TVexaHTMLItem* LastNonLink() const;
    int64_t LineWidth() { return FLineCovered >= 0 && FLineCovered == Count() ? CoveredLineWidth() : SumLineWidth(); }
    int64_t CoveredLineWidth() const { return FLineAbsolute ? std::max(FLineSum, FLineBase) : FLineBase + FLineSum; }
    int64_t SumLineWidth();
    void DropItem(TVexaHTMLItem* Item);   // frees an item that is not in the list
    bool IsNonEmpty(const TVexaHTMLItem* Item) const;
    int64_t RunWidth() {
        TVexaHTMLItem* R = FCurrent;
        // Nothing appended since the run was last measured.
        if (R == FRunItem && R->FItemType == hitChar && FRunBytes == R->TextLength() &&
            FRunFontGeneration == FRender->FontGeneration()) {
            R->FTWidth = static_cast<uint16_t>(HTMLClamp(FRunAdvance + 1, 0, HTMLWidthUnmeasured - 1));
            return FRunAdvance + 1;
        }
        return MeasureRunWidth();
    }
    int64_t MeasureRunWidth();
    void SetCurrent(TVexaHTMLItem* Item, bool Added = false);

    TVexaHTMLRender* FRender;
    TVexaHTMLData* FData;
    String FSanitized;          // the text with invalid UTF-8 replaced, when it had any
    const String& FText;
    bool FAutoWrap;
    size_t FPos = 0;            // byte offset of the character being read
    size_t FTokenStart = 0;     // where the character being appended was read from
    size_t FSemicolon = 0;      // the next ";" at or after FSemicolonFrom
    size_t FSemicolonFrom = SIZE_MAX;
    bool FStop = false;
    size_t FStepBackAt = SIZE_MAX;   // the character the wrapping step last read again
    int FStepBacks = 0;

    TVexaHTMLItem* FCurrent = nullptr;
    bool FCurrentAdded = false;
    std::unique_ptr<TVexaHTMLItem> FBase;
    TFontSettings FFont;
    std::vector<TFontSettings> FFontStack;
    bool FFontCounted = false;          // the current record raised the font count
    std::vector<bool> FCountedStack;
    int64_t FDepth = 0;

    // Running width of the current run's text (valid for FRunBytes bytes of it).
    TVexaHTMLItem* FRunItem = nullptr;
    size_t FRunBytes = 0;
    int64_t FRunAdvance = 0;
    TVexaHTMLFontEntry* FRunFont = nullptr;
    const int16_t* FRunAdvances = nullptr;   // FRunFont's known ASCII advances
    uint32_t FRunFontGeneration = 0;

    // The plain-text steps of the current run's font (see TVexaHTMLFontEntry), made
    // first or again when Remake.
    const uint16_t* RunSteps(bool Remake = false);
    TVexaHTMLFontEntry* RunFontOf(const TVexaHTMLItem* R);
    struct TRunFont {
        const TVexaHTMLItemState* State = nullptr;
        uint8_t Charset = 0;
        uint32_t Generation = 0;
        TVexaHTMLFontEntry* Entry = nullptr;
    };
    std::array<TRunFont, 8> FRunFonts{};

    // Indices of the line heads and of the items that are not links, ascending.
    std::vector<int> FHeads;
    std::vector<int> FNonLinks;
    // The width of the line after its head, as far as the list has been summed.
    int FLineCovered = -1;      // items [0, FLineCovered) are summed; -1: start over
    int64_t FLineSum = 0;       // widths after the anchor
    int64_t FLineBase = 0;      // the head's indent, or the absolute indent's width
    bool FLineAbsolute = false;
};

// Painting's fills (Vexa.HTML.Paint.Fills.cpp): a text colour adjusted for contrast
// against the background colour From; a body's background over R; a rule from X to
// Right, two pixels from its line's Middle.
TColor HTMLAdjustColor(TColor Color, TColor From);
void HTMLPaintBody(vcl::TCanvas* C, const TVexaHTMLItem* Body, const vcl::TRect& R);
void HTMLPaintRule(vcl::TCanvas* C, const TVexaHTMLItem* Rule, int X, int Right, int Middle);

// Where each line of a prepared document starts: its head's place in the item list and
// its top. A line starts at a line head (or at the first item) and ends before the next
// head; its top is the sum of the heights of the heads before it.
struct TVexaHTMLLineMark {
    size_t Begin;
    int Top;
    bool MustWalk;   // holds a body or an embedded control, which matter even unseen
};

class TVexaHTMLLineIndex {
public:
    // Rebuilt when Data is another document, or the render prepared one since.
    void Update(const TVexaHTMLData* Data, uint32_t Revision);
    const std::vector<TVexaHTMLLineMark>& Lines() const { return FLines; }
    int Bottom(size_t Line) const { return Line + 1 < FLines.size() ? FLines[Line + 1].Top : FEnd; }
    // The first line whose bottom lies below Y; the line count when there is none.
    size_t FirstEndingBelow(int Y) const;
    int MaxHeight() const { return FMaxHeight; }
    // One past the last embedded control's place in the item list (0 without any).
    size_t ControlsEnd() const { return FControlsEnd; }

    // The drawing width for which the painter last walked every line: the positions it
    // left in the items of the lines it skips hold for that width only.
    int WalkedWidth = -1;

private:
    const TVexaHTMLData* FData = nullptr;
    uint32_t FRevision = 0;
    size_t FCount = 0;
    std::vector<TVexaHTMLLineMark> FLines;
    int FEnd = 0;
    int FMaxHeight = 0;
    size_t FControlsEnd = 0;
};

} // namespace vexa
