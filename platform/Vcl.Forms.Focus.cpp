// Forms: activation, the focused control, dialog keys and saving and restoring
// the focus around a modal window.
#include "Vcl.Forms.h"

#include <vector>

#include "Vcl.StdCtrls.h"

namespace vcl {

// ---- activation and focus ------------------------------------------------------------------------

void TCustomForm::Activate() {
    if (FOnActivate) FOnActivate(this);
}

void TCustomForm::Deactivate() {
    if (FOnDeactivate) FOnDeactivate(this);
}

void TCustomForm::CMActivate(TMessage& Message) {
    FActive = true;
    FFormState += fsActivated;
    Activate();
    // Give the focus back to the control that had it, or to the first one that can take it.
    TWinControl* Target = FActiveControl;
    if (!Target || !Target->CanFocus() || !ContainsControl(Target)) Target = FindNextControl(nullptr, true, true, false);
    if (Target && Target->CanFocus()) FocusControl(Target);
}

void TCustomForm::CMDeactivate(TMessage& Message) {
    FActive = false;
    Deactivate();
}

void TCustomForm::WMActivate(TMessage& Message) {
    DefaultHandler(Message);
    if (LOWORD(Message.WParam) != WA_INACTIVE && Screen && Visible() && Screen->FocusedForm() != this &&
        (!Application || !Application->ModalForm() || Application->ModalForm() == this))
        Screen->SetFocusedForm(this);
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
    if (FActiveControl == Control) return;
    if (Control && (Control == this || GetParentForm(Control) != this || !Control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = Control;
    if (FActive && Control) FocusControl(Control);
}

void TCustomForm::FocusControl(TWinControl* Control) {
    if (!Control) return;
    if (!Control->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // A hidden form only remembers the control; showing it gives the focus.
    if (!Visible()) {
        FActiveControl = Control;
        return;
    }
    if (Screen && Screen->FocusedForm() != this) Screen->SetFocusedForm(this);
    // An enter handler may pass the focus on (a container to its first control): the
    // window system's focus then follows that control, not this one.
    if (SetFocusedControl(Control)) Control->FocusPeer();
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (Control == this) Control = nullptr;
    if (Control && GetParentForm(Control) != this) return false;
    if (FFocusedControl == Control) {
        if (Control) FActiveControl = Control;
        return true;
    }
    TWinControl* Old = FFocusedControl;
    FFocusedControl = Control;
    if (Control) {
        FActiveControl = Control;
        FLastFocusedControl = Control;
    }
    // Leave the old chain up to the common parent, then enter the new chain top-down.
    // The chain to enter is known first: an exit handler may free the control it is
    // called for (an inline editor that commits and goes), even with the chain above it.
    std::vector<TWinControl*> Entered;
    for (TWinControl* C = Control; C && C != this && !(Old && C->ContainsControl(Old)); C = C->Parent())
        Entered.push_back(C);
    for (TWinControl* C = Old; C && C != this && !(Control && C->ContainsControl(Control));) {
        TWinControl* Up = C->Parent();
        TControlWatch UpWatch(Up);
        C->Perform(CM_EXIT, 0, 0);
        if (FFocusedControl != Control) return false;   // an exit handler moved the focus on
        if (UpWatch.Freed()) break;
        C = Up;
    }
    for (auto It = Entered.rbegin(); It != Entered.rend(); ++It) {
        (*It)->Perform(CM_ENTER, 0, 0);
        if (FFocusedControl != Control) return false;
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    if (Screen) Screen->ActiveControlChanged();
    return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (!Control) return;
    if (Control->ContainsControl(FFocusedControl)) {
        FFocusedControl = nullptr;
        if (Screen) Screen->ActiveControlChanged();
    }
    if (Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    if (Control->ContainsControl(FLastFocusedControl)) FLastFocusedControl = nullptr;
}

void TCustomForm::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (Screen) Screen->SetFocusedForm(this);
}

bool TCustomForm::CanFocus() const { return Visible() && Enabled(); }

// ---- keys -------------------------------------------------------------------------------------------

void TCustomForm::KeyDown(Word& Key, TShiftState Shift) { TWinControl::KeyDown(Key, Shift); }
void TCustomForm::KeyUp(Word& Key, TShiftState Shift) { TWinControl::KeyUp(Key, Shift); }
void TCustomForm::KeyPress(WideChar& Key) { TWinControl::KeyPress(Key); }

// Tab walks the tab order, arrows move among the active control's siblings; the
// rest (Enter, Esc) is offered to the controls (default and cancel buttons).
void TCustomForm::CMDialogKey(TMessage& Message) {
    if (GetKeyState(VK_MENU) >= 0) {
        const Word Key = static_cast<Word>(Message.WParam);
        const TShiftState Shift = KeyDataToShiftState(Message.LParam);
        if (Key == VK_TAB && !Shift.Contains(ssCtrl)) {
            UpdateUIState(Key);
            SelectNext(FActiveControl, !Shift.Contains(ssShift), true);
            Message.Result = 1;
            return;
        }
        if ((Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) && FActiveControl &&
            FActiveControl->Parent()) {
            UpdateUIState(Key);
            TWinControl* From = FActiveControl;
            From->Parent()->SelectNext(From, Key == VK_RIGHT || Key == VK_DOWN, false);
            // The arrows choose as they move through radio buttons: the one they reach
            // is clicked, as the platform's dialog manager does.
            if (FActiveControl && FActiveControl != From &&
                (FActiveControl->Perform(WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
                FActiveControl->Perform(CN_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0);
            Message.Result = 1;
            return;
        }
    }
    TWinControl::CMDialogKey(Message);
}

// ---- focus state ------------------------------------------------------------------------------------

TFocusState SaveFocusState() {
    TFocusState State;
    if (!Screen) return State;
    if (TCustomForm* Form = Screen->FocusedForm(); Form && Form->HandleAllocated()) State.FocusedForm = Form->Handle();
    if (TWinControl* Control = Screen->ActiveControl(); Control && Control->HandleAllocated())
        State.ActiveControl = Control->Handle();
    return State;
}

void RestoreFocusState(const TFocusState& FocusState) {
    if (!Screen) return;
    auto* Form = dynamic_cast<TCustomForm*>(FindControl(FocusState.FocusedForm));
    if (!Form || !Form->Visible()) return;
    Screen->SetFocusedForm(Form);
    if (TWinControl* Control = FindControl(FocusState.ActiveControl);
        Control && GetParentForm(Control) == Form && Control->CanFocus())
        Form->FocusControl(Control);
}

} // namespace vcl
