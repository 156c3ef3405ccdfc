// Unit Vexa.Dialogs: button and radio-button items and their collections.
#include "Vexa.Dialogs.h"

#include <new>

namespace vexa {

using namespace vcl;

// ---------------------------------------------------------------------------------
// TVexaTaskDlgButtonBase
// ---------------------------------------------------------------------------------

TVexaTaskDlgButtonBase::TVexaTaskDlgButtonBase(TCollection* Collection) : TCollectionItem(Collection) {
    // The base constructor has already set the collection, so Dialog() works here. Custom and
    // radio buttons draw from the same counter of the dialog, so an identifier is not shared
    // between the two kinds. An item without a dialog draws none.
    if (TVexaCustomTaskDialog* Owner = Dialog()) FId = Owner->TakeNextButtonId();
}

TVexaTaskDlgButtonBase::~TVexaTaskDlgButtonBase() = default;

// The cast is unchecked: these items must live only in a TVexaTaskDlgBasicButtons or a class
// derived from it. An item outside a collection gets nullptr, which the callers test for.
TVexaTaskDlgBasicButtons* TVexaTaskDlgButtonBase::Buttons() const {
    return static_cast<TVexaTaskDlgBasicButtons*>(Collection());
}

TVexaCustomTaskDialog* TVexaTaskDlgButtonBase::Dialog() const {
    return Buttons() ? Buttons()->Dialog() : nullptr;
}

void TVexaTaskDlgButtonBase::SetCaption(const String& Value) {
    // This test comes first, so setting an empty caption on an item that has none yet passes
    // quietly; only emptying an existing caption raises.
    if (Value == FCaption) return;
    if (Value.empty()) throw EVexaCustomTaskDialog(SVexaCaptionCannotBeEmpty);
    FCaption = Value;
}

bool TVexaTaskDlgButtonBase::Default() const {
    // The default is one pointer in the collection, not a flag in each item, so two items can't
    // both be the default.
    return Buttons() && Buttons()->FDefault == this;
}

void TVexaTaskDlgButtonBase::SetDefault(bool Value) {
    // Clearing an item that is not the default ends here and leaves another item's default alone.
    // An item outside a collection can't become the default, as there is nowhere to record it.
    if (Value == Default() || !Buttons()) return;
    // Setting a new default silently replaces the old one: DefaultChanged runs for this item, not
    // for the one that lost the place.
    Buttons()->FDefault = Value ? this : nullptr;
    DefaultChanged();
}

void TVexaTaskDlgButtonBase::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    UpdateDialogState();
}

String TVexaTaskDlgButtonBase::GetDisplayName() const { return FCaption; }

// Goes through SetCaption, so renaming an item by its display name can't empty its caption either.
void TVexaTaskDlgButtonBase::SetDisplayName(const String& Value) { SetCaption(Value); }

void TVexaTaskDlgButtonBase::ApplyDesignCaption() {
    // Both derived constructors call this. It names new items at design time only; while a form
    // loads, the stored caption is still to come and must not be replaced.
    if (!FCaption.empty() || !Dialog()) return;
    const TComponentState State = Dialog()->ComponentState();
    if (!State.Contains(csDesigning) || State.Contains(csLoading)) return;
    const String Prefix = GetCaptionPrefix();
    // Takes the lowest free number: with captions ending in 1 and 3 already there, the new item
    // gets 2. The search ends because N items can block at most N numbers.
    for (int N = 1;; ++N) {
        const String Candidate = Prefix + IntToStr(N);
        bool Taken = false;
        // The comparison ignores case. The new item's own caption is still empty and so never
        // matches a candidate.
        for (int I = 0; I < Collection()->Count() && !Taken; ++I)
            Taken = SameText(static_cast<TVexaTaskDlgButtonBase*>(Collection()->Items(I))->FCaption, Candidate);
        if (!Taken) {
            FCaption = Candidate;
            return;
        }
    }
}

void TVexaTaskDlgButtonBase::CopyBase(const TVexaTaskDlgButtonBase& Source) {
    // A copied state is not a user's edit: an empty source caption is taken as it is.
    FCaption = Source.FCaption;
    // The setters are used here, unlike for the caption, so that an open dialog hears of the
    // enabled state and the collection records the default.
    SetEnabled(Source.FEnabled);
    SetDefault(Source.Default());
}

// ---------------------------------------------------------------------------------
// TVexaTaskDlgButtonItem
// ---------------------------------------------------------------------------------

TVexaTaskDlgButtonItem::TVexaTaskDlgButtonItem(TCollection* Collection) : TVexaTaskDlgButtonBase(Collection) {
    ApplyDesignCaption();
}

TVexaTaskDlgButtonItem::~TVexaTaskDlgButtonItem() {
    // Leaves while it is still whole, so the collection and the dialog can let go of it.
    SetCollection(nullptr);
}

void TVexaTaskDlgButtonItem::SetElevationRequired(bool Value) {
    if (Value == FElevationRequired) return;
    FElevationRequired = Value;
    UpdateDialogState();
}

void TVexaTaskDlgButtonItem::Assign(TPersistent* Source) {
    auto* Button = dynamic_cast<TVexaTaskDlgButtonItem*>(Source);
    if (!Button) return TVexaTaskDlgButtonBase::Assign(Source);
    // By now CopyBase would only copy the item onto itself, so assigning an item to itself ends
    // without touching the dialog.
    if (Button == this) return;
    CopyBase(*Button);
    SetModalResult(Button->FModalResult);
    SetCommandLinkHint(Button->FCommandLinkHint);
    SetElevationRequired(Button->FElevationRequired);
}

void TVexaTaskDlgButtonItem::UpdateDialogState() {
    TVexaCustomTaskDialog* Owner = Dialog();
    if (!Owner) return;
    // Messages address a button by its identifier, so the state sent here reaches the right button
    // only if the dialog was built with the same identifiers.
    Owner->SendDialogMessage(TDM_ENABLE_BUTTON, static_cast<WPARAM>(Id()), Enabled() ? 1 : 0);
    if (!Owner->Flags().Contains(tdfUseCommandLinksNoIcon))
        Owner->SendDialogMessage(TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, static_cast<WPARAM>(Id()),
                                 FElevationRequired ? 1 : 0);
}

void TVexaTaskDlgButtonItem::DefaultChanged() {
    // A custom default means no common button is the default.
    if (Default() && Dialog()) Dialog()->FDefaultButton = tcbCustomDefault;
}

String TVexaTaskDlgButtonItem::GetDialogText() const {
    TVexaCustomTaskDialog* Owner = Dialog();
    // Either command link flag is enough. With one set, the caption Save and the hint Keep a copy
    // give two lines, Save and then Keep a copy; without them the hint is left out.
    const bool CommandLinks = Owner && (Owner->Flags().Contains(tdfUseCommandLinks) ||
                                        Owner->Flags().Contains(tdfUseCommandLinksNoIcon));
    // Command links carry their note after the first line break.
    return CommandLinks ? Caption() + "\n" + FCommandLinkHint : Caption();
}

// ---------------------------------------------------------------------------------
// TVexaTaskDlgRadioButtonItem
// ---------------------------------------------------------------------------------

TVexaTaskDlgRadioButtonItem::TVexaTaskDlgRadioButtonItem(TCollection* Collection)
    : TVexaTaskDlgButtonBase(Collection) {
    ApplyDesignCaption();
}

// Must happen here and not in a base destructor: the collection's Notify finds the radio button by
// dynamic_cast, which fails once this part of the object is gone, and the dialog would keep a
// dangling FSelected.
TVexaTaskDlgRadioButtonItem::~TVexaTaskDlgRadioButtonItem() { SetCollection(nullptr); }

void TVexaTaskDlgRadioButtonItem::Assign(TPersistent* Source) {
    auto* Radio = dynamic_cast<TVexaTaskDlgRadioButtonItem*>(Source);
    if (!Radio) return TVexaTaskDlgButtonBase::Assign(Source);
    if (Radio != this) CopyBase(*Radio);
}

void TVexaTaskDlgRadioButtonItem::UpdateDialogState() {
    if (TVexaCustomTaskDialog* Owner = Dialog())
        Owner->SendDialogMessage(TDM_ENABLE_RADIO_BUTTON, static_cast<WPARAM>(Id()), Enabled() ? 1 : 0);
}

// ---------------------------------------------------------------------------------
// TVexaTaskDlgBasicButtons
// ---------------------------------------------------------------------------------

TVexaTaskDlgBasicButtons::TVexaTaskDlgBasicButtons(TVexaCustomTaskDialog* AOwner,
                                                   TCollectionItemFactory AItemFactory)
    : TOwnedCollection(AOwner, std::move(AItemFactory)), FDialog(AOwner) {}

// Once this destructor has ended, virtual calls no longer reach this class's Notify, so items
// removed later would not be forgotten by the dialog.
TVexaTaskDlgBasicButtons::~TVexaTaskDlgBasicButtons() {
    // The items go while this collection is still whole, so they can leave it cleanly.
    Clear();
}

void TVexaTaskDlgBasicButtons::SetDefault(TVexaTaskDlgButtonBase* Value) {
    // Because equal values return here, FDefault can't be null in the else branch below.
    if (Value == FDefault) return;
    // Both ways go through the item, so that its DefaultChanged runs and can tell the dialog.
    if (Value)
        Value->SetDefault(true);
    else
        FDefault->SetDefault(false);
}

// Returns nullptr for an identifier that belongs to no item, such as that of a common button;
// DoButtonClick relies on this to tell the two apart.
TVexaTaskDlgButtonBase* TVexaTaskDlgBasicButtons::FindById(int AId) const {
    for (int I = 0; I < Count(); ++I) {
        auto* Item = static_cast<TVexaTaskDlgButtonBase*>(Items(I));
        if (Item->Id() == AId) return Item;
    }
    return nullptr;
}

void TVexaTaskDlgBasicButtons::UpdateDialogStates() {
    // TASKDIALOG_BUTTON holds only an identifier and a text, so the enabled and elevation states
    // can reach the dialog only as messages.
    for (int I = 0; I < Count(); ++I) static_cast<TVexaTaskDlgButtonBase*>(Items(I))->UpdateDialogState();
}

// The caller owns the array and its texts and must free them with FreeButtonArray and the same
// count. An empty collection gives nullptr, which FreeButtonArray accepts.
TASKDIALOG_BUTTON* TVexaTaskDlgBasicButtons::BuildButtonArray() const {
    if (Count() == 0) return nullptr;
    // The trailing parentheses zero the array. If a text fails halfway, the slots not yet filled
    // hold null pointers instead of garbage when the whole array is freed.
    auto* Result = new TASKDIALOG_BUTTON[static_cast<size_t>(Count())]();
    try {
        for (int I = 0; I < Count(); ++I) {
            auto* Item = static_cast<TVexaTaskDlgButtonBase*>(Items(I));
            Result[I].nButtonID = Item->Id();
            // An empty caption is replaced by a visible text; in that case the command link hint
            // is dropped too.
            Result[I].pszButtonText = AllocTaskDialogText(Item->Caption().empty() ? String("(Unnamed)")
                                                                                  : Item->GetDialogText());
        }
    } catch (...) {
        FreeButtonArray(Result, Count());
        throw;
    }
    return Result;
}

void TVexaTaskDlgBasicButtons::FreeButtonArray(TASKDIALOG_BUTTON* AButtons, int ACount) {
    if (!AButtons) return;
    for (int I = 0; I < ACount; ++I) FreeTaskDialogText(AButtons[I].pszButtonText);
    delete[] AButtons;
}

void TVexaTaskDlgBasicButtons::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    TOwnedCollection::Notify(Item, Action);
    // Extraction is the step at which an item still belongs to the collection, which SetDefault
    // needs in order to find and clear FDefault.
    if (Action != cnExtracting) return;
    // An item that leaves is no longer the default, nor one of the dialog's results.
    static_cast<TVexaTaskDlgButtonBase*>(Item)->SetDefault(false);
    // The dialog keeps bare pointers to the last clicked and selected items; they have to be
    // cleared before the item is gone.
    if (!FDialog) return;
    if (auto* Button = dynamic_cast<TVexaTaskDlgButtonItem*>(Item)) FDialog->ForgetItem(Button);
    if (auto* Radio = dynamic_cast<TVexaTaskDlgRadioButtonItem*>(Item)) FDialog->ForgetItem(Radio);
}

} // namespace vexa
