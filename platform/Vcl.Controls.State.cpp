// TControl's state (visibility, enabling, font, colour, text), painting and z-order.
#include "Vcl.Controls.h"

#include <algorithm>
#include <cstring>

#include "Vcl.Forms.h"
#include "Vcl.Menus.h"

namespace vcl {

// Stores a control's state and tells the control about changes with CM_ messages, whose handlers
// repaint it or fetch a value from the parent. Giving a font, colour, hint setting or reading
// direction directly ends the inheritance of that value, while switching a Parent flag on asks for
// the parent's value. Painting requests go to the parent, and the z-order is the order of the
// parent's FControls. SetVisible calls VisibleChanging while the old value still holds and
// realigns once the new one is stored.
void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    VisibleChanging();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    RequestAlign();
}

// True only if the whole chain above agrees; without a parent the answer here is false.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

// A control whose own FEnabled is true still counts as disabled when one of its ancestors is.
bool TControl::IsEnabledInParents() const {
    for (const TControl* C = this; C; C = C->FParent)
        if (!C->FEnabled) return false;
    return true;
}

void TControl::FontChanged(TObject*) {
    // A font change that does not come from CMParentFontChanged makes the font the control's own.
    if (!FUpdatingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    // While csReading is set only the flag is stored, and the parent's font is not fetched.
    if (Value && FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
    // Choosing the colour it already has still counts as a choice of its own, so later parent
    // colours no longer apply.
    if (FColor == Value) { FParentColor = false; return; }
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    if (Value && FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetText(const String& Value) {
    if (GetText() == Value) return;
    // The message carries a pointer into Value, good only while Value lives, so a receiver that
    // keeps the text must copy it. CM_TEXTCHANGED follows once the text has been handed over.
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
    Perform(CM_TEXTCHANGED, 0, 0);
}

int TControl::GetTextLen() const { return static_cast<int>(GetText().size()); }

int TControl::GetTextBuf(char* Buffer, int BufSize) const {
    if (!Buffer || BufSize <= 0) return 0;
    const String Text = GetText();
    // One byte is kept for the terminating zero: a BufSize of 5 takes "Wind" from "Window" and
    // returns 4.
    const size_t Count = std::min(Text.size(), static_cast<size_t>(BufSize - 1));
    std::memcpy(Buffer, Text.data(), Count);
    Buffer[Count] = 0;
    return static_cast<int>(Count);
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
    FParentShowHint = false;
    FShowHint = Value;
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (Value && FParent) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    SetComponentReference(this, FPopupMenu, Value);
}

void TControl::SetStyleElements(TStyleElements Value) {
    if (FStyleElements == Value) return;
    FStyleElements = Value;
    UpdateStyleElements();
    Invalidate();
}

void TControl::SetBiDiMode(TBiDiMode Value) {
    FParentBiDiMode = false;
    FBiDiMode = Value;
}

void TControl::SetParentBiDiMode(bool Value) {
    if (FParentBiDiMode == Value) return;
    FParentBiDiMode = Value;
    if (Value && FParent) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

bool TControl::IsRightToLeft() const { return FBiDiMode != bdLeftToRight; }
bool TControl::UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
// Narrower than the two tests above: the other modes that are not left to right affect reading but
// leave the alignment as it is.
bool TControl::UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    ForgetComponentReference(FPopupMenu, AComponent, Operation);
}

void TControl::Loaded() {
    TComponent::Loaded();
    // The inherited Loaded has to run first, because DoAutoSize does nothing while csLoading is
    // set.
    if (FAutoSize) AdjustSize();
    RequestAlign();
}

void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }

// ---- TControl: painting and z-order -------------------------------------------------------

void TControl::Invalidate() {
    if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() { SetZOrder(true); }
void TControl::SendToBack() { SetZOrder(false); }

void TControl::SetZOrder(bool TopMost) {
    if (!FParent) return;
    auto& List = FParent->FControls;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end()) return;
    // The last entry is the topmost: bringing A to the front turns A, B, C into B, C, A, and
    // sending C to the back gives C, A, B.
    List.erase(It);
    if (TopMost) List.push_back(this); else List.insert(List.begin(), this);
    Invalidate();
}

} // namespace vcl
