// Unit Vexa.Dialogs: the configuration record, the callback, the messages to a
// running dialog and the execution of a dialog.
#include "Vexa.Dialogs.h"

#include <cstring>
#include <unordered_set>

#include "Vcl.Forms.h"
#include "Vcl.Themes.h"
#include "Vexa.Dialogs.Template.h"

namespace vexa {

using namespace vcl;

// Turns a dialog's properties into a task dialog record, runs it on the platform's task dialog or
// the emulation, and reads the answers back. Execute guards against a second run and calls
// DoExecute, which builds the record, disables the other windows, blocks until the window closes
// and stores the results through ApplyResults. Meanwhile the window reports through
// TaskDialogCallback, and DispatchNotification passes each notification to a Do method. Messages
// go the other way through SendDialogMessage, which needs the handle that arrives with
// TDN_DIALOG_CONSTRUCTED. A handler may free the dialog during its run, so the run's state lives
// on Execute's stack.
void ResetDisplayResolutionCache();   // Vexa.Dialogs.Icons.cpp

namespace {

// 0 not yet known, 6 available, 7 not available.
uint16_t GTaskDialogAvailability = 0;

struct FlagBit {
    TVexaTaskDialogFlag Flag;
    TASKDIALOG_FLAGS Bit;
};

// The pairs are spelled out so that the order of the enumeration need not match the platform's bit
// values. A flag without a row here adds no bit to the record.
constexpr FlagBit FlagBits[] = {
    {tdfAllowDialogCancellation, TDF_ALLOW_DIALOG_CANCELLATION},
    {tdfExpandFooterArea, TDF_EXPAND_FOOTER_AREA},
    {tdfExpandedByDefault, TDF_EXPANDED_BY_DEFAULT},
    {tdfVerificationFlagChecked, TDF_VERIFICATION_FLAG_CHECKED},
    {tdfCallbackTimer, TDF_CALLBACK_TIMER},
    {tdfPositionRelativeToWindow, TDF_POSITION_RELATIVE_TO_WINDOW},
    {tdfRtlLayout, TDF_RTL_LAYOUT},
    {tdfCanBeMinimized, TDF_CAN_BE_MINIMIZED},
    {tdfUseCommandLinks, TDF_USE_COMMAND_LINKS},
    {tdfUseCommandLinksNoIcon, TDF_USE_COMMAND_LINKS_NO_ICON},
    {tdfShowProgressBar, TDF_SHOW_PROGRESS_BAR},
};

struct CommonButton {
    TASKDIALOG_COMMON_BUTTON_FLAGS Bit;
    int Id;
};

// Indexed by TTaskDialogCommonButton; the identifiers equal the modal results.
constexpr CommonButton CommonButtons[] = {
    {TDCBF_OK_BUTTON, IDOK},         {TDCBF_YES_BUTTON, IDYES},     {TDCBF_NO_BUTTON, IDNO},
    {TDCBF_CANCEL_BUTTON, IDCANCEL}, {TDCBF_RETRY_BUTTON, IDRETRY}, {TDCBF_CLOSE_BUTTON, IDCLOSE},
};

// While a custom button was the default and no longer is, no button is named: no
// common button (1 to 8) and no custom button (100 and up) carries identifier 0.
constexpr int NoDefaultButtonId = 0;

// An empty text becomes a null field rather than an empty string, so that the dialog leaves that
// element out.
const char16_t* TextOrNil(const String& S) { return S.empty() ? nullptr : AllocTaskDialogText(S); }

} // namespace

// ---------------------------------------------------------------------------------
// Texts of the record
// ---------------------------------------------------------------------------------

char16_t* AllocTaskDialogText(const String& S) {
    // The size counts UTF-16 units, not bytes of S, and one more for the terminator: "Yes" takes 4
    // units, so 8 bytes are copied. The caller owns the array and returns it through
    // FreeTaskDialogText, which must match this new[].
    const std::u16string Text = Utf8ToUtf16(S);
    auto* Result = new char16_t[Text.size() + 1];
    std::memcpy(Result, Text.c_str(), (Text.size() + 1) * sizeof(char16_t));
    return Result;
}

void FreeTaskDialogText(const char16_t* S) { delete[] S; }

// ---------------------------------------------------------------------------------
// Availability
// ---------------------------------------------------------------------------------

bool IsTaskDialogAvailable() {
    // The platform is asked once and the answer kept; ResetTaskDialogCaches sets it back to 0, so
    // that the next call asks again.
    if (GTaskDialogAvailability == 0) GTaskDialogAvailability = IsPlatformTaskDialogServiceAvailable() ? 6 : 7;
    return GTaskDialogAvailability == 6;
}

void ResetTaskDialogCaches() {
    GTaskDialogAvailability = 0;
    ResetDisplayResolutionCache();
}

// Decided anew at each run, since mode and style can change between runs. tdmNever is tested first
// and so avoids the availability query altogether.
bool TVexaCustomTaskDialog::UsePlatformDialog() {
    if (FPlatformMode == tdmNever || !IsTaskDialogAvailable()) return false;
    // An active custom style forces the emulation, which can draw in it.
    if (EmulateWhenStyled && TStyleManager::ActiveStyle() && TStyleManager::ActiveStyle()->Enabled())
        return !TStyleManager::IsCustomStyleActive();
    return true;
}

// ---------------------------------------------------------------------------------
// The configuration record
// ---------------------------------------------------------------------------------

void TVexaCustomTaskDialog::BuildConfig(HWND ParentWnd, TASKDIALOGCONFIG& Config) {
    // Must come before anything that can throw: the catch below hands the record to FreeConfig,
    // which relies on null pointers and zero counts in the fields not yet filled.
    Config = EmptyTaskDialogConfig();
    Config.hwndParent = ParentWnd;

    // Collected in a local because later steps still add and remove bits; the record gets them
    // only at the end.
    TASKDIALOG_FLAGS Flags = TDF_ENABLE_HYPERLINKS;
    for (const FlagBit& F : FlagBits)
        if (FFlags.Contains(F.Flag)) Flags |= F.Bit;
    // Only the icon-less variant of command links remains when both are asked for.
    if (FFlags.Contains(tdfUseCommandLinksNoIcon)) Flags &= ~TDF_USE_COMMAND_LINKS;

    for (int B = tcbOk; B <= tcbClose; ++B)
        if (FButtons.Contains(static_cast<TTaskDialogCommonButton>(B))) Config.dwCommonButtons |= CommonButtons[B].Bit;
    // Names a common button for now; a default custom button replaces it further down, so this has
    // to run first.
    Config.nDefaultButton = FDefaultButton <= tcbClose ? CommonButtons[FDefaultButton].Id : NoDefaultButtonId;

    try {
        Config.pszContent = TextOrNil(FText);
        Config.pszMainInstruction = TextOrNil(FTitle);
        Config.pszWindowTitle = TextOrNil(FCaption);
        Config.hMainIcon = FRealMainIcon->Handle();
        Config.hFooterIcon = FRealFooterIcon->Handle();
        // Each icon field of the record is a union of a handle and a resource name. These bits
        // make the dialog read the handle.
        Flags |= TDF_USE_HICON_MAIN | TDF_USE_HICON_FOOTER;
        Config.pszFooter = TextOrNil(FFooterText);
        Config.pszVerificationText = TextOrNil(FVerificationText);
        Config.pszExpandedInformation = TextOrNil(FExpandedInformation);
        // The captions look crossed but are not: the platform shows the "expanded control" text
        // while the area is open, when a click collapses it.
        Config.pszExpandedControlText = TextOrNil(FCollapseButtonCaption);
        Config.pszCollapsedControlText = TextOrNil(FExpandButtonCaption);

        if (FCustomButtons->Count() > 0) {
            Config.pButtons = FCustomButtons->BuildButtonArray();
            Config.cButtons = static_cast<UINT>(FCustomButtons->Count());
            // Custom buttons win over the common default set above, by their own identifier rather
            // than their position.
            if (FCustomButtons->Default()) Config.nDefaultButton = FCustomButtons->Default()->Id();
        } else {
            // Command links are drawn from custom buttons, so without any the two bits have
            // nothing to apply to.
            Flags &= ~(TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON);
        }

        if (FRadioButtons->Count() > 0) {
            Config.pRadioButtons = FRadioButtons->BuildButtonArray();
            Config.cRadioButtons = static_cast<UINT>(FRadioButtons->Count());
        }
        // With no default named, the platform would select the first radio button; the flag leaves
        // them all unselected.
        if (FRadioButtons->Default())
            Config.nDefaultRadioButton = FRadioButtons->Default()->Id();
        else
            Flags |= TDF_NO_DEFAULT_RADIO_BUTTON;
    } catch (...) {
        // The caller's guard does not exist until BuildConfig returns, so a failure halfway has to
        // free the texts and arrays made so far here.
        FreeConfig(Config);
        throw;
    }

    if (FFlags.Contains(tdfShowProgressBar) && FProgressBar->Marquee()) Flags |= TDF_SHOW_MARQUEE_PROGRESS_BAR;
    Config.dwFlags = Flags;
    Config.pfCallback = TaskDialogCallback;
    // TaskDialogCallback casts this value straight back to TVexaCustomTaskDialog*, so it must be
    // stored from a pointer of exactly that type.
    Config.lpCallbackData = reinterpret_cast<intptr_t>(this);
}

void TVexaCustomTaskDialog::FreeConfig(TASKDIALOGCONFIG& Config) {
    TVexaTaskDlgBasicButtons::FreeButtonArray(const_cast<TASKDIALOG_BUTTON*>(Config.pButtons),
                                              static_cast<int>(Config.cButtons));
    TVexaTaskDlgBasicButtons::FreeButtonArray(const_cast<TASKDIALOG_BUTTON*>(Config.pRadioButtons),
                                              static_cast<int>(Config.cRadioButtons));
    for (const char16_t* Text : {Config.pszContent, Config.pszMainInstruction, Config.pszWindowTitle,
                                 Config.pszFooter, Config.pszVerificationText, Config.pszExpandedInformation,
                                 Config.pszExpandedControlText, Config.pszCollapsedControlText})
        FreeTaskDialogText(Text);
    // Clearing pointers and counts makes a second call harmless. The size field goes too, so the
    // record must be built again before another use.
    std::memset(&Config, 0, sizeof(Config));
}

// ---------------------------------------------------------------------------------
// Talking to the running dialog
// ---------------------------------------------------------------------------------

LRESULT TVexaCustomTaskDialog::SendDialogMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Dropped with -1 while no window exists or a navigation is pending, so setters may call this
    // at any time; the page's states are sent again by SendPageStates.
    if (FNavigatePending || !FHandle) return -1;
    return SendMessage(FHandle, Msg, WParam, LParam);
}

void TVexaCustomTaskDialog::SendPageStates() {
    FCustomButtons->UpdateDialogStates();
    FRadioButtons->UpdateDialogStates();
    FProgressBar->SendProgressState();
}

namespace {
// Dialogs freed by their own handlers while their window still runs: what that window
// still reports has nobody left to hear it.
std::unordered_set<const void*> GFreedWhileRunning;
} // namespace

HRESULT TaskDialogCallback(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, intptr_t lpRefData) {
    auto* Dialog = reinterpret_cast<TVexaCustomTaskDialog*>(lpRefData);
    // The address is looked up before it is dereferenced, since the object behind it may already
    // be gone.
    if (!Dialog || GFreedWhileRunning.count(Dialog)) return S_OK;
    return Dialog->HandleCallback(hwnd, msg, wParam, lParam);
}

HRESULT TVexaCustomTaskDialog::HandleCallback(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HRESULT Result = S_OK;
    try {
        // If a handler throws, Result is still S_OK; for a button click that means the dialog
        // closes.
        Result = DispatchNotification(hwnd, msg, wParam, lParam);
    } catch (...) {
        // Handler failures never cross the dialog's callback; the notification then
        // answers its default.
        Application->HandleException(this);
    }
    return Result;
}

HRESULT TVexaCustomTaskDialog::DispatchNotification(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case TDN_CREATED:
            DoDialogCreated();
            break;
        case TDN_NAVIGATED:
            SendPageStates();
            DoNavigated();
            break;
        case TDN_BUTTON_CLICKED: {
            bool CanClose = true;
            DoButtonClick(static_cast<int>(wParam), CanClose);
            // S_FALSE keeps the dialog open. Only the local is read here, so a handler that freed
            // the dialog does no harm at this point.
            return CanClose ? S_OK : S_FALSE;
        }
        case TDN_HYPERLINK_CLICKED:
            DoHyperlinkClick(Utf16ToUtf8(reinterpret_cast<const char16_t*>(lParam)));
            break;
        case TDN_TIMER: {
            bool Reset = false;
            bool Close = false;
            // Taken before the handler runs, because FRun cannot be read from a freed object. The
            // run record itself sits on Execute's stack and outlives the handler.
            const TRun* Run = FRun;
            DoTimer(static_cast<Cardinal>(wParam), Reset, Close);
            if (FreedDuring(Run)) return S_OK;
            if (Close) SendDialogMessage(WM_CLOSE, 0, 0);
            // S_FALSE makes the platform restart its tick count from zero; S_OK lets it run on.
            return Reset ? S_FALSE : S_OK;
        }
        case TDN_DESTROYED: {
            // The window is gone whatever the handler does, and so is the page a
            // pending navigation was preparing.
            struct Forget {
                TVexaCustomTaskDialog* Dialog;
                const TRun* Run;
                ~Forget() {
                    if (FreedDuring(Run)) return;
                    Dialog->FHandle = nullptr;
                    Dialog->FTemplate = nullptr;
                    Dialog->FNavigatePending = false;
                }
            } Guard{this, FRun};
            // The guard above does its work in its destructor, so the handle is still valid for
            // the handler and is forgotten even if the handler throws.
            DoDialogDestroyed();
            break;
        }
        case TDN_RADIO_BUTTON_CLICKED:
            DoRadioButtonClick(static_cast<int>(wParam));
            break;
        case TDN_DIALOG_CONSTRUCTED:
            // Has to precede SendPageStates, whose messages are dropped while FHandle is null.
            FHandle = hwnd;
            // The emulation passes the address of its form reference; the platform 0.
            if (lParam > 0) FTemplate = *reinterpret_cast<TObject* const*>(lParam);
            SendPageStates();
            DoDialogConstructed();
            break;
        case TDN_VERIFICATION_CLICKED:
            DoVerificationClick(wParam == 1);
            break;
        case TDN_HELP:
            DoHelp();
            break;
        case TDN_EXPANDO_BUTTON_CLICKED:
            DoExpanded(wParam != 0);
            break;
        default:
            break;
    }
    return S_OK;
}

// ---------------------------------------------------------------------------------
// Execution
// ---------------------------------------------------------------------------------

TModalResult TVexaCustomTaskDialog::Execute() {
    HWND ParentWnd = nullptr;
    // The parent is the active form if there is one, then the application's active form handle,
    // then the application's own window.
    if (Screen && Screen->ActiveForm()) ParentWnd = Screen->ActiveForm()->Handle();
    if (!ParentWnd) ParentWnd = Application->ActiveFormHandle();
    if (!ParentWnd) ParentWnd = Application->Handle();
    return Execute(ParentWnd);
}

// A dialog runs once at a time: a second Execute from one of its handlers would take
// the window over from the run that shows it.
TModalResult TVexaCustomTaskDialog::Execute(HWND ParentWnd) {
    if (FRun) throw EVexaCustomTaskDialog(SVexaDialogAlreadyRunning);
    TRun Run{this, this};
    FRun = &Run;
    struct EndRun {
        TRun& Run;
        // Runs on return and on exception alike. The address must leave the set, or a later dialog
        // allocated at the same place would have its notifications swallowed.
        ~EndRun() {
            if (Run.Dialog)
                Run.Dialog->FRun = nullptr;
            else
                GFreedWhileRunning.erase(Run.Address);
        }
    } Ending{Run};
    FModalResult = 0;
    const TModalResult Result = DoExecute(ParentWnd);
    return Run.Dialog ? Result : mrCancel;
}

// The window hears nothing more from this dialog and closes as if cancelled; Execute
// then returns without touching the freed object.
void TVexaCustomTaskDialog::EndRunOfFreedDialog() {
    // Needs a run in progress. The null Dialog is what tells Execute and its guard that the object
    // is gone.
    FRun->Dialog = nullptr;
    FRun = nullptr;
    // Must come before the click below: SendMessage delivers it at once, and the notifications it
    // causes would otherwise reach the dying object.
    GFreedWhileRunning.insert(this);
    if (auto* Form = dynamic_cast<TVexaCustomDialogTemplate*>(FTemplate)) {
        TASKDIALOGCONFIG Config = Form->Config();
        Config.pfCallback = nullptr;
        Form->SetConfig(Config);
        Form->SetModalResult(mrCancel);
    } else if (FHandle) {
        SendMessage(FHandle, TDM_CLICK_BUTTON, IDCANCEL, 0);
    }
}

namespace {

// Frees the record when execution ends, however it ends.
struct ConfigGuard {
    std::function<void()> Free;
    ~ConfigGuard() { Free(); }
};

// Gives the application its windows and focus back.
struct TaskWindowsGuard {
    HWND ParentWnd;
    TTaskWindowList Windows;
    TFocusState Focus;
    ~TaskWindowsGuard() {
        // Windows are enabled first, since a disabled window cannot take the focus back.
        EnableTaskWindows(Windows);
        SetActiveWindow(ParentWnd);
        RestoreFocusState(Focus);
    }
};

} // namespace

TModalResult TVexaCustomTaskDialog::DoExecute(HWND ParentWnd) {
    TASKDIALOGCONFIG Config;
    BuildConfig(ParentWnd, Config);
    // The lambda captures the record but not the dialog, so the memory is released even after a
    // handler freed the dialog.
    ConfigGuard FreeRecord{[&Config] { FreeConfig(Config); }};
    const TRun* Run = FRun;

    int Button = 0;
    int Radio = 0;
    BOOL Verified = FALSE;
    HRESULT Result;
    DWORD Error = 0;
    {
        // The inner scope ends before the results are handled, so a raised error finds the
        // application's windows enabled again.
        TaskWindowsGuard Restore{ParentWnd, DisableTaskWindows(ParentWnd), SaveFocusState()};
        SetLastError(ERROR_SUCCESS);
        Result = UsePlatformDialog() ? TaskDialogIndirect(&Config, &Button, &Radio, &Verified)
                                     : TemplateTaskDialogIndirect(&Config, &Button, &Radio, &Verified, FOnCustomize);
        // Restoring the windows may touch the error code; keep the one of the call.
        if (Result != S_OK) Error = GetLastError();
    }
    // Must precede every use of a member, as the object may no longer exist.
    if (FreedDuring(Run)) return mrCancel;
    if (Result != S_OK) RaiseLastOSError(Error);
    ApplyResults(Button, Radio, Verified != FALSE);
    return FModalResult;
}

void TVexaCustomTaskDialog::ApplyResults(int AButton, int ARadio, bool AVerified) {
    FClicked = FCustomButtons->FindById(AButton);
    // A custom button gives its own modal result; otherwise the identifier serves as the result,
    // so common Cancel, identifier 2, yields mrCancel.
    FModalResult = FClicked ? FClicked->ModalResult() : AButton;
    FSelected = FRadioButtons->FindById(ARadio);
    // The user's tick is written back to the flags, so the next run starts with the box as it was
    // left.
    if (AVerified)
        FFlags += tdfVerificationFlagChecked;
    else
        FFlags -= tdfVerificationFlagChecked;
}

} // namespace vexa
