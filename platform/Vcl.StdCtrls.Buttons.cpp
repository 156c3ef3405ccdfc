// Push buttons, check boxes and radio buttons, and what they push to their windows
// (the button peers of Vcl.StdCtrls.Peer.h).
#include "Vcl.StdCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.Peer.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

// Turns window notifications, accelerators and dialog keys into state changes and Click calls for
// push buttons, check boxes and radio buttons. The controls' fields hold the state, and the Push
// methods copy it to the window's peer. PeerAs gives null when there is no peer of the wanted
// type, and the push is then skipped. InitializePeer sends the state gathered before the window
// existed.
template <typename P>
P* PeerAs(const TWinControl* Control) {
    return dynamic_cast<P*>(Control->Peer());
}

} // namespace

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
    // Clicks come from the widget's own notification (BN_CLICKED), which also covers
    // the keyboard; the generic press-and-release click would fire twice.
    SetControlStyle(ControlStyle() - csClickEvents - csDoubleClicks);
    SetTabStop(true);
}

void TButtonControl::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_COMMAND) CNCommand(Message);
    else TWinControl::Dispatch(Message);
}

// The high word of WParam holds the notification code; codes other than BN_CLICKED are dropped.
void TButtonControl::CNCommand(TMessage& Message) {
    if (HIWORD(Message.WParam) == BN_CLICKED) Click();
}

void TButtonControl::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    PushWordWrap();
}

void TButtonControl::CMTextChanged(TMessage& Message) {
    TWinControl::CMTextChanged(Message);
    PushCaption();
}

TCustomButton::TCustomButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 75, 25);
}

void TCustomButton::SetDefault(bool Value) {
    if (FDefault == Value) return;
    FDefault = Value;
    TCustomForm* Form = GetParentForm(this);
    // The focused control is passed in because a focused button outranks the default one: setting
    // Default while another button has the focus does not make this one active.
    UpdateActive(Form ? Form->ActiveControl() : nullptr);
}

void TCustomButton::SetElevationRequired(bool Value) {
    if (FElevationRequired == Value) return;
    FElevationRequired = Value;
    PushButtonLook();
}

// Decides which button answers Enter. With OK as default, focusing Cancel makes Cancel active and
// OK inactive; moving on to an edit box, or to no control (null), makes OK active again.
void TCustomButton::UpdateActive(TWinControl* FocusedControl) {
    const bool WasActive = FActive;
    if (dynamic_cast<TCustomButton*>(FocusedControl)) FActive = FocusedControl == this;
    else FActive = FDefault;
    if (WasActive != FActive) PushButtonLook();
}

void TCustomButton::Click() {
    // Set before the base Click, so an OnClick handler finds the result in place and can still
    // change it.
    if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TCustomButton::CMDialogKey(TMessage& Message) {
    const Word Key = static_cast<Word>(Message.WParam);
    const bool Plain = KeyDataToShiftState(Message.LParam).Empty();
    // Enter goes to the active button, which need not be the default one; Escape goes to a Cancel
    // button. With a modifier held, or when the button is disabled or hidden, the key passes to
    // the base class.
    if (((Key == VK_RETURN && FActive) || (Key == VK_ESCAPE && FCancel)) && Plain && IsEnabledInParents() &&
        Showing()) {
        Click();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogKey(Message);
}

void TCustomButton::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
        // Clicks without taking the focus, unlike the check box and radio button accelerators.
        Click();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(Message);
}

void TCustomButton::CMFocusChanged(TMessage& Message) {
    // LParam carries a pointer to the newly focused control.
    UpdateActive(reinterpret_cast<TWinControl*>(Message.LParam));
    TButtonControl::CMFocusChanged(Message);
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
    // Comes before the equality test, so asking an unchecked box for a grayed state it does not
    // allow changes nothing and fires no click.
    if (Value == cbGrayed && !FAllowGrayed) Value = cbUnchecked;
    if (FState == Value) return;
    FState = Value;
    PushCheckState();
    // A change made from code clicks too, unless clicks are disabled. It comes last, when the
    // field and the window already agree, because the handler may read the state or free the
    // control.
    if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetAllowGrayed(bool Value) {
    if (FAllowGrayed == Value) return;
    FAllowGrayed = Value;
    // The flag is already off here; a grayed box becomes unchecked, which counts as a change and
    // may click.
    if (!Value && FState == cbGrayed) SetState(cbUnchecked);
    // Needed even when the state stays the same, since the peer receives FAllowGrayed along with
    // it.
    PushCheckState();
}

void TCustomCheckBox::SetAlignment(TLeftRight Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    PushCheckState();
}

// With grayed allowed the cycle is unchecked, grayed, checked, unchecked; otherwise it alternates
// between checked and unchecked.
void TCustomCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

// The widget toggled itself; the control decides the state and fires OnClick once.
void TCustomCheckBox::CNCommand(TMessage& Message) {
    if (HIWORD(Message.WParam) != BN_CLICKED) return;
    // Toggle can run an OnClick handler that frees this control; the watch tells whether its
    // members may still be touched.
    TControlWatch Watch(this);
    Toggle();
    if (!Watch.Freed()) PushCheckState();
}

void TCustomCheckBox::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        // After this call only Message is used, as the click handler may have freed the control.
        Toggle();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(Message);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    // The tab stop follows the check, so Tab reaches the checked button of a group and skips those
    // that were turned off.
    SetTabStop(Value);
    PushCheckState();
    if (Value) {
        // Runs before Click, so the handler sees a single checked button in the group. Turning a
        // sibling off skips this block, so the calls do not recurse further and the sibling fires
        // no click.
        TurnSiblingsOff();
        if (!ClicksDisabled()) Click();
    }
}

// The group is the set of radio buttons directly under one parent; separate groups need separate
// parents.
void TRadioButton::TurnSiblingsOff() {
    TWinControl* P = Parent();
    if (!P) return;
    for (int I = 0; I < P->ControlCount(); ++I)
        if (auto* Sibling = dynamic_cast<TRadioButton*>(P->Controls(I)); Sibling && Sibling != this)
            Sibling->SetChecked(false);
}

void TRadioButton::CNCommand(TMessage& Message) {
    if (HIWORD(Message.WParam) != BN_CLICKED) return;
    // A click on a checked radio button keeps it checked.
    TControlWatch Watch(this);
    SetChecked(true);
    // SetChecked returns early when the button was already checked, so this push is what brings
    // the window back in line with FChecked.
    if (!Watch.Freed()) PushCheckState();
}

void TRadioButton::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        // On a button already checked this only leaves the focus moved; no click fires.
        SetChecked(true);
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(Message);
}

void TRadioButton::WMGetDlgCode(TMessage& Message) {
    TButtonControl::WMGetDlgCode(Message);
    // Added to the base class's answer, so its codes stay; the flag tells Windows dialog handling
    // that this is a radio button.
    Message.Result |= DLGC_RADIOBUTTON;
}

// ---- the windows -----------------------------------------------------------------------------

void TButtonControl::PushCaption() {
    if (auto* P = PeerAs<TButtonControlPeer>(this)) P->SetCaption(Caption());
}

void TButtonControl::PushWordWrap() {
    if (auto* P = PeerAs<TButtonControlPeer>(this)) P->SetWordWrap(FWordWrap);
}

TWinControlPeer* TCustomButton::CreatePeer() { return CreateButtonPeer(this); }

// The base class sets up the peer first, then the caption and look are sent.
void TCustomButton::InitializePeer() {
    TButtonControl::InitializePeer();
    PushCaption();
    PushButtonLook();
}

// Without a button peer, FActive and FElevationRequired simply wait in their fields until
// InitializePeer calls this again.
void TCustomButton::PushButtonLook() {
    auto* P = PeerAs<TButtonPeer>(this);
    if (!P) return;
    P->SetActive(FActive);
    P->SetShield(FElevationRequired);
}

TWinControlPeer* TCustomCheckBox::CreatePeer() { return CreateCheckBoxPeer(this); }

void TCustomCheckBox::InitializePeer() {
    TButtonControl::InitializePeer();
    PushCaption();
    PushWordWrap();
    PushCheckState();
}

void TCustomCheckBox::PushCheckState() {
    auto* P = PeerAs<TCheckBoxPeer>(this);
    if (!P) return;
    // State and permission travel together, so the peer learns whether grayed is allowed whenever
    // it is given a state.
    P->SetState(FState, FAllowGrayed);
    P->SetAlignment(FAlignment);
}

TWinControlPeer* TRadioButton::CreatePeer() { return CreateRadioButtonPeer(this); }

void TRadioButton::InitializePeer() {
    TButtonControl::InitializePeer();
    PushCaption();
    PushWordWrap();
    PushCheckState();
}

// Sends only this button's check; siblings push their own when TurnSiblingsOff changes them.
void TRadioButton::PushCheckState() {
    auto* P = PeerAs<TRadioButtonPeer>(this);
    if (!P) return;
    P->SetChecked(FChecked);
    P->SetAlignment(FAlignment);
}

} // namespace vcl
