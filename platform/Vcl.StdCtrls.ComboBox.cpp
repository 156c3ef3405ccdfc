// The combo box's items, selection and events, pushed to its window through
// TComboBoxPeer.
#include "Vcl.StdCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.Peer.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

// Keeps the combo box's list, selected index and options in the control and copies them to the
// window's peer whenever one exists. Without a window the cast yields null, so setters only store
// their values and InitializePeer sends them later. The user's actions come back as CN_COMMAND
// through Dispatch to CNCommand, which updates FItemIndex before the events run. Text and
// selection follow each other: choosing an index sends that item's text, and setting a text looks
// up its index.
TComboBoxPeer* ComboPeerOf(const TCustomComboBox* ComboBox) { return dynamic_cast<TComboBoxPeer*>(ComboBox->Peer()); }

} // namespace

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
    SetBounds(0, 0, 145, 23);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    FItems->SetOnChange([this](TObject*) { ItemsChanged(); });
}

// The list's handler captures this, so it is taken off before the members are destroyed; a late
// change would otherwise call into a half-destroyed control.
TCustomComboBox::~TCustomComboBox() { FItems->SetOnChange({}); }

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (FStyle == Value) return;
    // Read before FStyle changes, because GetText and SetTextValue both branch on the style.
    const String OldText = Text();
    FStyle = Value;
    if (HandleAllocated()) RecreateWnd();
    if (FStyle != csDropDownList) SetTextValue(OldText);
}

void TCustomComboBox::SetDropDownCount(int Value) {
    FDropDownCount = std::max(1, Value);
    PushComboOptions();
}

void TCustomComboBox::SetSorted(bool Value) {
    if (FSorted == Value) return;
    FSorted = Value;
    FItems->SetSorted(Value);
}

void TCustomComboBox::SetMaxLength(int Value) {
    FMaxLength = std::max(0, Value);
    PushComboOptions();
}

void TCustomComboBox::SetTextHint(const String& Value) {
    FTextHint = Value;
    PushComboOptions();
}

void TCustomComboBox::Clear() {
    // The index is dropped first, so the change reported by FItems->Clear() finds no selection. An
    // editable combo keeps its text when nothing is selected, hence the explicit emptying below.
    SetItemIndex(-1);
    FItems->Clear();
    if (FStyle != csDropDownList) SetTextValue(String());
}

void TCustomComboBox::ItemsChanged() {
    // With three items and index 2, deleting one leaves Count at 2, so 2 >= 2 resets the selection
    // to -1.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    PushItems();
}

String TCustomComboBox::GetText() const {
    if (!HandleAllocated() && FStyle == csDropDownList)
        return FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String();
    return TWinControl::GetText();
}

// A fixed list can only show one of its items: the text selects the item it names.
void TCustomComboBox::SetTextValue(const String& Value) {
    if (FStyle == csDropDownList) {
        // A text that names no item gives -1, which clears the selection.
        SetItemIndex(FItems->IndexOf(Value));
        return;
    }
    TWinControl::SetTextValue(Value);
    SelectItemOfText(Value);
}

void TCustomComboBox::Change() {
    if (FOnChange) FOnChange(this);
}

void TCustomComboBox::Select() {
    // An OnSelect handler replaces OnChange for a pick from the list; without one the pick is
    // reported as a change.
    if (FOnSelect) FOnSelect(this);
    else Change();
}

void TCustomComboBox::DropDown() {
    if (FOnDropDown) FOnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (FOnCloseUp) FOnCloseUp(this);
}

void TCustomComboBox::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_COMMAND) CNCommand(Message);
    else TWinControl::Dispatch(Message);
}

// An editable combo entered from the keyboard or by the program selects its text, so
// typing replaces it; a click places the caret where it lands.
void TCustomComboBox::CMEnter(TMessage& Message) {
    if (FStyle != csDropDownList && !ControlState().Contains(csLButtonDown)) SelectAll();
    TWinControl::CMEnter(Message);
}

void TCustomComboBox::CNCommand(TMessage& Message) {
    switch (HIWORD(Message.WParam)) {
    case CBN_SELCHANGE:
        // Stored directly, since the window already shows the choice, and before the events so
        // that their handlers read the new index.
        FItemIndex = static_cast<int>(Message.LParam);
        Click();
        Select();
        break;
    case CBN_EDITCHANGE:
        // Typed text selects the item it names, or none.
        FItemIndex = FItems->IndexOf(Text());
        Change();
        break;
    case CBN_DROPDOWN: DropDown(); break;
    case CBN_CLOSEUP: CloseUp(); break;
    default: break;
    }
}

// ---- the window -------------------------------------------------------------------------------

TWinControlPeer* TCustomComboBox::CreatePeer() { return CreateComboBoxPeer(this); }

void TCustomComboBox::InitializePeer() {
    TWinControl::InitializePeer();
    PushItems();
    PushComboOptions();
}

void TCustomComboBox::PushItems() {
    if (TComboBoxPeer* P = ComboPeerOf(this)) P->SetItems(*FItems, FItemIndex);
}

void TCustomComboBox::PushComboOptions() {
    TComboBoxPeer* P = ComboPeerOf(this);
    if (!P) return;
    TComboBoxOptions Options;
    Options.DropDownCount = FDropDownCount;
    Options.MaxLength = FMaxLength;
    Options.TextHint = FTextHint;
    P->SetOptions(Options);
}

int TCustomComboBox::ItemIndex() const { return FItemIndex; }

void TCustomComboBox::SetItemIndex(int Value) {
    // Out-of-range values select nothing instead of failing: with three items, 3 and -5 both
    // become -1.
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    FItemIndex = Value;
    if (TComboBoxPeer* P = ComboPeerOf(this)) {
        P->SetItemIndex(Value);
        if (Value >= 0) P->SetText(FItems->Strings(Value));
    } else if (FStyle != csDropDownList && Value >= 0) {
        // The base setter is called because this class's own would search the list again and could
        // move FItemIndex to another item with the same text.
        TWinControl::SetTextValue(FItems->Strings(Value));
    }
}

// The item the text names becomes the selected one, or none; the text stays.
void TCustomComboBox::SelectItemOfText(const String& Value) {
    FItemIndex = FItems->IndexOf(Value);
    if (TComboBoxPeer* P = ComboPeerOf(this)) {
        // The text goes last, so the caller's text stands whatever selecting the item did to the
        // edit.
        P->SetItemIndex(FItemIndex);
        P->SetText(Value);
    }
}

bool TCustomComboBox::DroppedDown() const {
    const TComboBoxPeer* P = ComboPeerOf(this);
    return P && P->DroppedDown();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
    // Only opening needs a window; closing a combo that has none ends at the null test below.
    if (Value) HandleNeeded();
    TComboBoxPeer* P = ComboPeerOf(this);
    if (!P || Value == P->DroppedDown()) return;
    P->SetDroppedDown(Value);
}

void TCustomComboBox::SelectAll() {
    if (TComboBoxPeer* P = ComboPeerOf(this)) P->SelectAll();
}

} // namespace vcl
