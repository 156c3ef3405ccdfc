// The markup panel and the keyboard. The focus items of the markup (embedded controls,
// check boxes, radio buttons and links) are no tab stops of the form; the panel stands
// in for them in the form's tab order. Entering it selects the first item (the last
// one from Shift+Tab), Tab moves through them in text order, and at the ends the form's
// tab order goes on. An embedded control takes the focus itself; for the other items
// the panel keeps it.
#include <algorithm>

#include "Vcl.Forms.h"
#include "Vexa.HTML.BaseCtrls.h"

namespace vexa {

using namespace vcl;

bool TVexaCustomHTMLPanel::HasKeyboardStops() const {
    const auto& Focus = HTMLHostData(FRender.get())->ControlsArray();
    return FIsHTML && FShowCaption && std::any_of(Focus.begin(), Focus.end(), IsKeyboardStop);
}

// The panel is a tab stop while it shows an item to stop at; one made a tab stop by its
// program stays one.
void TVexaCustomHTMLPanel::UpdateTabStop() {
    const bool Wanted = HasKeyboardStops();
    if (Wanted && !TabStop()) {
        SetTabStop(true);
        FTabStopForItems = true;
    } else if (!Wanted && FTabStopForItems) {
        SetTabStop(false);
        FTabStopForItems = false;
    }
}

bool TVexaCustomHTMLPanel::CanTabOn(bool Back) const {
    if (!HasKeyboardStops()) return false;
    TVexaHTMLData* Data = HTMLHostData(FRender.get());
    const auto& Focus = Data->ControlsArray();
    const auto It = std::find(Focus.begin(), Focus.end(), Data->SelectedItem());
    if (It == Focus.end()) return true;
    return Back ? std::any_of(Focus.begin(), It, IsKeyboardStop) : std::any_of(It + 1, Focus.end(), IsKeyboardStop);
}

TVexaHTMLItem* TVexaCustomHTMLPanel::SelectedLink() const {
    TVexaHTMLItem* Item = HTMLHostData(FRender.get())->SelectedItem();
    return Item && Item->IsLink() && FIsHTML && FShowCaption ? Item : nullptr;
}

void TVexaCustomHTMLPanel::CMWantSpecialKey(TMessage& Message) {
    const auto Key = static_cast<Word>(Message.WParam);
    if ((Key == VK_TAB && CanTabOn(KeyDataToShiftState(Message.LParam).Contains(ssShift))) ||
        (Key == VK_RETURN && SelectedLink())) {
        Message.Result = 1;
        return;
    }
    TCustomPanel::CMWantSpecialKey(Message);
}

void TVexaCustomHTMLPanel::KeyDown(Word& Key, TShiftState Shift) {
    TCustomPanel::KeyDown(Key, Shift);
    if (Key != VK_RETURN || !Shift.Empty()) return;
    if (TVexaHTMLItem* Link = SelectedLink()) {
        Key = 0;
        TriggerLinkClickEvent(this, Link->LinkRef());
    }
}

// Tab in an embedded control selects the next focus item of the markup (a control
// takes the focus, an input item or a link leaves it with the panel), and at the ends
// the form's tab order goes on: Shift+Tab from the first item goes to the control
// before the panel, not to the panel, which stands for its items.
void TVexaCustomHTMLPanel::CMChildKey(TMessage& Message) {
    auto* From = reinterpret_cast<TControl*>(Message.LParam);
    TVexaHTMLData* Data = HTMLHostData(FRender.get());
    if (static_cast<Word>(Message.WParam) == VK_TAB && From && From->Parent() == this) {
        TVexaHTMLItem* Own = nullptr;
        for (TVexaHTMLItem* Item : Data->ControlsArray())
            if (auto* ControlItem = dynamic_cast<TVexaHTMLControlItem*>(Item))
                if (ControlItem->Control() == From) Own = Item;
        const bool Back = GetKeyState(VK_SHIFT) < 0;
        if (Own) {
            Data->SetSelectedItem(Own);
            if (CanTabOn(Back)) {
                if (Back)
                    FRender->SelectPrevSuitableItem();
                else
                    FRender->SelectNextSuitableItem();
                FocusSelectedItem();
                Invalidate();
                Message.Result = 1;
                return;
            }
            if (TCustomForm* Form = GetParentForm(this); Back && Form) {
                Form->SelectNext(this, false, true);
                Message.Result = 1;
                return;
            }
        }
    }
    TCustomPanel::CMChildKey(Message);
}

// Focused itself (by Tab, Shift+Tab or as its form's first control), the panel passes
// the focus on to its first or last item, unless one was chosen just before (a click
// on a check box).
void TVexaCustomHTMLPanel::CMEnter(TMessage& Message) {
    TCustomPanel::CMEnter(Message);
    TCustomForm* Form = GetParentForm(this);
    if (!Form || Form->FocusedControl() != this || !HasKeyboardStops()) return;
    TVexaHTMLData* Data = HTMLHostData(FRender.get());
    const auto& Focus = Data->ControlsArray();
    if (std::find(Focus.begin(), Focus.end(), Data->SelectedItem()) == Focus.end()) {
        Data->SetSelectedItem(nullptr);
        if (GetKeyState(VK_SHIFT) < 0)
            FRender->SelectPrevSuitableItem();
        else
            FRender->SelectNextSuitableItem();
    }
    FocusSelectedItem();
    Invalidate();
}

// The selection shows where the keyboard is: it goes when the focus leaves the panel.
void TVexaCustomHTMLPanel::CMExit(TMessage& Message) {
    if (TVexaHTMLData* Data = HTMLHostData(FRender.get()); Data->SelectedItem()) {
        Data->SetSelectedItem(nullptr);
        Invalidate();
    }
    TCustomPanel::CMExit(Message);
}

// An embedded control shows where painting places it, so before the panel's first
// painting it is still hidden and cannot take the focus: it is placed first. A
// selected item that is no control leaves the focus with the panel.
void TVexaCustomHTMLPanel::FocusSelectedItem() {
    auto* Item = dynamic_cast<TVexaHTMLControlItem*>(HTMLHostData(FRender.get())->SelectedItem());
    auto* Windowed = Item ? dynamic_cast<TWinControl*>(Item->Control()) : nullptr;
    if (!Windowed) {
        if (!Focused() && CanFocus()) SetFocus();
        return;
    }
    if (Windowed->Focused()) return;
    if (!Windowed->Visible()) PlaceControls();
    if (Windowed->CanFocus()) Windowed->SetFocus();
}

void TVexaCustomHTMLPanel::PlaceControls() {
    if (FUpdatingLocked || !FIsHTML || !FShowCaption || ClientWidth() <= 0 || ClientHeight() <= 0) return;
    TBitmap Scratch(ClientWidth(), ClientHeight());
    PaintMarkup(Scratch.Canvas());
}

// A click on a check box or radio button of the markup selects it (the render's own
// click handling); the panel takes the focus for it, so Space and Tab go on from there.
void TVexaCustomHTMLPanel::FocusClickedItem() {
    if (!dynamic_cast<TVexaHTMLInputItem*>(HTMLHostData(FRender.get())->SelectedItem())) return;
    if (!Focused() && CanFocus()) SetFocus();
}

} // namespace vexa
