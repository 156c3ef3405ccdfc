// TControl's parent and placement: bounds, alignment, anchors and coordinates.
#include "Vcl.Controls.h"

#include <algorithm>
#include <cstring>

#include "Vcl.Forms.h"
#include "Vcl.Menus.h"

namespace vcl {

// Keeps a control's parent, bounds, alignment and anchor distances, and converts points between
// its coordinates, its ancestors' and the screen's. Autosizing and scaling both end in SetBounds,
// which stores the new bounds before it notifies anyone. The parent's FAligning flag tells
// SetBounds that the parent is doing the placing. SetParent rejects cycles before it leaves the
// old parent, so a refused move changes nothing.
void TControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (auto* Self = dynamic_cast<TWinControl*>(this); Self && AParent && Self->ContainsControl(AParent))
        throw EInvalidOperation("A control cannot have one of its children as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FConstraints->Apply(AWidth, AHeight);
    // The clamp follows the constraints, so a negative size is never stored whatever they yield.
    if (AWidth < 0) AWidth = 0;
    if (AHeight < 0) AHeight = 0;
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool SizeChanged = AWidth != FWidth || AHeight != FHeight;
    const TRect OldBounds = BoundsRect();
    FLeft = ALeft; FTop = ATop; FWidth = AWidth; FHeight = AHeight;
    // A move made during the parent's own alignment keeps the recorded anchor distances, which
    // would otherwise be replaced by those of the computed position.
    if (FParent && !FParent->FAligning) UpdateAnchorRules();
    BoundsChanged();
    // A control without a window is drawn on its parent, so both the area it left and the one it
    // now covers need repainting.
    if (FParent && !dynamic_cast<TWinControl*>(this)) {
        FParent->InvalidateRect(OldBounds);
        FParent->InvalidateRect(BoundsRect());
    }
    if (SizeChanged && dynamic_cast<TWinControl*>(this))
        Perform(WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(ClientWidth()), static_cast<WORD>(ClientHeight())));
    Perform(WM_WINDOWPOSCHANGED, SizeChanged ? 1 : 0, 0);
    // Asking for alignment during the parent's pass would start another pass from inside it.
    if (FParent && !FParent->FAligning && FAlign != alNone) RequestAlign();
}

TRect TControl::ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

// The difference between outer and client width is added back: with a width of 100 and a client
// width of 96, asking for 200 sets 204.
void TControl::SetClientWidth(int Value) { SetWidth(Value + (FWidth - ClientWidth())); }
void TControl::SetClientHeight(int Value) { SetHeight(Value + (FHeight - ClientHeight())); }

TPoint TControl::ClientOrigin() const {
    if (!FParent) return {FLeft, FTop};
    TPoint Origin = FParent->ClientOrigin();
    return {Origin.X + FLeft, Origin.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const { return P + ClientOrigin(); }
TPoint TControl::ScreenToClient(TPoint P) const { return P - ClientOrigin(); }

// Adds up the positions on the way to AParent, where null means the direct parent. Running out of
// parents first means AParent is no ancestor, and that throws, as does a control without a parent.
TPoint TControl::ClientToParent(TPoint P, TWinControl* AParent) const {
    if (!AParent) AParent = FParent;
    const TControl* C = this;
    while (C && C != AParent) {
        P.Offset(C->FLeft, C->FTop);
        C = C->FParent;
    }
    if (!C) throw EInvalidOperation("Control is not a child of the given parent");
    return P;
}

TPoint TControl::ParentToClient(TPoint P, TWinControl* AParent) const {
    // The conversion is a plain shift, so mapping the origin gives the offset to subtract.
    const TPoint Zero = ClientToParent({0, 0}, AParent);
    return P - Zero;
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    const TAlign Old = FAlign;
    FAlign = Value;
    // Aligned controls take the anchors their edges follow.
    switch (Value) {
    case alTop: FAnchors = {akLeft, akTop, akRight}; break;
    case alBottom: FAnchors = {akLeft, akRight, akBottom}; break;
    case alLeft: FAnchors = {akLeft, akTop, akBottom}; break;
    case alRight: FAnchors = {akRight, akTop, akBottom}; break;
    case alClient: FAnchors = {akLeft, akTop, akRight, akBottom}; break;
    // Giving up an alignment returns to left and top anchors; going from alNone to alCustom keeps
    // the anchors already chosen.
    default: if (Old != alNone) FAnchors = {akLeft, akTop}; break;
    }
    RequestAlign();
}

void TControl::SetAlignWithMargins(bool Value) {
    if (FAlignWithMargins == Value) return;
    FAlignWithMargins = Value;
    RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
    if (FAnchors == Value) return;
    FAnchors = Value;
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
    if (!FParent) { FAnchorRulesValid = false; return; }
    TRect Client = FParent->ClientRect();
    FParent->AdjustClientRect(Client);
    // Distances run from the control's far edges to the parent's adjusted client area: a right
    // edge of 200 with FLeft 20 and FWidth 100 records 80.
    FAnchorRight = Client.Right - (FLeft + FWidth);
    FAnchorBottom = Client.Bottom - (FTop + FHeight);
    FAnchorRulesValid = true;
}

TRect TControl::MarginRect() const {
    TRect R = BoundsRect();
    if (FAlignWithMargins) {
        R.Left -= FMargins->Left(); R.Top -= FMargins->Top();
        R.Right += FMargins->Right(); R.Bottom += FMargins->Bottom();
    }
    return R;
}

void TControl::RequestAlign() {
    if (FParent) FParent->AlignChildren();
}

void TControl::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    if (Value) AdjustSize();
}

bool TControl::CanAutoSize(int& NewWidth, int& NewHeight) { return true; }

void TControl::AdjustSize() { DoAutoSize(); }

void TControl::DoAutoSize() {
    // FAutoSizing stops a resize made below from starting another one. During loading nothing is
    // fitted; Loaded does it afterwards.
    if (!FAutoSize || FAutoSizing || ComponentState().Contains(csLoading)) return;
    FAutoSizing = true;
    int W = FWidth, H = FHeight;
    try {
        if (CanAutoSize(W, H)) {
            // The alignment decides these dimensions, so autosizing leaves them alone: an alLeft
            // control may change its width but not its height.
            if (FAlign == alLeft || FAlign == alRight || FAlign == alClient) H = FHeight;
            if (FAlign == alTop || FAlign == alBottom || FAlign == alClient) W = FWidth;
            SetBounds(FLeft, FTop, W, H);
        }
    } catch (...) {
        FAutoSizing = false;
        throw;
    }
    FAutoSizing = false;
}

void TControl::ChangeScale(int M, int D) {
    if (M == D || D == 0) return;
    // Multiplying before dividing keeps the ratio in integers, and fractions are cut off: from 96
    // to 144, a width of 50 becomes 75 and one of 25 becomes 37.
    SetBounds(FLeft * M / D, FTop * M / D, FWidth * M / D, FHeight * M / D);
    // A control that follows its parent's font takes its size from there through
    // CM_PARENTFONTCHANGED.
    if (!FParentFont) FFont->SetHeight(FFont->Height() * M / D);
}

// Values are given for 96 pixels per inch: at 144, 10 becomes 15.
int TControl::ScaleValue(int Value) const { return Value * FCurrentPPI / 96; }

void TControl::ScaleForPPI(int NewPPI) {
    if (NewPPI <= 0 || NewPPI == FCurrentPPI) return;
    const int Old = FCurrentPPI;
    // Stored before scaling, so code that reacts to the new bounds already sees the new density.
    FCurrentPPI = NewPPI;
    ChangeScale(NewPPI, Old);
}

} // namespace vcl
