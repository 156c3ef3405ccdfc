// TWinControl's painting (background, its own WM_PAINT, then its graphic children in
// z-order on the same surface) and the state notifications it passes to its peer.
#include "Vcl.Controls.h"

#include <algorithm>

#include "Vcl.Forms.h"

namespace vcl {

// WParam carries the surface to paint on. Without one the message goes to the default handling;
// with one PaintHandler draws the control's own content and then its graphic children over it.
void TWinControl::WMPaint(TMessage& Message) {
    if (Message.WParam == 0) {
        DefaultHandler(Message);
        return;
    }
    PaintHandler(Message);
}

void TWinControl::PaintHandler(TMessage& Message) {
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    PaintWindow(DC);
    PaintControls(DC, nullptr);
}

void TWinControl::PaintWindow(HDC DC) {
    TMessage Message;
    Message.Msg = WM_PAINT;
    Message.WParam = reinterpret_cast<WPARAM>(DC);
    // Calls DefaultHandler directly: sending this message through Perform would lead back to
    // WMPaint, which would call PaintWindow again without end.
    DefaultHandler(Message);
}

// Paints from First up to the top of the z-order, or all graphic children when First is null. If
// First isn't a child, nothing is painted.
void TWinControl::PaintControls(HDC DC, TControl* First) {
    auto It = FControls.begin();
    if (First) It = std::find(FControls.begin(), FControls.end(), First);
    TRect Clip;
    GetClipBox(DC, &Clip);
    for (; It != FControls.end(); ++It) {
        TControl* C = *It;
        // Windowed children have a peer and a window of their own, so they aren't drawn here.
        if (dynamic_cast<TWinControl*>(C)) continue;
        if (!C->Visible() && !(C->ComponentState().Contains(csDesigning))) continue;
        if (C->Width() <= 0 || C->Height() <= 0) continue;
        // An empty clip box doesn't exclude anything; the check skips children only when there is
        // a clip area they lie outside.
        if (!Clip.IsEmpty() && !Clip.IntersectsWith(C->BoundsRect())) continue;
        // Each child paints with its own top left corner as (0, 0) and is clipped to its size.
        // Restoring the saved state undoes both; otherwise the next sibling would be shifted and
        // clipped by this one, also after an exception.
        const int Saved = SaveDC(DC);
        MoveWindowOrg(DC, C->Left(), C->Top());
        IntersectClipRect(DC, 0, 0, C->Width(), C->Height());
        try {
            C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        } catch (...) {
            RestoreDC(DC, Saved);
            throw;
        }
        RestoreDC(DC, Saved);
    }
}

void TWinControl::PaintBackground(HDC DC) {
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    Canvas.Brush()->SetColor(Color());
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.FillRect(ClientRect());
    // The surface belongs to the caller, so the canvas lets go of it before it is destroyed.
    Canvas.SetHandle(nullptr);
}

// The background: a control with ParentBackground shows what its parent painted
// (already on the surface); others fill with their colour.
void TWinControl::WMEraseBkgnd(TMessage& Message) {
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    if (DC && !ParentBackground()) PaintBackground(DC);
    // Reports the background as done in either case, so that no default erase follows.
    Message.Result = 1;
}

void TWinControl::WMSize(TMessage& Message) {
    DefaultHandler(Message);
    // Children are laid out only after the default handling of the new size.
    Realign();
}

void TWinControl::WMSetCursor(TMessage& Message) {
    const TPoint P = LParamToPoint(Message.LParam);
    // The point is used as client coordinates. Disabled children are passed over, so this
    // control's cursor shows above them.
    TControl* Target = ControlAtPos(P, false);
    if (!Target) Target = this;
    if (FPeer) FPeer->SetCursor(Target->Cursor());
    Message.Result = 1;
}

void TWinControl::WMContextMenu(TMessage& Message) {
    if (Message.Result != 0) return;
    const TPoint ScreenPos = LParamToPoint(Message.LParam);
    // A position of (-1, -1) means the menu was asked for by keyboard, so no child is looked up
    // and this control answers itself.
    if (ScreenPos.X != -1 || ScreenPos.Y != -1) {
        if (TControl* Child = ControlAtPos(ScreenToClient(ScreenPos), false)) {
            // The child works on a copy; if it doesn't answer, the message goes on to this control
            // unchanged.
            TMessage Routed = Message;
            Child->Perform(Routed);
            if (Routed.Result != 0) { Message.Result = Routed.Result; return; }
        }
    }
    TControl::WMContextMenu(Message);
}

// ---- TWinControl: state notifications ---------------------------------------------------------

void TWinControl::CMEnabledChanged(TMessage& Message) {
    // The focus is given up before the peer is disabled.
    if (!Enabled() && Focused()) {
        if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(this, false);
    }
    if (!Enabled()) EndScrollTracking();   // a disabled window loses the mouse
    if (FPeer) FPeer->SetEnabled(Enabled());
    Invalidate();
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
    if (!Visible() && Parent()) {
        // ContainsControl is also true for the control itself, so hiding a container takes the
        // focus from it or from anything nested in it.
        if (TCustomForm* Form = GetParentForm(this); Form && ContainsControl(Form->FocusedControl()))
            Form->DefocusControl(this, false);
    }
    if (!Visible()) EndScrollTracking();   // and so does a hidden one
    if (FPeer) FPeer->SetVisible(Visible());
    Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TWinControl::CMShowingChanged(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMColorChanged(TMessage& Message) {
    if (FPeer) FPeer->SetColor(Color());
    // Children hear of the change after the peer has the new colour; CMFontChanged keeps the same
    // order.
    NotifyControls(CM_PARENTCOLORCHANGED);
    Invalidate();
}

void TWinControl::CMFontChanged(TMessage& Message) {
    if (FPeer) FPeer->SetFont(*Font());
    NotifyControls(CM_PARENTFONTCHANGED);
    Invalidate();
}

void TWinControl::CMTextChanged(TMessage& Message) {
    // A peer that holds the text already got it in SetTextValue, so only the others are updated
    // here.
    if (FPeer && !FPeer->HoldsText()) FPeer->SetText(FText);
    Invalidate();
}

void TWinControl::CMStyleChanged(TMessage& Message) {
    if (FPeer) FPeer->StyleChanged();
    Invalidate();
}

void TWinControl::UpdateStyleElements() {
    if (FPeer) FPeer->StyleChanged();
}

void TWinControl::CMCursorChanged(TMessage& Message) {
    if (FPeer) FPeer->SetCursor(Cursor());
}

} // namespace vcl
