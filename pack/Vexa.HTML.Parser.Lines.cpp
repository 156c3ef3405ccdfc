// The markup parser's lines: the running widths of the current line and run, the
// wrapping step that moves an overflowing word to a new line, and the layout of each
// line as soon as it is done.
#include <algorithm>

#include "Vexa.HTML.Internal.h"

namespace vexa {

using namespace vcl;

// ---------------------------------------------------------------------------
// Running widths
// ---------------------------------------------------------------------------

// The width of the line the current run would join: the widths of the items since
// the line head plus the head's indent; an absolute indent restarts the sum and
// counts as at least its own position.
int64_t TVexaHTMLParser::SumLineWidth() {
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
            FLineSum += HTMLItemWidth(Item);
        }
    }
    return CoveredLineWidth();
}

// Runs that share a state record (the same look in the same document) share a font: the
// entries of the last few records are kept while the render's measurements stay.
TVexaHTMLFontEntry* TVexaHTMLParser::RunFontOf(const TVexaHTMLItem* R) {
    const TVexaHTMLItemState* State = R->FState;
    const TVexaHTMLData* Owner = R->Owner();
    const uint8_t Charset = Owner ? Owner->Charset() : 0;
    const uint32_t Generation = FRender->FontGeneration();
    TRunFont& Known = FRunFonts[(reinterpret_cast<uintptr_t>(State) * 0x9E3779B97F4A7C15ull) >> 61];
    if (Known.State != State || Known.Charset != Charset || Known.Generation != Generation)
        Known = {State, Charset, Generation, FRender->FontEntry(R, true)};
    return Known.Entry;
}

// The current run's width, grown by the advances of the characters appended since
// it was last asked.
int64_t TVexaHTMLParser::MeasureRunWidth() {
    TVexaHTMLItem* R = FCurrent;
    if (R->FItemType != hitChar && R->FItemType != hitVar) return R->GetWidth();
    const std::string_view T = R->Text();
    if (FRunItem != R || FRunBytes > T.size() || FRunFontGeneration != FRender->FontGeneration()) {
        // Measured afresh from its start, in the font looked up once.
        FRunItem = R;
        FRunBytes = 0;
        FRunAdvance = 0;
        FRunFont = RunFontOf(R);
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
// Wrapping
// ---------------------------------------------------------------------------

void TVexaHTMLParser::WrapAfter(size_t CharBytes) {
    if (RunWidth() + LineWidth() <= FData->MaxWidth()) return;
    TVexaHTMLItem* R = FCurrent;
    R->FTWidth = HTMLWidthUnmeasured;
    const std::string_view T = R->Text();
    const size_t Len = T.size();
    const size_t Blank = T.rfind(' ');
    // The first line of the text has no head yet; its first run is a first run too. An
    // empty run kept before a link ("<a>" keeps the run it ends) holds nothing the line
    // would show: the link after it is still the line's first run.
    const bool FirstRun = Count() == 0 || Last()->IsLineHead() || OnlyEmptyRunsSinceHead();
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
    if (!R->HasText()) {
        // All of a link's text moved on: its next run is the link Tab reaches.
        if (R->FInFocus) ReplaceInFocusList(R, Next);
        RemoveAt(Count() - 2);
    }
}

// The text of From from byte At on becomes To's (To has none yet).
void TVexaHTMLParser::MoveTail(TVexaHTMLItem* From, size_t At, TVexaHTMLItem* To) {
    const size_t Len = From->TextLength();
    if (At >= Len) return;
    TVexaHTMLTextStore& Store = FData->Texts();
    if (From->FInStore && &From->TextStore() == &Store && &To->TextStore() == &Store) {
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

} // namespace vexa
