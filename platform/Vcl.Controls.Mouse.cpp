// TControl's mouse messages: clicks, double clicks, capture and the mouse events.
#include "Vcl.Controls.h"

#include <algorithm>
#include <cstring>

#include "Vcl.Forms.h"
#include "Vcl.Menus.h"

namespace vcl {

// Turns the mouse messages a control receives into its virtual methods and event handlers. A left
// press may take the capture and marks csClicked; the matching release drops the capture, clicks
// if it lands inside the client area, and then reports MouseUp. The other buttons only report down
// and up. For button and move messages DefaultHandler runs first and may free the control, so a
// TControlWatch or DefaultHandlerKeeps decides whether to go on.
bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
    // Asking for false on a control that does not hold the capture changes nothing, so it cannot
    // take the capture from another control.
    if (MouseCapture() == Value) return;
    SetCaptureControl(Value ? this : nullptr);
}

void TControl::SendCancelMode(TControl* Sender) {
    if (TCustomForm* Form = GetParentForm(this)) Form->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
}

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
    // csNoStdEvents silences the down, up and move events; Click and DblClick do not depend on it.
    if (FControlStyle.Contains(csNoStdEvents)) return;
    const TPoint P = LParamToPoint(Message.LParam);
    MouseDown(Button, MouseKeysToShiftState(Message.WParam) + Shift, P.X, P.Y);
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    const TPoint P = LParamToPoint(Message.LParam);
    MouseUp(Button, MouseKeysToShiftState(Message.WParam), P.X, P.Y);
}

// A handler may free the control (its own OnClick, OnMouseUp, a hook on WM_LBUTTONUP):
// what follows it then touches nothing.
bool TControl::DefaultHandlerKeeps(TMessage& Message) {
    TControlWatch Watch(this);
    DefaultHandler(Message);
    return !Watch.Freed();
}

void TControl::WMLButtonDown(TMessage& Message) {
    if (!DefaultHandlerKeeps(Message)) return;
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    // Only remembers that a click may follow; WMLButtonUp decides.
    if (FControlStyle.Contains(csClickEvents)) FControlState += csClicked;
    DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TMessage& Message) {
    TControlWatch Watch(this);
    DefaultHandler(Message);
    if (Watch.Freed()) return;
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    // csClicked is not set here, so the release that ends a double click reports MouseUp but no
    // further Click.
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    if (Watch.Freed()) return;
    DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message) {
    TControlWatch Watch(this);
    DefaultHandler(Message);
    if (Watch.Freed()) return;
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (FControlState.Contains(csClicked)) {
        // Cleared before Click runs, as that handler may free the control, and a release handled
        // during it must find no pending click.
        FControlState -= csClicked;
        // A release outside the client area, after dragging off the control, gives no click.
        if (ClientRect().Contains(LParamToPoint(Message.LParam))) Click();
        if (Watch.Freed()) return;
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TMessage& Message) { if (DefaultHandlerKeeps(Message)) DoMouseDown(Message, mbRight, {}); }
void TControl::WMRButtonUp(TMessage& Message) { if (DefaultHandlerKeeps(Message)) DoMouseUp(Message, mbRight); }
void TControl::WMRButtonDblClk(TMessage& Message) { if (DefaultHandlerKeeps(Message)) DoMouseDown(Message, mbRight, {ssDouble}); }
void TControl::WMMButtonDown(TMessage& Message) { if (DefaultHandlerKeeps(Message)) DoMouseDown(Message, mbMiddle, {}); }
void TControl::WMMButtonUp(TMessage& Message) { if (DefaultHandlerKeeps(Message)) DoMouseUp(Message, mbMiddle); }
void TControl::WMMButtonDblClk(TMessage& Message) { if (DefaultHandlerKeeps(Message)) DoMouseDown(Message, mbMiddle, {ssDouble}); }

void TControl::WMMouseMove(TMessage& Message) {
    if (!DefaultHandlerKeeps(Message) || FControlStyle.Contains(csNoStdEvents)) return;
    const TPoint P = LParamToPoint(Message.LParam);
    MouseMove(MouseKeysToShiftState(Message.WParam), P.X, P.Y);
}

void TControl::WMMouseWheel(TMessage& Message) {
    TWMMouseWheel Wheel(Message);
    const TPoint ScreenPos{Wheel.XPos(), Wheel.YPos()};
    // The position stays in screen coordinates. When no handler takes the wheel, the message goes
    // on to DefaultHandler.
    if (DoMouseWheel(MouseKeysToShiftState(Wheel.Keys()), Wheel.WheelDelta(), ScreenPos)) {
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool Handled = false;
    if (FOnMouseWheel) FOnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
    return Handled;
}

void TControl::WMContextMenu(TMessage& Message) {
    // A nonzero Result marks a request already answered.
    if (Message.Result != 0) return;
    TPoint ScreenPos = LParamToPoint(Message.LParam);
    // A keyboard request (-1, -1) opens the menu at the control's centre.
    if (ScreenPos.X == -1 && ScreenPos.Y == -1) ScreenPos = ClientToScreen({FWidth / 2, FHeight / 2});
    bool Handled = false;
    // The handler gets client coordinates, while Popup below needs screen ones.
    DoContextPopup(ScreenToClient(ScreenPos), Handled);
    if (Handled) { Message.Result = 1; return; }
    if (FPopupMenu && FPopupMenu->AutoPopup()) {
        SendCancelMode(nullptr);
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(ScreenPos.X, ScreenPos.Y);
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
    if (FOnContextPopup) FOnContextPopup(this, MousePos, Handled);
}

void TControl::WMCancelMode(TMessage& Message) {
    DefaultHandler(Message);
    if (MouseCapture()) {
        SetMouseCapture(false);
        // The point (-1, -1) lies outside the client area, so WMLButtonUp ends the press without a
        // Click.
        if (FControlState.Contains(csLButtonDown)) Perform(WM_LBUTTONUP, 0, PointToLParam({-1, -1}));
    }
    FControlState -= csClicked;
}

void TControl::CMCancelMode(TMessage& Message) {
    // The control that asked is passed in LParam and keeps its mode; a null sender, as from
    // WMContextMenu, spares none.
    if (reinterpret_cast<TControl*>(Message.LParam) != this) Perform(WM_CANCELMODE, 0, 0);
}

void TControl::WMWindowPosChanged(TMessage& Message) {
    DefaultHandler(Message);
    // Only a nonzero WParam counts as a change of size here.
    if (Message.WParam != 0) Resize();
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
    if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
    if (FOnDblClick) FOnDblClick(this);
}

void TControl::Resize() {
    if (FOnResize) FOnResize(this);
}

} // namespace vcl
