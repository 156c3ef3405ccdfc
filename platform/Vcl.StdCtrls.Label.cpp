// The label: caption layout, accelerator focus and painting.
#include "Vcl.StdCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"

namespace vcl {

// Lays out and paints a caption without a window of its own, and passes its accelerator key on to
// a linked control. DrawTextFlags turns the properties into drawing flags, and DoDrawText uses
// them both to measure and to draw, so the two agree. Setters that alter the text's extent call
// AdjustBounds, which resizes an auto-sized label; those that only move or shorten the text just
// repaint. AdjustBounds does nothing during loading, so Loaded calls it once afterwards.
TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle() + csReplicatable - csOpaque);
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
    // Transparency has no field of its own: it is the absence of csOpaque in the control style.
    if (Transparent() == Value) return;
    SetControlStyle(Value ? ControlStyle() - csOpaque : ControlStyle() + csOpaque);
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    if (FShowAccelChar == Value) return;
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetEllipsisPosition(TEllipsisPosition Value) {
    if (FEllipsisPosition == Value) return;
    FEllipsisPosition = Value;
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    SetComponentReference(this, FFocusControl, Value);
}

void TCustomLabel::SetAutoSize(bool Value) {
    TGraphicControl::SetAutoSize(Value);
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    // Clears FFocusControl when the linked control is destroyed, so CMDialogChar does not follow a
    // dangling pointer.
    ForgetComponentReference(FFocusControl, AComponent, Operation);
}

void TCustomLabel::Loaded() {
    // The base call ends the loading state, so it must come first; AdjustBounds would return early
    // otherwise.
    TGraphicControl::Loaded();
    AdjustBounds();
}

UINT TCustomLabel::DrawTextFlags() const {
    // Both tables are indexed by the enum value, so their order must match the order of TAlignment
    // and TEllipsisPosition.
    static constexpr UINT Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    static constexpr UINT Ellipses[] = {0, DT_PATH_ELLIPSIS, DT_END_ELLIPSIS, DT_WORD_ELLIPSIS};
    UINT Flags = DT_EXPANDTABS | Alignments[FAlignment];
    if (FWordWrap) Flags |= DT_WORDBREAK;
    if (!FShowAccelChar) Flags |= DT_NOPREFIX;
    if (!AutoSize()) Flags |= Ellipses[FEllipsisPosition];
    return Flags;
}

TColor TCustomLabel::TextColor() const {
    if (IsStyledElement(this, seFont)) {
        TCustomStyleServices* S = StyleServices();
        // Preset in case the style supplies no colour for this element.
        TColor C = clWindowText;
        S->GetElementColor(S->GetElementDetails(Enabled() ? ttlTextLabelNormal : ttlTextLabelDisabled),
                           ecTextColor, C);
        return C;
    }
    return Enabled() ? Font()->Color() : clGrayText;
}

void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
    String Text = GetLabelText();
    // An empty caption (or a lone "&") still measures one line high.
    if ((Flags & DT_CALCRECT) && (Text.empty() || (FShowAccelChar && Text == "&"))) Text += ' ';
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    C->Font()->SetColor(TextColor());
    C->Brush()->SetStyle(bsClear);
    C->DrawText(Text, Rect, Flags);
}

void TCustomLabel::Paint() {
    TCanvas* C = Canvas();
    if (!Transparent()) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(IsStyledElement(this, seClient) ? StyleServices()->GetStyleColor(scWindow)
                                                             : Color());
        C->FillRect(ClientRect());
    }
    TRect R = ClientRect();
    const UINT Flags = DrawTextFlags();
    if (FLayout != tlTop) {
        // Measured in a copy, because DT_CALCRECT changes the rectangle and drawing needs the full
        // width in R for alignment.
        TRect Calc = R;
        DoDrawText(Calc, Flags | DT_CALCRECT);
        // With Height 50 and text 20 high, Free is 30: bottom layout moves the text down by 30,
        // centre layout by 15.
        const int Free = Height() - Calc.Bottom;
        R.Offset(0, FLayout == tlBottom ? Free : Free / 2);
    }
    DoDrawText(R, Flags);
}

void TCustomLabel::AdjustBounds() {
    if (!AutoSize() || ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
    TRect R = ClientRect();
    // Unwrapped text is measured in a practically unlimited width; wrapped text keeps the current
    // width as the place to break.
    if (!FWordWrap) R.Right = R.Left + 0x7FFF;
    DoDrawText(R, (DrawTextFlags() & ~UINT(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) | DT_CALCRECT);
    // With Left 100 and Width 60, a new text width of 40 gives X 120 when right-aligned (right
    // edge stays 160) and 110 when centred (centre stays 130).
    int X = Left();
    // A right-aligned label keeps its right edge, a centred one its centre.
    if (FAlignment == taRightJustify) X += Width() - R.Right;
    else if (FAlignment == taCenter) X += (Width() - R.Right) / 2;
    SetBounds(X, Top(), R.Right, R.Bottom);
}

void TCustomLabel::CMTextChanged(TMessage& Message) {
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
    TGraphicControl::CMFontChanged(Message);
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& Message) {
    if (FFocusControl && Enabled() && FShowAccelChar && IsAccel(static_cast<Word>(Message.WParam), Caption()) &&
        FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        // A nonzero result tells the sender that the key was used, so the search for a matching
        // control can stop.
        Message.Result = 1;
    }
}

void TCustomLabel::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_DIALOGCHAR) CMDialogChar(Message);
    else TGraphicControl::Dispatch(Message);
}

} // namespace vcl
