// Style services: element details, element colours and element drawing. Every
// element is drawn from the style's palette, so a custom style changes every control
// that draws through these services.
#include <algorithm>

#include "Vcl.GraphUtil.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

TThemedElementDetails MakeDetails(TThemedElement Element, int Value, int Part, int State) {
    return {Element, Part, State, Value};
}

// The element's states for the kinds of element that share a state model.
enum class TKind { Face, CheckBox, Radio, Group, User, CommandLink, Glyph, Other };
enum TState { stNormal, stHot, stPressed, stDisabled, stDefaulted };

struct TButtonState {
    TKind Kind = TKind::Other;
    TState State = stNormal;
    bool Checked = false;
    bool Mixed = false;
};

TButtonState DecodeButton(int Value) {
    TButtonState R;
    if (Value >= tbPushButtonNormal && Value <= tbPushButtonDefaultedAnimating) {
        R.Kind = TKind::Face;
        R.State = static_cast<TState>(std::min(Value - tbPushButtonNormal, int(stDefaulted)));
    } else if (Value >= tbRadioButtonUncheckedNormal && Value <= tbRadioButtonCheckedDisabled) {
        R.Kind = TKind::Radio;
        R.State = static_cast<TState>((Value - tbRadioButtonUncheckedNormal) % 4);
        R.Checked = Value >= tbRadioButtonCheckedNormal;
    } else if (Value >= tbCheckBoxUncheckedNormal && Value <= tbCheckBoxMixedDisabled) {
        R.Kind = TKind::CheckBox;
        R.State = static_cast<TState>((Value - tbCheckBoxUncheckedNormal) % 4);
        R.Checked = Value >= tbCheckBoxCheckedNormal && Value < tbCheckBoxMixedNormal;
        R.Mixed = Value >= tbCheckBoxMixedNormal;
    } else if (Value == tbGroupBoxNormal || Value == tbGroupBoxDisabled) {
        R.Kind = TKind::Group;
        R.State = Value == tbGroupBoxDisabled ? stDisabled : stNormal;
    } else if (Value == tbUserButton) {
        R.Kind = TKind::User;
    } else if (Value >= tbCommandLinkNormal && Value <= tbCommandLinkDefaultedAnimating) {
        R.Kind = TKind::CommandLink;
        R.State = static_cast<TState>(std::min(Value - tbCommandLinkNormal, int(stDefaulted)));
    } else if (Value >= tbCommandLinkGlyphNormal && Value <= tbCommandLinkGlyphDefaulted) {
        R.Kind = TKind::Glyph;
        R.State = static_cast<TState>(Value - tbCommandLinkGlyphNormal);
    }
    return R;
}

// Normal / hot / pressed / disabled of the elements that are faces (scroll-bar
// buttons, drop-down buttons, header items, tabs).
TState FaceState(const TThemedElementDetails& D) {
    switch (D.Element) {
    case teScrollBar:
        if (D.Value >= tsArrowBtnUpNormal && D.Value <= tsThumbBtnVertDisabled)
            return static_cast<TState>((D.Value - tsArrowBtnUpNormal) % 4);
        return (D.Value == tsUpperTrackHorzDisabled || D.Value == tsUpperTrackVertDisabled) ? stDisabled
                                                                                           : stNormal;
    case teComboBox:
        if (D.Value >= tcDropDownButtonNormal && D.Value <= tcDropDownButtonDisabled)
            return static_cast<TState>(D.Value - tcDropDownButtonNormal);
        return D.Value == tcBorderHot || D.Value == tcBorderFocused ? stHot
               : D.Value == tcBorderDisabled                        ? stDisabled
                                                                    : stNormal;
    case teHeader:
        if (D.Value >= thHeaderItemNormal && D.Value <= thHeaderItemRightPressed)
            return static_cast<TState>((D.Value - thHeaderItemNormal) % 3);
        return stNormal;
    case teTab:
        switch (D.Value) {
        case ttTabItemHot: return stHot;
        case ttTabItemSelected: case ttTabItemFocused: return stPressed;
        case ttTabItemDisabled: return stDisabled;
        default: return stNormal;
        }
    case teEdit:
        switch (D.Value) {
        case teEditTextHot: case teEditBorderNoScrollHot: return stHot;
        case teEditTextFocused: case teEditBorderNoScrollFocused: return stPressed;
        case teEditTextDisabled: case teEditTextReadOnly: case teEditBorderNoScrollDisabled:
            return stDisabled;
        default: return stNormal;
        }
    default:
        return stNormal;
    }
}

TColor StateFace(const TStylePalette& P, TState S) {
    switch (S) {
    case stHot: return P.FaceHot;
    case stPressed: return P.FacePressed;
    case stDisabled: return P.FaceDisabled;
    default: return P.Face;
    }
}

TColor StateText(const TStylePalette& P, TState S) {
    switch (S) {
    case stHot: return P.TextHot;
    case stPressed: return P.TextPressed;
    case stDisabled: return P.TextDisabled;
    default: return P.Text;
    }
}

TColor StateBorder(const TStylePalette& P, TState S) {
    return (S == stHot || S == stPressed || S == stDefaulted) ? P.BorderHot : P.Border;
}

constexpr TColor ProgressError = RGB(0xD9, 0x30, 0x2C);
constexpr TColor ProgressPaused = RGB(0xD4, 0xB1, 0x06);

bool ButtonColor(const TStylePalette& P, int Value, TElementColor What, TColor& C) {
    const TButtonState B = DecodeButton(Value);
    switch (B.Kind) {
    case TKind::Face:
        if (What == ecFillColor) C = StateFace(P, B.State);
        else if (What == ecTextColor) C = StateText(P, B.State);
        else if (What == ecBorderColor) C = StateBorder(P, B.State);
        else if (What == ecEdgeLightColor) C = P.FaceHot;
        else if (What == ecEdgeShadowColor) C = P.Border;
        else return false;
        return true;
    case TKind::CheckBox:
    case TKind::Radio:
        if (What == ecTextColor)
            C = B.State == stDisabled ? P.TextDisabled : B.State == stHot ? P.TextHot : P.WindowText;
        else if (What == ecFillColor) C = B.State == stDisabled ? P.EditDisabled : P.Edit;
        else if (What == ecBorderColor) C = StateBorder(P, B.State);
        else if (What == ecGlyphTextColor) C = B.State == stDisabled ? P.TextDisabled : P.Accent;
        else return false;
        return true;
    case TKind::Group:
        if (What == ecTextColor) C = B.State == stDisabled ? P.TextDisabled : P.WindowText;
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    case TKind::CommandLink:
        if (What == ecTextColor) C = StateText(P, B.State);
        else if (What == ecFillColor)
            C = B.State == stHot ? P.FaceHot : B.State == stPressed ? P.FacePressed : P.Window;
        else if (What == ecBorderColor) C = StateBorder(P, B.State);
        else return false;
        return true;
    case TKind::Glyph:
        if (What == ecFillColor || What == ecTextColor || What == ecGlyphTextColor)
            C = B.State == stHot ? P.BorderHot
                : B.State == stPressed ? P.Accent
                : B.State == stDisabled ? P.TextDisabled
                                        : P.Link;
        else return false;
        return true;
    default:
        if (What == ecTextColor) C = P.Text;
        else if (What == ecFillColor) C = P.Face;
        else return false;
        return true;
    }
}

bool OtherColor(const TStylePalette& P, const TThemedElementDetails& D, TElementColor What,
                TColor& C) {
    const TState S = FaceState(D);
    switch (D.Element) {
    case teTextLabel:
        if (What != ecTextColor) return false;
        C = D.Value == ttlTextLabelDisabled ? P.TextDisabled : P.WindowText;
        return true;
    case tePanel:
        if (What == ecFillColor) C = P.Panel;
        else if (What == ecTextColor) C = P.WindowText;
        else if (What == ecBorderColor || What == ecEdgeShadowColor) C = P.Border;
        else if (What == ecEdgeLightColor) C = P.FaceHot;
        else return false;
        return true;
    case teCategoryButtons:
        switch (D.Value) {
        case tcbCategoryNormal: case tcbCategorySelected:
            if (What == ecFillColor || What == ecGradientColor1) C = P.Category;
            else if (What == ecGradientColor2) C = P.CategoryGradientEnd;
            else if (What == ecTextColor) C = P.CategoryText;
            else if (What == ecBorderColor) C = P.Border;
            else return false;
            return true;
        case tcbButtonNormal: case tcbButtonHot: case tcbButtonSelected:
            if (What == ecFillColor)
                C = D.Value == tcbButtonHot ? P.FaceHot : D.Value == tcbButtonSelected ? P.Highlight : P.Panel;
            else if (What == ecTextColor)
                C = D.Value == tcbButtonHot ? P.TextHot : D.Value == tcbButtonSelected ? P.HighlightText : P.WindowText;
            else if (What == ecBorderColor) C = P.Border;
            else return false;
            return true;
        case tcbCategoryGlyphOpened: case tcbCategoryGlyphClosed:
        case tcbCategoryChevronOpened: case tcbCategoryChevronClosed:
            if (What != ecFillColor && What != ecTextColor) return false;
            C = P.CategoryText;
            return true;
        default:
            if (What != ecFillColor) return false;
            C = P.Panel;
            return true;
        }
    case teComboBox:
    case teEdit:
        if (What == ecFillColor)
            C = D.Value == teEditTextSelected ? P.Highlight
                : S == stDisabled ? P.EditDisabled
                : (D.Element == teComboBox && D.Value <= tcDropDownButtonDisabled && D.Value >= tcDropDownButtonNormal)
                    ? StateFace(P, S) : P.Edit;
        else if (What == ecTextColor)
            C = D.Value == teEditTextSelected ? P.HighlightText : S == stDisabled ? P.TextDisabled : P.EditText;
        else if (What == ecBorderColor) C = StateBorder(P, S);
        else return false;
        return true;
    case teHeader:
        if (What == ecFillColor) C = StateFace(P, S);
        else if (What == ecTextColor) C = StateText(P, S);
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    case teProgress:
        if (What == ecBorderColor) { C = P.Border; return true; }
        if (What != ecFillColor) return false;
        C = (D.Value == tpBar || D.Value == tpBarVert) ? P.Edit
            : (D.Value == tpFillError || D.Value == tpFillVertError) ? ProgressError
            : (D.Value == tpFillPaused || D.Value == tpFillVertPaused) ? ProgressPaused
                                                                      : P.Accent;
        return true;
    case teScrollBar:
        if (What == ecFillColor)
            C = (D.Value >= tsUpperTrackHorzNormal && D.Value <= tsUpperTrackVertDisabled) ? P.EditDisabled
                                                                                          : StateFace(P, S);
        else if (What == ecTextColor) C = StateText(P, S);
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    case teTab:
        if (What == ecFillColor) C = (S == stPressed || D.Value == ttPane || D.Value == ttBody) ? P.Window : StateFace(P, S);
        else if (What == ecTextColor) C = S == stPressed ? P.WindowText : StateText(P, S);
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    case teWindow:
        if (What == ecFillColor)
            C = D.Value == twCaptionActive ? P.Caption : D.Value == twDialog ? P.Window : P.Face;
        else if (What == ecTextColor)
            C = D.Value == twCaptionActive ? P.CaptionText
                : D.Value == twCaptionDisabled ? P.TextDisabled : P.CaptionInactive;
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    case teToolTip:
        if (What == ecFillColor) C = P.Hint;
        else if (What == ecTextColor) C = P.HintText;
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

// Keeps a canvas's pen and brush as they were.
class TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas* C)
        : FCanvas(C), FPen(C->Pen()->Color()), FPenWidth(C->Pen()->Width()),
          FPenStyle(C->Pen()->Style()), FBrush(C->Brush()->Color()), FBrushStyle(C->Brush()->Style()) {}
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

void Frame(TCanvas* C, const TRect& R, TColor Color) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    C->FrameRect(R);
}

// A face with a soft vertical gradient and a rounded one-pixel border.
void DrawFace(TCanvas* C, const TRect& R, TColor Face, TColor Border, bool Flat) {
    if (R.IsEmpty()) return;
    TRect Inner = R;
    Inner.Inflate(-1, -1);
    if (Flat) Fill(C, Inner, Face);
    else C->GradientFill(Inner, GetHighLightColor(Face, 8), Face, true);
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(Border);
    C->RoundRect(R, 3, 3);
}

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
        const int X = Box.Left + 3, Y = Box.Top + 6 + D;
        C->Polyline({{X, Y}, {X + 2, Y + 2}, {X + 7, Y - 3}});
    }
}

void DrawCheckBox(TCanvas* C, const TStylePalette& P, const TButtonState& B, const TRect& R) {
    const TRect Box = CenteredSquare(R, std::min({13, R.Width(), R.Height()}));
    Fill(C, Box, B.State == stDisabled ? P.EditDisabled : B.State == stPressed ? P.FaceHot : P.Edit);
    Frame(C, Box, StateBorder(P, B.State));
    const TColor Mark = B.State == stDisabled ? P.TextDisabled : P.Custom ? P.Accent : P.EditText;
    if (B.Checked) DrawCheckMark(C, Box, Mark);
    if (B.Mixed) {
        TRect Dot = Box;
        Dot.Inflate(-3, -3);
        Fill(C, Dot, Mark);
    }
}

void DrawRadio(TCanvas* C, const TStylePalette& P, const TButtonState& B, const TRect& R) {
    const TRect Box = CenteredSquare(R, std::min({13, R.Width(), R.Height()}));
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
    const int Size = std::max(6, std::min(R.Width(), R.Height()) / 2);
    const int CX = R.Left + R.Width() / 2, CY = R.Top + R.Height() / 2;
    C->Pen()->SetColor(Color);
    C->Pen()->SetWidth(std::max(2, Size / 5));
    C->MoveTo(CX - Size / 2, CY);
    C->LineTo(CX + Size / 2, CY);
    C->Polyline({{CX, CY - Size / 2}, {CX + Size / 2, CY}, {CX, CY + Size / 2}});
    C->Pen()->SetWidth(1);
}

void DrawButtonElement(TCanvas* C, const TStylePalette& P, int Value, const TRect& R) {
    const TButtonState B = DecodeButton(Value);
    switch (B.Kind) {
    case TKind::Face:
        DrawFace(C, R, StateFace(P, B.State), StateBorder(P, B.State), !P.Custom);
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
        if (B.State == stHot || B.State == stPressed)
            DrawFace(C, R, B.State == stHot ? P.FaceHot : P.FacePressed, StateBorder(P, B.State), true);
        else if (B.State == stDefaulted) {
            C->Brush()->SetStyle(bsClear);
            C->Pen()->SetColor(P.BorderHot);
            C->RoundRect(R, 3, 3);
        }
        break;
    case TKind::Glyph: {
        TColor Color = P.Link;
        ButtonColor(P, Value, ecFillColor, Color);
        DrawLinkGlyph(C, Color, R);
        break;
    }
    default: DrawFace(C, R, P.Face, P.Border, true); break;
    }
}

void DrawHeaderElement(TCanvas* C, const TStylePalette& P, const TThemedElementDetails& D, const TRect& R) {
    if (D.Value == thHeaderSortArrowSortedUp || D.Value == thHeaderSortArrowSortedDown) {
        C->Brush()->SetColor(P.Text);
        DrawArrow(C, D.Value == thHeaderSortArrowSortedUp ? sdUp : sdDown, R.CenterPoint(), 3);
        return;
    }
    const TState S = FaceState(D);
    Fill(C, R, D.Value == thHeaderRoot ? P.Face : StateFace(P, S));
    C->Pen()->SetColor(P.Border);
    C->MoveTo(R.Left, R.Bottom - 1);
    C->LineTo(R.Right, R.Bottom - 1);
    if (D.Value != thHeaderRoot) {
        C->MoveTo(R.Right - 1, R.Top + 2);
        C->LineTo(R.Right - 1, R.Bottom - 2);
    }
}

void DrawScrollElement(TCanvas* C, const TStylePalette& P, const TThemedElementDetails& D, const TRect& R) {
    const TState S = FaceState(D);
    if (D.Value >= tsUpperTrackHorzNormal) {
        Fill(C, R, P.EditDisabled);
        return;
    }
    if (D.Value >= tsThumbBtnHorzNormal) {
        Fill(C, R, P.EditDisabled);
        TRect Thumb = R;
        Thumb.Inflate(-2, -2);
        DrawFace(C, Thumb, StateFace(P, S), P.Border, true);
        return;
    }
    Fill(C, R, StateFace(P, S));
    const int Group = (D.Value - tsArrowBtnUpNormal) / 4;   // up, down, left, right
    static constexpr TScrollDirection Directions[] = {sdUp, sdDown, sdLeft, sdRight};
    C->Brush()->SetColor(StateText(P, S));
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
    C->Polyline({{R.Left, R.Bottom - 1}, {R.Left, R.Top}, {R.Right - 1, R.Top}, {R.Right - 1, R.Bottom}});
    if (FaceState(D) == stPressed) {
        C->Pen()->SetColor(P.Accent);
        C->MoveTo(R.Left + 1, R.Top + 1);
        C->LineTo(R.Right - 1, R.Top + 1);
    }
}

void DrawGenericElement(TCanvas* C, const TStylePalette& P, const TThemedElementDetails& D, const TRect& R) {
    TColor FillColor = clNone, Border = clNone;
    OtherColor(P, D, ecFillColor, FillColor);
    OtherColor(P, D, ecBorderColor, Border);
    if (FillColor != clNone) Fill(C, R, FillColor);
    const bool Framed = (D.Element == teEdit && D.Value >= teEditBorderNoScrollNormal) ||
                        (D.Element == teComboBox && D.Value >= tcBorderNormal) ||
                        (D.Element == tePanel && D.Value == tpPanelBevel) ||
                        (D.Element == teProgress && (D.Value == tpBar || D.Value == tpBarVert)) ||
                        D.Element == teToolTip;
    if (Framed && Border != clNone) Frame(C, R, Border);
    if (D.Element == teComboBox && D.Value >= tcDropDownButtonNormal && D.Value <= tcDropDownButtonDisabled) {
        C->Brush()->SetColor(StateText(P, FaceState(D)));
        DrawArrow(C, sdDown, R.CenterPoint(), 3);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TCustomStyleServices
// ---------------------------------------------------------------------------

TCustomStyleServices::TCustomStyleServices(const TStylePalette& APalette) : FPalette(&APalette) {}

String TCustomStyleServices::Name() const { return FPalette->Name; }
bool TCustomStyleServices::IsSystemStyle() const { return !FPalette->Custom; }
bool TCustomStyleServices::IsDark() const { return FPalette->Dark; }

TColor TCustomStyleServices::GetSystemColor(TColor Color) const {
    if (!IsSystemColor(Color) || !FPalette->Custom) return Color;
    return PaletteSystemColor(*FPalette, SystemColorIndex(Color));
}

TColor TCustomStyleServices::GetStyleColor(TStyleColor Color) const {
    return ColorToRGB(PaletteStyleColor(*FPalette, Color));
}

TColor TCustomStyleServices::GetStyleFontColor(TStyleFont Font) const {
    return ColorToRGB(PaletteFontColor(*FPalette, Font));
}

// Part numbers follow the platform's theme parts (push button 1, radio 2, check
// box 3, group box 4, user button 5, command link 6, its glyph 7).
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedButton Detail) const {
    struct TRange { int First, Last, Part; };
    static constexpr TRange Ranges[] = {
        {tbPushButtonNormal, tbPushButtonDefaultedAnimating, 1},
        {tbRadioButtonUncheckedNormal, tbRadioButtonCheckedDisabled, 2},
        {tbCheckBoxUncheckedNormal, tbCheckBoxMixedDisabled, 3},
        {tbGroupBoxNormal, tbGroupBoxDisabled, 4},
        {tbUserButton, tbUserButton, 5},
        {tbCommandLinkNormal, tbCommandLinkDefaultedAnimating, 6},
        {tbCommandLinkGlyphNormal, tbCommandLinkGlyphDefaulted, 7}};
    for (const TRange& R : Ranges)
        if (Detail >= R.First && Detail <= R.Last)
            return MakeDetails(teButton, Detail, R.Part, Detail - R.First + 1);
    return MakeDetails(teButton, Detail, 0, 0);
}

#define VCL_SIMPLE_DETAILS(EnumType, ElementName, RootValue)                                   \
    TThemedElementDetails TCustomStyleServices::GetElementDetails(EnumType Detail) const {     \
        const int Offset = int(Detail) - int(RootValue);                                       \
        return MakeDetails(ElementName, Detail, Offset > 0 ? 1 : 0, Offset > 0 ? Offset : 0);  \
    }

VCL_SIMPLE_DETAILS(TThemedCategoryButtons, teCategoryButtons, tcbCategoryButtonsRoot)
VCL_SIMPLE_DETAILS(TThemedComboBox, teComboBox, tcComboBoxRoot)
VCL_SIMPLE_DETAILS(TThemedEdit, teEdit, teEditRoot)
VCL_SIMPLE_DETAILS(TThemedHeader, teHeader, thHeaderRoot)
VCL_SIMPLE_DETAILS(TThemedProgress, teProgress, tpProgressRoot)
VCL_SIMPLE_DETAILS(TThemedScrollBar, teScrollBar, tsScrollBarRoot)
VCL_SIMPLE_DETAILS(TThemedTab, teTab, ttTabRoot)
VCL_SIMPLE_DETAILS(TThemedTextLabel, teTextLabel, ttlTextLabelRoot)
VCL_SIMPLE_DETAILS(TThemedPanel, tePanel, tpPanelRoot)
VCL_SIMPLE_DETAILS(TThemedWindow, teWindow, twWindowRoot)
VCL_SIMPLE_DETAILS(TThemedToolTip, teToolTip, tttToolTipRoot)

#undef VCL_SIMPLE_DETAILS

bool TCustomStyleServices::GetElementColor(const TThemedElementDetails& Details,
                                           TElementColor ElementColor, TColor& Color) const {
    TColor Found = clNone;
    const bool Known = Details.Element == teButton ? ButtonColor(*FPalette, Details.Value, ElementColor, Found)
                                                   : OtherColor(*FPalette, Details, ElementColor, Found);
    if (Known) Color = ColorToRGB(Found);
    return Known;
}

bool TCustomStyleServices::GetElementSize(HDC, const TThemedElementDetails& Details,
                                          TElementSize ElementSize, TSize& Size) const {
    if (Details.Element == teButton) {
        const TButtonState B = DecodeButton(Details.Value);
        if (B.Kind == TKind::CheckBox || B.Kind == TKind::Radio) { Size = {13, 13}; return true; }
        if (B.Kind == TKind::Glyph) { Size = {20, 20}; return true; }
        if (B.Kind == TKind::Face && ElementSize == esMinimum) { Size = {8, 8}; return true; }
    }
    if (Details.Element == teCategoryButtons &&
        (Details.Value >= tcbCategoryGlyphOpened && Details.Value <= tcbCategoryChevronClosed)) {
        Size = {9, 9};
        return true;
    }
    if (Details.Element == teHeader &&
        (Details.Value == thHeaderSortArrowSortedUp || Details.Value == thHeaderSortArrowSortedDown)) {
        Size = {9, 5};
        return true;
    }
    return false;
}

bool TCustomStyleServices::GetElementSize(HDC DC, const TThemedElementDetails& Details, const TRect& Rect,
                                          TElementSize ElementSize, TSize& Size) const {
    if (GetElementSize(DC, Details, ElementSize, Size)) return true;
    if (ElementSize == esMinimum) return false;
    Size = Rect.Size();
    return true;
}

bool TCustomStyleServices::HasTransparentParts(const TThemedElementDetails& Details) const {
    switch (Details.Element) {
    case teButton: return DecodeButton(Details.Value).Kind != TKind::User;
    case teTab: return Details.Value != ttPane && Details.Value != ttBody;
    case teTextLabel: return true;
    case teCategoryButtons: return Details.Value >= tcbCategoryGlyphOpened;
    case teHeader: return Details.Value >= thHeaderSortArrowSortedUp;
    default: return false;
    }
}

bool TCustomStyleServices::DrawElement(TCanvas* Canvas, const TThemedElementDetails& Details, const TRect& R,
                                       const TRect* ClipRect) const {
    if (!Canvas || R.IsEmpty()) return false;
    TCanvasStateSaver Saver(Canvas);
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
    explicit TBorrowedCanvas(HDC DC) : FFound(FindCanvas(DC)) {
        if (!FFound) {
            FOwn = std::make_unique<TCanvas>();
            FOwn->SetHandle(DC);
        }
    }
    ~TBorrowedCanvas() {
        if (FOwn) FOwn->SetHandle(nullptr);
    }
    TBorrowedCanvas(const TBorrowedCanvas&) = delete;
    TBorrowedCanvas& operator=(const TBorrowedCanvas&) = delete;
    TCanvas* Canvas() const { return FFound ? FFound : FOwn.get(); }

private:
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

bool TCustomStyleServices::DrawText(TCanvas* Canvas, const TThemedElementDetails& Details, const String& S,
                                    TRect& R, TTextFormat Flags, TColor Color) const {
    if (!Canvas) return false;
    TColor TextColor = Color;
    if (TextColor == clNone && !GetElementColor(Details, ecTextColor, TextColor))
        TextColor = Canvas->Font()->Color();
    const TColor OldColor = Canvas->Font()->Color();
    const TBrushStyle OldBrush = Canvas->Brush()->Style();
    Canvas->Font()->SetColor(TextColor);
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

bool TCustomStyleServices::DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect& R,
                                    UINT Flags, UINT) const {
    return DrawText(DC, Details, S, R, TextFormatFromFlags(Flags), clNone);
}

TTextFormat TextFormatFromFlags(UINT Flags) {
    TTextFormat Result;
    for (int F = tfBottom; F <= tfComposited; ++F) {
        const auto Format = static_cast<TTextFormats>(F);
        const UINT Bits = TextFormatFlags(TTextFormat{Format});
        if (Bits != 0 && (Flags & Bits) == Bits) Result += Format;
    }
    return Result;
}

} // namespace vcl
