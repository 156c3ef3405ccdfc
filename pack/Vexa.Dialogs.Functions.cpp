// Unit Vexa.Dialogs: the one-call functions — a message, a question or a value in one
// call — and the entry points of the builders. Each function owns its dialog for
// exactly the call, so it is freed on every path, exceptions included.
#include "Vexa.Dialogs.h"

#include <memory>

namespace vexa {

using namespace vcl;

namespace {

// OK when the set has it, else Yes, else Retry.
TMsgDlgBtn ShortFormDefault(TMsgDlgButtons AButtons) {
    // The tests run in order: {mbYes, mbNo} gives mbYes, and a set with both OK and Yes gives
    // mbOK. mbRetry is returned without looking in the set.
    if (AButtons.Contains(mbOK)) return mbOK;
    if (AButtons.Contains(mbYes)) return mbYes;
    return mbRetry;
}

// An input dialog asking for one value, with OK as the default.
std::unique_ptr<TVexaInputDialog> NewQuery(const String& ACaption, const String& APrompt,
                                           TVexaInputDialogType AInputType, const String& AValue) {
    // The dialog has no owner component, so the returned pointer is the only thing that frees it.
    auto Dialog = std::make_unique<TVexaInputDialog>(nullptr);
    Dialog->SetInputType(AInputType);
    Dialog->SetButtons({tcbOk, tcbCancel});
    Dialog->SetDefaultButton(tcbOk);
    Dialog->SetCaption(ACaption);
    Dialog->SetText(APrompt);
    // No input control exists yet, so the value waits in the dialog's text buffer until
    // DoDialogConstructed moves it into the new control.
    Dialog->SetInputValue(AValue);
    return Dialog;
}

// Copies the entries, so the dialog never works on the caller's list; a null list counts as an
// empty one.
std::vector<String> ItemsOf(const TStrings* AItems) {
    std::vector<String> Result;
    if (!AItems) return Result;
    for (int I = 0; I < AItems->Count(); ++I) Result.push_back(AItems->Strings(I));
    return Result;
}

} // namespace

// ---------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------

void TVexaDialogs::ShowMessage(const String& AMessage) { ShowMessage(AMessage, -1, -1); }

// With OK as the only button the result tells nothing, so it is dropped.
void TVexaDialogs::ShowMessage(const String& AMessage, int AX, int AY) {
    MessageDlg(AMessage, mtCustom, {mbOK}, 0, AX, AY);
}

// The shorter overloads each fill in one more argument and pass the call on: here the position -1,
// -1, next an empty help file, then the default button.
int TVexaDialogs::MessageDlg(const String& AMessage, TMsgDlgType ADlgType, TMsgDlgButtons AButtons,
                             int AHelpContext) {
    return MessageDlg(AMessage, ADlgType, AButtons, AHelpContext, -1, -1);
}

int TVexaDialogs::MessageDlg(const String& AMessage, TMsgDlgType ADlgType, TMsgDlgButtons AButtons,
                             int AHelpContext, int AX, int AY) {
    return MessageDlg(AMessage, ADlgType, AButtons, AHelpContext, String(), AX, AY);
}

// Picks the default button from the set; callers who want another one use the overload that takes
// ADefaultButton.
int TVexaDialogs::MessageDlg(const String& AMessage, TMsgDlgType ADlgType, TMsgDlgButtons AButtons,
                             int AHelpContext, const String& AHelpFile, int AX, int AY) {
    return MessageDlg(AMessage, ADlgType, AButtons, ShortFormDefault(AButtons), AHelpContext, AHelpFile, AX, AY);
}

// Every other message function ends here. All properties are set before Execute, which runs the
// dialog and gives the result returned to the caller.
int TVexaDialogs::MessageDlg(const String& AMessage, TMsgDlgType ADlgType, TMsgDlgButtons AButtons,
                             TMsgDlgBtn ADefaultButton, int AHelpContext, const String& AHelpFile, int AX, int AY) {
    TVexaMessageDialog Dialog(nullptr);
    // Read at each call, so a changed mode applies from the next message on.
    Dialog.SetPlatformMode(DialogsPlatformMode);
    Dialog.SetInstruction(String());
    Dialog.SetMessage(AMessage);
    Dialog.SetDlgType(ADlgType);
    Dialog.SetButtons(AButtons);
    Dialog.SetDefaultButton(ADefaultButton);
    Dialog.SetX(AX);
    Dialog.SetY(AY);
    Dialog.SetHelpFile(AHelpFile);
    Dialog.SetHelpContext(AHelpContext);
    return Dialog.Execute();
}

void TVexaDialogs::QuickInfo(const String& AMessage) { MessageDlg(AMessage, mtInformation, {mbOK}, 0); }

void TVexaDialogs::QuickWarning(const String& AMessage) { MessageDlg(AMessage, mtWarning, {mbOK}, 0); }

void TVexaDialogs::QuickError(const String& AMessage) { MessageDlg(AMessage, mtError, {mbOK}, 0); }

// Only mrYes counts as agreement; any other result of the dialog gives false.
bool TVexaDialogs::QuickQuestion(const String& AMessage) {
    return MessageDlg(AMessage, mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

// ---------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------

bool TVexaDialogs::InputQuery(const String& ACaption, const String& APrompt, String& AValue) {
    return InputQuery(ACaption, APrompt, AValue, std::vector<String>(), itEdit);
}

bool TVexaDialogs::InputQuery(const String& ACaption, const String& APrompt, TDateTime& AValue) {
    String Text = DateToStr(AValue);
    if (!InputQuery(ACaption, APrompt, Text, std::vector<String>(), itDateTimePicker)) return false;
    AValue = StrToDate(Text);
    return true;
}

// A list of choices without a type means a pick-only combo. The entry equal to AValue, ignoring
// ASCII case, starts selected; if there is none, nothing is selected.
bool TVexaDialogs::InputQuery(const String& ACaption, const String& APrompt, String& AValue,
                              const std::vector<String>& AItems) {
    return InputQuery(ACaption, APrompt, AValue, AItems, itComboList);
}

bool TVexaDialogs::InputQuery(const String& ACaption, const String& APrompt, String& AValue, TStrings* AItems,
                              TVexaInputDialogType AInputType) {
    return InputQuery(ACaption, APrompt, AValue, ItemsOf(AItems), AInputType);
}

bool TVexaDialogs::InputQuery(const String& ACaption, const String& APrompt, String& AValue,
                              const std::vector<String>& AItems, TVexaInputDialogType AInputType) {
    std::unique_ptr<TVexaInputDialog> Dialog = NewQuery(ACaption, APrompt, AInputType, AValue);
    // The items must be in place before Execute, because the combo box copies them while the form
    // is being built. The other input types don't show them.
    for (const String& Item : AItems) Dialog->InputItems()->Add(Item);
    // Leaves AValue as the caller passed it unless the dialog ended with OK.
    if (Dialog->Execute() != mrOk) return false;
    // The form's control is gone by now; the dialog saved its value into the text buffer when the
    // form was destroyed, and InputValue reads it from there.
    AValue = Dialog->InputValue();
    return true;
}

// Cancelling returns ADefault, so the caller can't tell it from OK on an unchanged value;
// InputQuery reports the difference.
String TVexaDialogs::InputBox(const String& ACaption, const String& APrompt, const String& ADefault) {
    return InputBox(ACaption, APrompt, ADefault, nullptr, itEdit);
}

String TVexaDialogs::InputBox(const String& ACaption, const String& APrompt, const String& ADefault,
                              TStrings* AItems, TVexaInputDialogType AInputType) {
    std::unique_ptr<TVexaInputDialog> Dialog = NewQuery(ACaption, APrompt, AInputType, ADefault);
    // Copies the entries into the dialog's own list, so AItems stays the caller's. With null that
    // list is left as it is.
    if (AItems) Dialog->SetInputItems(AItems);
    return Dialog->Execute() == mrOk ? Dialog->InputValue() : ADefault;
}

// ---------------------------------------------------------------------------------
// The builders' entry points
// ---------------------------------------------------------------------------------

TVexaDialogs::TTaskBuilder TVexaDialogs::Task(const String& ACaption, const String& ATitle, const String& AText) {
    return Task(ACaption, ATitle, AText, tdiInformation);
}

// Fills in a task dialog but does not run it; the caller gets it wrapped in a builder.
TVexaDialogs::TTaskBuilder TVexaDialogs::Task(const String& ACaption, const String& ATitle, const String& AText,
                                              TVexaTaskDialogIcon AIcon) {
    auto Dialog = std::make_unique<TVexaTaskDialog>(nullptr);
    Dialog->SetPlatformMode(DialogsPlatformMode);
    Dialog->SetCaption(ACaption);
    Dialog->SetTitle(ATitle);
    Dialog->SetText(AText);
    Dialog->SetMainIcon(AIcon);
    // Drops whatever buttons the dialog was constructed with, so the builder starts from an empty
    // set.
    Dialog->SetButtons({});
    // Until release the unique_ptr frees the dialog if a setter throws; from then on the holder
    // has it.
    return TTaskBuilder(THolder<TVexaTaskDialog>::Make(Dialog.release()));
}

TVexaDialogs::TInputBuilder TVexaDialogs::Input(const String& ACaption, const String& ATitle, const String& AText) {
    return Input(ACaption, ATitle, AText, itEdit, tdiQuestion);
}

TVexaDialogs::TInputBuilder TVexaDialogs::Input(const String& ACaption, const String& ATitle, const String& AText,
                                                TVexaInputDialogType AInputType) {
    return Input(ACaption, ATitle, AText, AInputType, tdiQuestion);
}

// The shorter overloads end here, with itEdit and tdiQuestion as their defaults. The new dialog is
// handed over as in Task, with its buttons emptied too.
TVexaDialogs::TInputBuilder TVexaDialogs::Input(const String& ACaption, const String& ATitle, const String& AText,
                                                TVexaInputDialogType AInputType, TVexaTaskDialogIcon AIcon) {
    auto Dialog = std::make_unique<TVexaInputDialog>(nullptr);
    Dialog->SetCaption(ACaption);
    Dialog->SetTitle(ATitle);
    Dialog->SetText(AText);
    Dialog->SetInputType(AInputType);
    Dialog->SetMainIcon(AIcon);
    Dialog->SetButtons({});
    return TInputBuilder(THolder<TVexaInputDialog>::Make(Dialog.release()));
}

} // namespace vexa
