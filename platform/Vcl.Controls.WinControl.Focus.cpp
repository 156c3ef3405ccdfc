// TWinControl: the tab order, taking and losing the focus.
#include "Vcl.Controls.h"

#include <algorithm>
#include <vector>

#include "Vcl.Forms.h"

namespace vcl {

// ---- tab order and focus ------------------------------------------------------------------

int TWinControl::TabOrder() const {
    // The result is -1 both without a parent and when the parent's tab list doesn't hold this
    // control.
    if (!Parent()) return -1;
    const auto& List = Parent()->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    return It == List.end() ? -1 : static_cast<int>(It - List.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (!Parent()) return;
    auto& List = Parent()->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end()) return;
    List.erase(It);
    // The control is already out of the list, so the size is the last valid position: with four
    // entries at first, a Value of 9 becomes 3 and the control goes to the end.
    Value = std::clamp(Value, 0, static_cast<int>(List.size()));
    List.insert(List.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

bool TWinControl::CanFocus() const {
    const TCustomForm* Form = GetParentForm(const_cast<TWinControl*>(this));
    // Without a parent form nothing can take the focus, whatever the control's own state.
    if (!Form) return false;
    // The form itself may still be hidden: its active control is focused when it shows.
    for (const TControl* C = this; C && C != Form; C = C->Parent())
        if (!C->Visible() || !C->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    const TCustomForm* Form = GetParentForm(const_cast<TWinControl*>(this));
    if (!Form) return false;
    // The form counts as focused only while none of its controls holds the focus.
    if (Form == this) return Screen && Screen->FocusedForm() == Form && !Form->FocusedControl();
    return Form->FocusedControl() == this && Screen && Screen->FocusedForm() == Form;
}

void TWinControl::SetFocus() {
    // With a form, the decision is left to FocusControl. Without one CanFocus is false as well, so
    // the call ends in the exception.
    if (TCustomForm* Form = GetParentForm(this)) {
        Form->FocusControl(this);
        return;
    }
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
}

// Lists the tree depth first: a container comes directly before its own children, and each level
// follows its FTabList. The control the search starts from isn't included.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    for (TWinControl* C : FTabList) {
        List.push_back(C);
        C->GetTabOrderList(List);
    }
}

// Walks the flattened tab order in a circle from CurControl and returns the first control that
// passes the checks, or null. CurControl itself is tried last, so it is returned when it alone
// qualifies.
TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    if (List.empty()) return nullptr;
    const int Count = static_cast<int>(List.size());
    auto Found = std::find(List.begin(), List.end(), CurControl);
    // When CurControl isn't in the list, the start is chosen so that the first step lands on an
    // end: forward from Count - 1 to 0, backward from 0 to Count - 1.
    int Start = Found == List.end() ? (GoForward ? Count - 1 : 0) : static_cast<int>(Found - List.begin());
    int I = Start;
    do {
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        TWinControl* C = List[static_cast<size_t>(I)];
        // The list holds all levels, so CheckParent is what limits the search to direct children.
        if (C->CanFocus() && (!CheckTabStop || C->TabStop()) && (!CheckParent || C->Parent() == this))
            return C;
    } while (I != Start);
    return nullptr;
}

void TWinControl::UpdateUIState(Word CharCode) {
    const bool MovesFocus = CharCode == VK_TAB || CharCode == VK_LEFT || CharCode == VK_RIGHT || CharCode == VK_UP ||
                            CharCode == VK_DOWN;
    if (MovesFocus && FPeer) FPeer->ShowFocusCues();
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // A search by tab stop covers all levels; one that ignores tab stops stays among the direct
    // children.
    if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        Next->SetFocus();
}

// ---- focus messages ----------------------------------------------------------------------------

void TWinControl::WMSetFocus(TMessage& Message) {
    // The default handling comes first, then the form learns which control has the focus. A form
    // doesn't report itself, which fits Focused: there the form has the focus when it has no
    // focused control.
    DefaultHandler(Message);
    if (TCustomForm* Form = GetParentForm(this); Form && Form != this) Form->SetFocusedControl(this);
}

void TWinControl::WMKillFocus(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMEnter(TMessage& Message) { DoEnter(); }
void TWinControl::CMExit(TMessage& Message) { DoExit(); }

void TWinControl::DoEnter() {
    if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
    if (FOnExit) FOnExit(this);
}

// A windowed child's default handling broadcasts the message again, so it travels down the tree
// until a handler sets a result.
void TWinControl::CMFocusChanged(TMessage& Message) { Broadcast(Message); }

} // namespace vcl
