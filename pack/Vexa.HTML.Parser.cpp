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

// The bytes that stand for themselves in the text: no tag, entity or line end begins
// with them, and each is a whole character of its own.
constexpr std::array<bool, 256> PlainBytes = [] {
    std::array<bool, 256> Plain{};
    for (size_t B = 0; B < 256; ++B) Plain[B] = IsPlainByte(static_cast<unsigned char>(B));
    return Plain;
}();

// The bytes the plain-text loop takes in steps: the plain ones but NUL, which also ends
// every text, so that the loop stops at the end without counting.
constexpr std::array<bool, 256> SteppedBytes = [] {
    std::array<bool, 256> Stepped = PlainBytes;
    Stepped[0] = false;
    return Stepped;
}();

// The steps of text that is not wrapped: nothing is measured.
constexpr std::array<uint16_t, 256> UnmeasuredSteps = [] {
    std::array<uint16_t, 256> Steps{};
    for (size_t B = 0; B < 256; ++B) Steps[B] = SteppedBytes[B] ? 0 : TVexaHTMLFontEntry::StepNever;
    return Steps;
}();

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
    : FLayout(AData), FRender(ARender), FData(AData), FText(SaneText(AText, FSanitized)), FAutoWrap(AAutoWrap) {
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
    AData->Texts().Reserve(FText.size());
    SetCurrent(CopyOf(hitChar, FBase.get()));
}

TVexaHTMLParser::~TVexaHTMLParser() {
    if (FCurrent && !FCurrentAdded) DropItem(FCurrent);
}

void TVexaHTMLParser::Run() {
    while (FPos < FText.size() && !FStop)
        if (!PlainBytes[static_cast<unsigned char>(FText[FPos])] || !ReadPlainText()) ReadCharacter();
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

void TVexaHTMLParser::ReplaceInFocusList(TVexaHTMLItem* Old, TVexaHTMLItem* Item) {
    auto& Focus = FData->FControlsArray;
    const auto It = std::find(Focus.rbegin(), Focus.rend(), Old);   // nearly always the last
    if (It == Focus.rend() || Item->FInFocus) return;
    *It = Item;
    Old->FInFocus = false;
    Item->FInFocus = true;
}

bool TVexaHTMLParser::OnlyEmptyRunsSinceHead() const {
    const auto& Items = FData->FArray;
    for (auto It = Items.rbegin(); It != Items.rend(); ++It) {
        if ((*It)->IsLineHead()) return true;
        if ((*It)->FItemType != hitChar || (*It)->HasText()) return false;
    }
    return true;
}

TVexaHTMLBreakItem* TVexaHTMLParser::LastHead() const {
    if (FHeads.empty()) return nullptr;
    return static_cast<TVexaHTMLBreakItem*>(FData->FArray[static_cast<size_t>(FHeads.back())]);
}

TVexaHTMLItem* TVexaHTMLParser::LastNonLink() const {
    if (FNonLinks.empty()) return nullptr;
    return FData->FArray[static_cast<size_t>(FNonLinks.back())];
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

const uint16_t* TVexaHTMLParser::RunSteps(bool Remake) {
    TVexaHTMLFontEntry& Font = *FRunFont;
    if (Font.HasPlainSteps && !Remake) return Font.PlainSteps.data();
    constexpr uint16_t Never = TVexaHTMLFontEntry::StepNever;
    for (size_t B = 0; B < 128; ++B)
        Font.PlainSteps[B] = SteppedBytes[B] && FRunAdvances[B] >= 0 ? static_cast<uint16_t>(FRunAdvances[B]) : Never;
    std::fill(Font.PlainSteps.begin() + 128, Font.PlainSteps.end(), Never);
    Font.HasPlainSteps = true;
    return Font.PlainSteps.data();
}

// Appends the plain characters from the position on for as long as each fits on the
// line in a width measured before: exactly what reading them one at a time does, but
// the run's width and the line's width are taken once for all of them. The first
// character that needs measuring, overflows the line or is not plain is left to
// ReadCharacter, and so is the rest when the room runs out of the range the steps are
// counted in. Returns whether anything was read.
bool TVexaHTMLParser::ReadPlainText() {
    const size_t N = FText.size();
    const char* const Text = FText.data();
    TVexaHTMLItem* R = FCurrent;
    // A run already in the list counts in the line's width too; it takes the slow way.
    if (R->FItemType != hitChar || FCurrentAdded || !PlainBytes[static_cast<unsigned char>(Text[FPos])]) return false;
    const size_t Start = FPos;
    // StepNever never fits; no room at all is -1, so that a step of 0 does not fit either.
    constexpr uint16_t StepNever = TVexaHTMLFontEntry::StepNever;
    constexpr int32_t MostRoom = StepNever - 1;
    const int32_t RoomAtStart =
        FAutoWrap ? static_cast<int32_t>(std::clamp<int64_t>(FData->MaxWidth() - LineWidth() - RunWidth(), -1, MostRoom))
                  : MostRoom;
    const uint16_t* Steps = FAutoWrap ? RunSteps() : UnmeasuredSteps.data();
    int32_t Room = RoomAtStart;
    size_t Pos = Start;
    unsigned char Last = R->HasText() ? static_cast<unsigned char>(R->Text().back()) : 0;
    while (Pos < N) {
        // A span of characters that go into the run as they stand, appended at once. The
        // text's terminating NUL never fits, and a blank after a blank ends the span.
        size_t End = Pos;
        if (Last != ' ' || Text[End] != ' ') {
            for (;; ++End) {
                const unsigned char B = static_cast<unsigned char>(Text[End]);
                const int32_t Step = Steps[B];
                if (Step > Room) break;
                Room -= Step;
                if (B == ' ' && Text[End + 1] == ' ') {
                    ++End;
                    break;
                }
            }
        }
        if (End != Pos) Last = static_cast<unsigned char>(Text[End - 1]);
        R->AppendText(std::string_view(Text + Pos, End - Pos));
        if (FAutoWrap) FRunBytes += End - Pos;
        Pos = End;
        if (Pos >= N) break;
        const unsigned char B = static_cast<unsigned char>(Text[Pos]);
        // Blanks after a blank are dropped; the text goes on after them.
        if (B == ' ' && Last == ' ') {
            while (Pos < N && Text[Pos] == ' ') ++Pos;
            continue;
        }
        // A character measured since the table was made goes on at its advance.
        if (FAutoWrap && Steps[B] == StepNever && SteppedBytes[B] && FRunAdvances[B] >= 0) {
            Steps = RunSteps(true);
            continue;
        }
        break;
    }
    FPos = Pos;
    if (FAutoWrap) {
        FRunAdvance += RoomAtStart - Room;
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

} // namespace vexa
