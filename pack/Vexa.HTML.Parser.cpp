// The markup parser: one pass over the text that builds the document's flat item
// list, wrapping lines as it goes. Nothing in it recurses, and every step of the
// character loop costs the same however long the text, its runs and its lines are:
// a run's width grows with each appended character, the width of the line is kept
// as the list grows, and searches for ";" and "-->" never scan the same text twice.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

#include "Vexa.HTML.Internal.h"

namespace vexa {

using namespace vcl;

namespace {

bool IsValidCodePoint(int64_t V) { return V > 0 && V <= 0x10FFFF && !(V >= 0xD800 && V <= 0xDFFF); }

// The UTF-8 bytes of C in Bytes; their count.
size_t Utf8Encode32(char32_t C, char (&Bytes)[4]) {
    if (C < 0x80) {
        Bytes[0] = static_cast<char>(C);
        return 1;
    }
    String S;
    Utf8Append(S, C);
    std::memcpy(Bytes, S.data(), S.size());
    return S.size();
}

// A character that stands for itself in the text: no tag, entity or line end begins
// with it, and it is a whole character of its own.
constexpr bool IsPlainByte(unsigned char B) { return B < 0x80 && B != '<' && B != '&' && B != '\r'; }

bool IsAsciiAlnum(char Ch) {
    return (Ch >= 'a' && Ch <= 'z') || (Ch >= 'A' && Ch <= 'Z') || (Ch >= '0' && Ch <= '9');
}

// Markup bytes per item in running text with some styling (about one in eight bytes).
constexpr size_t BytesPerItemGuess = 8;

// Removes the ones of a list of ascending indices that point at Index or behind it,
// keeping those behind it, one place further forward.
void ForgetIndex(std::vector<int>& Indices, int Index) {
    size_t K = Indices.size();
    while (K > 0 && Indices[K - 1] >= Index) --K;
    size_t W = K;
    for (size_t R = K; R < Indices.size(); ++R)
        if (Indices[R] != Index) Indices[W++] = Indices[R] - 1;
    Indices.resize(W);
}

} // namespace

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

static const String& SaneText(const String& Text, String& Storage) {
    if (IsValidUtf8(Text)) return Text;
    Storage = SanitizeUtf8(Text);   // invalid bytes become replacement characters
    return Storage;
}

TVexaHTMLParser::TVexaHTMLParser(TVexaHTMLRender* ARender, TVexaHTMLData* AData, const String& AText,
                                 bool AAutoWrap)
    : FRender(ARender), FData(AData), FText(SaneText(AText, FSanitized)), FAutoWrap(AAutoWrap), FLayout(AData) {
    FBase.reset(new TVexaHTMLItem(AData));
    FBase->SetFontStyle(AData->DefaultStyle());
    FBase->SetFontRef(AData->DefaultFont());
    FBase->SetFontColor(AData->DefaultColor());
    FBase->SetFontBgColor(AData->DefaultBgColor());
    FBase->SetFontHeight(HTMLClamp(AData->DefaultHeight(), -HTMLMaxFontHeight, HTMLMaxFontHeight));
    FFont = {FBase->FontRef(), FBase->FontHeight(), AData->DefaultColor(), AData->DefaultBgColor()};
    // The index lists take their size at once instead of through every doubling: the
    // item list's storage (kept from the last parse) or a guess from the text's length.
    const size_t Expected = std::max(AData->FArray.capacity(), FText.size() / BytesPerItemGuess);
    FNonLinks.reserve(Expected);
    FHeads.reserve(Expected / 2);
    // The runs' characters are at most the text's own, but for what handlers supply.
    AData->FTexts.Reserve(FText.size());
    SetCurrent(CopyOf(hitChar, FBase.get()));
}

TVexaHTMLParser::~TVexaHTMLParser() {
    if (FCurrent && !FCurrentAdded) DropItem(FCurrent);
}

void TVexaHTMLParser::Run() {
    while (FPos < FText.size() && !FStop)
        if (!ReadPlainText()) ReadCharacter();
    Finish();
}

void TVexaHTMLParser::Finish() {
    if (!FCurrentAdded && IsNonEmpty(FCurrent))
        Append(FCurrent);
    else if (!FCurrentAdded)
        DropItem(FCurrent);
    FCurrent = nullptr;
    auto& Items = FData->FArray;
    const bool HeadInserted = !Items.empty() && Items.front()->FItemType != hitPara;
    if (HeadInserted) FData->InsertItem(0, CopyOf(hitPara, FBase.get()));
    LayOutTheRest(HeadInserted);
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void TVexaHTMLParser::LayOutDoneLines() {
    if (FLayOutAtTheEnd || FHeads.size() < 2) return;
    const size_t From = std::max(FLaidOut, static_cast<size_t>(FHeads.front()));
    const size_t To = static_cast<size_t>(FHeads[FHeads.size() - 2]);
    if (To <= From) return;
    FLayout.Measure(From, To);
    FLaidOut = To;
}

// The lines not laid out yet, and the first one, which has a head of its own only now
// when the text did not begin with one.
void TVexaHTMLParser::LayOutTheRest(bool HeadInserted) {
    if (FLayOutAtTheEnd) {
        FRender->CalcLayout(FData);
        return;
    }
    const size_t N = FData->FArray.size();
    if (FLaidOut == 0) {
        FLayout.Measure(0, N);
    } else {
        const size_t Shift = HeadInserted ? 1 : 0;
        FLayout.Measure(0, static_cast<size_t>(FHeads.front()) + Shift);
        FLayout.Measure(FLaidOut + Shift, N);
    }
    FData->FTextSize = FLayout.Size();
}

// ---------------------------------------------------------------------------
// The item list
// ---------------------------------------------------------------------------

void TVexaHTMLParser::SetCurrent(TVexaHTMLItem* Item, bool Added) {
    FCurrent = Item;
    FCurrentAdded = Added;
    FRunItem = nullptr;
}

bool TVexaHTMLParser::IsNonEmpty(const TVexaHTMLItem* Item) const {
    return Item->FItemType != hitChar || Item->HasText();
}

TVexaHTMLItem* TVexaHTMLParser::CopyOf(TVexaHTMLItemType Kind, TVexaHTMLItem* Source) const {
    TVexaHTMLItem* Item = FData->NewItem(Kind);
    Item->Assign(Source ? Source : FCurrent);
    return Item;
}

void TVexaHTMLParser::Append(TVexaHTMLItem* Item) {
    int Index = Count();
    FData->AddItem(Item);
    if (!Item->IsLink()) FNonLinks.push_back(Index);
    if (Item == FCurrent) FCurrentAdded = true;
    if (Item->IsLineHead()) {
        FHeads.push_back(Index);
        LayOutDoneLines();
    }
}

void TVexaHTMLParser::RemoveAt(int Index) {
    if (FLaidOut > 0 && static_cast<size_t>(Index) <= FLaidOut) LayOutAtTheEnd();   // a line laid out changes
    ForgetIndex(FHeads, Index);
    ForgetIndex(FNonLinks, Index);
    if (Index < FLineCovered) FLineCovered = -1;
    FData->DeleteItem(Index);
}

void TVexaHTMLParser::DropItem(TVexaHTMLItem* Item) {
    if (Item && !Item->FInList) FData->FreeItem(Item);
}

void TVexaHTMLParser::AddCurrent(bool Always) {
    if (!FCurrentAdded && (Always || IsNonEmpty(FCurrent))) Append(FCurrent);
}

void TVexaHTMLParser::OpenRun(TVexaHTMLItem* Source) {
    TVexaHTMLItem* Run = CopyOf(hitChar, Source);
    if (!FCurrentAdded) DropItem(FCurrent);
    SetCurrent(Run);
}

void TVexaHTMLParser::AddToFocusList(TVexaHTMLItem* Item) {
    if (Item->FInFocus) return;
    FData->FControlsArray.push_back(Item);
    Item->FInFocus = true;
}

TVexaHTMLBreakItem* TVexaHTMLParser::LastHead() const {
    if (FHeads.empty()) return nullptr;
    return static_cast<TVexaHTMLBreakItem*>(FData->FArray[static_cast<size_t>(FHeads.back())]);
}

TVexaHTMLItem* TVexaHTMLParser::LastNonLink() const {
    if (FNonLinks.empty()) return nullptr;
    return FData->FArray[static_cast<size_t>(FNonLinks.back())];
}

// The width of the line the current run would join: the widths of the items since
// the line head plus the head's indent; an absolute indent restarts the sum and
// counts as at least its own position.
int64_t TVexaHTMLParser::LineWidth() {
    const int N = Count();
    if (FLineCovered < 0 || FLineCovered > N) {
        FLineCovered = FHeads.empty() ? 0 : FHeads.back();
        FLineSum = FLineBase = 0;
        FLineAbsolute = false;
    }
    for (; FLineCovered < N; ++FLineCovered) {
        TVexaHTMLItem* Item = FData->FArray[static_cast<size_t>(FLineCovered)];
        if (Item->IsLineHead()) {
            FLineBase = Item->Indent();
            FLineSum = 0;
            FLineAbsolute = false;
        } else if (Item->FItemType == hitIndent && (Item->BoolState() & hbsAbsolute)) {
            FLineBase = Item->GetWidth();
            FLineSum = 0;
            FLineAbsolute = true;
        } else {
            FLineSum += Item->GetWidth();
        }
    }
    return FLineAbsolute ? std::max(FLineSum, FLineBase) : FLineBase + FLineSum;
}

// The current run's width, grown by the advances of the characters appended since
// it was last asked.
int64_t TVexaHTMLParser::RunWidth() {
    TVexaHTMLItem* R = FCurrent;
    if (R->FItemType != hitChar && R->FItemType != hitVar) return R->GetWidth();
    const std::string_view T = R->Text();
    if (FRunItem != R || FRunBytes > T.size() || FRunFontGeneration != FRender->FontGeneration()) {
        // Measured afresh from its start, in the font looked up once.
        FRunItem = R;
        FRunBytes = 0;
        FRunAdvance = 0;
        FRunFont = FRender->FontEntry(R, true);
        FRunAdvances = FRunFont->Advances->KnownAdvances();
        FRunFontGeneration = FRender->FontGeneration();
    }
    const size_t Size = T.size();
    while (FRunBytes < Size) {
        unsigned char B = static_cast<unsigned char>(T[FRunBytes]);
        // A character measured before in this font is looked up in place.
        if (B < 0x80 && FRunAdvances[B] >= 0) {
            FRunAdvance += FRunAdvances[B];
            ++FRunBytes;
            continue;
        }
        char32_t C = B < 0x80 ? (++FRunBytes, B) : Utf8Decode(T, FRunBytes);
        FRunAdvance += FRunFont->Advances->Advance(C);
    }
    int64_t W = FRunAdvance + 1;
    R->FTWidth = static_cast<uint16_t>(HTMLClamp(W, 0, HTMLWidthUnmeasured - 1));
    return W;
}

// ---------------------------------------------------------------------------
// Characters
// ---------------------------------------------------------------------------

void TVexaHTMLParser::ReadCharacter() {
    FTokenStart = FPos;
    const unsigned char B = static_cast<unsigned char>(FText[FPos]);
    switch (B) {
        case '<':
            ReadTag();
            break;
        case '\r':
            ++FPos;
            if (FPos < FText.size() && FText[FPos] == '\n') ++FPos;
            break;
        case '&':
            ReadEntity();
            break;
        case ' ':
            ++FPos;
            AppendChar(' ', true, false);
            break;
        default:
            if (B < 0x80) {
                ++FPos;
                AppendChar(B, false, false);
            } else {
                AppendChar(Utf8Decode(FText, FPos), false, false);
            }
            break;
    }
}

namespace {

// The bytes that stand for themselves in the text: no tag, entity or line end begins
// with them, and each is a whole character of its own.
constexpr std::array<bool, 256> PlainBytes = [] {
    std::array<bool, 256> Plain{};
    for (size_t B = 0; B < 256; ++B) Plain[B] = IsPlainByte(static_cast<unsigned char>(B));
    return Plain;
}();

} // namespace

// Appends the plain characters from the position on for as long as each fits on the
// line in a width measured before: exactly what reading them one at a time does, but
// the run's width and the line's width are taken once for all of them. The first
// character that needs measuring, overflows the line or is not plain is left to
// ReadCharacter. Returns whether anything was read.
bool TVexaHTMLParser::ReadPlainText() {
    const size_t N = FText.size();
    const char* const Text = FText.data();
    TVexaHTMLItem* R = FCurrent;
    // A run already in the list counts in the line's width too; it takes the slow way.
    if (R->FItemType != hitChar || FCurrentAdded || !PlainBytes[static_cast<unsigned char>(Text[FPos])]) return false;
    const size_t Start = FPos;
    int64_t Room = FAutoWrap ? FData->MaxWidth() - LineWidth() - RunWidth() : 0;
    const int16_t* const Advances = FAutoWrap ? FRunAdvances : nullptr;
    int64_t Advance = 0;
    size_t Pos = Start;
    unsigned char Last = R->HasText() ? static_cast<unsigned char>(R->Text().back()) : 0;
    while (Pos < N) {
        // A span of characters that go into the run as they stand, appended at once.
        size_t End = Pos;
        for (; End < N; ++End) {
            const unsigned char B = static_cast<unsigned char>(Text[End]);
            if (!PlainBytes[B] || (B == ' ' && Last == ' ')) break;
            if (Advances) {
                const int32_t A = Advances[B];
                if (A < 0 || A > Room) break;
                Room -= A;
                Advance += A;
            }
            Last = B;
        }
        R->AppendText(std::string_view(Text + Pos, End - Pos));
        if (Advances) FRunBytes += End - Pos;
        Pos = End;
        // Blanks after a blank are dropped; the text goes on after them.
        if (Pos < N && Text[Pos] == ' ' && Last == ' ') {
            while (Pos < N && Text[Pos] == ' ') ++Pos;
            continue;
        }
        break;
    }
    FPos = Pos;
    if (FAutoWrap) {
        FRunAdvance += Advance;
        R->FTWidth = static_cast<uint16_t>(HTMLClamp(FRunAdvance + 1, 0, HTMLWidthUnmeasured - 1));
    } else if (Pos != Start) {
        R->FTWidth = HTMLWidthUnmeasured;
    }
    return Pos != Start;
}

size_t TVexaHTMLParser::NextSemicolon(size_t From) {
    bool Known = FSemicolonFrom != SIZE_MAX && From >= FSemicolonFrom &&
                 (FSemicolon == String::npos || From <= FSemicolon);
    if (!Known) {
        FSemicolonFrom = From;
        FSemicolon = FText.find(';', From);
    }
    return FSemicolon;
}

// "&#" and a number, or "&" and a name of letters and digits, each ended by ";". An
// "&" that begins neither, and a name that is not an entity's, stand as typed.
void TVexaHTMLParser::ReadEntity() {
    const size_t N = FText.size();
    const size_t P = FPos;
    if (P + 1 < N && FText[P + 1] == '#') {
        size_t Semi = NextSemicolon(P + 2);
        size_t End = Semi == String::npos ? N : Semi;
        int32_t Code = 0;
        if (!TryStrToInt(FText.substr(P + 2, End - (P + 2)), Code)) Code = 32;
        FPos = Semi == String::npos ? N : Semi + 1;
        if (Code == 32)
            AppendChar(' ', true, false);
        else if (Code != 0)
            AppendChar(IsValidCodePoint(Code) ? static_cast<char32_t>(Code) : ReplacementCharacter, false, false);
        return;
    }
    // A name longer than any entity's is text: the scan stops one character past it.
    size_t End = P + 1;
    while (End < N && End - P <= HTMLEntityLongestName + 1 && IsAsciiAlnum(FText[End])) ++End;
    char32_t C = 0;
    if (End == P + 1 || End >= N || FText[End] != ';' ||
        !HTMLEntityChar(std::string_view(FText.data() + P + 1, End - P - 1), C)) {
        ++FPos;
        AppendChar('&', false, false);
        return;
    }
    FPos = End + 1;
    if (C == ' ')
        AppendChar(' ', true, true);   // a non-breaking blank is kept even after a blank
    else
        AppendChar(C, false, false);
}

void TVexaHTMLParser::AppendChar(char32_t C, bool Blank, bool KeepAfterBlank) {
    if (Blank && !KeepAfterBlank && FCurrent->HasText() && FCurrent->Text().back() == ' ') return;
    char Encoded[4];
    const size_t Bytes = Utf8Encode32(C, Encoded);
    FCurrent->AppendText(std::string_view(Encoded, Bytes));
    FCurrent->FTWidth = HTMLWidthUnmeasured;
    if (FAutoWrap) WrapAfter(Bytes);
}

void TVexaHTMLParser::WrapAfter(size_t CharBytes) {
    if (RunWidth() + LineWidth() <= FData->MaxWidth()) return;
    TVexaHTMLItem* R = FCurrent;
    R->FTWidth = HTMLWidthUnmeasured;
    const std::string_view T = R->Text();
    const size_t Len = T.size();
    const size_t Blank = T.rfind(' ');
    // The first line of the text has no head yet; its first run is a first run too.
    const bool FirstRun = Count() == 0 || Last()->IsLineHead();
    const bool OnlyC = Len <= CharBytes;
    const bool CIsBlank = CharBytes == 1 && T.back() == ' ';
    // What moves to the next line: the end of R's text from Carried on. R's text is the
    // last in the store, so the next run takes those characters where they stand.
    size_t Carried = Len;
    size_t Kept = Len;   // what R keeps; the rest is read again
    if (Blank == String::npos && FirstRun) {
        // A character that fits on no line stays alone at the start of its line; the
        // line ends only when another character follows, so no empty line is left.
        if (OnlyC) return;
        // A word longer than the line breaks at the character that overflows.
        Carried = Len - CharBytes;
    } else if (!OnlyC || !CIsBlank) {
        // The overflowing word moves whole to the next line, and the character is
        // read again there; a character read again twice already stays with its word.
        // Only a blank that overflows on its own stays behind, at the end of the line.
        if (FStepBackAt != FTokenStart) {
            FStepBackAt = FTokenStart;
            FStepBacks = 0;
        }
        if (++FStepBacks <= 2) {
            Kept = Len - CharBytes;
            FPos = FTokenStart;
        }
        if (Blank == String::npos)
            Carried = 0;
        else if (Blank + 1 < Kept)
            Carried = Blank + 1;
        if (Carried > Kept) Carried = Kept;
    }
    // A run measured whole just now keeps that width less the characters that move on
    // or are read again, which are few; the next run starts with the moved ones.
    const bool Measured = FRunItem == R;
    int64_t MovedAdvance = 0;
    if (Measured) {
        MovedAdvance = FRunFont->Advances->Width(T.substr(Carried, Kept - Carried));
        const int64_t Stays = FRunAdvance - MovedAdvance - FRunFont->Advances->Width(T.substr(Kept));
        R->FTWidth = static_cast<uint16_t>(HTMLClamp(Stays + 1, 0, HTMLWidthUnmeasured - 1));
    }
    R->TruncateText(Kept);
    TVexaHTMLBreakItem* Head = LastHead();
    Append(R);
    auto* Soft = static_cast<TVexaHTMLBreakItem*>(CopyOf(hitSoftBreak, R));
    Soft->AssignBreakProps(Head);
    Append(Soft);
    TVexaHTMLItem* Next = CopyOf(hitChar, Soft);
    MoveTail(R, Carried, Next);
    SetCurrent(Next);
    if (Measured) {
        // Same font state as R's: the measurement carries on from the moved characters.
        FRunItem = Next;
        FRunBytes = Kept - Carried;
        FRunAdvance = MovedAdvance;
    }
    if (!R->HasText()) RemoveAt(Count() - 2);
}

// The text of From from byte At on becomes To's (To has none yet).
void TVexaHTMLParser::MoveTail(TVexaHTMLItem* From, size_t At, TVexaHTMLItem* To) {
    const size_t Len = From->TextLength();
    if (At >= Len) return;
    TVexaHTMLTextStore& Store = FData->FTexts;
    if (From->FInStore && &From->TextStore() == &Store && To->FOwner == FData) {
        // Both in this document's store: the span is split, nothing is copied.
        To->ReleaseText();
        To->FText = {static_cast<uint32_t>(From->FText.Offset + At), static_cast<uint32_t>(Len - At)};
        To->FInStore = true;
        Store.AddUser();
        From->FText.Length = static_cast<uint32_t>(At);
        return;
    }
    To->SetText(From->Text().substr(At));
    From->TruncateText(At);
}

} // namespace vexa
