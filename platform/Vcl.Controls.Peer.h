// The contract between a windowed control and its window-system object: what a
// TWinControl asks of the window under it. The control keeps the state (bounds,
// visibility, font, colour, text) and pushes it here; the peer shows it and offers
// the window system's events back to the control as the platform's messages,
// through the control's WindowProc.
//
// Each kind of native control asks more of its window in a contract that extends
// this one virtually, so one backend peer implements both: Vcl.StdCtrls.Peer.h
// (edit, memo, combo box, buttons, scroll bar), Vcl.ComCtrls.Peer.h (date-time
// picker) and Vcl.Forms.Peer.h (form). Pop-up menus and the clipboard ask for the
// services of Vcl.Menus.Peer.h and Vcl.Clipbrd.Peer.h.
//
// The backend implements them (platform/qt/ over Qt widgets) and binds its peers
// in one file of factories (CreateSurfacePeer here, the kinds' in their headers);
// nothing here names a backend type, so a test can put a recording peer of its own
// under a control.
#pragma once

#include "System.h"
#include "System.Types.h"
#include "System.UITypes.h"
#include "Winapi.Windows.h"

namespace vcl {

class TCanvas;
class TFont;
class TWinControl;

class TWinControlPeer {
public:
    virtual ~TWinControlPeer() = default;

    // The handle the platform's window functions know this window by.
    virtual HWND Handle() const = 0;
    // Places this window inside Parent's (as the control's parent changed or its
    // window was made), and lifts it above its siblings (windows stack in the order
    // of the parent's controls).
    virtual void SetParentPeer(TWinControlPeer* Parent) = 0;
    virtual void BringToFront() = 0;

    // The message being offered has reached the control's default handling: the
    // window system processes its event now.
    virtual void DefaultHandler(TMessage& Message) = 0;
    // Whether the control paints itself through WM_PAINT (a surface) or the window
    // paints natively.
    virtual bool PaintsThroughMessages() const = 0;
    // The window keeps the control's text itself (a line edit, a memo).
    virtual bool HoldsText() const = 0;
    virtual String Text() const = 0;
    virtual void SetText(const String& Value) = 0;
    // WM_GETDLGCODE's answer: which special keys the window handles itself.
    virtual LRESULT DialogCode() const = 0;

    // Bounds are in the parent window's coordinates, non-client area included.
    virtual void SetBounds(const TRect& R) = 0;
    virtual void SetVisible(bool Value) = 0;
    virtual void SetEnabled(bool Value) = 0;
    virtual void SetFont(const TFont& Font) = 0;
    virtual void SetColor(TColor Color) = 0;
    // Reapplies style-dependent looks (palette, colours) after a style change.
    virtual void StyleChanged() = 0;
    virtual void SetCursor(TCursor Cursor) = 0;
    virtual void SetFocus() = 0;
    // From now on the window's top-level window shows which control has the focus
    // (a focus frame), as it does after the keyboard moved the focus.
    virtual void ShowFocusCues() = 0;
    virtual bool HasFocus() const = 0;
    // R in window coordinates; nullptr for the whole window.
    virtual void Invalidate(const TRect* R) = 0;
    virtual void Update() = 0;
    virtual void SetZOrder(bool TopMost) = 0;
    // Draws the window as it shows now, children included, onto Canvas at (X, Y).
    virtual void PaintTo(TCanvas& Canvas, int X, int Y) = 0;
};

// The backend's peers. Each call makes the window of one control; the control owns
// the peer it gets.
TWinControlPeer* CreateSurfacePeer(TWinControl* Control);
// Makes sure the window system is up before the first window is made.
void EnsureWindowSystem();

} // namespace vcl
