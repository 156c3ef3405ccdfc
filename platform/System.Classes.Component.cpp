// TPersistent and TComponent: assignment, the owner rule, names and notifications.
#include <algorithm>
#include <atomic>
#include <iterator>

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

namespace {
std::atomic<size_t> GLiveComponents{0};
}

size_t LiveComponentCount() { return GLiveComponents.load(); }

TComponent::TComponent(TComponent* AOwner) {
    ++GLiveComponents;
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    --GLiveComponents;
    Destroying();
    RemoveFreeNotifications();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Free() {
    Destroying();
    delete this;
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    const auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetComponentIndex(int Value) {
    if (!FOwner) return;
    auto& list = FOwner->FComponents;
    const int current = ComponentIndex();
    if (current < 0) return;
    Value = std::clamp(Value, 0, static_cast<int>(list.size()) - 1);
    if (Value == current) return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + Value, this);
}

void TComponent::SetName(const String& NewName) {
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    if (FOwner) FOwner->ValidateRename(this, FName, NewName);
    else ValidateRename(nullptr, FName, NewName);
    FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
    if (AComponent && !SameText(CurName, NewName) && AComponent->FOwner == this && FindComponent(NewName))
        throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    if (Value) FComponentState += csDesigning;
    else FComponentState -= csDesigning;
    if (SetChildren)
        for (TComponent* child : FComponents) child->SetDesigning(Value, true);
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
    for (TComponent* child : FComponents) child->BeginLoading();
}

void TComponent::EndLoading() {
    FComponentState -= csReading;
    for (TComponent* child : FComponents) child->FComponentState -= csReading;
    CallLoaded();
}

void TComponent::CallLoaded() {
    Loaded();
    // A Loaded override may create or free components; walk a snapshot and skip any
    // that left meanwhile.
    const std::vector<TComponent*> snapshot = FComponents;
    for (TComponent* child : snapshot) {
        if (std::find(FComponents.begin(), FComponents.end(), child) == FComponents.end()) continue;
        child->FComponentState -= csReading;
        child->CallLoaded();
    }
}

void TComponent::Loaded() { FComponentState -= csLoading; }

void TComponent::Destroying() {
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState += csDestroying;
    for (TComponent* child : FComponents) child->Destroying();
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
    // An owner that frees its components tells none of them that another one goes:
    // they all go, and those holding a reference hear of it through their free
    // notifications. Telling every one of n components of each of the n others cost
    // n * n calls.
    if (Operation == opRemove && AComponent && AComponent->FOwner == this && FComponentState.Contains(csDestroying))
        return;
    // Pass it on to the owned components, last first; the list may shrink meanwhile.
    int i = ComponentCount() - 1;
    while (i >= 0) {
        FComponents[static_cast<size_t>(i)]->Notification(AComponent, Operation);
        --i;
        if (i >= ComponentCount()) i = ComponentCount() - 1;
    }
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (!AComponent) return;
    AComponent->ValidateContainer(this);
    ValidateRename(AComponent, String(), AComponent->FName);
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    ValidateRename(AComponent, AComponent->FName, String());
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
    // Searched from the end: components go last first as their owner frees them.
    auto it = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
    if (it != FComponents.rend()) FComponents.erase(std::next(it).base());
    AComponent->FOwner = nullptr;
}

TComponent* TComponent::FindComponent(const String& AName) const {
    if (AName.empty()) return nullptr;
    for (TComponent* child : FComponents)
        if (SameText(child->FName, AName)) return child;
    return nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* instance = FComponents.back();
        // Removed (with its notifications) while it is still whole, then freed.
        RemoveComponent(instance);
        delete instance;
    }
}

} // namespace vcl
