// Menu items: the tree of items a pop-up menu shows.
#include "Vcl.Menus.h"

#include <algorithm>

namespace vcl {

// Packs shortcuts into one word and back into text, and keeps the tree of items that a pop-up menu
// shows. A parent's FItems and a child's FParent mirror each other: Insert sets both, Delete and
// Clear undo both. TPopupMenu::Popup shows the children of the root item that TMenu holds and
// calls Click on the one chosen. As an example, Ctrl+Shift+S packs as 0x53 | 0x2000 | 0x4000 =
// 0x6053.
TShortCut ShortCut(Word Key, TShiftState Shift) {
    TShortCut Result = Key & 0xFF;
    if (Shift.Contains(ssShift)) Result |= scShift;
    if (Shift.Contains(ssCtrl)) Result |= scCtrl;
    if (Shift.Contains(ssAlt)) Result |= scAlt;
    return Result;
}

String ShortCutToText(TShortCut Value) {
    if (Value == 0) return {};
    String Text;
    if (Value & scCtrl) Text += "Ctrl+";
    if (Value & scShift) Text += "Shift+";
    if (Value & scAlt) Text += "Alt+";
    const Word Key = Value & 0xFF;
    // Letters and digits have virtual-key codes equal to their ASCII values, so the code is the
    // character. A key with no name here shows its number: Ctrl+Tab (0x4009) gives "Ctrl+#9".
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) Text += static_cast<char>(Key);
    else if (Key >= VK_F1 && Key <= VK_F12) Text += "F" + std::to_string(Key - VK_F1 + 1);
    else if (Key == VK_DELETE) Text += "Del";
    else if (Key == VK_INSERT) Text += "Ins";
    else if (Key == VK_RETURN) Text += "Enter";
    else if (Key == VK_ESCAPE) Text += "Esc";
    else Text += "#" + std::to_string(Key);
    return Text;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    Clear();
    // Leaves no dangling pointer in the parent's list.
    if (FParent) FParent->Remove(this);
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) return;
    // An item has one parent at a time; to move it, remove it from the old one first.
    if (Item->FParent) throw EInvalidOperation("Menu inserted twice");
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
}

// Detaches the item without destroying it, so whoever holds it must still free it.
void TMenuItem::Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    TMenuItem* Item = FItems[static_cast<size_t>(Index)];
    FItems.erase(FItems.begin() + Index);
    Item->FParent = nullptr;
}

void TMenuItem::Remove(TMenuItem* Item) {
    const int Index = IndexOf(Item);
    if (Index >= 0) Delete(Index);
}

// Sub-items without an owner belong to their parent item and go with it.
void TMenuItem::Clear() {
    while (!FItems.empty()) {
        TMenuItem* Item = FItems.back();
        FItems.pop_back();
        // Must precede the delete, or the item's destructor would call Remove on this list.
        Item->FParent = nullptr;
        if (!Item->Owner()) delete Item;
    }
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

// Searches direct children only; the first match wins.
TMenuItem* TMenuItem::Find(const String& ACaption) const {
    for (TMenuItem* Item : FItems)
        if (AnsiSameText(StripHotkey(Item->FCaption), StripHotkey(ACaption))) return Item;
    return nullptr;
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    if (FOnClick) FOnClick(this);
}

// The root has no owner; the unique_ptr alone frees it.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {}

TMenu::~TMenu() = default;

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() { CloseMenu(); }

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    SetComponentReference(this, FPopupComponent, Value);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    ForgetComponentReference(FPopupComponent, AComponent, Operation);
}

// Popup calls this before it builds the native menu, so an OnPopup handler can still change the
// items.
void TPopupMenu::DoPopup(TObject* Sender) {
    if (FOnPopup) FOnPopup(Sender);
}

} // namespace vcl
