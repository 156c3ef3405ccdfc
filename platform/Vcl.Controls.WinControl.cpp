// TWinControl: children, the frame properties and the message path. Its window and
// painting are in Vcl.Controls.WinControl.Window.cpp and .Paint.cpp, alignment,
// focus and keys in .Align, .Focus and .Keys.
#include "Vcl.Controls.h"

#include <algorithm>
#include <iterator>

#include "Vcl.Controls.Lists.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {
bool IsWindowed(const TControl* C) { return dynamic_cast<const TWinControl*>(C) != nullptr; }
}

// ---- children -------------------------------------------------------------------------

void TWinControl::InsertControl(TControl* AControl) {
    // Inserting a child again changes nothing. The control isn't taken out of a former parent's
    // lists here, so that must have happened before.
    if (!AControl || AControl->FParent == this) return;
    // The parent is set before the messages below are sent, so their handlers can already reach it
    // through Parent().
    AControl->FParent = this;
    // The end of FControls is the top of the z-order, so a new control lies above its siblings. A
    // windowed one also goes last in the tab order.
    FControls.push_back(AControl);
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) FTabList.push_back(Win);
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    // The child gets its window now only if this control has one; otherwise CreateChildHandles
    // makes it along with this control's window.
    if (auto* Win = dynamic_cast<TWinControl*>(AControl); Win && HandleAllocated()) Win->HandleNeeded();
    AControl->UpdateAnchorRules();
    if (AControl->Align() != alNone) Realign();
    AControl->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl) {
    // Ignores a control that isn't a child of this one. FParent is cleared only near the end, so
    // Parent() still answers while the focus, mouse and window are taken away.
    if (!AControl || AControl->FParent != this) return;
    if (TCustomForm* Form = GetParentForm(this, false)) {
        if (auto* Win = dynamic_cast<TWinControl*>(AControl)) Form->DefocusControl(Win, true);
    }
    ReleaseMouseTracking(AControl);
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) {
        // The mouse or the capture may be with a control nested inside the removed one. Each is
        // asked for again on its own line, since the first release may have changed it.
        if (Win->ContainsControl(MouseControl())) ReleaseMouseTracking(MouseControl());
        if (Win->ContainsControl(GetCaptureControl())) ReleaseMouseTracking(GetCaptureControl());
    }
    AControl->Invalidate();
    EraseFromList(FControls, AControl);
    // Broadcast compares this counter to learn whether its snapshot may hold controls that have
    // left.
    ++FControlsRemoved;
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) {
        EraseFromList(FTabList, Win);
        // The window goes with the link to the parent. DestroyWnd first saves the text of a peer
        // that holds it, so a window created later can start with the same text.
        Win->DestroyHandle();
    }
    AControl->FParent = nullptr;
    // The space the control took is shared out again among those that stay.
    if (AControl->Align() != alNone) Realign();
}

// Climbs from Control through its parents. A control contains itself, and null gives false.
bool TWinControl::ContainsControl(const TControl* Control) const {
    for (const TControl* C = Control; C; C = C->Parent())
        if (C == this) return true;
    return false;
}

// Searches from the last child to the first, so the topmost one at Pos wins. Pos is in this
// control's client coordinates.
TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls,
                                    bool AllLevels) const {
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* C = *It;
        if (!AllowWinControls && IsWindowed(C)) continue;
        if (!C->Visible() || (!AllowDisabled && !C->Enabled())) continue;
        if (!C->BoundsRect().Contains(Pos)) continue;
        const TPoint Local{Pos.X - C->Left(), Pos.Y - C->Top()};
        // A child can refuse the point even inside its bounds, and the search then goes on to what
        // lies beneath it.
        if (C->Perform(CM_HITTEST, 0, PointToLParam(Local)) == 0) continue;
        if (AllLevels) {
            if (auto* Win = dynamic_cast<TWinControl*>(C)) {
                // A nested search needs the child's client coordinates. With Pos (50, 40), a child
                // at (10, 10) and insets of 2, Local is (40, 30) and Inner (38, 28). If nothing
                // deeper is hit, the child itself is the answer.
                const TRect Insets = Win->NonClientInsets();
                const TPoint Inner{Local.X - Insets.Left, Local.Y - Insets.Top};
                if (TControl* Deeper = Win->ControlAtPos(Inner, AllowDisabled, AllowWinControls, true))
                    return Deeper;
            }
        }
        return C;
    }
    return nullptr;
}

// Looks at direct children only and ignores case; the first match wins.
TControl* TWinControl::FindChildControl(const String& ControlName) const {
    for (TControl* C : FControls)
        if (SameText(C->Name(), ControlName)) return C;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
    // A handler may free children; only then is each one looked for.
    const std::vector<TControl*> Snapshot(FControls.begin(), FControls.end());
    // A count of removals is kept because the size of the list wouldn't show one removal followed
    // by one insertion.
    const unsigned Removed = FControlsRemoved;
    for (TControl* C : Snapshot) {
        // The pointer is only compared with the current list and not used before that, as the
        // control may have been freed.
        if (FControlsRemoved != Removed && std::find(FControls.begin(), FControls.end(), C) == FControls.end()) continue;
        C->WindowProc()(Message);
        // The first child that sets a non-zero result ends the broadcast, and the caller finds
        // that result in Message.
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    TMessage Message;
    Message.Msg = Msg;
    Broadcast(Message);
}

// ---- frame, scaling and painting options -------------------------------------------------

void TWinControl::SetBorderWidth(TBorderWidth Value) {
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    // AdjustClientRect takes the border width off the area for children, so they must be placed
    // anew.
    Realign();
    Invalidate();
}

void TWinControl::SetBevelKind(TBevelKind Value) {
    if (FBevelKind == Value) return;
    FBevelKind = Value;
    // The peer gets its bounds again before the children are aligned and the control is repainted.
    BoundsChanged();
    Realign();
    Invalidate();
}

void TWinControl::SetBevelEdges(TBevelEdges Value) {
    if (FBevelEdges == Value) return;
    FBevelEdges = Value;
    BoundsChanged();
    Realign();
    Invalidate();
}

void TWinControl::SetBevelInner(TBevelCut Value) {
    if (FBevelInner == Value) return;
    FBevelInner = Value;
    Realign();
    Invalidate();
}

void TWinControl::SetBevelOuter(TBevelCut Value) {
    if (FBevelOuter == Value) return;
    FBevelOuter = Value;
    Realign();
    Invalidate();
}

void TWinControl::SetBevelWidth(TBevelWidth Value) {
    // A width below 1 is ignored and the old one stays.
    if (FBevelWidth == Value || Value < 1) return;
    FBevelWidth = Value;
    Realign();
    Invalidate();
}

void TWinControl::ChangeScale(int M, int D) {
    // Holds alignment back while the children are scaled one by one, so no pass works on a mix of
    // old and new sizes. EnableAlign then runs a pass that was asked for meanwhile.
    DisableAlign();
    try {
        for (TControl* C : FControls) C->ChangeScale(M, D);
        TControl::ChangeScale(M, D);
    } catch (...) {
        // The level must be lowered on this path too, or alignment would stay off for good.
        EnableAlign();
        throw;
    }
    EnableAlign();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // AlignChildren drops requests while the control is loading, so this call makes up for them
    // once the inherited Loaded has run.
    Realign();
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
    TControl::Notification(AComponent, Operation);
}

void TWinControl::SetDoubleBuffered(bool Value) {
    // Setting a value directly ends following the parent's.
    FParentDoubleBuffered = false;
    FDoubleBuffered = Value;
}

void TWinControl::SetParentDoubleBuffered(bool Value) {
    FParentDoubleBuffered = Value;
    // Copies the parent's value as it is at this moment; without a parent the current one is kept.
    if (Value && Parent()) FDoubleBuffered = Parent()->DoubleBuffered();
}

void TWinControl::SetParentBackground(bool Value) {
    if (ParentBackground() == Value) return;
    // The setting is a flag in FControlStyle. WMEraseBkgnd checks ParentBackground to decide
    // whether to fill, hence the repaint.
    if (Value) FControlStyle += csParentBackground; else FControlStyle -= csParentBackground;
    Invalidate();
}

// ---- the message path ----------------------------------------------------------------------

namespace {
bool IsRoutedMouseMessage(UINT Msg) {
    // The button range covers press, release and double click of the left, right and middle
    // buttons. Wheel messages lie outside it and aren't routed.
    return Msg == WM_MOUSEMOVE || (Msg >= WM_LBUTTONDOWN && Msg <= WM_MBUTTONDBLCLK);
}
}

// While a custom style is active, the control's style hook sees each message first and
// may take it over (painting, scrolling, colours).
void TWinControl::WndProc(TMessage& Message) {
    // A mouse message for a graphic child is passed on before the style hook is asked, so the hook
    // doesn't see it as a message of this control.
    if (IsRoutedMouseMessage(Message.Msg) && IsControlMouseMsg(Message)) return;
    if (TStyleManager::IsCustomStyleActive() && TStyleManager::Engine()->HandleMessage(this, Message)) return;
    TControl::WndProc(Message);
}

// Graphic children have no window, so their mouse messages arrive at the parent's. This finds the
// child meant and hands the message over; false leaves it to this control.
bool TWinControl::IsControlMouseMsg(TMessage& Message) {
    TControl* Target = nullptr;
    TControl* Capture = GetCaptureControl();
    // A graphic child of this control that has the capture gets the message even when the mouse is
    // outside it. With any other capture there is no target, and only without a capture does the
    // position decide.
    if (Capture && Capture->Parent() == this && !IsWindowed(Capture)) Target = Capture;
    else if (Capture && Capture != this && !IsWindowed(Capture)) Target = nullptr;
    else if (!Capture) Target = ControlAtPos(LParamToPoint(Message.LParam), false);
    if (!Target) return false;
    TMessage Routed = Message;
    const TPoint P = LParamToPoint(Message.LParam);
    // The child gets a point relative to itself: (50, 40) becomes (40, 25) for a child at (10,
    // 15). The caller's message keeps its own point and takes back only the result.
    Routed.LParam = PointToLParam({P.X - Target->Left(), P.Y - Target->Top()});
    Target->Perform(Routed);
    Message.Result = Routed.Result;
    return true;
}

// Picks the handler by message number. Messages without a case here go to TControl::Dispatch.
void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); break;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); break;
    case WM_SIZE: WMSize(Message); break;
    case WM_SETFOCUS: WMSetFocus(Message); break;
    case WM_KILLFOCUS: WMKillFocus(Message); break;
    case WM_KEYDOWN: WMKeyDown(Message); break;
    case WM_KEYUP: WMKeyUp(Message); break;
    case WM_CHAR: WMChar(Message); break;
    case WM_SYSKEYDOWN: WMSysKeyDown(Message); break;
    case WM_SYSKEYUP: WMSysKeyUp(Message); break;
    case WM_SYSCHAR: WMSysChar(Message); break;
    case WM_SETCURSOR: WMSetCursor(Message); break;
    case WM_GETDLGCODE: WMGetDlgCode(Message); break;
    case WM_CONTEXTMENU: WMContextMenu(Message); break;
    case WM_NCPAINT: WMNCPaint(Message); break;
    case WM_NCHITTEST: WMNCHitTest(Message); break;
    case WM_NCMOUSEMOVE: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP: case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_NCMBUTTONDBLCLK: WMNCMouse(Message); break;
    case WM_CAPTURECHANGED: WMCaptureChanged(Message); break;
    // CNKeyDown runs before the key is treated as input: a result of 1 means a child-key or
    // dialog-key handler took it, 0 that it goes on.
    case CN_KEYDOWN: case CN_SYSKEYDOWN: CNKeyDown(Message); break;
    case CN_CHAR: case CN_SYSCHAR: CNChar(Message); break;
    // These two are broadcast: a form that gets one offers it to its children, and windowed ones
    // pass it further down until a handler answers with a non-zero result.
    case CM_DIALOGKEY: CMDialogKey(Message); break;
    case CM_DIALOGCHAR: CMDialogChar(Message); break;
    // This one travels the other way, from the control up through its parents.
    case CM_CHILDKEY: CMChildKey(Message); break;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(Message); break;
    case CM_FOCUSCHANGED: CMFocusChanged(Message); break;
    case CM_ENTER: CMEnter(Message); break;
    case CM_EXIT: CMExit(Message); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(Message); break;
    default: TControl::Dispatch(Message); break;
    }
}

} // namespace vcl
