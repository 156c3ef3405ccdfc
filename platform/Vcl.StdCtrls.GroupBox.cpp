// The group box: a captioned frame around its controls.
#include "Vcl.StdCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"

namespace vcl {

// Draws a frame with the caption set into its top edge and reserves the space inside it for child
// controls. AdjustClientRect and Paint both work from the control's font, and a new caption
// repaints the box and realigns the children.
TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + csAcceptsControls + csSetCaption + csParentBackground);
    SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::AdjustClientRect(TRect& Rect) const {
    TCustomControl::AdjustClientRect(Rect);
    // One text line is kept free for the caption, then one pixel on each side for the frame: with
    // a line height of 15, a rectangle (0, 0, 185, 105) becomes (1, 16, 184, 104).
    Rect.Top += FontLineHeight(Font());
    Rect.Inflate(-1, -1);
}

void TCustomGroupBox::Paint() {
    TCanvas* C = Canvas();
    const bool StyledClient = IsStyledElement(this, seClient);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(StyledClient ? StyleServices()->GetStyleColor(scWindow) : Color());
    C->FillRect(ClientRect());
    C->Font()->Assign(Font());
    const int H = C->TextHeight("0");
    TRect Frame = ClientRect();
    // Starting half a line down puts the frame's top edge through the middle of the caption.
    Frame.Top += H / 2;
    C->Brush()->SetColor(IsStyledElement(this, seBorder) ? StyleServices()->GetStyleColor(scBorder) : clBtnShadow);
    C->FrameRect(Frame);
    if (Caption().empty()) return;
    TRect TextRect = Bounds(8, 0, 0, H);
    // DT_CALCRECT draws nothing; it only grows the empty rectangle to the caption's size.
    C->DrawText(Caption(), TextRect, DT_CALCRECT | DT_SINGLELINE);
    // The frame line is wiped two pixels beyond the caption on both sides, then the rectangle
    // shrinks back so the text starts at 8 again.
    TextRect.Inflate(2, 0);
    C->Brush()->SetColor(StyledClient ? StyleServices()->GetStyleColor(scWindow) : Color());
    C->FillRect(TextRect);
    TextRect.Inflate(-2, 0);
    C->Brush()->SetStyle(bsClear);
    TColor TextColor = Enabled() ? Font()->Color() : clGrayText;
    if (IsStyledElement(this, seFont))
        TextColor = StyleServices()->GetStyleFontColor(Enabled() ? sfGroupBoxTextNormal : sfGroupBoxTextDisabled);
    C->Font()->SetColor(TextColor);
    C->DrawText(Caption(), TextRect, DT_SINGLELINE);
}

void TCustomGroupBox::CMTextChanged(TMessage& Message) {
    Invalidate();
    Realign();
}

} // namespace vcl
