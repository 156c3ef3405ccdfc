// Style services: drawing elements and element text. Every element is drawn from
// the style's palette, so a custom style changes every control that draws through
// these services.
#include <algorithm>

#include "Vcl.GraphUtil.h"
#include "Vcl.Themes.Elements.h"

namespace vcl {

using namespace elements;

namespace {

// Keeps a canvas's pen and brush as they were.
class TCanvasStateSaver {
public:
    // Reads the canvas at once, so C must not be null. The font is not among the saved values;
    // code that changes it has to put it back itself, as DrawText does.
    explicit TCanvasStateSaver(TCanvas* C)
        : FCanvas(C), FPen(C->Pen()->Color()), FPenWidth(C->Pen()->Width()),
          FPenStyle(C->Pen()->Style()), FBrush(C->Brush()->Color()), FBrushStyle(C->Brush()->Style()) {}
    // Runs on every way out of the scope, which lets the drawing helpers below leave pen and brush
    // as they last used them.
    ~TCanvasStateSaver() {
        FCanvas->Pen()->SetColor(FPen);
        FCanvas->Pen()->SetWidth(FPenWidth);
        FCanvas->Pen()->SetStyle(FPenStyle);
        FCanvas->Brush()->SetColor(FBrush);
        FCanvas->Brush()->SetStyle(FBrushStyle);
    }
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
    // Not owned; the canvas must outlive the saver.
    TCanvas* FCanvas;
    TColor FPen;
    int FPenWidth;
    TPenStyle FPenStyle;
    TColor FBrush;
    TBrushStyle FBrushStyle;
};

void Fill(TCanvas* C, const TRect& R, TColor Color) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    C->FillRect(R);
}

// FrameRect draws its outline with the brush, so the border colour is set there and not on the
// pen.
void Frame(TCanvas* C, const TRect& R, TColor Color) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    C->FrameRect(R);
}

// A face with a soft vertical gradient and a rounded one-pixel border.
void DrawFace(TCanvas* C, const TRect& R, TColor Face, TColor Border, bool Flat) {
    if (R.IsEmpty()) return;
    TRect Inner = R;
    // Leaves a one-pixel ring for the border: a 20 x 10 face is filled over 18 x 8.
    Inner.Inflate(-1, -1);
    if (Flat) Fill(C, Inner, Face);
    else C->GradientFill(Inner, GetHighLightColor(Face, 8), Face, true);
    // RoundRect also fills its inside with the brush. A clear brush keeps the face just drawn.
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(Border);
    C->RoundRect(R, 3, 3);
}

// Centres by integer division, so an odd spare pixel falls to the right or bottom: size 13 in a 20
// x 17 rectangle at 0, 0 starts at 3, 2. A size larger than R gives a square that reaches past it.
TRect CenteredSquare(const TRect& R, int Size) {
    const int X = R.Left + (R.Width() - Size) / 2;
    const int Y = R.Top + (R.Height() - Size) / 2;
    return Bounds(X, Y, Size, Size);
}

void DrawCheckMark(TCanvas* C, const TRect& Box, TColor Color) {
    C->Pen()->SetColor(Color);
    C->Pen()->SetWidth(1);
    // Two strokes give the mark a weight of two pixels.
    for (int D = 0; D < 2; ++D) {
        // The offsets suit a box of 13 pixels. With the box at 0, 0 the first stroke runs through
        // 3, 6 and 5, 8 to 10, 3, and the second lies one row lower.
        const int X = Box.Left + 3, Y = Box.Top + 6 + D;
        C->Polyline({{X, Y}, {X + 2, Y + 2}, {X + 7, Y - 3}});
    }
}

void DrawCheckBox(TCanvas* C, const TStylePalette& P, const TButtonState& B, const TRect& R) {
    // The box is 13 pixels at most and shrinks with a smaller R: a row 10 pixels high gives a box
    // of 10.
    const TRect Box = CenteredSquare(R, std::min({13, R.Width(), R.Height()}));
    Fill(C, Box, B.State == stDisabled ? P.EditDisabled : B.State == stPressed ? P.FaceHot : P.Edit);
    Frame(C, Box, StateBorder(P, B.State));
    // Disabled wins over the style's own colour. Otherwise a custom style marks with its accent
    // and the plain palette with the edit text colour.
    const TColor Mark = B.State == stDisabled ? P.TextDisabled : P.Custom ? P.Accent : P.EditText;
    if (B.Checked) DrawCheckMark(C, Box, Mark);
    if (B.Mixed) {
        TRect Dot = Box;
        // Three pixels off each side turn a 13-pixel box into a 7-pixel block for the mixed state.
        Dot.Inflate(-3, -3);
        Fill(C, Dot, Mark);
    }
}

void DrawRadio(TCanvas* C, const TStylePalette& P, const TButtonState& B, const TRect& R) {
    const TRect Box = CenteredSquare(R, std::min({13, R.Width(), R.Height()}));
    // Ellipse draws its rim with the pen and its inside with the brush, so both are set before the
    // call. The dot further down uses one colour for the two, so it has no visible rim.
    C->Pen()->SetColor(StateBorder(P, B.State));
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(B.State == stDisabled ? P.EditDisabled : B.State == stPressed ? P.FaceHot : P.Edit);
    C->Ellipse(Box);
    if (!B.Checked) return;
    TRect Dot = Box;
    Dot.Inflate(-3, -3);
    const TColor Mark = B.State == stDisabled ? P.TextDisabled : P.Custom ? P.Accent : P.EditText;
    C->Pen()->SetColor(Mark);
    C->Brush()->SetColor(Mark);
    C->Ellipse(Dot);
}

// The command-link arrow: a shaft with a chevron head, pointing right.
void DrawLinkGlyph(TCanvas* C, TColor Color, const TRect& R) {
    // Half the shorter side, but at least 6. A 40 x 40 rectangle gives a glyph of 20 with a pen of
    // 4; one 12 pixels high gives 6 with the minimum pen of 2.
    const int Size = std::max(6, std::min(R.Width(), R.Height()) / 2);
    const int CX = R.Left + R.Width() / 2, CY = R.Top + R.Height() / 2;
    C->Pen()->SetColor(Color);
    C->Pen()->SetWidth(std::max(2, Size / 5));
    C->MoveTo(CX - Size / 2, CY);
    C->LineTo(CX + Size / 2, CY);
    C->Polyline({{CX, CY - Size / 2}, {CX + Size / 2, CY}, {CX, CY + Size / 2}});
    C->Pen()->SetWidth(1);
}

// DecodeButton splits the element's value into a kind, a state and the check flags, and the kind
// picks the drawing. The helpers change pen and brush freely, because DrawElement restores them
// afterwards.
void DrawButtonElement(TCanvas* C, const TStylePalette& P, int Value, const TRect& R) {
    const TButtonState B = DecodeButton(Value);
    switch (B.Kind) {
    case TKind::Face:
        // The last argument is Flat, so a custom style gets the gradient and the plain palette an
        // even face.
        DrawFace(C, R, StateFace(P, B.State), StateBorder(P, B.State), !P.Custom);
        // The default button gets a second ring just inside its border, drawn with a clear brush
        // so the face stays visible.
        if (B.State == stDefaulted) {
            TRect Inner = R;
            Inner.Inflate(-1, -1);
            C->Brush()->SetStyle(bsClear);
            C->Pen()->SetColor(P.BorderHot);
            C->RoundRect(Inner, 2, 2);
        }
        break;
    case TKind::CheckBox: DrawCheckBox(C, P, B, R); break;
    case TKind::Radio: DrawRadio(C, P, B, R); break;
    case TKind::Group: Frame(C, R, P.Border); break;
    case TKind::CommandLink:
        // A command link in another state than these three draws nothing, so what lies behind it
        // stays visible.
        if (B.State == stHot || B.State == stPressed)
            DrawFace(C, R, B.State == stHot ? P.FaceHot : P.FacePressed, StateBorder(P, B.State), true);
        else if (B.State == stDefaulted) {
            C->Brush()->SetStyle(bsClear);
            C->Pen()->SetColor(P.BorderHot);
            C->RoundRect(R, 3, 3);
        }
        break;
    case TKind::Glyph: {
        // P.Link is the starting value, so the glyph has a colour even where ButtonColor leaves it
        // alone.
        TColor Color = P.Link;
        ButtonColor(P, Value, ecFillColor, Color);
        DrawLinkGlyph(C, Color, R);
        break;
    }
    default: DrawFace(C, R, P.Face, P.Border, true); break;
    }
}

void DrawHeaderElement(TCanvas* C, const TStylePalette& P, const TThemedElementDetails& D, const TRect& R) {
    // The sort arrows return before the fill below, so they can be drawn over a header section
    // that is already painted.
    if (D.Value == thHeaderSortArrowSortedUp || D.Value == thHeaderSortArrowSortedDown) {
        C->Brush()->SetColor(P.Text);
        DrawArrow(C, D.Value == thHeaderSortArrowSortedUp ? sdUp : sdDown, R.CenterPoint(), 3);
        return;
    }
    const TState S = FaceState(D);
    Fill(C, R, D.Value == thHeaderRoot ? P.Face : StateFace(P, S));
    C->Pen()->SetColor(P.Border);
    // Right and Bottom lie just outside the rectangle, so the last row is Bottom - 1.
    C->MoveTo(R.Left, R.Bottom - 1);
    C->LineTo(R.Right, R.Bottom - 1);
    // The divider at a section's right edge stops short of the top and bottom. The header's root
    // has no sections to divide, so it gets the bottom line alone.
    if (D.Value != thHeaderRoot) {
        C->MoveTo(R.Right - 1, R.Top + 2);
        C->LineTo(R.Right - 1, R.Bottom - 2);
    }
}

void DrawScrollElement(TCanvas* C, const TStylePalette& P, const TThemedElementDetails& D, const TRect& R) {
    const TState S = FaceState(D);
    // These tests depend on the order of the enum values. The track test has to come first, since
    // those values would also pass the thumb test below.
    if (D.Value >= tsUpperTrackHorzNormal) {
        Fill(C, R, P.EditDisabled);
        return;
    }
    if (D.Value >= tsThumbBtnHorzNormal) {
        // The track is painted first because the thumb is inset by 2 pixels and leaves a rim of it
        // showing.
        Fill(C, R, P.EditDisabled);
        TRect Thumb = R;
        Thumb.Inflate(-2, -2);
        DrawFace(C, Thumb, StateFace(P, S), P.Border, true);
        return;
    }
    Fill(C, R, StateFace(P, S));
    // Four states follow one another for each direction, so a value 5 past tsArrowBtnUpNormal
    // gives 5 / 4 = 1, the down arrow. The clamp below keeps other values inside the table.
    const int Group = (D.Value - tsArrowBtnUpNormal) / 4;   // up, down, left, right
    static constexpr TScrollDirection Directions[] = {sdUp, sdDown, sdLeft, sdRight};
    C->Brush()->SetColor(StateText(P, S));
    // A fifth of the shorter side, at least 2: a 17 x 17 button gets an arrow of size 3.
    DrawArrow(C, Directions[std::clamp(Group, 0, 3)], R.CenterPoint(), std::max(2, std::min(R.Width(), R.Height()) / 5));
}

void DrawCategoryElement(TCanvas* C, const TStylePalette& P, const TThemedElementDetails& D, const TRect& R) {
    TColor Fill1 = P.Panel;
    switch (D.Value) {
    case tcbCategoryNormal: case tcbCategorySelected:
        C->GradientFill(R, P.Category, P.CategoryGradientEnd, true);
        return;
    case tcbCategoryChevronOpened: case tcbCategoryChevronClosed:
        C->Pen()->SetColor(P.CategoryText);
        DrawChevron(C, D.Value == tcbCategoryChevronOpened ? sdDown : sdRight, R.CenterPoint(), 3);
        return;
    case tcbCategoryGlyphOpened: case tcbCategoryGlyphClosed: {
        // In a 9-pixel box the centre is at offset 4, and strokes over offsets 2 to 6 are even on
        // both sides. The horizontal stroke alone makes a minus for an open category; a closed one
        // adds the vertical stroke for a plus.
        const TRect Box = CenteredSquare(R, 9);
        Frame(C, Box, P.CategoryText);
        const TPoint M = Box.CenterPoint();
        C->Pen()->SetColor(P.CategoryText);
        C->MoveTo(Box.Left + 2, M.Y);
        C->LineTo(Box.Right - 2, M.Y);
        if (D.Value == tcbCategoryGlyphClosed) {
            C->MoveTo(M.X, Box.Top + 2);
            C->LineTo(M.X, Box.Bottom - 2);
        }
        return;
    }
    default:
        OtherColor(P, D, ecFillColor, Fill1);
        Fill(C, R, Fill1);
        return;
    }
}

void DrawTabElement(TCanvas* C, const TStylePalette& P, const TThemedElementDetails& D, const TRect& R) {
    TColor Face = P.Window;
    OtherColor(P, D, ecFillColor, Face);
    Fill(C, R, Face);
    if (D.Value == ttPane || D.Value == ttBody) {
        Frame(C, R, P.Border);
        return;
    }
    C->Pen()->SetColor(P.Border);
    // The outline runs up the left side, along the top and down the right. The bottom stays open,
    // so the tab is not cut off from what lies below it.
    C->Polyline({{R.Left, R.Bottom - 1}, {R.Left, R.Top}, {R.Right - 1, R.Top}, {R.Right - 1, R.Bottom}});
    if (FaceState(D) == stPressed) {
        C->Pen()->SetColor(P.Accent);
        C->MoveTo(R.Left + 1, R.Top + 1);
        C->LineTo(R.Right - 1, R.Top + 1);
    }
}

void DrawGenericElement(TCanvas* C, const TStylePalette& P, const TThemedElementDetails& D, const TRect& R) {
    // clNone stands for no colour here. If OtherColor leaves it in place, the fill or the frame is
    // skipped.
    TColor FillColor = clNone, Border = clNone;
    OtherColor(P, D, ecFillColor, FillColor);
    OtherColor(P, D, ecBorderColor, Border);
    if (FillColor != clNone) Fill(C, R, FillColor);
    // The >= tests take in the named value and those after it in the enum, so a value added there
    // would gain a frame as well.
    const bool Framed = (D.Element == teEdit && D.Value >= teEditBorderNoScrollNormal) ||
                        (D.Element == teComboBox && D.Value >= tcBorderNormal) ||
                        (D.Element == tePanel && D.Value == tpPanelBevel) ||
                        (D.Element == teProgress && (D.Value == tpBar || D.Value == tpBarVert)) ||
                        D.Element == teToolTip;
    // Framed after the fill, which covers the whole of R and would paint over the border.
    if (Framed && Border != clNone) Frame(C, R, Border);
    if (D.Element == teComboBox && D.Value >= tcDropDownButtonNormal && D.Value <= tcDropDownButtonDisabled) {
        C->Brush()->SetColor(StateText(P, FaceState(D)));
        DrawArrow(C, sdDown, R.CenterPoint(), 3);
    }
}

} // namespace
bool TCustomStyleServices::DrawElement(TCanvas* Canvas, const TThemedElementDetails& Details, const TRect& R,
                                       const TRect* ClipRect) const {
    // Must come before the saver, which reads the canvas in its constructor. False means nothing
    // was drawn for lack of a canvas or an area.
    if (!Canvas || R.IsEmpty()) return false;
    TCanvasStateSaver Saver(Canvas);
    // Saves the clip region, which TCanvasStateSaver does not hold. RestoreDC with this number
    // undoes IntersectClipRect, and the saver puts the pen and brush back after that, when the
    // function ends.
    const int Saved = SaveDC(Canvas->Handle());
    if (ClipRect) Canvas->IntersectClipRect(*ClipRect);
    switch (Details.Element) {
    case teButton: DrawButtonElement(Canvas, *FPalette, Details.Value, R); break;
    case teHeader: DrawHeaderElement(Canvas, *FPalette, Details, R); break;
    case teScrollBar: DrawScrollElement(Canvas, *FPalette, Details, R); break;
    case teCategoryButtons: DrawCategoryElement(Canvas, *FPalette, Details, R); break;
    case teTab: DrawTabElement(Canvas, *FPalette, Details, R); break;
    case teTextLabel: break;   // a text-only element: nothing behind the text
    default: DrawGenericElement(Canvas, *FPalette, Details, R); break;
    }
    RestoreDC(Canvas->Handle(), Saved);
    return true;
}

namespace {

// A canvas over a bare device context for the length of one call.
class TBorrowedCanvas {
public:
    // A canvas already known for this DC is used directly. Otherwise a temporary one is made and
    // attached to it.
    explicit TBorrowedCanvas(HDC DC) : FFound(FindCanvas(DC)) {
        if (!FFound) {
            FOwn = std::make_unique<TCanvas>();
            FOwn->SetHandle(DC);
        }
    }
    ~TBorrowedCanvas() {
        // The DC belongs to the caller, so the temporary canvas lets go of it before FOwn is
        // destroyed. A canvas that was found keeps its handle.
        if (FOwn) FOwn->SetHandle(nullptr);
    }
    TBorrowedCanvas(const TBorrowedCanvas&) = delete;
    TBorrowedCanvas& operator=(const TBorrowedCanvas&) = delete;
    TCanvas* Canvas() const { return FFound ? FFound : FOwn.get(); }

private:
    // Not owned. It is null exactly when FOwn holds the canvas, and Canvas() relies on that to
    // choose.
    TCanvas* FFound;
    std::unique_ptr<TCanvas> FOwn;
};

} // namespace

bool TCustomStyleServices::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                                       const TRect* ClipRect) const {
    if (!DC) return false;
    TBorrowedCanvas Borrowed(DC);
    return DrawElement(Borrowed.Canvas(), Details, R, ClipRect);
}

// The text colour is Color if given, else the element's own, else the one in the canvas font. R is
// passed on by reference, so the caller sees any change the drawing makes to it.
bool TCustomStyleServices::DrawText(TCanvas* Canvas, const TThemedElementDetails& Details, const String& S,
                                    TRect& R, TTextFormat Flags, TColor Color) const {
    if (!Canvas) return false;
    TColor TextColor = Color;
    if (TextColor == clNone && !GetElementColor(Details, ecTextColor, TextColor))
        TextColor = Canvas->Font()->Color();
    const TColor OldColor = Canvas->Font()->Color();
    const TBrushStyle OldBrush = Canvas->Brush()->Style();
    Canvas->Font()->SetColor(TextColor);
    // A clear brush keeps the text from painting a background box over the element behind it.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->DrawText(S, R, TextFormatFlags(Flags));
    Canvas->Brush()->SetStyle(OldBrush);
    Canvas->Font()->SetColor(OldColor);
    return true;
}

bool TCustomStyleServices::DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect& R,
                                    TTextFormat Flags, TColor Color) const {
    if (!DC) return false;
    TBorrowedCanvas Borrowed(DC);
    return DrawText(Borrowed.Canvas(), Details, S, R, Flags, Color);
}

// The last parameter is ignored. Passing clNone leaves the choice of colour to the element.
bool TCustomStyleServices::DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect& R,
                                    UINT Flags, UINT) const {
    return DrawText(DC, Details, S, R, TextFormatFromFlags(Flags), clNone);
}

TTextFormat TextFormatFromFlags(UINT Flags) {
    TTextFormat Result;
    // Reverses TextFormatFlags by asking it for the bits of each format in turn, so the two stay
    // in step. The loop needs tfBottom and tfComposited to remain the first and last formats.
    for (int F = tfBottom; F <= tfComposited; ++F) {
        const auto Format = static_cast<TTextFormats>(F);
        const UINT Bits = TextFormatFlags(TTextFormat{Format});
        // A format without bits would match any flags, so it is left out. One with several bits
        // needs them all: with Flags 5, bits 4 match, but bits 6 do not, as 5 & 6 is 4.
        if (Bits != 0 && (Flags & Bits) == Bits) Result += Format;
    }
    return Result;
}

} // namespace vcl
