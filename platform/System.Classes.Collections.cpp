// TCollectionItem, TCollection, TOwnedCollection and TList.
#include <algorithm>

#include "System.Classes.h"

namespace vcl {

namespace {

[[noreturn]] void ListIndexError(int Index) {
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

} // namespace

// ---------------------------------------------------------------------------------
// TCollectionItem
// ---------------------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* ACollection) {
    if (!ACollection) return;
    // The item joins the list and gets its ID first, because the announcement in FinishInsert
    // expects an item that already belongs to the collection.
    ACollection->InsertItem(this);
    // Created directly rather than through Add: announce it now. (Add announces the
    // item itself once the item's own constructor has finished.)
    if (!ACollection->FCreatingItem) ACollection->FinishInsert(this);
}

TCollectionItem::~TCollectionItem() {
    // Covers an item deleted directly. Delete, Clear and the collection's destructor null
    // FCollection beforehand, so the item is not taken out twice.
    if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
    if (FCollection == Value) return;
    if (FCollection) FCollection->RemoveItem(this);
    if (Value) {
        // The new collection gives the item a fresh ID and puts it last; the ID from the old
        // collection is lost.
        Value->InsertItem(this);
        Value->FinishInsert(this);
    }
}

int TCollectionItem::Index() const {
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    // A linear search, so the position is never stored and cannot go stale when other items move.
    auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
    const int current = Index();
    if (current < 0 || current == Value) return;
    auto& items = FCollection->FItems;
    if (Value < 0 || Value >= static_cast<int>(items.size())) ListIndexError(Value);
    items.erase(items.begin() + current);
    // Value is the final position, counted after the erase: moving A to 2 in A B C D leaves B C D,
    // then B C A D.
    items.insert(items.begin() + Value, this);
    Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

String TCollectionItem::GetNamePath() const {
    if (!FCollection) return ClassName();
    return FCollection->GetNamePath() + "[" + IntToStr(Index()) + "]";
}

void TCollectionItem::Changed(bool AllItems) {
    // A null argument tells Update that the whole collection changed; otherwise it receives the
    // one item. Nothing is reported while an update block is open.
    if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

// ---------------------------------------------------------------------------------
// TCollection
// ---------------------------------------------------------------------------------

TCollection::TCollection(TCollectionItemFactory AItemFactory) : FItemFactory(std::move(AItemFactory)) {}

TCollection::~TCollection() {
    FDestroying = true;
    while (!FItems.empty()) {
        TCollectionItem* item = FItems.back();
        FItems.pop_back();
        // Clearing the link keeps the item's destructor from calling back into a collection that
        // is being destroyed, so no notifications are sent here.
        item->FCollection = nullptr;
        delete item;
    }
}

TCollectionItem* TCollection::CreateItem() {
    return FItemFactory ? FItemFactory(this) : new TCollectionItem(this);
}

TCollectionItem* TCollection::Add() {
    // While this is set, the TCollectionItem constructor inserts the item but does not announce
    // it, as derived constructors have yet to run.
    FCreatingItem = true;
    TCollectionItem* item;
    try {
        item = CreateItem();
    } catch (...) {
        // Without this reset, items constructed directly later on would never be announced.
        FCreatingItem = false;
        throw;
    }
    FCreatingItem = false;
    if (item->FCollection != this) item->SetCollection(this);   // a factory that made it elsewhere
    else FinishInsert(item);
    return item;
}

TCollectionItem* TCollection::Insert(int Index) {
    // Checked before Add, so a bad index leaves no stray item behind. Index equal to Count() is
    // allowed and appends.
    if (Index < 0 || Index > Count()) ListIndexError(Index);
    TCollectionItem* item = Add();
    item->SetIndex(Index);
    return item;
}

void TCollection::Delete(int Index) {
    TCollectionItem* item = Items(Index);
    // Two notifications go out for one deletion: cnDeleting here, then cnExtracting from
    // RemoveItem.
    Notify(item, cnDeleting);
    // The item leaves while it is still whole, then goes.
    RemoveItem(item);
    delete item;
}

void TCollection::Clear() {
    if (FItems.empty()) return;
    WhileUpdating(*this, [&] {
        while (!FItems.empty()) {
            TCollectionItem* item = FItems.back();
            RemoveItem(item);
            delete item;
        }
    });
}

TCollectionItem* TCollection::Items(int Index) const {
    if (Index < 0 || Index >= Count()) ListIndexError(Index);
    return FItems[static_cast<size_t>(Index)];
}

// Copies Value's content into the existing item; the object in the list is not replaced.
void TCollection::SetItems(int Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

TCollectionItem* TCollection::FindItemID(int ID) const {
    for (TCollectionItem* item : FItems)
        if (item->FID == ID) return item;
    return nullptr;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
    // With blocks nested two deep, the first call drops the count to 1 and reports nothing; the
    // second reaches 0 and calls Update once for everything.
    if (FUpdateCount > 0) --FUpdateCount;
    Changed();
}

void TCollection::Changed() {
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TCollection*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning to itself must stop here, since Clear would empty the source before it was copied.
    if (source == this) return;
    WhileUpdating(*this, [&] {
        Clear();
        for (TCollectionItem* item : source->FItems) Add()->Assign(item);
    });
}

String TCollection::GetNamePath() const {
    TPersistent* owner = GetOwner();
    if (!owner) return ClassName();
    const String ownerPath = owner->GetNamePath();
    if (ownerPath.empty()) return ClassName();
    // An owner path of Form1.Grid and a property name of Columns give Form1.Grid.Columns, and the
    // item at index 2 appends [2] to that.
    return ownerPath + "." + (FPropName.empty() ? ClassName() : FPropName);
}

void TCollection::InsertItem(TCollectionItem* Item) {
    FItems.push_back(Item);
    Item->FCollection = this;
    // IDs only count up and are not reused after a removal, so an ID stays with its item while
    // indexes shift.
    Item->FID = FNextID++;
}

void TCollection::FinishInsert(TCollectionItem* Item) {
    SetItemName(Item);
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    if (FDestroying) return;
    // Sent while the item is still in the list and linked, so a handler can still ask for its
    // index.
    Notify(Item, cnExtracting);
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it != FItems.end()) FItems.erase(it);
    Item->FCollection = nullptr;
    Changed();
}

TOwnedCollection::TOwnedCollection(TPersistent* AOwner, TCollectionItemFactory AItemFactory)
    : TCollection(std::move(AItemFactory)), FOwner(AOwner) {}

// ---------------------------------------------------------------------------------
// TList
// ---------------------------------------------------------------------------------

void TList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) ListIndexError(Index);
}

int TList::Add(void* Item) {
    FList.push_back(Item);
    return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
    if (Index < 0 || Index > Count()) ListIndexError(Index);
    FList.insert(FList.begin() + Index, Item);
}

void TList::Delete(int Index) {
    CheckIndex(Index);
    // Only the pointer goes; the object it points to is not freed.
    FList.erase(FList.begin() + Index);
}

int TList::Remove(void* Item) {
    // Finds the first match only: removing A from A B A returns 0 and leaves B A.
    const int index = IndexOf(Item);
    if (index >= 0) Delete(index);
    return index;
}

void* TList::Extract(void* Item) {
    return Remove(Item) >= 0 ? Item : nullptr;
}

int TList::IndexOf(void* Item) const {
    auto it = std::find(FList.begin(), FList.end(), Item);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void* TList::Items(int Index) const {
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)];
}

void TList::SetItems(int Index, void* Item) {
    CheckIndex(Index);
    FList[static_cast<size_t>(Index)] = Item;
}

void TList::SetCount(int Value) {
    if (Value < 0) throw EListError("List count out of bounds (" + IntToStr(Value) + ")");
    // Growing fills the new places with null; shrinking drops entries from the end without freeing
    // them.
    FList.resize(static_cast<size_t>(Value), nullptr);
}

void TList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    void* item = FList[static_cast<size_t>(CurIndex)];
    FList.erase(FList.begin() + CurIndex);
    // NewIndex is the place after removal: Move(3, 1) turns A B C D into A D B C.
    FList.insert(FList.begin() + NewIndex, item);
}

void TList::Pack() { FList.erase(std::remove(FList.begin(), FList.end(), nullptr), FList.end()); }

void TList::Sort(const TListSortCompare& Compare) {
    // A negative result puts a before b. Equal items keep their order, and Compare must be
    // consistent and accept null entries if the list holds them.
    std::stable_sort(FList.begin(), FList.end(), [&](void* a, void* b) { return Compare(a, b) < 0; });
}

} // namespace vcl
