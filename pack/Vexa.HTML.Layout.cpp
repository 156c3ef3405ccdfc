// Measurement and line layout: item widths and heights, line figures, text size.
//
// Every width comes from the measuring canvas's table of advances for the item's font
// (TCanvas::FontAdvances): the canvas measures single-line text as the sum of its
// characters' whole-pixel advances, so a run's width is the sum of its characters'
// advances and a growing run never has to be measured again from its start.
#include <algorithm>
#include <climits>
#include <functional>
#include <typeinfo>

#include "Vexa.HTML.Internal.h"

namespace vexa {

using namespace vcl;

// Height passes through uint32_t so that a negative height is not sign-extended before the
// multiplication. Style is shifted past the eight bits of Charset, so the two do not overlap:
// style 3 with charset 1 mixes in 0x301.
size_t TVexaHTMLFontKeyHash::operator()(const TVexaHTMLFontKey& K) const noexcept {
    size_t H = std::hash<std::string>()(K.Name);
    H ^= static_cast<size_t>(static_cast<uint32_t>(K.Height)) * 0x9E3779B97F4A7C15ull;
    H ^= (static_cast<size_t>(K.Style) << 8) | K.Charset;
    return H;
}

namespace {

// Null for an item without an owner; callers then fall back to a zero size.
TVexaHTMLRender* RenderOf(const TVexaHTMLItem* Item) {
    const TVexaHTMLData* Data = Item->Owner();
    return Data ? Data->Render() : nullptr;
}

int64_t LineGapOf(const TVexaHTMLItem* Item) {
    const TVexaHTMLData* Data = Item->Owner();
    return Data ? Data->LineGap() : 0;
}

uint8_t CharsetOf(const TVexaHTMLItem* Item) {
    const TVexaHTMLData* Data = Item->Owner();
    return Data ? Data->Charset() : 0;
}

// The gap is 64-bit, so the sum cannot overflow before it is clamped to int.
int WithGap(int64_t Height, const TVexaHTMLItem* Item) { return HTMLClamp(Height + LineGapOf(Item), INT_MIN, INT_MAX); }

// The name is compared last, after the cheap number comparisons have had their chance to fail.
bool FontMatches(const TFont* Font, const TVexaHTMLFontKey& Key) {
    return Font->Height() == Key.Height && Font->Style().ToBits() == Key.Style &&
           Font->Charset() == Key.Charset && Font->Name() == Key.Name;
}

void ApplyKey(TCanvas* Canvas, const TVexaHTMLFontKey& Key) {
    TFont* Font = Canvas->Font();
    if (FontMatches(Font, Key)) return;
    Font->SetName(Key.Name);
    Font->SetHeight(Key.Height);
    Font->SetStyle(TFontStyles::FromBits(Key.Style));
    Font->SetCharset(Key.Charset);
}

} // namespace

// ---------------------------------------------------------------------------
// Fonts of items
// ---------------------------------------------------------------------------

int TVexaHTMLRender::ItemFontHeight(const TVexaHTMLItem* Item, bool Reduced) {
    // Clamping first also keeps std::abs below away from INT_MIN, whose magnitude does not fit an
    // int.
    int H = HTMLClamp(Item->FontHeight(), -HTMLMaxFontHeight, HTMLMaxFontHeight);
    // Subscript and superscript lose two units of magnitude and keep their sign, because a font
    // height's sign tells character height from cell height: -12 becomes -10. A height of 2 stops
    // at 1, and 0 stays as it is.
    if (Reduced && (Item->IsSub() || Item->IsSuper()) && H != 0) {
        int Magnitude = std::max(1, std::abs(H) - 2);
        H = H < 0 ? -Magnitude : Magnitude;
    }
    return H;
}

// The entry of a font state not found in its slot; a new one takes the measuring
// canvas's advances of the font.
static TVexaHTMLFontEntry& LookUpEntry(TVexaHTMLFontCache& Cache, TCanvas* Canvas, const TVexaHTMLItem* Item,
                                       int Height, uint8_t Style, uint8_t Charset) {
    TVexaHTMLFontKey Key{Item->FontRef(), Height, Style, Charset};
    auto& Slot = Cache.Fonts[Key];
    if (!Slot) {
        Slot = std::make_unique<TVexaHTMLFontEntry>();
        // Key is moved only after the map has found or made its slot with it. The advances are
        // then taken with this very font selected on the canvas, so ApplyKey has to come first.
        Slot->Key = std::move(Key);
        ApplyKey(Canvas, Slot->Key);
        Slot->Advances = &Canvas->FontAdvances();
    }
    // Also refilled when the entry already existed, since font states that share a slot push each
    // other out. The raw pointer stays good when the map grows, because the entry itself is held
    // by a unique_ptr.
    Cache.Recent[TVexaHTMLFontCache::SlotOf(Height, Style, Charset)] = {Item->FontRef(), Height, Style, Charset,
                                                                        Slot.get()};
    return *Slot;
}

// The entry of the item's font.
static TVexaHTMLFontEntry& EntryFor(TVexaHTMLFontCache& Cache, TCanvas* Canvas, const TVexaHTMLItem* Item,
                                    bool Reduced) {
    const int Height = TVexaHTMLRender::ItemFontHeight(Item, Reduced);
    const uint8_t Style = Item->FontStyle().ToBits();
    const uint8_t Charset = CharsetOf(Item);
    const TVexaHTMLFontCache::TRecent& R = Cache.Recent[TVexaHTMLFontCache::SlotOf(Height, Style, Charset)];
    // The slot number alone proves nothing, so each part of the font state is checked. A mismatch
    // costs only a lookup by the full key in LookUpEntry.
    if (R.Entry && R.Height == Height && R.Style == Style && R.Charset == Charset && R.Face.SharedWith(Item->FontRef()))
        return *R.Entry;
    return LookUpEntry(Cache, Canvas, Item, Height, Style, Charset);
}

// Works on a canvas given by the caller, but derives height, style and charset just as the cached
// entries do, so text drawn with it agrees with the measured widths.
void TVexaHTMLRender::SelectItemFont(TCanvas* ACanvas, const TVexaHTMLItem* Item, bool Reduced) {
    const uint8_t Charset = CharsetOf(Item);
    ApplyKey(ACanvas, {Item->FontRef(), ItemFontHeight(Item, Reduced), Item->FontStyle().ToBits(), Charset});
}

const TVexaHTMLFontMetrics& TVexaHTMLRender::ItemFontMetrics(const TVexaHTMLItem* Item, bool Reduced) {
    TVexaHTMLFontEntry& E = EntryFor(*FFonts, FCanvas.get(), Item, Reduced);
    if (!E.HasMetrics) {
        // The canvas may have been switched to another font since the entry was made, so the font
        // is selected again before its metrics are read. This happens once per entry.
        ApplyKey(FCanvas.get(), E.Key);
        TTextMetric TM;
        FCanvas->GetTextMetrics(TM);
        E.Metrics = {TM.tmHeight, TM.tmAscent, TM.tmDescent, TM.tmAveCharWidth, TM.tmMaxCharWidth};
        E.HasMetrics = true;
    }
    return E.Metrics;
}

TVexaHTMLFontEntry* TVexaHTMLRender::FontEntry(const TVexaHTMLItem* Item, bool Reduced) {
    return &EntryFor(*FFonts, FCanvas.get(), Item, Reduced);
}

// Uses the reduced font as MeasureText does, but without the extra pixel that MeasureText adds
// once per run.
int TVexaHTMLRender::CharAdvance(const TVexaHTMLItem* Item, char32_t C) {
    return FontEntry(Item, true)->Advances->Advance(C);
}

int TVexaHTMLRender::MeasureText(const TVexaHTMLItem* Item, std::string_view Text) {
    // Advances of 6, 7 and 6 give 20: their sum plus one pixel. The addition is done in 64 bits so
    // that it cannot wrap.
    return HTMLClamp(int64_t(FontEntry(Item, true)->Advances->Width(Text)) + 1, 0, INT_MAX);
}

// ---------------------------------------------------------------------------
// Item sizes
// ---------------------------------------------------------------------------

int TVexaHTMLItem::GetWidth() {
    switch (FItemType) {
        case hitChar:
        case hitVar:
            if (FTWidth == HTMLWidthUnmeasured) {
                TVexaHTMLRender* Render = RenderOf(this);
                int W = Render ? Render->MeasureText(this, Text()) : 0;
                // The clamp stops one short of HTMLWidthUnmeasured, so a very wide run is not
                // taken for an unmeasured one and measured again on each call. The 0 of an item
                // without a render is kept in the same way.
                FTWidth = static_cast<uint16_t>(HTMLClamp(W, 0, HTMLWidthUnmeasured - 1));
            }
            return FTWidth;
        case hitBitmap:
        case hitInput:
        case hitControl:
        case hitHR:
        case hitIndent:
            return FWidth;
        default:
            return 0;
    }
}

// BaseLine receives the font's descent for text and 0 for everything else. Kinds not listed,
// hitVar among them, contribute only the line gap.
int TVexaHTMLItem::GetHeight(int& BaseLine) {
    BaseLine = 0;
    int H = 0;
    switch (FItemType) {
        case hitChar:
            if (TVexaHTMLRender* Render = RenderOf(this)) {
                const TVexaHTMLFontMetrics& M = Render->ItemFontMetrics(this, true);
                H = std::abs(M.Height);
                BaseLine = M.Descent;
            }
            break;
        case hitBitmap:
        case hitInput:
        case hitControl:
            H = FHeight;
            break;
        default:
            break;
    }
    return WithGap(H, this);
}

int TVexaHTMLBreakItem::GetWidth() {
    TVexaHTMLRender* Render = RenderOf(this);
    if (!Render) return 0;
    switch (FItemType) {
        case hitUL:
        case hitOL: return Render->ItemFontMetrics(this, false).MaxCharWidth;
        case hitLI: return Render->ItemFontMetrics(this, false).AveCharWidth;
        default: return 0;
    }
}

// Finds its own place in the item list by a linear search to learn whether anything follows on its
// line. Layout already knows that and calls HeightInLine directly. An item without an owner, or
// not in the list, counts as ending its line.
int TVexaHTMLBreakItem::GetHeight(int& BaseLine) {
    bool EndsLine = true;
    if (const TVexaHTMLData* Data = Owner()) {
        const auto& Items = Data->Items();
        auto It = std::find(Items.begin(), Items.end(), this);
        EndsLine = It == Items.end() || std::next(It) == Items.end() || (*std::next(It))->IsLineHead();
    }
    return HeightInLine(EndsLine, BaseLine);
}

int TVexaHTMLBreakItem::HeightInLine(bool EndsLine, int& BaseLine) {
    BaseLine = 0;
    int H = 0;
    bool TakesFontHeight = FItemType == hitSoftBreak || FItemType == hitBreak || FItemType == hitLI;
    // With other items on the line, their heights decide and the break adds none of its own; an
    // empty line takes the height of the break's font instead.
    if (TakesFontHeight && EndsLine)
        if (TVexaHTMLRender* Render = RenderOf(this)) {
            const TVexaHTMLFontMetrics& M = Render->ItemFontMetrics(this, false);
            H = std::abs(M.Height);
            BaseLine = M.Descent;
        }
    const TVexaHTMLData* Data = Owner();
    int Spacing = Data ? Data->LineSpacing() : 0;
    // The spacing is a minimum, and the gap comes on top: font height 16, spacing 20 and gap 2
    // give 22.
    if (Spacing != 0) H = std::max(H, Spacing);
    return WithGap(H, this);
}

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------

namespace {

// The slot of a state record among the run heights kept: records lie at a fixed stride.
size_t RunHeightSlot(const TVexaHTMLItemState* State, size_t Slots) {
    // The shift leaves the top six bits of the product, 0 to 63, so at most 64 slots are ever
    // used. Slots must not be zero.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(State) * 0x9E3779B97F4A7C15ull) >> 58) % Slots;
}

} // namespace

// Text heights depend on the font state and not on the characters, so runs with the same state
// record share one result.
int TVexaHTMLLineLayout::RunHeight(TVexaHTMLItem* Run, int& BaseLine) {
    // An item of a class of its own may measure itself its own way.
    if (!(Run->IsPooledRun() || typeid(*Run) == typeid(TVexaHTMLItem)) || Run->Owner() != FData || !FRender)
        return Run->GetHeight(BaseLine);
    const TVexaHTMLItemState* State = &Run->State();
    TRunHeight& Known = FRunHeights[RunHeightSlot(State, FRunHeights.size())];
    // Records falling on the same slot replace each other, which costs only another GetHeight. The
    // generation check discards heights worked out under earlier fonts.
    if (Known.State != State || Known.Generation != FGeneration) {
        Known.Height = Run->GetHeight(Known.BaseLine);
        Known.State = State;
        Known.Generation = FGeneration;
    }
    BaseLine = Known.BaseLine;
    return Known.Height;
}

// Stores the item's width and height and adds them to the figures of its line. Measure must have
// set FRender and FGeneration before, as RunHeight relies on them.
void TVexaHTMLLineLayout::MeasureItem(TVexaHTMLItem* Item, bool EndsLine, TLineFigures& Line) {
    Item->FWidth = HTMLClampWord(HTMLItemWidth(Item));
    int BaseLine = 0;
    int H = Item->IsLineHead()             ? static_cast<TVexaHTMLBreakItem*>(Item)->HeightInLine(EndsLine, BaseLine)
            : Item->FItemType == hitChar ? RunHeight(Item, BaseLine)
                                         : Item->GetHeight(BaseLine);
    // A negative line gap can bring the height below zero.
    H = HTMLClamp(H, 0, HTMLMaxSize);
    // An absolute indent sets the position instead of advancing it: at X 50, an indent of 80 leads
    // to 80, a relative one to 130.
    if (Item->FItemType == hitIndent && (Item->BoolState() & hbsAbsolute))
        Line.X = Item->FWidth;
    else
        Line.X += Item->FWidth;
    if (Item->FItemType == hitChar && Item->IsSub()) {
        // BaseLine is changed before H because both use the unraised height. For H 16 a subscript
        // gets 4 more below and becomes 20 high; for H 15 a superscript has BaseLine lowered by 7
        // and becomes 25 high.
        BaseLine += H / 4;
        H += H / 4;
    } else if (Item->FItemType == hitChar && Item->IsSuper()) {
        BaseLine -= H / 2;
        H += (2 * H) / 3;
    }
    Item->FHeight = HTMLClampWord(H);
    Line.MaxBaseLine = std::max(Line.MaxBaseLine, BaseLine);
    Line.MaxHeight = std::max(Line.MaxHeight, static_cast<int>(Item->FHeight));
}

// Measures the items from From up to, but not including, To. From should be a line head: items
// before the first head get their sizes, but their line is not counted. FWidth and FHeight carry
// on from earlier calls on the same object.
void TVexaHTMLLineLayout::Measure(size_t From, size_t To) {
    FRender = FData->Render();
    FGeneration = FRender ? FRender->FontGeneration() : 0;
    const auto& Items = FData->Items();
    const size_t N = Items.size();
    TVexaHTMLBreakItem* Head = nullptr;
    TLineFigures Line;
    for (size_t I = From; I < To; ++I) {
        TVexaHTMLItem* Item = Items[I];
        if (!Item) Assert(false, "Vexa.Html", __LINE__);
        if (Item->IsLineHead()) {
            // The previous line is closed before Head and Line are replaced; at the first head
            // there is none, and CloseLine returns at once.
            CloseLine(Head, Line);
            Head = static_cast<TVexaHTMLBreakItem*>(Item);
            Line = TLineFigures();
        }
        // Looks at the whole list and not just the range, so the last item before To still sees
        // what follows it.
        bool EndsLine = I + 1 == N || Items[I + 1]->IsLineHead();
        MeasureItem(Item, EndsLine, Line);
    }
    // No further head comes to close the last line.
    CloseLine(Head, Line);
}

void TVexaHTMLLineLayout::CloseLine(TVexaHTMLBreakItem* Head, const TLineFigures& Line) {
    if (!Head) return;
    // Replaces the head's own size, stored by MeasureItem, with that of the whole line. Line.X
    // already contains the head's own width, so only the indent is added: indent 20 and X 100 give
    // 120.
    Head->FHeight = HTMLClampWord(Line.MaxHeight);
    Head->FWidth = HTMLClampWord(HTMLClamp(Head->Indent(), 0, HTMLMaxSize) + Line.X);
    // The line's baseline goes into the upper 16 bits and the lower 16 are kept: baseline 4 over
    // 0x0012 gives 0x00040012.
    Head->FParams = (Head->FParams & 0xFFFF) | (static_cast<uint32_t>(HTMLClampWord(Line.MaxBaseLine)) << 16);
    FWidth = std::max<int64_t>(FWidth, Head->FWidth);
    FHeight += Head->FHeight + FGap;
}

TSize TVexaHTMLLineLayout::Size() const { return TSize(HTMLClamp(FWidth, 0, INT_MAX), HTMLClamp(FHeight, 0, INT_MAX)); }

void TVexaHTMLRender::CalcLayout(TVexaHTMLData* AData) {
    if (!AData) return;
    // A fresh layout for each run, because its totals accumulate.
    TVexaHTMLLineLayout Layout(AData);
    Layout.Measure(0, AData->Items().size());
    AData->FTextSize = Layout.Size();
}

} // namespace vexa
