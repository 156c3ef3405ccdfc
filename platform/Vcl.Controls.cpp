// TControl: bounds, alignment settings, parent properties, text and the message path
// shared by windowed and graphic controls.
#include "Vcl.Controls.h"

#include <algorithm>
#include <cstring>

#include "Vcl.Forms.h"
#include "Vcl.Menus.h"

namespace vcl {

// ---- helpers ------------------------------------------------------------------------

TShiftState MouseKeysToShiftState(WPARAM Keys) {
    TShiftState Shift;
    if (Keys & MK_SHIFT) Shift += ssShift;
    if (Keys & MK_CONTROL) Shift += ssCtrl;
    if (Keys & MK_LBUTTON) Shift += ssLeft;
    if (Keys & MK_RBUTTON) Shift += ssRight;
    if (Keys & MK_MBUTTON) Shift += ssMiddle;
    // The MK_ flags carry no bit for Alt, so its state comes from GetKeyState, whose result is
    // negative while a key is down.
    if (GetKeyState(VK_MENU) < 0) Shift += ssAlt;
    return Shift;
}

TShiftState KeyboardStateToShiftState() {
    TShiftState Shift;
    if (GetKeyState(VK_SHIFT) < 0) Shift += ssShift;
    if (GetKeyState(VK_CONTROL) < 0) Shift += ssCtrl;
    if (GetKeyState(VK_MENU) < 0) Shift += ssAlt;
    return Shift;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
    TShiftState Shift;
    if (GetKeyState(VK_SHIFT) < 0) Shift += ssShift;
    if (GetKeyState(VK_CONTROL) < 0) Shift += ssCtrl;
    // Alt is taken from the message itself: bit 29 of a key message's LParam is its context code,
    // set while Alt is held. Shift and Ctrl have no such bit and are read from the keyboard state.
    if (KeyData & 0x20000000) Shift += ssAlt;
    return Shift;
}

namespace {
char32_t UpperAscii(char32_t C) { return (C >= 'a' && C <= 'z') ? C - 32 : C; }
}

// Only the first '&' followed by something other than '&' decides the answer; later markers are
// not looked at. With "Save && E&xit" the pair is skipped and VK is compared with 'x', ignoring
// case.
bool IsAccel(Word VK, const String& Caption) {
    size_t Pos = 0;
    while (Pos < Caption.size()) {
        char32_t C = Utf8Decode(Caption, Pos);
        // A '&' at the very end marks nothing, so the loop runs out and the answer is false.
        if (C != '&' || Pos >= Caption.size()) continue;
        char32_t Next = Utf8Decode(Caption, Pos);
        // Both characters of "&&" are consumed by now, so the second one cannot be taken for the
        // start of a marker.
        if (Next == '&') continue;
        return UpperAscii(Next) == UpperAscii(static_cast<char32_t>(VK)) ||
               UnicodeUpper(Next) == UnicodeUpper(static_cast<char32_t>(VK));
    }
    return false;
}

// Drops single '&' markers and turns "&&" into one '&': "Save && E&xit" becomes "Save & Exit".
// Working byte by byte does not split UTF-8 text, because the byte for '&' never occurs inside a
// multi-byte character.
String StripHotkey(const String& Caption) {
    String Result;
    for (size_t I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == '&') {
            // The extra step passes over the second '&' of the pair, which would otherwise be read
            // as a marker of its own.
            if (I + 1 < Caption.size() && Caption[I + 1] == '&') { Result += '&'; ++I; }
            continue;
        }
        Result += Caption[I];
    }
    return Result;
}

// ---- TMargins, TSizeConstraints ----------------------------------------------------

TMargins::TMargins(TControl* AControl, int ADefault)
    : FControl(AControl), FDefault(ADefault), FLeft(ADefault), FTop(ADefault),
      FRight(ADefault), FBottom(ADefault) {}

// Field is a reference to one of the four margins. Storing an equal value raises no change, which
// spares the control a needless realign.
void TMargins::SetMargin(int& Field, int Value) {
    if (Field == Value) return;
    Field = Value;
    Change();
}

// Sets all four sides before a single Change, so the listener runs once and never sees a
// half-updated set.
void TMargins::SetBounds(int ALeft, int ATop, int ARight, int ABottom) {
    if (FLeft == ALeft && FTop == ATop && FRight == ARight && FBottom == ABottom) return;
    FLeft = ALeft; FTop = ATop; FRight = ARight; FBottom = ABottom;
    Change();
}

// Copies the distances only, not the owning control or the change handler. A null source or one of
// another type fails the cast and is left to TPersistent.
void TMargins::Assign(TPersistent* Source) {
    if (auto* M = dynamic_cast<TMargins*>(Source)) {
        SetBounds(M->FLeft, M->FTop, M->FRight, M->FBottom);
        return;
    }
    TPersistent::Assign(Source);
}

void TMargins::Change() {
    if (FOnChange) FOnChange(this);
}

void TSizeConstraints::SetMinWidth(int Value) { if (FMinWidth != Value) { FMinWidth = Value; Changed(); } }
void TSizeConstraints::SetMinHeight(int Value) { if (FMinHeight != Value) { FMinHeight = Value; Changed(); } }
void TSizeConstraints::SetMaxWidth(int Value) { if (FMaxWidth != Value) { FMaxWidth = Value; Changed(); } }
void TSizeConstraints::SetMaxHeight(int Value) { if (FMaxHeight != Value) { FMaxHeight = Value; Changed(); } }

// A maximum of zero or less means no limit, and the minimum is applied last, so it wins a
// conflict: with a maximum of 80 and a minimum of 100, a width of 90 becomes 80 and then 100.
void TSizeConstraints::Apply(int& AWidth, int& AHeight) const {
    if (FMaxWidth > 0 && AWidth > FMaxWidth) AWidth = FMaxWidth;
    if (FMaxHeight > 0 && AHeight > FMaxHeight) AHeight = FMaxHeight;
    if (AWidth < FMinWidth) AWidth = FMinWidth;
    if (AHeight < FMinHeight) AHeight = FMinHeight;
}

void TSizeConstraints::Assign(TPersistent* Source) {
    if (auto* C = dynamic_cast<TSizeConstraints*>(Source)) {
        // The fields are written directly rather than through the setters, so that the control's
        // bounds are set again once, with all four limits in place.
        FMinWidth = C->FMinWidth; FMinHeight = C->FMinHeight;
        FMaxWidth = C->FMaxWidth; FMaxHeight = C->FMaxHeight;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TSizeConstraints::Changed() {
    // Passing the present bounds back through SetBounds puts the control through its sizing path
    // again under the new limits.
    if (FControl) FControl->SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
    if (FOnChange) FOnChange(this);
}

// ---- TControl: construction ------------------------------------------------------------

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csGestures} {
    // The lambda calls WndProc virtually, so a descendant's override is reached although the
    // method is installed here in the base constructor.
    FWindowProc = [this](TMessage& Message) { WndProc(Message); };
    FMargins = std::make_unique<TMargins>(this, 3);
    // Margins affect placement only while AlignWithMargins is on; otherwise a change needs no new
    // alignment.
    FMargins->SetOnChange([this](TObject*) { if (FAlignWithMargins) RequestAlign(); });
    FConstraints = std::make_unique<TSizeConstraints>(this);
    FFont = std::make_unique<TFont>();
    FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
    // Screen may still be null when a control is created; 96 then stands in as the pixels per
    // inch.
    FCurrentPPI = Screen ? Screen->PixelsPerInch() : 96;
    HearSiblings(false);   // a control's references are kept through FreeNotification
}

// Descendant parts are already destroyed here, so virtual calls on this control reach TControl's
// own versions. The parent and the popup menu are let go in the body, while the members are still
// alive.
TControl::~TControl() {
    TControlWatch::ControlGoes(this);
    ReleaseMouseTracking(this);
    if (FParent) FParent->RemoveControl(this);
    SetPopupMenu(nullptr);
}

void TControl::SetWindowProc(TWndMethod Value) {
    // An empty method would drop every message; fall back to the control's own.
    if (!Value) Value = [this](TMessage& Message) { WndProc(Message); };
    FWindowProc = std::move(Value);
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage Message;
    Message.Msg = Msg;
    Message.WParam = WParam;
    Message.LParam = LParam;
    return Perform(Message);
}

LRESULT TControl::Perform(TMessage& Message) {
    // Clearing Result first makes a message that no handler answers return 0, whatever the caller
    // left in it.
    Message.Result = 0;
    // Keep the method alive while it runs: a handler may replace WindowProc.
    TWndMethod Proc = FWindowProc;
    // From here on only the local Proc and the caller's Message are used, so no member is read
    // after a handler that may have freed the control.
    Proc(Message);
    return Message.Result;
}

// Updates csLButtonDown before dispatching, so a button-down handler already finds it set and a
// button-up handler already finds it cleared. At design time presses do not set it.
void TControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
        if (!(ComponentState().Contains(csDesigning))) FControlState += csLButtonDown;
        break;
    case WM_LBUTTONUP:
        FControlState -= csLButtonDown;
        break;
    default:
        break;
    }
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(Message); break;
    case WM_LBUTTONUP: WMLButtonUp(Message); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); break;
    case WM_RBUTTONDOWN: WMRButtonDown(Message); break;
    case WM_RBUTTONUP: WMRButtonUp(Message); break;
    case WM_RBUTTONDBLCLK: WMRButtonDblClk(Message); break;
    case WM_MBUTTONDOWN: WMMButtonDown(Message); break;
    case WM_MBUTTONUP: WMMButtonUp(Message); break;
    case WM_MBUTTONDBLCLK: WMMButtonDblClk(Message); break;
    case WM_MOUSEMOVE: WMMouseMove(Message); break;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); break;
    case WM_CONTEXTMENU: WMContextMenu(Message); break;
    case WM_CANCELMODE: WMCancelMode(Message); break;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(Message); break;
    case CM_MOUSEENTER: CMMouseEnter(Message); break;
    case CM_MOUSELEAVE: CMMouseLeave(Message); break;
    case CM_TEXTCHANGED: CMTextChanged(Message); break;
    case CM_FONTCHANGED: CMFontChanged(Message); break;
    case CM_COLORCHANGED: CMColorChanged(Message); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); break;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(Message); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); break;
    case CM_CURSORCHANGED: CMCursorChanged(Message); break;
    case CM_HITTEST: CMHitTest(Message); break;
    case CM_STYLECHANGED: CMStyleChanged(Message); break;
    case CM_CANCELMODE: CMCancelMode(Message); break;
    // Handlers are virtual, so descendants change a listed message by overriding its handler; a
    // number without a case goes straight to DefaultHandler.
    default: DefaultHandler(Message); break;
    }
}

void TControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETTEXT: {
        const String Text = GetText();
        auto* Buffer = reinterpret_cast<char*>(Message.LParam);
        const size_t Size = Message.WParam;
        // WParam is the buffer size including the terminator. Zero must be turned away here, since
        // Size - 1 would wrap around to a huge unsigned count.
        if (!Buffer || Size == 0) { Message.Result = 0; break; }
        // Longer text is cut: a buffer of 5 bytes receives "Capt" and the terminator from
        // "Caption", and the result is 4.
        const size_t Count = std::min(Text.size(), Size - 1);
        std::memcpy(Buffer, Text.data(), Count);
        Buffer[Count] = 0;
        Message.Result = static_cast<LRESULT>(Count);
        break;
    }
    case WM_GETTEXTLENGTH:
        // The length is in bytes and leaves out the terminator, so a buffer for WM_GETTEXT needs
        // one more.
        Message.Result = static_cast<LRESULT>(GetText().size());
        break;
    case WM_SETTEXT: {
        const auto* Text = reinterpret_cast<const char*>(Message.LParam);
        // A null LParam clears the text. SetTextValue is virtual, so a control that keeps its text
        // elsewhere receives the new value too.
        SetTextValue(Text ? String(Text) : String());
        Message.Result = 1;
        break;
    }
    default:
        break;
    }
}

} // namespace vcl
