/*
 * Keeps a collection of named markup texts and tells registered clients when one changes. An edit
 * of an item's lines goes straight to the storage, while a new name, an insertion or a removal
 * comes through the collection's Update; both paths end in TVexaHTMLStorage::Change. That calls
 * the links first and the storage's own event last. Storage and link hold plain pointers to each
 * other, so whichever is destroyed first clears the other's side.
 */
#include "Vexa.HTML.Storage.h"

#include <algorithm>

namespace vexa {

using namespace vcl;

// ---- TVexaHTMLStorageChangeLink ------------------------------------------------------

TVexaHTMLStorageChangeLink::~TVexaHTMLStorageChangeLink() {
    if (FSender) FSender->UnRegisterChanges(this);
}

void TVexaHTMLStorageChangeLink::Change() {
    if (FOnChange) FOnChange(FSender);
}

// ---- TVexaHTMLStorageItem ------------------------------------------------------------

TVexaHTMLStorageItem::TVexaHTMLStorageItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FLines(std::make_unique<TVexaHTMLStrings>()) {
    // The handler captures a bare this, which holds because the item owns the lines and its
    // destructor removes the handler first.
    FLines->SetOnChange([this](TObject* Sender) { LinesChanged(Sender); });
}

TVexaHTMLStorageItem::~TVexaHTMLStorageItem() {
    // The lines go silently: the collection reports the removal itself.
    FLines->SetOnChange({});
}

void TVexaHTMLStorageItem::Assign(TPersistent* Source) {
    if (auto* Other = dynamic_cast<TVexaHTMLStorageItem*>(Source)) {
        FLines->Assign(Other->Lines());
        SetName(Other->Name());
        return;
    }
    TCollectionItem::Assign(Source);
}

// An unchanged name is not reported. Uniqueness is not checked here, only on insertion, so a later
// rename can repeat a name; lookups then return the first match.
void TVexaHTMLStorageItem::SetName(const String& Value) {
    if (Value == FName) return;
    FName = Value;
    Changed(false);
}

String TVexaHTMLStorageItem::GetDisplayName() const {
    return FName.empty() ? TCollectionItem::GetDisplayName() : FName;
}

// Gives nullptr for an item outside a TVexaHTMLStorageItems collection; its line edits are then
// reported to nobody.
TVexaHTMLStorage* TVexaHTMLStorageItem::Storage() const {
    auto* Items = dynamic_cast<TVexaHTMLStorageItems*>(Collection());
    return Items ? Items->StringContainer() : nullptr;
}

void TVexaHTMLStorageItem::LinesChanged(TObject*) {
    if (TVexaHTMLStorage* Owner = Storage()) Owner->Change();
}

// ---- TVexaHTMLStorageItems -----------------------------------------------------------

namespace {

// Throwing here means FOwner is never null in a constructed collection, which is why Update uses
// it unchecked.
TVexaHTMLStorage* StorageOwner(TPersistent* aOwner) {
    auto* Storage = dynamic_cast<TVexaHTMLStorage*>(aOwner);
    if (!Storage) throw EInvalidCast("Invalid class typecast");
    return Storage;
}

} // namespace

TVexaHTMLStorageItems::TVexaHTMLStorageItems(TPersistent* aOwner)
    : TCollection([](TCollection* C) { return new TVexaHTMLStorageItem(C); }),
      FOwner(StorageOwner(aOwner)) {}

TVexaHTMLStorageItem* TVexaHTMLStorageItems::Add() {
    // The cast holds because the factory given to the base constructor makes only
    // TVexaHTMLStorageItem objects.
    return static_cast<TVexaHTMLStorageItem*>(TCollection::Add());
}

TVexaHTMLStorageItem* TVexaHTMLStorageItems::Items(int Index) const {
    return static_cast<TVexaHTMLStorageItem*>(TCollection::Items(Index));
}

void TVexaHTMLStorageItems::SetItems(int Index, TVexaHTMLStorageItem* Value) {
    TCollection::SetItems(Index, Value);
}

int TVexaHTMLStorageItems::GetItemByName(const String& Name) const {
    for (int I = 0; I < Count(); ++I)
        if (Items(I)->Name() == Name) return I;
    return -1;
}

TPersistent* TVexaHTMLStorageItems::GetOwner() const { return FOwner; }

void TVexaHTMLStorageItems::Update(TCollectionItem*) { FOwner->Change(); }

void TVexaHTMLStorageItems::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    TCollection::Notify(Item, Action);
    if (Action == cnAdded) EnsureUniqueName(static_cast<TVexaHTMLStorageItem*>(Item));
}

bool TVexaHTMLStorageItems::IsNameUsed(const String& Name, const TVexaHTMLStorageItem* Except) const {
    for (int I = 0; I < Count(); ++I)
        if (Items(I) != Except && Items(I)->Name() == Name) return true;
    return false;
}

// With StorageItem0 and StorageItem2 present, an unnamed newcomer becomes StorageItem1. A newcomer
// whose name is taken gets such a name as well, not a variant of its own. Except keeps the item
// from clashing with itself.
void TVexaHTMLStorageItems::EnsureUniqueName(TVexaHTMLStorageItem* Item) const {
    if (!Item->Name().empty() && !IsNameUsed(Item->Name(), Item)) return;
    for (int N = 0;; ++N) {
        const String Candidate = "StorageItem" + std::to_string(N);
        if (IsNameUsed(Candidate, Item)) continue;
        // Set directly: the insertion itself is reported by the collection's update.
        Item->FName = Candidate;
        return;
    }
}

// ---- TVexaHTMLStorage ----------------------------------------------------------------

TVexaHTMLStorage::TVexaHTMLStorage(TComponent* aOwner)
    : TComponent(aOwner), FClients(std::make_unique<std::vector<TVexaHTMLStorageChangeLink*>>()) {}

TVexaHTMLStorage::~TVexaHTMLStorage() {
    // Marks the component as being destroyed, so that Change returns at once if the teardown below
    // causes further reports.
    Destroying();
    // Last first; the list field is cleared before the list goes so that a client
    // unregistering again from its removal notification finds nothing to do.
    for (auto It = FClients->rbegin(); It != FClients->rend(); ++It) (*It)->SetSender(nullptr);
    std::unique_ptr<std::vector<TVexaHTMLStorageChangeLink*>> Clients = std::move(FClients);
    Clients.reset();
    FItems.reset();
}

TVexaHTMLStorageItems* TVexaHTMLStorage::Items() {
    if (!FItems) FItems = std::make_unique<TVexaHTMLStorageItems>(this);
    return FItems.get();
}

void TVexaHTMLStorage::SetItems(TVexaHTMLStorageItems* Value) { Items()->Assign(Value); }

void TVexaHTMLStorage::Change() {
    const TComponentState State = ComponentState();
    if (State.Contains(csLoading) || State.Contains(csDestroying)) return;
    if (FClients) {
        // A client may unregister (or free another link) while being told; walk a copy
        // and skip links that have left meanwhile.
        const std::vector<TVexaHTMLStorageChangeLink*> Snapshot = *FClients;
        for (TVexaHTMLStorageChangeLink* Link : Snapshot)
            if (FClients && std::find(FClients->begin(), FClients->end(), Link) != FClients->end())
                Link->Change();
    }
    if (FOnChange) FOnChange(this);
}

// A link is held by one storage, once: a link registered twice, or with a second
// storage, would stay in a list after it has been freed.
void TVexaHTMLStorage::RegisterChanges(TVexaHTMLStorageChangeLink* aValue) {
    if (!aValue) return;
    // Leaving the old storage comes first: UnRegisterChanges sets the link's sender to nullptr,
    // which would wipe out the new one if the order were reversed.
    if (TVexaHTMLStorage* Old = aValue->Sender(); Old && Old != this) Old->UnRegisterChanges(aValue);
    aValue->SetSender(this);
    if (FClients && std::find(FClients->begin(), FClients->end(), aValue) == FClients->end())
        FClients->push_back(aValue);
}

void TVexaHTMLStorage::UnRegisterChanges(TVexaHTMLStorageChangeLink* aValue) {
    if (!FClients) return;
    auto It = std::find(FClients->begin(), FClients->end(), aValue);
    // A link that is not in this list keeps its sender, which may be another storage.
    if (It == FClients->end()) return;
    FClients->erase(It);
    aValue->SetSender(nullptr);
}

int TVexaHTMLStorage::GetNamedIndex(const String& Name) const {
    // Uses FItems and not Items(), so that a lookup does not create the collection.
    return FItems ? FItems->GetItemByName(Name) : -1;
}

} // namespace vexa
