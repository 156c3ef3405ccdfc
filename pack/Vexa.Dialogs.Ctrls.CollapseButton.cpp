/*
 * Implements a toggle button that shows a chevron glyph beside a caption and swaps between an
 * expanded and a collapsed text. Setting the state, clicking, Enter, Space and the caption's
 * accelerator lead to SetCaption, which stores the text, passes it to the control and has
 * CalcNewSize fit the bounds. Paint relies on the text size that CalcNewSize left behind and on
 * the mouse flags that GlyphIndex turns into a picture number. Both texts should be set before
 * SetChecked, since their setters leave the caption on show as it is.
 */
#include "Vexa.Dialogs.Ctrls.h"

#include <algorithm>

#include "Vcl.GraphUtil.h"
#include "Vcl.Themes.h"

namespace vexa {

using namespace vcl;

namespace {

constexpr int kGlyphSize = 19;
constexpr int kChevronSize = 3;
// Glyph strip: up-chevrons (shown while expanded) first, then down-chevrons, each in
// the normal, hot and pressed state.
constexpr int kCollapsedNormal = 3;
constexpr int kCollapsedHot = 4;
constexpr int kCollapsedPressed = 5;

void SetCaptionFont(TFont* Font) {
    Font->SetSize(9);
    Font->SetName("Segoe UI");
}

} // namespace

TVexaCollapseButton::TVexaCollapseButton(TComponent* AOwner)
    : TCustomControl(AOwner), FGlyphs(DialogGlyphStrip("KORVOBMPCOL_BUTTON", kGlyphSize)) {
    SetControlState(ControlState() + csCustomPaint);
    SetTabStop(true);
    SetHeight(kGlyphSize);
    SetCaptionFont(Font());
}

TVexaCollapseButton::~TVexaCollapseButton() = default;

void TVexaCollapseButton::SetCaption(const String& Value) {
    // An equal caption ends here without a redraw, so SetChecked repaints on its own to refresh
    // the glyph.
    if (Value == FCaption) return;
    FCaption = Value;
    // The control's text follows for accelerators; its change notification re-measures.
    SetText(Value);
    CalcNewSize();
    Repaint();
}

// True means expanded. An unchanged value is not skipped, so calling this again after storing a
// new text brings that text on show.
void TVexaCollapseButton::SetChecked(bool Value) {
    FChecked = Value;
    SetCaption(FChecked ? FExpandedText : FCollapsedText);
    Repaint();
}

void TVexaCollapseButton::SetCollapsedText(const String& Value) {
    FCollapsedText = Value;
    Invalidate();
}

void TVexaCollapseButton::SetExpandedText(const String& Value) {
    FExpandedText = Value;
    Invalidate();
}

// Measured with the control's font on its canvas, the same font Paint draws with.
void TVexaCollapseButton::CalcNewSize() {
    Canvas()->Font()->Assign(Font());
    TRect R(0, 0, 0, 0);
    // DT_CALCRECT draws nothing and grows the empty rectangle to the text's extent.
    Canvas()->DrawText(FCaption, R, DT_CALCRECT);
    FTextWidth = R.Width();
    FTextHeight = R.Height();
    // With the 19 pixel glyph, a padding of 4 and a text 60 wide and 15 high, the button becomes
    // 83 wide and 19 high.
    SetBounds(Left(), Top(), FGlyphs->Width() + FCaptionPadding + FTextWidth,
              std::max(FGlyphs->Height(), FTextHeight));
}

// Gives the width CalcNewSize would choose for another caption, but leaves the bounds and the
// stored text size alone.
int TVexaCollapseButton::WidthFor(const String& Caption) {
    Canvas()->Font()->Assign(Font());
    TRect R(0, 0, 0, 0);
    Canvas()->DrawText(Caption, R, DT_CALCRECT);
    return FGlyphs->Width() + FCaptionPadding + R.Width();
}

// Measures with a font and canvas of its own, so a font set on the button later does not count. A
// 15 pixel text still gives the glyph's 19.
int TVexaCollapseButton::HeightFor(const String& Caption) {
    TFont Font;
    SetCaptionFont(&Font);
    TCanvas Canvas;
    Canvas.Font()->Assign(&Font);
    TRect R(0, 0, 0, 0);
    Canvas.DrawText(Caption, R, DT_CALCRECT);
    return std::max(kGlyphSize, R.Height());
}

void TVexaCollapseButton::Click() {
    // The state and caption change before the inherited call, so an OnClick handler already sees
    // the new state.
    FChecked = !FChecked;
    SetCaption(FChecked ? FExpandedText : FCollapsedText);
    TCustomControl::Click();
}

int TVexaCollapseButton::GlyphIndex() const {
    int Index = kCollapsedNormal;
    if (FDown)
        Index = kCollapsedPressed;
    else if (FMouseAbove)
        Index = kCollapsedHot;
    // The expanded pictures lie three places before the collapsed ones: pressed and expanded is 5
    // - 3 = 2.
    return FChecked ? Index - 3 : Index;
}

// ---- painting ---------------------------------------------------------------------------

TColor TVexaCollapseButton::BackgroundColor() const {
    TColor Color = this->Color();
    if (IsDialogStyled() && StyleElements().Contains(seClient)) {
        // If the style has no colour to give, or answers clNone, the control's own colour stays.
        TColor StyleColor = clNone;
        if (StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tpPanelBackground), ecFillColor,
                                             StyleColor) &&
            StyleColor != clNone)
            Color = StyleColor;
    }
    return Color;
}

TColor TVexaCollapseButton::CaptionColor() const {
    if (IsDialogStyled() && StyleElements().Contains(seFont)) {
        TColor StyleColor = clNone;
        if (StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tbCheckBoxUncheckedNormal),
                                             ecTextColor, StyleColor) &&
            StyleColor != clNone)
            return StyleColor;
    }
    return Font()->Color();
}

void TVexaCollapseButton::Paint() {
    TCanvas* C = Canvas();
    const TColor Background = BackgroundColor();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Background);
    C->FillRect(ClientRect());

    if (IsDialogStyled() && StyleElements().Contains(seFont))
        PaintStyledChevron(Background);
    else
        FGlyphs->ForRatio(C->DevicePixelRatio())->Draw(C, 0, (Height() - kGlyphSize) / 2, GlyphIndex());

    C->Font()->Assign(Font());
    C->Font()->SetColor(CaptionColor());
    // A clear brush keeps the text from painting a box behind its letters.
    C->Brush()->SetStyle(bsClear);
    C->Refresh();
    TRect R = ClientRect();
    R.Left += kGlyphSize + FCaptionPadding;
    // Needs the height CalcNewSize stored: a 15 pixel text in a 19 pixel button starts at row 2.
    R.Top = (Height() - FTextHeight) / 2;
    C->DrawText(FCaption, R, 0);
    C->Brush()->SetStyle(bsSolid);

    if (Focused()) {
        // The frame reaches two pixels past the text but stops at the button's edge. At the width
        // CalcNewSize sets, the text ends right there, so the right margin is cut off.
        TRect Focus(kGlyphSize + FCaptionPadding - 2, R.Top, std::min(Width(), R.Left + FTextWidth + 2),
                    R.Top + FTextHeight);
        C->DrawFocusRect(Focus);
    }
}

void TVexaCollapseButton::PaintStyledChevron(TColor Background) {
    TCanvas* C = Canvas();
    const TThemedCategoryButtons Element = FChecked ? tcbCategoryChevronOpened : tcbCategoryChevronClosed;
    TColor PenColor = clDefault;
    // A failed lookup, clDefault and clNone all fall back to a shade derived from the background.
    if (!StyleServices()->GetElementColor(StyleServices()->GetElementDetails(Element), ecFillColor, PenColor) ||
        PenColor == clDefault || PenColor == clNone)
        PenColor = GetHighLightColor(Background, 20);
    C->Pen()->SetColor(PenColor);
    // At a height of 19 the open chevron is placed at row 9 and the closed one at row 7.
    if (FChecked)
        DrawChevron(C, sdDown, TPoint(5, (Height() - kChevronSize) / 2 + 1), kChevronSize);
    else
        DrawChevron(C, sdRight, TPoint(7, (Height() - kChevronSize) / 2 - 1), kChevronSize);
}

// ---- mouse and keys -----------------------------------------------------------------------

void TVexaCollapseButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (CanFocus()) SetFocus();
    FDown = true;
    Repaint();
}

void TVexaCollapseButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    FDown = false;
    Repaint();
}

// Enter toggles a focused button at once and Space on release, as they press a push
// button; Enter is then its own key, not the form's default button's.
void TVexaCollapseButton::CMWantSpecialKey(TMessage& Message) {
    if (Message.WParam == VK_RETURN)
        Message.Result = 1;
    else
        TCustomControl::CMWantSpecialKey(Message);
}

void TVexaCollapseButton::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_RETURN && Shift.Empty()) {
        // Clearing the key marks it as handled before Click runs.
        Key = 0;
        Click();
    }
}

void TVexaCollapseButton::KeyUp(Word& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    if (Key == VK_SPACE) {
        Key = 0;
        Click();
    }
}

// The caption's "&" letter focuses and toggles the button.
void TVexaCollapseButton::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<Word>(Message.WParam), FCaption) && CanFocus()) {
        SetFocus();
        Click();
        // A nonzero result ends the search for a control that owns this letter.
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}

void TVexaCollapseButton::DoEnter() {
    TCustomControl::DoEnter();
    // The focus frame is part of Paint, so gaining or losing the focus needs a redraw.
    Invalidate();
}

void TVexaCollapseButton::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}

void TVexaCollapseButton::CMMouseEnter(TMessage& Message) {
    TCustomControl::CMMouseEnter(Message);
    FMouseAbove = true;
    Repaint();
}

void TVexaCollapseButton::CMMouseLeave(TMessage& Message) {
    TCustomControl::CMMouseLeave(Message);
    FMouseAbove = false;
    Repaint();
}

void TVexaCollapseButton::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    // Text set through the control's own caption path lands here too.
    FCaption = Text();
    CalcNewSize();
}

} // namespace vexa
