// Painting a laid-out document and finding the item under a point.
//
// Both walk the document line by line with the same pen arithmetic (TLineCursor,
// LineStartX, PenAfter), so what a hit test answers is exactly what was painted there.
// Coordinates: text coordinates grow right from the text area's left edge and down
// from the first line's top; the source point is the scroll position.
#include <algorithm>
#include <cmath>

#include "Vexa.HTML.Internal.h"
#include "Vexa.HookComponent.h"

namespace vexa {

using namespace vcl;

namespace {

// Positions stay far from the integer limits whatever sizes the markup gave, so the
// arithmetic of painting and hit testing never overflows.
constexpr int64_t PositionLimit = int64_t(1) << 30;
int SaturatedAdd(int A, int64_t B) {
    return static_cast<int>(std::clamp<int64_t>(A + B, -PositionLimit, PositionLimit));
}

// Walks the item list line by line: a line starts at a line head and ends before the
// next one; each line's top is the sum of the heights of the heads before it.
class TLineCursor {
public:
    explicit TLineCursor(const std::vector<TVexaHTMLItem*>& AItems) : FItems(AItems) {}
    // The next line is Mark's.
    void Seek(const TVexaHTMLLineMark& Mark) {
        FEnd = Mark.Begin;
        FNextTop = Mark.Top;
    }

    bool Next() {
        if (FEnd >= FItems.size()) return false;
        Begin = FEnd;
        Top = FNextTop;
        Head = FItems[Begin]->IsLineHead() ? static_cast<TVexaHTMLBreakItem*>(FItems[Begin]) : nullptr;
        FEnd = Begin + 1;
        while (FEnd < FItems.size() && !FItems[FEnd]->IsLineHead()) ++FEnd;
        FNextTop = SaturatedAdd(Top, Height());
        return true;
    }
    size_t End() const { return FEnd; }
    int Height() const { return Head ? Head->FHeight : 0; }
    int Bottom() const { return Top + Height(); }
    int Descent() const { return Head ? Head->LineDescent() : 0; }
    int Baseline() const { return Bottom() - Descent(); }

    size_t Begin = 0;
    int Top = 0;
    TVexaHTMLBreakItem* Head = nullptr;

private:
    const std::vector<TVexaHTMLItem*>& FItems;
    size_t FEnd = 0;
    int FNextTop = 0;
};

// Runs before an embedded control of the same line, and the control itself, sit on
// their own height from the line's top rather than on the line's bottom; painting and
// hit testing both place them so.
size_t LastControlOf(const std::vector<TVexaHTMLItem*>& Items, const TLineCursor& Line) {
    size_t Last = Line.Begin;
    for (size_t I = Line.Begin; I < Line.End(); ++I)
        if (Items[I]->FItemType == hitControl) Last = I;
    return Last;
}

bool IsRun(const TVexaHTMLItem* Item) { return Item->FItemType == hitChar || Item->FItemType == hitVar; }

bool SitsOnOwnHeight(const TVexaHTMLItem* Item, size_t Index, size_t LastControl) {
    return Item->FItemType == hitControl || (IsRun(Item) && Index < LastControl);
}

// The pen's start on a line; AvailWidth is the drawing rectangle's width plus one.
int LineStartX(const TVexaHTMLBreakItem* Head, int AvailWidth) {
    if (!Head) return 0;
    const int W = std::max<int>(Head->FWidth, AvailWidth);
    switch (Head->Alignment()) {
        case 1: return (W - 1 - Head->FWidth) / 2;
        case 2: return W - Head->FWidth - 1;
        default: return Head->Indent();
    }
}

bool IsNumberedItem(const TVexaHTMLItem* Item) {
    return Item->FItemType == hitLI && static_cast<const TVexaHTMLBreakItem*>(Item)->FListItemN >= 1;
}

String ListNumberText(const TVexaHTMLItem* Head) {
    return IntToStr(static_cast<const TVexaHTMLBreakItem*>(Head)->FListItemN) + ".";
}

// Where the pen stands after Item when it stood at Pen before it; the caller measures
// a numbered list item's number (NumberWidth).
int PenAfter(const TVexaHTMLItem* Item, int Pen, int NumberWidth) {
    switch (Item->FItemType) {
        case hitChar:
        case hitVar:
        case hitInput:
        case hitControl: return SaturatedAdd(Pen, Item->FWidth);
        case hitBitmap: return SaturatedAdd(Pen, Item->FWidth + 1);
        case hitIndent: return (Item->BoolState() & hbsAbsolute) ? Item->FWidth : SaturatedAdd(Pen, Item->FWidth);
        case hitLI: return IsNumberedItem(Item) ? SaturatedAdd(Pen, NumberWidth) : Pen;
        default: return Pen;   // rules, bodies and the other line heads take no room
    }
}

// The width of a list item's number, measured on the render's own canvas so that
// painting and hit testing agree whatever the target canvas holds.
int ListNumberWidth(TVexaHTMLRender* Render, const TVexaHTMLItem* Head) {
    Render->SelectItemFont(Render->Canvas(), Head, false);
    return Render->Canvas()->TextWidth(ListNumberText(Head));
}

// A selection drawn black on black would be invisible: the document's highlight
// colours are used when the host set any, the system's selection colours otherwise.
bool HasHighlightColors(const TVexaHTMLData* Data) {
    return Data->HighlightColor() != Data->HighlightBgColor();
}

// ---------------------------------------------------------------------------
// One painting
// ---------------------------------------------------------------------------

struct TPaintColors {
    bool UseOverColors = false;
    TColor Color = 0, BkColor = 0, SelColor = 0, SelBkColor = 0, AdjustFrom = clNone;
};

// The state of one DrawTextEx call.
class TVexaHTMLPainter {
public:
    TVexaHTMLPainter(TVexaHTMLRender* ARender, TCanvas* ACanvas, TPoint AOrigin, TPoint ASrc, const TRect& AR,
                     const TPaintColors& AColors, const TRect& AClip)
        : Render(ARender), Data(ARender->Data()), C(ACanvas), Origin(AOrigin), Src(ASrc), R(AR),
          Colors(AColors), Clip(AClip), SavedBrushColor(ACanvas->Brush()->Color()),
          SavedBrushStyle(ACanvas->Brush()->Style()) {}

    void Run();

private:
    void PaintLine(const TLineCursor& Line);
    bool LineMayShow(const TLineCursor& Line, const TRect& Clip) const;
    int PaintHead(const TLineCursor& Line, int Pen);
    void PaintRun(TVexaHTMLItem* Run, const TLineCursor& Line, int Pen, bool ControlFollows);
    void PaintImage(TVexaHTMLItem* Image, const TLineCursor& Line, int Pen);
    void PaintInput(TVexaHTMLItem* Input, const TLineCursor& Line, int Pen);
    bool PlaceControl(TVexaHTMLItem* Item, const TLineCursor& Line, int Pen, TVexaHTMLItem* DataItem);
    void PlaceHolder(TControl* Control, int X, int Y, int Width, int Height);
    void HideControlsFrom(size_t Begin);
    void WalkLinesAbove(TLineCursor& Line);

    int DrawX(int X) const { return SaturatedAdd(X, int64_t(Origin.X) - Src.X); }
    int DrawY(int Y) const { return SaturatedAdd(Y, int64_t(Origin.Y) - Src.Y); }
    TColor TextColor(TColor Color) const {
        return Colors.AdjustFrom == clNone ? Color : HTMLAdjustColor(Color, Colors.AdjustFrom);
    }
    bool Overrides(const TVexaHTMLItem* Item) const { return Colors.UseOverColors && Item->FntCnt() == 0; }
    void SetBackground(TColor Color);
    void RestoreBrush();

    TVexaHTMLRender* Render;
    TVexaHTMLData* Data;
    TCanvas* C;
    TPoint Origin, Src;
    TRect R;
    TPaintColors Colors;
    TRect Clip;
    TColor SavedBrushColor;
    TBrushStyle SavedBrushStyle;
    bool Drawing = true;   // false while walking a line that cannot be seen
};

void TVexaHTMLPainter::Run() {
    const auto& Items = Data->Items();
    TLineCursor Line(Items);
    const int VisibleBottom = SaturatedAdd(Src.Y, int64_t(R.Height()) + 1);
    const TRect CanvasClip = C->ClipRect();
    WalkLinesAbove(Line);
    while (Line.Next()) {
        if (Line.Head && Line.Top > VisibleBottom) {
            HideControlsFrom(Line.Begin);
            break;
        }
        // Lines outside the canvas's clip are only walked: their items still get their
        // positions and embedded controls their places, but nothing is drawn, so a
        // long document costs what is visible of it.
        Drawing = LineMayShow(Line, CanvasClip);
        PaintLine(Line);
    }
}

// Lines whose items cannot reach the view from above are skipped, but for those with a
// body (it paints the whole rectangle) or an embedded control (it follows the text);
// their items keep the positions the last walk of every line gave them, which hold as
// long as the width does. Leaves Line before the first line to paint.
void TVexaHTMLPainter::WalkLinesAbove(TLineCursor& Line) {
    TVexaHTMLLineIndex& Index = Render->LineIndex();
    if (Index.WalkedWidth != R.Width()) {
        Index.WalkedWidth = R.Width();
        return;
    }
    const auto& Lines = Index.Lines();
    const size_t First =
        Index.FirstEndingBelow(SaturatedAdd(Src.Y, -(int64_t(Index.MaxHeight()) + Data->LineGap() + 1)));
    Drawing = false;
    for (size_t L = 0; L < First; ++L) {
        if (!Lines[L].MustWalk) continue;
        Line.Seek(Lines[L]);
        Line.Next();
        PaintLine(Line);
    }
    Drawing = true;
    if (First < Lines.size()) Line.Seek(Lines[First]);
    else if (!Lines.empty()) Line.Seek({Data->Items().size(), Index.Bottom(Lines.size() - 1), false});
}

// Whether anything of the line can land inside Clip; a line's items stay within one
// line height above and below it (raised runs, images and the line gap).
bool TVexaHTMLPainter::LineMayShow(const TLineCursor& Line, const TRect& Clip) const {
    const int Slack = Line.Height() + Data->LineGap();
    return DrawY(SaturatedAdd(Line.Bottom(), Slack)) >= Clip.Top &&
           DrawY(SaturatedAdd(Line.Top, -int64_t(Slack))) <= Clip.Bottom;
}

// Painting stops at the first line below the view; the embedded controls further
// down are out of view too and must not stay where they were last shown.
void TVexaHTMLPainter::HideControlsFrom(size_t Begin) {
    if (!Render->Control() || Render->EditorPreview()) return;
    const auto& Items = Data->Items();
    const size_t End = std::min(Items.size(), Render->LineIndex().ControlsEnd());
    for (size_t I = Begin; I < End; ++I) {
        if (Items[I]->FItemType != hitControl) continue;
        TControl* Control = static_cast<TVexaHTMLControlItem*>(Items[I])->Control();
        if (!Control || !Control->Visible()) continue;
        try {
            bool Visible = false;
            if (Render->OnSetControlVisibility()) Render->OnSetControlVisibility()(Render, Control, nullptr, Visible);
            Control->SetVisible(Visible);
        } catch (...) {
            // As when placing a control: a failure leaves it as it is.
        }
    }
}

void TVexaHTMLPainter::PaintLine(const TLineCursor& Line) {
    const auto& Items = Data->Items();
    const size_t LastControl = LastControlOf(Items, Line);

    int Pen = LineStartX(Line.Head, R.Width() + 1);
    TVexaHTMLItem* DataItem = nullptr;   // the nearest text run or paragraph head so far
    for (size_t I = Line.Begin; I < Line.End(); ++I) {
        TVexaHTMLItem* Item = Items[I];
        // Bodies and embedded controls matter also where nothing is drawn.
        if (Drawing || Item->FItemType == hitBody || Item->FItemType == hitControl) {
            switch (Item->FItemType) {
                case hitChar:
                case hitVar: PaintRun(Item, Line, Pen, SitsOnOwnHeight(Item, I, LastControl)); break;
                case hitBitmap: PaintImage(Item, Line, Pen); break;
                case hitInput: PaintInput(Item, Line, Pen); break;
                case hitHR: {
                    const int Right = Item->FWidth ? Pen + Item->FWidth
                                                   : std::max<int>(Line.Head ? Line.Head->FWidth : 0, R.Width() + 1);
                    HTMLPaintRule(C, Item, DrawX(Pen), DrawX(Right), DrawY(Line.Top + Line.Height() / 2));
                    break;
                }
                case hitBody:
                    if (Item->BgColor1() != clNone)
                        HTMLPaintBody(C, Item, TRect(Origin.X, Origin.Y, Origin.X + R.Width(), Origin.Y + R.Height()));
                    break;
                case hitControl:
                    if (!PlaceControl(Item, Line, Pen, DataItem)) {
                        Item->FLeft = Pen;   // not placed: the pen stays
                        Item->FTop = Line.Top;
                        continue;
                    }
                    break;
                default: break;
            }
        }
        if (Item == Line.Head) {
            Pen = PaintHead(Line, Pen);
            // The head of a line wholly above the view keeps its figures.
            if (Line.Bottom() >= Src.Y) {
                Item->FLeft = Pen;
                Item->FTop = Line.Top;
            }
        } else {
            Pen = PenAfter(Item, Pen, 0);
            Item->FLeft = Pen;
            Item->FTop = Line.Top;
        }
        if (Item->FItemType == hitChar || Item->FItemType == hitVar || Item->FItemType == hitPara) DataItem = Item;
    }
}

// Bullets and numbers of list items; answers the pen after the head.
int TVexaHTMLPainter::PaintHead(const TLineCursor& Line, int Pen) {
    TVexaHTMLBreakItem* Head = Line.Head;
    if (Head->FItemType != hitLI) return Pen;
    if (!Drawing) return Head->FListItemN < 1 ? Pen : Pen + ListNumberWidth(Render, Head);
    const TColor Color = TextColor(Overrides(Head) ? Colors.Color : Head->FontColor());
    if (Head->FListItemN < 1) {
        const int G = Head->GetWidth();   // the font's average character width (FWidth is the line's)
        const int Top = Line.Top + (Line.Height() - Line.Descent() - G) / 2 + Line.Descent();
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Color);
        C->Ellipse(DrawX(Pen - 6 - G), DrawY(Top), DrawX(Pen - 6), DrawY(Top + G));
        return Pen;
    }
    const String Number = ListNumberText(Head);
    int Baseline = Line.Baseline();
    const int Height = std::abs(Render->ItemFontMetrics(Head, false).Height);
    if (Head->IsSuper()) Baseline -= Height / 2;
    else if (Head->IsSub()) Baseline += Height / 4;
    Render->SelectItemFont(C, Head, false);
    C->Font()->SetColor(Color);
    RestoreBrush();
    C->TextOut(DrawX(Pen), DrawY(Baseline), Number);
    return Pen + ListNumberWidth(Render, Head);
}

void TVexaHTMLPainter::SetBackground(TColor Color) {
    if (Color == clNone) {
        C->Brush()->SetStyle(bsClear);
    } else {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Color);
    }
}

void TVexaHTMLPainter::RestoreBrush() {
    C->Brush()->SetColor(SavedBrushColor);
    C->Brush()->SetStyle(SavedBrushStyle);
}

void TVexaHTMLPainter::PaintRun(TVexaHTMLItem* Run, const TLineCursor& Line, int Pen, bool ControlFollows) {
    const bool Selected = Data->SelectedItem() == Run;
    TColor Background, Color;
    if (Selected) {
        const bool Own = HasHighlightColors(Data);
        Background = Colors.UseOverColors ? Colors.SelBkColor : (Own ? Data->HighlightBgColor() : clHighlight);
        Color = Colors.UseOverColors ? Colors.SelColor : (Own ? Data->HighlightColor() : clHighlightText);
    } else {
        Background = Overrides(Run) ? Colors.BkColor : Run->FontBgColor();
        Color = Overrides(Run) ? Colors.Color : Run->FontColor();
        if (Run->IsLink()) Color = Run->FontColor() == clNone ? Data->LinkColor() : Run->FontColor();
    }
    Render->SelectItemFont(C, Run, true);
    if (Run->IsLink()) C->Font()->SetStyle(Data->LinkStyle());
    C->Font()->SetColor(TextColor(Color));
    SetBackground(Background);

    int Baseline = Line.Baseline();
    if (ControlFollows) Baseline = Line.Top + Run->FHeight - Line.Descent();
    if (Run->IsSuper() || Run->IsSub()) {
        int Unused = 0;
        const int Height = Run->GetHeight(Unused);
        Baseline += Run->IsSuper() ? -(Height / 2) : Height / 4;
    }
    C->TextOut(DrawX(Pen), DrawY(Baseline), Run->Text());
}

void TVexaHTMLPainter::PaintImage(TVexaHTMLItem* Image, const TLineCursor& Line, int Pen) {
    TPicture Picture;
    Render->HandleImage(String(Image->Text()), &Picture);
    TGraphic* Graphic = Picture.Graphic();
    if (!Graphic || Graphic->Empty()) return;
    const int Gap = Data->LineGap();
    auto* Bitmap = dynamic_cast<TBitmap*>(Graphic);
    if (Bitmap && Image->Transparent()) {
        // Unscaled, from the picture's top-left corner, without its bottom-left colour.
        const int W = std::min<int>(Image->FWidth, Bitmap->Width());
        const int H = std::min(std::max(0, Image->FHeight - Gap), Bitmap->Height());
        if (W <= 0 || H <= 0) return;
        const TColor Transparent = Bitmap->GetPixel(0, Bitmap->Height() - 1);
        const int X = DrawX(Pen), Y = DrawY(Line.Top + Gap);
        C->TransparentBlt(TRect(X, Y, X + W, Y + H), Bitmap->Canvas(), TRect(0, 0, W, H), Transparent);
        return;
    }
    const int Bottom = Line.Bottom() + Gap;
    C->StretchDraw(TRect(DrawX(Pen), DrawY(Bottom - Image->FHeight), DrawX(Pen + Image->FWidth), DrawY(Bottom)),
                   Graphic);
}

// The item's own height, bottom-aligned with the line (plus the gap), so a taller line
// neither clips nor stretches the box.
void TVexaHTMLPainter::PaintInput(TVexaHTMLItem* Input, const TLineCursor& Line, int Pen) {
    auto* Item = dynamic_cast<TVexaHTMLInputItem*>(Input);
    if (!Item || !Item->ControlPainter()) return;
    const int Top = Line.Bottom() + Data->LineGap() - Item->FHeight;
    Item->ControlPainter()->PaintTo(
        C, TRect(DrawX(Pen), DrawY(Top), DrawX(Pen + Item->FWidth), DrawY(Top + Item->FHeight)));
}

// Positions an embedded control; false when that failed (the pen then stays).
bool TVexaHTMLPainter::PlaceControl(TVexaHTMLItem* Item, const TLineCursor& Line, int Pen,
                                    TVexaHTMLItem* DataItem) {
    TControl* Host = Render->Control();
    if (!Host) return true;
    try {
        auto* ControlItem = dynamic_cast<TVexaHTMLControlItem*>(Item);
        TControl* Control = ControlItem ? ControlItem->Control() : nullptr;
        if (!Control) return true;
        // The item's rectangle relative to the text area's corner (scrolled).
        const int RectLeft = Pen - Src.X, RectTop = Line.Top + Data->LineGap() - Src.Y;
        const bool Designing = Host->ComponentState().Contains(csDesigning);
        const bool WindowedHost = dynamic_cast<TWinControl*>(Host) != nullptr;
        int X = RectLeft, Y = RectTop;
        if (WindowedHost) {
            X += Data->HOffset();
            Y += Data->VOffset();
        } else if (Host->Parent() && !Designing) {
            X += Host->Left();
            Y += Host->Top();
        }
        if (auto* Intf = dynamic_cast<IVexaHTMLControl*>(Host)) {
            const TPoint Border = Intf->GetBorderOffset();
            X += Border.X;
            Y += Border.Y;
            if (TPadding* Padding = Intf->GetPadding()) {
                X += Padding->Left();
                Y += Padding->Top();
            }
        }
        const int Width = Control->Width() > 0 ? Control->Width() : Item->FWidth;
        const int Height = Control->Height() > 0 ? Control->Height() : Item->FHeight;
        bool Visible = WindowedHost ? (X <= Clip.Right && Y <= Clip.Bottom)
                                    : (RectLeft + Width <= Clip.Right && RectTop + Height <= Clip.Bottom);
        if (Designing || Render->EditorPreview()) {
            PlaceHolder(Control, DrawX(Pen), DrawY(Line.Top + Data->LineGap()), Width, Height);
            return true;
        }
        auto* Intf = dynamic_cast<IVexaHTMLControl*>(Host);
        if (Intf) Intf->LockUpdate();
        try {
            if (Render->OnAdjustControlPosition()) Render->OnAdjustControlPosition()(Render, Control, DataItem, X, Y);
            Control->SetBounds(X, Y, Width, Height);
            if (Render->OnSetControlVisibility()) Render->OnSetControlVisibility()(Render, Control, DataItem, Visible);
            Control->SetVisible(Visible);
        } catch (...) {
            if (Intf) Intf->UnlockUpdate();
            throw;
        }
        if (Intf) Intf->UnlockUpdate();
        return true;
    } catch (...) {
        return false;
    }
}

// At design time and in editor preview a control is shown as a named grey frame.
void TVexaHTMLPainter::PlaceHolder(TControl* Control, int X, int Y, int Width, int Height) {
    const TPenStyle OldStyle = C->Pen()->Style();
    const TColor OldColor = C->Pen()->Color();
    C->Pen()->SetStyle(psDash);
    C->Pen()->SetColor(TColor(0x808080));
    C->Pen()->SetWidth(1);
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(X, Y, X + Width, Y + Height);
    C->Font()->SetColor(TColor(0x808080));
    C->TextOut(X + 2, Y + Height - 2, Control->Name());
    C->Pen()->SetStyle(OldStyle);
    C->Pen()->SetColor(OldColor);
}

} // namespace

// ---------------------------------------------------------------------------
// The render's painting and hit-testing members
// ---------------------------------------------------------------------------

void TVexaHTMLRender::DrawText(TCanvas* Canvas, TPoint SrcPoint, TRect R, TColor AdjustFromColor, TRect ClipRect) {
    DrawTextEx(Canvas, SrcPoint, R, false, 0, 0, 0, 0, AdjustFromColor, ClipRect);
}

namespace {

// A target that paints into plain pixels needs no buffer: drawing straight onto it,
// clipped to what the buffer would have copied back, gives the very pixels that the
// buffer holding a copy of them would. The painting then leaves the target's canvas as
// buffered painting does: its font, pen and brush as they were, the buffer's font and
// pen carried on as if it had been drawn on, and one change reported at the end, as
// the copy back reports it.
class TPaintInPlace {
public:
    TPaintInPlace(TCanvas* Target, TCanvas* Buffer)
        : FTarget(Target), FBuffer(Buffer), FOnChanging(Target->OnChanging()), FOnChange(Target->OnChange()) {
        FFont.Assign(Target->Font());
        FPen.Assign(Target->Pen());
        FBrush.Assign(Target->Brush());
        Target->SetOnChanging({});
        Target->SetOnChange({});
        Target->Font()->Assign(Buffer->Font());
        Target->Pen()->Assign(Buffer->Pen());
    }
    ~TPaintInPlace() {
        FBuffer->Font()->Assign(FTarget->Font());
        FBuffer->Pen()->Assign(FTarget->Pen());
        FTarget->Font()->Assign(&FFont);
        FTarget->Pen()->Assign(&FPen);
        FTarget->Brush()->Assign(&FBrush);
        FTarget->SetOnChanging(FOnChanging);
        FTarget->SetOnChange(FOnChange);
    }
    // After painting went through: the change the copy back would have reported.
    void Report() {
        if (FOnChanging) FOnChanging(FTarget);
        if (FOnChange) FOnChange(FTarget);
    }

private:
    TCanvas* FTarget;
    TCanvas* FBuffer;
    TNotifyEvent FOnChanging, FOnChange;
    TFont FFont;
    TPen FPen;
    TBrush FBrush;
};

} // namespace

void TVexaHTMLRender::DrawTextEx(TCanvas* ACanvas, TPoint ASrcPoint, TRect AR, bool UseOverColors, TColor AColor,
                                 TColor ABkColor, TColor ASelColor, TColor ASelBkColor, TColor AAdjustFromColor,
                                 TRect ClipRect) {
    if (!FData || !ACanvas || AR.Width() <= 0 || AR.Height() <= 0) return;
    auto PaintItems = [&](TCanvas* Target, TPoint Origin) {
        Target->Font()->SetCharset(FData->Charset());
        const UINT OldAlign = Target->SetTextAlign(TA_BASELINE);
        FData->FRect = AR;
        TPaintColors Colors{UseOverColors, AColor, ABkColor, ASelColor, ASelBkColor, AAdjustFromColor};
        TVexaHTMLPainter(this, Target, Origin, ASrcPoint, AR, Colors, ClipRect).Run();
        Target->SetTextAlign(OldAlign);
    };
    // Painted straight onto the target, the text is kept inside AR as the buffer's
    // edges keep it there otherwise.
    auto PaintStraight = [&] {
        const int SavedState = SaveDC(ACanvas->Handle());
        ACanvas->IntersectClipRect(AR);
        PaintItems(ACanvas, TPoint(AR.Left, AR.Top));
        RestoreDC(ACanvas->Handle(), SavedState);
        ACanvas->Refresh();
    };
    if (!FDoubleBuffered) return PaintStraight();
    // The buffer covers only the part of AR (and its extra pixel) the target can show.
    TRect Shown(AR.Left, AR.Top, AR.Left + AR.Width() + 1, AR.Top + AR.Height() + 1);
    Shown.Intersect(ACanvas->ClipRect());
    if (Shown.IsEmpty()) return;
    if (ACanvas->CopyMode() == SRCCOPY && PaintsPlainPixels(ACanvas->Handle())) {
        TPaintInPlace InPlace(ACanvas, FBitmap->Canvas());
        PaintStraight();
        InPlace.Report();
        return;
    }
    // The buffer starts as a copy of what lies under AR, so transparent text and bodies
    // without colour keep the host's background.
    FBitmap->SetSize(Shown.Width(), Shown.Height());
    TCanvas* Buffer = FBitmap->Canvas();
    Buffer->CopyRect(TRect(0, 0, Shown.Width(), Shown.Height()), ACanvas, Shown);
    Buffer->Brush()->SetColor(ACanvas->Brush()->Color());
    Buffer->Brush()->SetStyle(ACanvas->Brush()->Style());
    PaintItems(Buffer, TPoint(AR.Left - Shown.Left, AR.Top - Shown.Top));
    TRect Visible = Shown;
    Visible.Intersect(AR);
    Visible.Offset(-Shown.Left, -Shown.Top);
    TRect Back = Visible;
    Back.Offset(Shown.Left, Shown.Top);
    ACanvas->CopyRect(Back, Buffer, Visible);
}

TVexaHTMLItem* TVexaHTMLRender::ItemAt(TPoint Point, TPoint SrcPoint, TRect R) {
    if (!FData) return nullptr;
    if (R.IsEmpty()) R = FData->Rect();
    const int X = SaturatedAdd(Point.X, SrcPoint.X), Y = SaturatedAdd(Point.Y, SrcPoint.Y);
    const auto& Items = FData->Items();
    TLineCursor Line(Items);
    const TVexaHTMLLineIndex& Index = LineIndex();
    if (const size_t First = Index.FirstEndingBelow(Y); First < Index.Lines().size()) Line.Seek(Index.Lines()[First]);
    else return nullptr;
    while (Line.Next()) {
        if (Line.Bottom() <= Y) continue;
        int Pen = LineStartX(Line.Head, R.Width() + 1);
        const size_t LastControl = LastControlOf(Items, Line);
        for (size_t I = Line.Begin; I < Line.End(); ++I) {
            TVexaHTMLItem* Item = Items[I];
            if (Item == Line.Head) {
                Pen = PenAfter(Item, Pen, IsNumberedItem(Item) ? ListNumberWidth(this, Item) : 0);
                continue;
            }
            int H = Item->FHeight;
            int Lift = 0;
            int Bottom = SitsOnOwnHeight(Item, I, LastControl) ? Line.Top + Item->FHeight : Line.Bottom();
            if (Item->FItemType == hitChar) {
                // A run's letters stand on the baseline it was painted on and reach its
                // own descent below it; beside a larger font that is above the line's bottom.
                int Descent = 0;
                H = Item->GetHeight(Descent);
                Bottom += Descent - Line.Descent();
                if (Item->IsSuper()) Lift = H / 2;
                if (Item->IsSub()) Bottom += H / 4;
            }
            const bool InX = X >= Pen && X <= Pen + Item->FWidth;
            const bool InY = Y >= Bottom - H - Lift && Y <= Bottom - Lift;
            if (InX && InY) return Item;
            Pen = PenAfter(Item, Pen, 0);
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace vexa
