// Unit Vexa.Dialogs: the task dialog component's construction, properties,
// assignment, notifications and navigation.
#include "Vexa.Dialogs.h"

#include "Vcl.Forms.h"

namespace vexa {

using namespace vcl;

const char* const SVexaNavigationNotAllowed = "Navigation is not allowed outside of execution.";
const char* const SVexaDialogAlreadyRunning =
    "The dialog is already running; it cannot be executed again until it has closed.";
const char* const SVexaCaptionCannotBeEmpty = "Caption cannot be empty";

// ---------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------

TVexaCustomTaskDialog::TVexaCustomTaskDialog(TComponent* AOwner) : TComponent(AOwner) {
    // The collections get the dialog as their owner, and their items later ask it for identifiers
    // and flags.
    FProgressBar = std::make_unique<TVexaTaskDlgProgressBar>(this);
    FCustomButtons = std::make_unique<TVexaTaskDlgButtons>(this);
    FRadioButtons = std::make_unique<TVexaTaskDlgRadioButtons>(this);
    FButtons = {tcbOk, tcbCancel};
    FDefaultButton = tcbOk;
    FMainIcon = tdiInformation;
    FRealMainIcon = std::make_unique<TIcon>();
    FCustomMainIcon = std::make_unique<TIcon>();
    FCustomFooterIcon = std::make_unique<TIcon>();
    // The callbacks hold a bare pointer to this dialog, which is why the destructor takes them off
    // again.
    FCustomMainIcon->SetOnChange([this](TObject* Sender) { CustomIconChange(Sender); });
    FCustomFooterIcon->SetOnChange([this](TObject* Sender) { CustomIconChange(Sender); });
    FFooterIcon = tdiNone;
    FRealFooterIcon = std::make_unique<TIcon>();
    FFlags = {tdfAllowDialogCancellation};
    // The updates come last, when the icon kinds and all the icon objects they may work with are
    // in place.
    UpdateMainIcon();
    UpdateFooterIcon();
}

TVexaCustomTaskDialog::~TVexaCustomTaskDialog() {
    // A dialog can be freed while it is still running, for instance from one of its own events;
    // the run has to be ended before any member goes.
    if (FRun) EndRunOfFreedDialog();
    // The icon objects outlive this destructor's body, so a late change must not call back into a
    // dialog that is half gone.
    FCustomMainIcon->SetOnChange(nullptr);
    FCustomFooterIcon->SetOnChange(nullptr);
    // The items leave while the dialog they report to is still whole.
    FCustomButtons.reset();
    FRadioButtons.reset();
}

// ---------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------

void TVexaCustomTaskDialog::SetCustomButtons(TVexaTaskDlgButtons* Value) {
    // Copies the items into the dialog's own collection; Value remains the caller's. Assigning the
    // collection to itself does nothing.
    if (Value != FCustomButtons.get()) FCustomButtons->Assign(Value);
}

void TVexaCustomTaskDialog::SetRadioButtons(TVexaTaskDlgRadioButtons* Value) {
    if (Value != FRadioButtons.get()) FRadioButtons->Assign(Value);
}

void TVexaCustomTaskDialog::SetDefaultButton(TTaskDialogCommonButton Value) {
    if (Value == FDefaultButton) return;
    // Stored before the custom default is cleared. Clearing it runs DefaultChanged, which writes
    // FDefaultButton only when an item becomes the default, so Value stays.
    FDefaultButton = Value;
    // A common default and a custom default exclude each other.
    if (Value != tcbCustomDefault) FCustomButtons->SetDefault(nullptr);
}

void TVexaCustomTaskDialog::SetFlags(TVexaTaskDialogFlags Value) {
    if (Value == FFlags) return;
    const bool Checked = Value.Contains(tdfVerificationFlagChecked);
    // Of all the flags only the verification state is sent to an open dialog; a change of the
    // others is just stored here.
    if (Checked != FFlags.Contains(tdfVerificationFlagChecked))
        SendDialogMessage(TDM_CLICK_VERIFICATION, Checked ? 1 : 0, 0);
    // Stored after the message: if the dialog answers the click by calling DoVerificationClick,
    // that edits FFlags in between, and Value still has the last word.
    FFlags = Value;
}

void TVexaCustomTaskDialog::SetText(const String& Value) {
    if (Value == FText) return;
    FText = Value;
    SetElementText(TDE_CONTENT, Value);
}

void TVexaCustomTaskDialog::SetExpandedInformation(const String& Value) {
    if (Value == FExpandedInformation) return;
    FExpandedInformation = Value;
    SetElementText(TDE_EXPANDED_INFORMATION, Value);
}

void TVexaCustomTaskDialog::SetFooterText(const String& Value) {
    if (Value == FFooterText) return;
    FFooterText = Value;
    SetElementText(TDE_FOOTER, Value);
}

void TVexaCustomTaskDialog::SetTitle(const String& Value) {
    if (Value == FTitle) return;
    FTitle = Value;
    // The title is the dialog's main instruction, the large text in its body, and not the caption
    // of its window.
    SetElementText(TDE_MAIN_INSTRUCTION, Value);
}

void TVexaCustomTaskDialog::SetElementText(UINT Element, const String& Value) {
    // An empty text goes as an empty string, never as nil.
    const std::u16string Text = Utf8ToUtf16(Value);
    // The message is handled before the call returns, so the local UTF-16 buffer lives long
    // enough.
    SendDialogMessage(TDM_SET_ELEMENT_TEXT, Element, reinterpret_cast<LPARAM>(Text.c_str()));
}

// ---------------------------------------------------------------------------------
// Assign
// ---------------------------------------------------------------------------------

void TVexaCustomTaskDialog::Assign(TPersistent* Source) {
    auto* Other = dynamic_cast<TVexaCustomTaskDialog*>(Source);
    if (!Other) return TComponent::Assign(Source);
    // Needed for more than speed: AssignButtons clears the target's collections first, so a dialog
    // assigned to itself would lose its buttons.
    if (Other == this) return;
    FPlatformMode = Other->FPlatformMode;
    FCaption = Other->FCaption;
    // Properties that an open dialog can show at once go through their setters; those without a
    // message are copied straight into the fields.
    SetTitle(Other->FTitle);
    SetText(Other->FText);
    FProgressBar->Assign(Other->FProgressBar.get());
    AssignButtons(*Other);
    FVerificationText = Other->FVerificationText;
    FExpandButtonCaption = Other->FExpandButtonCaption;
    FCollapseButtonCaption = Other->FCollapseButtonCaption;
    SetExpandedInformation(Other->FExpandedInformation);
    SetFlags(Other->FFlags);
    FButtons = Other->FButtons;
    SetFooterText(Other->FFooterText);
    SetMainIcon(Other->FMainIcon);
    SetCustomMainIcon(Other->FCustomMainIcon.get());
    SetFooterIcon(Other->FFooterIcon);
    SetCustomFooterIcon(Other->FCustomFooterIcon.get());
    // Has to follow AssignButtons. Removing or copying custom buttons can leave tcbCustomDefault
    // behind; if the source's default is tcbOk, this call puts it back, and if the source has a
    // custom default, the values already agree and nothing happens.
    SetDefaultButton(Other->FDefaultButton);
}

void TVexaCustomTaskDialog::AssignButtons(const TVexaCustomTaskDialog& Source) {
    // New items draw new identifiers; an item's Assign never copies them.
    FRadioButtons->Clear();
    // Each item is added before it is assigned, because SetDefault and the state messages work
    // only on an item that already has a collection and a dialog.
    for (TVexaTaskDlgRadioButtonItem* From : *Source.FRadioButtons) FRadioButtons->Add()->Assign(From);
    FCustomButtons->Clear();
    for (TVexaTaskDlgButtonItem* From : *Source.FCustomButtons) FCustomButtons->Add()->Assign(From);
}

void TVexaCustomTaskDialog::ForgetItem(const TVexaTaskDlgButtonItem* Item) {
    // Called while the item leaves its collection. The pointer is only compared, and forgetting an
    // item that was not the clicked one changes nothing.
    if (Item == FClicked) FClicked = nullptr;
}

void TVexaCustomTaskDialog::ForgetItem(const TVexaTaskDlgRadioButtonItem* Item) {
    if (Item == FSelected) FSelected = nullptr;
}

// ---------------------------------------------------------------------------------
// Notifications
// ---------------------------------------------------------------------------------

void TVexaCustomTaskDialog::DoButtonClick(int AId, bool& ACanClose) {
    if (!FOnButtonClick) return;
    // A null FClicked means a common button was pressed. Its identifier then serves as the modal
    // result: OK has identifier 1, which is also mrOk. For a custom button the identifier is just
    // a drawn number, so the item's own result is passed.
    FClicked = FCustomButtons->FindById(AId);
    const TModalResult Result = FClicked ? FClicked->ModalResult() : AId;
    FOnButtonClick(this, Result, FClicked, ACanClose);
}

void TVexaCustomTaskDialog::DoDialogConstructed() {
    if (FOnDialogConstructed) FOnDialogConstructed(this);
}

void TVexaCustomTaskDialog::DoDialogCreated() {
    if (FOnDialogCreated) FOnDialogCreated(this);
}

void TVexaCustomTaskDialog::DoDialogDestroyed() {
    if (FOnDialogDestroyed) FOnDialogDestroyed(this);
}

void TVexaCustomTaskDialog::DoExpanded(bool /*AExpanded*/) {
    if (FOnExpanded) FOnExpanded(this);
}

void TVexaCustomTaskDialog::DoHelp() {
    // A help context of zero means that none is set.
    if (FHelpContext == 0) return;
    try {
        Application->HelpContext(FHelpContext);
    } catch (const Exception& E) {
        // A failing help system is reported in a message box, so the exception does not leave this
        // method.
        ShowHelpError(E);
    }
}

void TVexaCustomTaskDialog::DoHyperlinkClick(const String& URL) {
    if (!FOnHyperlinkClick) return;
    FURL = URL;
    FOnHyperlinkClick(this, URL);
}

void TVexaCustomTaskDialog::DoNavigated() {
    if (FOnNavigated) FOnNavigated(this);
}

void TVexaCustomTaskDialog::DoRadioButtonClick(int AId) {
    if (!FOnRadioButtonClick) return;
    FSelected = FRadioButtons->FindById(AId);
    FOnRadioButtonClick(this, FSelected);
}

void TVexaCustomTaskDialog::DoTimer(Cardinal ATickCount, bool& AReset, bool& AClose) {
    // Without a handler AReset and AClose keep the values the caller gave them.
    if (FOnTimer) FOnTimer(this, ATickCount, AReset, AClose);
}

void TVexaCustomTaskDialog::DoVerificationClick(bool AChecked) {
    if (!FOnVerificationClick) return;
    // The dialog already shows the new state; nothing is sent back.
    if (AChecked)
        FFlags += tdfVerificationFlagChecked;
    else
        FFlags -= tdfVerificationFlagChecked;
    FOnVerificationClick(this);
}

String TVexaCustomTaskDialog::HelpErrorText(const Exception& E) {
    String Text = E.Message();
    // Each step asks for the base exception until an exception answers itself; the
    // last non-empty message met wins.
    const Exception* Current = &E;
    // For example, an outer message Load failed over a base File not found, with an empty one at
    // the root, gives File not found. An exception that is its own base, or has none, ends the
    // walk.
    for (const Exception* Next = Current->BaseException(); Next && Next != Current;
         Current = Next, Next = Current->BaseException()) {
        if (!Next->Message().empty()) Text = Next->Message();
    }
    // Adds a full stop when the last character sorts after it: letters and digits do, while a text
    // ending in a full stop or an exclamation mark stays as it is. The unsigned cast makes the
    // bytes of non-ASCII UTF-8 characters count as higher too.
    if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.') Text += '.';
    return Text;
}

void TVexaCustomTaskDialog::ShowHelpError(const Exception& E) {
    UINT Style = MB_OK | MB_ICONERROR;
    if (Application->UseRightToLeftReading()) Style |= MB_RTLREADING;
    // The dialog's window owns the box, so the error appears in front of it and blocks it until it
    // is closed.
    MessageBox(FHandle, HelpErrorText(E), Application->Title(), Style);
}

// ---------------------------------------------------------------------------------
// Navigation
// ---------------------------------------------------------------------------------

void TVexaCustomTaskDialog::BeginNavigate() {
    // Only an open dialog has a window handle, so the handle serves as the test for a running
    // dialog.
    if (!FHandle) throw EVexaCustomTaskDialog(SVexaNavigationNotAllowed);
    // Only marks the navigation as pending; Navigate does the work and clears the mark.
    FNavigatePending = true;
}

void TVexaCustomTaskDialog::Navigate() {
    if (!FHandle) throw EVexaCustomTaskDialog(SVexaNavigationNotAllowed);
    FNavigatePending = false;
    TASKDIALOGCONFIG Config;
    // Builds the new page from the dialog's current properties, so these must be set before
    // Navigate is called. The new page keeps the parent window of the open dialog.
    BuildConfig(GetParent(FHandle), Config);
    // The dialog takes what it needs while it handles the message; the copies go after.
    struct ConfigGuard {
        TVexaCustomTaskDialog* Dialog;
        TASKDIALOGCONFIG& Config;
        // Runs when Navigate is left by any way after this point, also if sending the message
        // raises.
        ~ConfigGuard() { Dialog->FreeConfig(Config); }
    } Guard{this, Config};
    // Must be sent and not posted: Config is a local variable and is freed as soon as this method
    // ends.
    SendDialogMessage(TDM_NAVIGATE_PAGE, 0, reinterpret_cast<LPARAM>(&Config));
}

} // namespace vexa
