// The scroll bar's range, position and change events.
#include "Vcl.StdCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.Peer.h"
#include "Vcl.Themes.h"

namespace vcl {

// Keeps a scroll bar's range, page size and position in fields and mirrors them to the native
// widget. Changes of range or position go through SetParams, which clamps the position, stores it,
// pushes the state to the widget and then fires OnChange. A scroll request from the widget arrives
// in CNScroll, which works out a position, lets OnScroll alter it and hands it to SetPosition.
// Without a widget the fields simply hold the state until InitializePeer pushes it.
TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 121, 17);
    SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    // Turning the bar swaps its width and height, so 121 x 17 becomes 17 x 121. While loading, the
    // bounds stay as they are.
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    PushScrollParams();
}

// With Max 100 and a page size of 10 the last position is 91, so the page covers 91 to 100. The
// outer max keeps the result from falling below FMin, which the clamps need.
int TScrollBar::MaxPosition() const { return std::max(FMin, FMax - std::max(FPageSize - 1, 0)); }

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    if (AMax < AMin) throw EInvalidOperation("Scroll bar property out of range");
    const bool RangeChanged = AMin != FMin || AMax != FMax;
    FMin = AMin;
    FMax = AMax;
    const int NewPosition = std::clamp(APosition, FMin, MaxPosition());
    const bool PositionChanged = NewPosition != FPosition;
    // The fields are stored before Change runs, so a handler reads the new values.
    FPosition = NewPosition;
    if (RangeChanged || PositionChanged) PushScrollParams();
    if (PositionChanged) Change();
}

void TScrollBar::SetPageSize(int Value) {
    if (Value < 0 || Value > FMax - FMin + 1) throw EInvalidOperation("Scroll bar property out of range");
    FPageSize = Value;
    SetParams(FPosition, FMin, FMax);
    // SetParams pushes nothing when range and position stay the same, yet the page size alone
    // alters the widget's limit and page step.
    PushScrollParams();
}

void TScrollBar::SetSmallChange(int Value) {
    FSmallChange = std::max(1, Value);
    PushScrollParams();
}

void TScrollBar::SetLargeChange(int Value) {
    FLargeChange = std::max(1, Value);
    PushScrollParams();
}

void TScrollBar::Change() {
    if (FOnChange) FOnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (FOnScroll) FOnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_HSCROLL || Message.Msg == CN_VSCROLL) CNScroll(Message);
    else TWinControl::Dispatch(Message);
}

// The widget asked to move (WParam: scroll code, high word the thumb position); the
// control decides the new position, the OnScroll handler may change it.
void TScrollBar::CNScroll(TMessage& Message) {
    const int Code = static_cast<int16_t>(LOWORD(Message.WParam));
    int Pos = FPosition;
    switch (Code) {
    case SB_LINEUP: Pos -= FSmallChange; break;
    case SB_LINEDOWN: Pos += FSmallChange; break;
    case SB_PAGEUP: Pos -= FLargeChange; break;
    case SB_PAGEDOWN: Pos += FLargeChange; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: Pos = static_cast<int>(Message.LParam); break;
    case SB_TOP: Pos = FMin; break;
    case SB_BOTTOM: Pos = MaxPosition(); break;
    default: break;
    }
    Pos = std::clamp(Pos, FMin, MaxPosition());
    static constexpr TScrollCode Codes[] = {scLineUp, scLineDown, scPageUp, scPageDown, scPosition,
                                            scTrack, scTop, scBottom, scEndScroll};
    Scroll(Codes[std::clamp(Code, 0, 8)], Pos);
    SetPosition(Pos);
    // Pushed even when the position did not change, so a widget whose thumb has moved returns to
    // FPosition.
    PushScrollParams();
}

TWinControlPeer* TScrollBar::CreatePeer() { return CreateScrollBarPeer(this); }

void TScrollBar::InitializePeer() {
    TWinControl::InitializePeer();
    PushScrollParams();
}

void TScrollBar::PushScrollParams() {
    auto* P = dynamic_cast<TScrollBarPeer*>(Peer());
    if (!P) return;
    TScrollBarParams Params;
    Params.Kind = FKind;
    Params.Min = FMin;
    Params.MaxPosition = MaxPosition();
    Params.SmallChange = FSmallChange;
    Params.PageStep = FPageSize > 0 ? FPageSize : FLargeChange;
    Params.Position = FPosition;
    P->SetParams(Params);
}

} // namespace vcl
