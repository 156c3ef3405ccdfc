// Interaction: links under the pointer, link and focus selection, the pointer and
// keyboard transfers, the message hook handler, the host control, and the input
// items' own reactions to clicks and keys.
#include <algorithm>

#include "Vexa.HTML.Internal.h"
#include "Vexa.HookComponent.h"

namespace vexa {

using namespace vcl;

namespace {

// Returns -1 both for null and for an item the list does not hold, so a caller that adds 1 starts
// at the front in either case.
int IndexIn(const std::vector<TVexaHTMLItem*>& List, const TVexaHTMLItem* Item) {
    if (!Item) return -1;
    auto It = std::find(List.begin(), List.end(), Item);
    return It == List.end() ? -1 : static_cast<int>(It - List.begin());
}

// Selects the next (previous) item of the focus list that Tab stops at, wrapping
// around; from no selection the first (last) one. An embedded control that takes no
// focus (a progress bar) is passed by.
void StepSelection(TVexaHTMLData* Data, bool Forward) {
    if (!Data) return;
    const auto& List = Data->ControlsArray();
    // With an empty list N is 0 and the loop body never runs, so the remainder by N below cannot
    // divide by zero.
    const int N = static_cast<int>(List.size());
    const int Current = IndexIn(List, Data->SelectedItem());
    for (int Step = 1; Step <= N; ++Step) {
        // Going back is done by adding N - Step, which keeps the sum from turning negative. With N
        // = 4 and Current = 1, forward visits 2, 3, 0, 1 and backward 0, 3, 2, 1. The last step
        // comes back to the current item, so a lone stop is selected again; when no item qualifies
        // the selection stays as it is.
        const int I = Current < 0 ? (Forward ? Step - 1 : N - Step) : (Current + (Forward ? Step : N - Step)) % N;
        if (IsKeyboardStop(List[static_cast<size_t>(I)])) return Data->SetSelectedItem(List[static_cast<size_t>(I)]);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The host control
// ---------------------------------------------------------------------------

TControl* TVexaHTMLRender::Control() const { return FHook ? FHook->Control() : nullptr; }

void TVexaHTMLRender::SetControl(TControl* Value) {
    if (!FHook) return;
    // The hook is inactive while its control is exchanged, and a null control leaves it that way.
    FHook->SetActive(false);
    FHook->SetControl(Value);
    if (Value) FHook->SetActive(true);
}

// ---------------------------------------------------------------------------
// Links and selection
// ---------------------------------------------------------------------------

bool TVexaHTMLRender::IsCursorOverLink(TPoint Point, TPoint SrcPoint, TRect R, String& href) {
    // Cleared first, so a false result comes with an empty href.
    href.clear();
    TVexaHTMLItem* Item = ItemAt(Point, SrcPoint, R);
    if (!Item || !Item->IsLink()) return false;
    href = Item->LinkRef();
    return true;
}

void TVexaHTMLRender::SelectLinkAt(TPoint Point, TPoint SrcPoint, TRect R) {
    // The result of ItemAt is passed on unfiltered: it may be an item that is not a link, or null.
    if (FData) FData->SetSelectedItem(ItemAt(Point, SrcPoint, R));
}

void TVexaHTMLRender::SelectNextLink() {
    if (!FData) return;
    const auto& Items = FData->Items();
    // Walks the full item list rather than the focus list, and does not wrap: past the last link
    // the selection stays. Without a selection the index is -1 + 1 = 0.
    for (int I = IndexIn(Items, FData->SelectedItem()) + 1; I < static_cast<int>(Items.size()); ++I)
        if (Items[I]->IsLink()) return FData->SetSelectedItem(Items[I]);
}

void TVexaHTMLRender::SelectPrevLink() {
    if (!FData) return;
    const auto& Items = FData->Items();
    int From = IndexIn(Items, FData->SelectedItem());
    // No selection counts as one past the end, so with 5 items the search begins at index 4.
    if (From < 0) From = static_cast<int>(Items.size());
    for (int I = From - 1; I >= 0; --I)
        if (Items[I]->IsLink()) return FData->SetSelectedItem(Items[I]);
}

void TVexaHTMLRender::SelectNextSuitableItem() { StepSelection(FData, true); }

void TVexaHTMLRender::SelectPrevSuitableItem() { StepSelection(FData, false); }

TVexaHTMLInputItem* TVexaHTMLRender::FindInputItemByName(const String& AName, const TVexaHTMLItem* FindFrom) {
    if (!FData) return nullptr;
    const auto& List = FData->ControlsArray();
    // The 1 is added before the cast, so -1 becomes 0 instead of a huge index. Passing the
    // previous result as FindFrom continues with the next input of the same name.
    for (size_t I = static_cast<size_t>(IndexIn(List, FindFrom) + 1); I < List.size(); ++I) {
        auto* Input = dynamic_cast<TVexaHTMLInputItem*>(List[I]);
        if (Input && Input->Name() == AName) return Input;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Transfers
// ---------------------------------------------------------------------------

void TVexaHTMLRender::MouseMoveTransfer(TShiftState Shift, int X, int Y, TRect R) {
    if (!FData) return;
    TVexaHTMLItem* Item = ItemAt(TPoint(X, Y), TPoint(0, 0), R);
    // The cast yields null for empty space and for other kinds of item, so leaving an input clears
    // the active item.
    FData->SetActiveItem(dynamic_cast<TVexaHTMLInputItem*>(Item));
}

void TVexaHTMLRender::ClickTransfer(int X, int Y, TRect R) {
    if (!FData) return;
    TVexaHTMLItem* Item = ItemAt(TPoint(X, Y), TPoint(0, 0), R);
    // Dropped before the hit is examined, so a click on empty space, or on a link while
    // FLinkSelect is off, leaves nothing selected.
    FData->SetSelectedItem(nullptr);
    if (!Item) return;
    if (auto* Input = dynamic_cast<TVexaHTMLInputItem*>(Item)) {
        FData->SetSelectedItem(Input);
        // Input may be gone after this call, because the check's handler can replace the text;
        // select it before and do not touch it afterwards.
        Input->Click();
    } else if (Item->IsLink() && FLinkSelect) {
        FData->SetSelectedItem(Item);
    }
    Change();
}

void TVexaHTMLRender::KeyDownTransfer(Word& Key, TShiftState Shift) {
    if (!FData) return;
    if (Key == VK_TAB) {
        // Tab combined with modifiers other than Shift alone moves nothing, though Change still
        // runs.
        if (Shift.Empty()) SelectNextSuitableItem();
        else if (Shift == TShiftState{ssShift}) SelectPrevSuitableItem();
        Change();
        return;
    }
    if (auto* Input = dynamic_cast<TVexaHTMLInputItem*>(FData->SelectedItem())) Input->KeyDownTransfer(Key, Shift);
}

// Positions in mouse messages are the host's client coordinates; the transfers take
// them relative to the text rectangle of the last painting.
void TVexaHTMLRender::HookBeforeProcess(TObject* Sender, TMessage& Message, bool& Handled) {
    if (!FData || FDestroying) return;
    const TPoint Corner(FData->Rect().Left, FData->Rect().Top);
    switch (Message.Msg) {
        case WM_KEYDOWN: {
            Word Key = LOWORD(Message.WParam);
            KeyDownTransfer(Key, KeyDataToShiftState(Message.LParam));
            // Only the low word is replaced, so a change a transfer makes to Key reaches the
            // message and the upper bits survive.
            Message.WParam = (Message.WParam & ~WPARAM(0xFFFF)) | Key;
            break;
        }
        case WM_MOUSEMOVE:
            // The macros extract signed values, so positions left of or above the client area stay
            // negative. A message at X = 50 with Corner.X = 10 gives 40.
            MouseMoveTransfer(MouseKeysToShiftState(Message.WParam), GET_X_LPARAM(Message.LParam) - Corner.X,
                              GET_Y_LPARAM(Message.LParam) - Corner.Y, FData->Rect());
            break;
        case WM_LBUTTONUP:
            ClickTransfer(GET_X_LPARAM(Message.LParam) - Corner.X, GET_Y_LPARAM(Message.LParam) - Corner.Y,
                          FData->Rect());
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// Input items
// ---------------------------------------------------------------------------

void TVexaHTMLInputItem::SetChecked(bool Value) {
    // An unchanged state ends here, without unchecking others or firing events.
    if (Value == FChecked) return;
    if (Value && FInputType == itRadioButton && FTag > 0 && Owner()) {
        for (TVexaHTMLItem* Item : Owner()->ControlsArray()) {
            auto* Other = dynamic_cast<TVexaHTMLInputItem*>(Item);
            // The others are cleared through the field, not SetChecked, so the event fires only
            // for the button being checked.
            if (Other && Other != this && Other->FInputType == itRadioButton && Other->FTag == FTag)
                Other->FChecked = false;
        }
    }
    // Stored before the event, so the handler sees the new state.
    FChecked = Value;
    TVexaHTMLRender* Render = Owner() ? Owner()->Render() : nullptr;
    if (!Render) return;
    if (Render->OnInputItemChecked()) Render->OnInputItemChecked()(Render, this);
    Render->Change();
}

// The check's handler may prepare another text, which frees this item: nothing of it
// is used once the state is set.
void TVexaHTMLInputItem::Click() {
    TVexaHTMLRender* Render = Owner() ? Owner()->Render() : nullptr;
    SetChecked(!FChecked);
    if (Render) Render->Change();
}

void TVexaHTMLInputItem::KeyDownTransfer(Word& Key, TShiftState Shift) {
    if (Key != VK_SPACE) return;
    // Space on a radio button that is already checked ends in SetChecked's early return.
    SetChecked(FInputType == itCheckBox ? !FChecked : true);
}

} // namespace vexa
