// Window-system calls answered from the control layer: rectangles, positions,
// visibility, texts, focus and monitors of the windows the controls own.
#include "Winapi.Windows.h"

#include "Vcl.Forms.h"

namespace vcl {

namespace {
// Gives the outer rectangle in screen coordinates. A form's bounds are already on the screen; for
// a child the client origin is moved back by the left and top insets. With the client origin at
// (100, 200) and insets of 2, the rectangle starts at (98, 198) and has the control's full width
// and height.
TRect ScreenBounds(TWinControl* Control) {
    if (auto* Form = dynamic_cast<TCustomForm*>(Control)) return Form->BoundsRect();
    const TRect Insets = Control->NonClientInsets();
    const TPoint Origin = Control->ClientOrigin();
    return Bounds(Origin.X - Insets.Left, Origin.Y - Insets.Top, Control->Width(), Control->Height());
}
}

BOOL GetWindowRect(HWND Wnd, TRect* Rect) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control || !Rect) return FALSE;
    *Rect = ScreenBounds(Control);
    return TRUE;
}

BOOL GetClientRect(HWND Wnd, TRect* Rect) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control || !Rect) return FALSE;
    *Rect = Control->ClientRect();
    return TRUE;
}

// X and Y are screen coordinates for forms and parent-client coordinates for child windows.
BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int CX, int CY, UINT Flags) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control) return FALSE;
    // SetBounds takes all four values at once, so a part the flags exclude is filled with its
    // current value and stays unchanged.
    if (Flags & SWP_NOMOVE) { X = Control->Left(); Y = Control->Top(); }
    if (Flags & SWP_NOSIZE) { CX = Control->Width(); CY = Control->Height(); }
    Control->SetBounds(X, Y, CX, CY);
    // With SWP_NOMOVE the X and Y are merely the form's present position, so only a position
    // chosen by the caller is kept.
    if (auto* Form = dynamic_cast<TCustomForm*>(Control); Form && !(Flags & SWP_NOMOVE)) Form->KeepPlacement();
    if (!(Flags & SWP_NOZORDER)) {
        // Only the two ends of the order are acted on; with another InsertAfter handle the order
        // stays as it is.
        if (InsertAfter == HWND_BOTTOM) Control->SendToBack();
        else if (InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST) Control->BringToFront();
    }
    // Visibility is settled before the focus test below, which reads Visible(): a form shown by
    // this call can take the focus, one hidden by it cannot. With both flags set, the window ends
    // up hidden.
    if (Flags & SWP_SHOWWINDOW) Control->Show();
    if (Flags & SWP_HIDEWINDOW) Control->Hide();
    if (!(Flags & SWP_NOACTIVATE) && dynamic_cast<TCustomForm*>(Control) && Control->Visible() && Screen)
        Screen->SetFocusedForm(static_cast<TCustomForm*>(Control));
    return TRUE;
}

BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control) return FALSE;
    Control->SetBounds(X, Y, Width, Height);
    if (Repaint) Control->Invalidate();
    return TRUE;
}

HWND GetParent(HWND Wnd) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control) return nullptr;
    if (Control->Parent()) return Control->Parent()->Handle();
    // A top-level form's parent is its owner window (the form it pops up over).
    if (auto* Form = dynamic_cast<TCustomForm*>(Control)) {
        // An explicit PopupParent wins over the owner. An owner that is not a form casts to null
        // and is passed over.
        TCustomForm* Over = Form->PopupParent();
        if (!Over) Over = dynamic_cast<TCustomForm*>(Form->Owner());
        // Asking HandleAllocated() first keeps this query from creating a window as a side effect,
        // since Handle() makes one on demand.
        if (Over && Over->HandleAllocated()) return Over->Handle();
    }
    return nullptr;
}

BOOL IsWindowVisible(HWND Wnd) {
    TWinControl* Control = FindControl(Wnd);
    return Control && Control->Showing() ? TRUE : FALSE;
}

BOOL ShowWindow(HWND Wnd, int CmdShow) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control) return FALSE;
    // Read before the change, because the result reports the earlier visibility and not success.
    const BOOL WasVisible = Control->Visible() ? TRUE : FALSE;
    if (CmdShow == SW_HIDE) Control->Hide();
    else Control->Show();
    return WasVisible;
}

BOOL InvalidateRect(HWND Wnd, const TRect* Rect, BOOL) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control) return FALSE;
    if (Rect) Control->InvalidateRect(*Rect);
    else Control->Invalidate();
    return TRUE;
}

BOOL UpdateWindow(HWND Wnd) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control) return FALSE;
    Control->Update();
    return TRUE;
}

BOOL RedrawWindow(HWND Wnd, const TRect* Rect, void*, UINT Flags) {
    // InvalidateRect also checks the handle, so an unknown window ends the call before anything is
    // painted.
    if (!InvalidateRect(Wnd, Rect, TRUE)) return FALSE;
    if (Flags & RDW_UPDATENOW) UpdateWindow(Wnd);
    return TRUE;
}

BOOL SetWindowText(HWND Wnd, const String& Text) {
    // IsWindow, not FindControl, is the test here, so handles from AllocateHWnd that have no
    // control still get WM_SETTEXT.
    if (!IsWindow(Wnd)) return FALSE;
    SendMessage(Wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()));
    // Looked up only after the send, since the WM_SETTEXT handler may have done away with the
    // control.
    if (TWinControl* Control = FindControl(Wnd)) Control->Perform(CM_TEXTCHANGED, 0, 0);
    return TRUE;
}

int GetWindowText(HWND Wnd, String& Text) {
    TWinControl* Control = FindControl(Wnd);
    Text = Control ? Control->Text() : String();
    return static_cast<int>(Text.size());
}

int GetWindowTextLength(HWND Wnd) {
    TWinControl* Control = FindControl(Wnd);
    return Control ? Control->GetTextLen() : 0;
}

// A control's window goes; the control itself stays and makes a new one on demand.
BOOL DestroyWindow(HWND Wnd) {
    if (TWinControl* Control = FindControl(Wnd)) {
        if (auto* Form = dynamic_cast<TCustomForm*>(Control); Form && Form->Visible()) Form->Hide();
        if (Control->Parent()) Control->Hide();
        return TRUE;
    }
    // Handles without a control, such as those from AllocateHWnd, are removed from the registry.
    // Messages still queued for them then find no procedure and are dropped.
    if (IsWindow(Wnd)) {
        DeallocateHWnd(Wnd);
        return TRUE;
    }
    return FALSE;
}

void PostQuitMessage(int) {
    if (Application) Application->Terminate();
}

BOOL ClientToScreen(HWND Wnd, TPoint* Point) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control || !Point) return FALSE;
    *Point = Control->ClientToScreen(*Point);
    return TRUE;
}

BOOL ScreenToClient(HWND Wnd, TPoint* Point) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control || !Point) return FALSE;
    *Point = Control->ScreenToClient(*Point);
    return TRUE;
}

HWND GetActiveWindow() {
    TCustomForm* Form = Screen ? Screen->FocusedForm() : nullptr;
    return Form && Form->HandleAllocated() ? Form->Handle() : nullptr;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL SetForegroundWindow(HWND Wnd) {
    // The cast of a null pointer is null, so an unknown handle and a control that is not a form
    // are both refused by the next test.
    auto* Form = dynamic_cast<TCustomForm*>(FindControl(Wnd));
    if (!Form || !Screen) return FALSE;
    Screen->SetFocusedForm(Form);
    return TRUE;
}

HWND GetFocus() {
    TWinControl* Control = Screen ? Screen->ActiveControl() : nullptr;
    if (Control && Control->HandleAllocated()) return Control->Handle();
    // With no focused control that has a window, the focused form's handle stands in; the result
    // is null if there is none.
    return GetActiveWindow();
}

HWND SetFocus(HWND Wnd) {
    // Taken before the focus moves; it is returned even when the target is unknown or cannot take
    // the focus.
    HWND Previous = GetFocus();
    if (TWinControl* Control = FindControl(Wnd); Control && Control->CanFocus()) Control->SetFocus();
    return Previous;
}

BOOL GetCursorPos(TPoint* Point) {
    if (!Point) return FALSE;
    *Point = MousePos();
    return TRUE;
}

HWND WindowFromPoint(TPoint Point) {
    TWinControl* Control = FindVCLWindow(Point);
    return Control ? Control->Handle() : nullptr;
}

HMONITOR MonitorFromPoint(TPoint Point, DWORD Flags) {
    if (!Screen) return nullptr;
    TMonitor* M = Screen->MonitorFromPoint(Point);
    // Screen may answer with a monitor that does not contain the point, so MONITOR_DEFAULTTONULL
    // needs this extra check to give null for a point off every monitor.
    if (Flags == MONITOR_DEFAULTTONULL && M && !M->BoundsRect().Contains(Point)) return nullptr;
    if (!M && Flags == MONITOR_DEFAULTTOPRIMARY) M = Screen->PrimaryMonitor();
    return M ? M->Handle() : nullptr;
}

HMONITOR MonitorFromRect(const TRect* Rect, DWORD Flags) {
    // The centre alone decides: a rectangle from x = 1800 to 2100 is looked up at x = 1950, even
    // if its left part lies on another monitor.
    return Rect ? MonitorFromPoint(Rect->CenterPoint(), Flags) : nullptr;
}

HMONITOR MonitorFromWindow(HWND Wnd, DWORD Flags) {
    if (!Screen) return nullptr;
    if (!FindControl(Wnd)) return Flags == MONITOR_DEFAULTTONULL ? nullptr : Screen->PrimaryMonitor()->Handle();
    return Screen->MonitorFromWindow(Wnd)->Handle();
}

BOOL GetMonitorInfo(HMONITOR Monitor, MONITORINFO* Info) {
    if (!Screen || !Info) return FALSE;
    for (int I = 0; I < Screen->MonitorCount(); ++I) {
        TMonitor* M = Screen->Monitors(I);
        // Handles are compared with the current monitors, so one that matches none gives FALSE and
        // leaves Info untouched.
        if (M->Handle() != Monitor) continue;
        Info->rcMonitor = M->BoundsRect();
        Info->rcWork = M->WorkareaRect();
        Info->dwFlags = M->Primary() ? MONITORINFOF_PRIMARY : 0;
        return TRUE;
    }
    return FALSE;
}

// Only the screen size is read live, and is 0 while there is no Screen. The other metrics are
// fixed pixel counts that do not follow the monitor's scaling, and an index not listed gives 0.
int GetSystemMetrics(int Index) {
    switch (Index) {
    case SM_CXSCREEN: return Screen ? Screen->Width() : 0;
    case SM_CYSCREEN: return Screen ? Screen->Height() : 0;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    default: return 0;
    }
}

} // namespace vcl
