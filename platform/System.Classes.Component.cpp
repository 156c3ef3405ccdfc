// TPersistent and TComponent: assignment, names, component state and notifications
// (the owner's list of components is System.Classes.Ownership.cpp).
#include <algorithm>

#include "System.Classes.h"

namespace vcl {

// ---------------------------------------------------------------------------------
// TPersistent
// ---------------------------------------------------------------------------------

void TPersistent::Assign(TPersistent* Source) {
    if (Source) Source->AssignTo(this);
    else AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) const {
    const String sourceName = Source ? Source->ClassName() : String("nil");
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

String TPersistent::GetNamePath() const {
    String result = ClassName();
    if (TPersistent* owner = GetOwner()) {
        const String ownerPath = owner->GetNamePath();
        if (!ownerPath.empty()) result = ownerPath + "." + result;
    }
    return result;
}

// ---------------------------------------------------------------------------------
// TComponent
// ---------------------------------------------------------------------------------

void TComponent::Free() {
    Destroying();
    delete this;
}

void TComponent::SetName(const String& NewName) {
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    if (FOwner) FOwner->ValidateRename(this, FName, NewName);
    else ValidateRename(nullptr, FName, NewName);
    if (FOwner) {
        FOwner->IndexName(this, FName, false);
        FOwner->IndexName(this, NewName, true);
    }
    FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
    // Also for a component being inserted, which still belongs to its old owner.
    if (!AComponent || SameText(CurName, NewName)) return;
    if (TComponent* Found = FindComponent(NewName); Found && Found != AComponent)
        throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    if (Value) FComponentState += csDesigning;
    else FComponentState -= csDesigning;
    if (SetChildren)
        for (TComponent* child : Owned()) child->SetDesigning(Value, true);
}

void TComponent::SetInline(bool Value) {
    if (Value) FComponentState += csInline;
    else FComponentState -= csInline;
}

void TComponent::SetLoading(bool Value) {
    if (Value) FComponentState += csLoading;
    else FComponentState -= csLoading;
}

void TComponent::BeginLoading() {
    FComponentState += TComponentState{csLoading, csReading};
    for (TComponent* child : Owned()) child->BeginLoading();
}

void TComponent::EndLoading() {
    FComponentState -= csReading;
    for (TComponent* child : Owned()) child->FComponentState -= csReading;
    CallLoaded();
}

void TComponent::Loaded() { FComponentState -= csLoading; }

void TComponent::Destroying() {
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState += csDestroying;
    for (TComponent* child : Owned()) child->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // Also between components of one owner: while the owner frees its components they
    // no longer hear of each other through it, only through this list.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(AComponent);
        AComponent->FreeNotification(this);
    }
    FComponentState += csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
    auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::RemoveFreeNotifications() {
    // Each partner is taken off the list before it is told, so a partner that does
    // not call the inherited Notification cannot make this loop spin.
    while (!FFreeNotifies.empty()) {
        TComponent* partner = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        partner->RemoveNotification(this);
        partner->Notification(this, opRemove);
    }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // An owner that frees its components tells none of them that another one goes,
    // not even those that listen to their siblings: they all go, and those holding a
    // reference hear of it through their free notifications.
    if (Operation == opRemove && AComponent && AComponent->FOwner == this && FComponentState.Contains(csDestroying))
        return;
    PassNotification(AComponent, Operation);
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (!AComponent) return;
    AComponent->ValidateContainer(this);
    ValidateRename(AComponent, String(), AComponent->FName);
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    AComponent->NotifyPartnersWithin(this, opInsert);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    ValidateRename(AComponent, AComponent->FName, String());
    // A component being freed has told its partners already.
    if (!AComponent->FComponentState.Contains(csDestroying)) AComponent->NotifyPartnersWithin(this, opRemove);
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* instance = FComponents.back();   // never a hole: those close behind the last
        // Removed (with its notifications) while it is still whole, then freed.
        RemoveComponent(instance);
        delete instance;
    }
}

} // namespace vcl
