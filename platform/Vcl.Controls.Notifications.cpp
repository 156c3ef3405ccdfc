// TControl's handling of the state-change notifications (CM_*).
#include "Vcl.Controls.h"

#include <algorithm>
#include <cstring>

#include "Vcl.Forms.h"
#include "Vcl.Menus.h"

namespace vcl {

// Answers the notifications a control gets through Perform. State changes repaint it, and the
// CMParent handlers copy a value from the parent while the matching FParent flag is set. Mouse
// enter and leave climb the parent chain before any handler runs. LParam is zero at the control
// the mouse message concerns and names that control further up, so its ancestors do not fire their
// own events.
void TControl::CMMouseEnter(TMessage& Message) {
    if (FParent) FParent->Perform(CM_MOUSEENTER, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
    if (Message.LParam == 0 && FOnMouseEnter) FOnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage& Message) {
    if (FParent) FParent->Perform(CM_MOUSELEAVE, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
    if (Message.LParam == 0 && FOnMouseLeave) FOnMouseLeave(this);
}

void TControl::CMTextChanged(TMessage& Message) { Invalidate(); }
void TControl::CMFontChanged(TMessage& Message) { Invalidate(); }
void TControl::CMColorChanged(TMessage& Message) { Invalidate(); }
void TControl::CMEnabledChanged(TMessage& Message) { Invalidate(); }
void TControl::CMCursorChanged(TMessage& Message) {}
void TControl::CMHitTest(TMessage& Message) { Message.Result = 1; }
void TControl::CMStyleChanged(TMessage& Message) { Invalidate(); }

// Invalidate would do nothing on hiding, since SetVisible has already cleared FVisible by now.
void TControl::CMVisibleChanged(TMessage& Message) {
    // A graphic control that appears or disappears changes its parent's picture.
    if (FParent) FParent->InvalidateRect(BoundsRect());
}

void TControl::CMParentFontChanged(TMessage& Message) {
    if (!FParentFont) return;
    // A nonzero WParam means the sender supplies the font in LParam; SetParentFont sends zero, so
    // the parent is asked.
    TFont* Source = Message.WParam ? reinterpret_cast<TFont*>(Message.LParam)
                                   : (FParent ? FParent->Font() : nullptr);
    if (!Source) return;
    // While this is set, FontChanged keeps FParentFont. It must be lowered on failure too, or
    // later font changes would still pass for inherited ones.
    FUpdatingParentFont = true;
    try { FFont->Assign(Source); } catch (...) { FUpdatingParentFont = false; throw; }
    FUpdatingParentFont = false;
    FParentFont = true;
}

void TControl::CMParentColorChanged(TMessage& Message) {
    if (!FParentColor) return;
    const TColor Source = Message.WParam ? static_cast<TColor>(Message.LParam)
                                         : (FParent ? FParent->GetColorForParentChildren() : FColor);
    SetColor(Source);
    // SetColor clears the flag even for an equal colour, so it is set again.
    FParentColor = true;
}

void TControl::CMParentShowHintChanged(TMessage& Message) {
    if (FParentShowHint && FParent) FShowHint = FParent->ShowHint();
}

void TControl::CMParentBiDiModeChanged(TMessage& Message) {
    if (FParentBiDiMode && FParent) FBiDiMode = FParent->BiDiMode();
}

} // namespace vcl
