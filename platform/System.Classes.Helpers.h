// Helpers for patterns that recur wherever components are used: a reference to a
// component that may be freed first, and work done between BeginUpdate and EndUpdate.
#pragma once

#include "System.Classes.h"

namespace vcl {

// A component's reference to another component that may be freed first. Setting it
// makes Self hear when the new one is freed and stop hearing about the one it
// replaces (unless that one is already going, and unhooks itself); Self's
// Notification then forgets the reference when the component goes:
//
//   void TCustomLabel::SetFocusControl(TWinControl* Value) { SetComponentReference(this, FFocusControl, Value); }
//   void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
//       TGraphicControl::Notification(AComponent, Operation);
//       ForgetComponentReference(FFocusControl, AComponent, Operation);
//   }
//
// SetComponentReference answers false when the reference was already Value.
template <typename T, typename U>
bool SetComponentReference(TComponent* Self, T*& Reference, U* Value) {
    if (Reference == Value) return false;
    if (Reference && !Reference->ComponentState().Contains(csDestroying)) Reference->RemoveFreeNotification(Self);
    Reference = Value;
    if (Value) Value->FreeNotification(Self);
    return true;
}

// Clears the reference when AComponent, the one it points at, is being removed;
// answers whether it did.
template <typename T>
bool ForgetComponentReference(T*& Reference, const TComponent* AComponent, TOperation Operation) {
    if (Operation != opRemove || !Reference || Reference != AComponent) return false;
    Reference = nullptr;
    return true;
}

// Runs Body between Target's BeginUpdate and EndUpdate; EndUpdate runs however Body
// ends, and an exception from Body goes on after it.
template <typename T, typename F>
void WhileUpdating(T& Target, F&& Body) {
    Target.BeginUpdate();
    try {
        Body();
    } catch (...) {
        Target.EndUpdate();
        throw;
    }
    Target.EndUpdate();
}

} // namespace vcl
