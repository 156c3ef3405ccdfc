/*
 * Runs a task dialog entirely inside the test process, with no real dialog on screen. Run creates
 * a message window, copies the configuration into FPages, sends the opening notifications and
 * hands control to the test's OnShow script. The script's actions reach the dialog's callback
 * through Notify, and the callback's replies come back as window messages, which WndProc logs and
 * applies to the public state. Notify works on the last page, so a page must be shown before
 * anything is sent. Once FClosed is set, Run tears the window down and hands out the results.
 */
#include "FakeTaskDialogService.h"

#include <gtest/gtest.h>

#include "System.SysUtils.h"
#include "Vexa.Dialogs.h"
#include "Winapi.Messages.h"

namespace vexa_test {

using namespace vcl;

namespace {

// Keeps nil apart from empty: a null pointer gives std::nullopt, while a pointer to an empty text
// gives an optional that holds an empty string.
std::optional<std::string> TextOf(const char16_t* S) {
    if (!S) return std::nullopt;
    return Utf16ToUtf8(S);
}

// A null array gives an empty list even when Count is not zero. RecordedPage keeps the count and
// the presence of the array separately, so a test can still see such a mismatch.
std::vector<RecordedPage::Button> ButtonsOf(const TASKDIALOG_BUTTON* Buttons, UINT Count) {
    std::vector<RecordedPage::Button> Result;
    for (UINT I = 0; Buttons && I < Count; ++I) Result.push_back({Buttons[I].nButtonID, TextOf(Buttons[I].pszButtonText)});
    return Result;
}

} // namespace

// Texts and buttons are deep copies, but the callback, its data and the icon handles are copied as
// plain values. Notify later calls through them, so what they refer to must outlive the dialog.
RecordedPage RecordedPage::From(const TASKDIALOGCONFIG& C) {
    RecordedPage P;
    P.cbSize = C.cbSize;
    P.hwndParent = C.hwndParent;
    P.hInstanceSet = C.hInstance != nullptr;
    P.dwFlags = C.dwFlags;
    P.dwCommonButtons = C.dwCommonButtons;
    P.WindowTitle = TextOf(C.pszWindowTitle);
    P.hMainIcon = C.hMainIcon;
    P.MainInstruction = TextOf(C.pszMainInstruction);
    P.Content = TextOf(C.pszContent);
    P.cButtons = C.cButtons;
    P.HasButtonArray = C.pButtons != nullptr;
    P.Buttons = ButtonsOf(C.pButtons, C.cButtons);
    P.nDefaultButton = C.nDefaultButton;
    P.cRadioButtons = C.cRadioButtons;
    P.HasRadioArray = C.pRadioButtons != nullptr;
    P.RadioButtons = ButtonsOf(C.pRadioButtons, C.cRadioButtons);
    P.nDefaultRadioButton = C.nDefaultRadioButton;
    P.VerificationText = TextOf(C.pszVerificationText);
    P.ExpandedInformation = TextOf(C.pszExpandedInformation);
    P.ExpandedControlText = TextOf(C.pszExpandedControlText);
    P.CollapsedControlText = TextOf(C.pszCollapsedControlText);
    P.hFooterIcon = C.hFooterIcon;
    P.Footer = TextOf(C.pszFooter);
    P.pfCallback = C.pfCallback;
    P.lpCallbackData = C.lpCallbackData;
    P.cxWidth = C.cxWidth;
    return P;
}

FakeTaskDialogService::FakeTaskDialogService() {
    // The lambda holds this, so the object must stay at its address while installed; the deleted
    // copy operations help to keep that so.
    SetTaskDialogIndirectFunc([this](const TASKDIALOGCONFIG* Config, int* Button, int* Radio, BOOL* Verification) {
        return Run(Config, Button, Radio, Verification);
    });
    vexa::ResetTaskDialogCaches();
}

FakeTaskDialogService::~FakeTaskDialogService() {
    // The installed function points at this object and has to be gone before the object is. The
    // caches are reset after the swap, in the same order as in the constructor.
    SetTaskDialogIndirectFunc(nullptr);
    vexa::ResetTaskDialogCaches();
}

std::vector<RecordedMessage> FakeTaskDialogService::MessagesOf(UINT Msg) const {
    std::vector<RecordedMessage> Result;
    for (const RecordedMessage& M : FMessages)
        if (M.Msg == Msg) Result.push_back(M);
    return Result;
}

HRESULT FakeTaskDialogService::Run(const TASKDIALOGCONFIG* Config, int* Button, int* Radio, BOOL* Verification) {
    ++FCalls;
    // The call is already counted here, but no window or page is made and the output pointers are
    // left untouched.
    if (FailWith) return *FailWith;
    FClosed = false;
    FClock = FTimerStart = 0;
    FWindow = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
    // The window and the page must both exist before the first Notify, which passes FWindow and
    // reads FPages.back().
    ShowPage(*Config);
    Notify(TDN_DIALOG_CONSTRUCTED, 0, 0);
    Notify(TDN_CREATED, 0, 0);
    // The callback may already have closed the dialog during the opening notifications, for
    // example by sending TDM_CLICK_BUTTON; the script is then skipped.
    if (OnShow && !FClosed) OnShow(*this);
    if (!FClosed) {
        ADD_FAILURE() << "the script left the dialog open";
        // Closes without asking the callback, which could otherwise refuse and leave the dialog
        // open.
        CloseWith(IDCANCEL);
    }
    // Sent while the window still exists, so the callback gets a live handle. Clearing FWindow
    // afterwards makes later user actions answer E_FAIL.
    Notify(TDN_DESTROYED, 0, 0);
    DeallocateHWnd(FWindow);
    FWindow = nullptr;
    if (Button) *Button = ResultButton;
    if (Radio) *Radio = SelectedRadio;
    if (Verification) *Verification = Verified ? TRUE : FALSE;
    return S_OK;
}

// Takes what the page shows from the record while it is valid.
void FakeTaskDialogService::ShowPage(const TASKDIALOGCONFIG& Config) {
    FPages.push_back(RecordedPage::From(Config));
    const RecordedPage& Page = FPages.back();
    // Ids belong to one page, so states left from the page before a navigation must not survive
    // into the new one.
    ButtonEnabled.clear();
    ButtonElevation.clear();
    RadioEnabled.clear();
    for (const auto& B : Page.Buttons) ButtonEnabled[B.Id] = true;
    for (const auto& R : Page.RadioButtons) RadioEnabled[R.Id] = true;
    ElementText[TDE_CONTENT] = Page.Content.value_or("");
    ElementText[TDE_EXPANDED_INFORMATION] = Page.ExpandedInformation.value_or("");
    ElementText[TDE_FOOTER] = Page.Footer.value_or("");
    ElementText[TDE_MAIN_INSTRUCTION] = Page.MainInstruction.value_or("");
    MainIcon = Page.hMainIcon;
    FooterIcon = Page.hFooterIcon;
    Verified = (Page.dwFlags & TDF_VERIFICATION_FLAG_CHECKED) != 0;
    SelectedRadio = 0;
    // Without a stated default the first radio button is selected: for ids 100 and 101, a default
    // of 0 selects 100 and a default of 101 selects 101. The flag leaves the selection at 0.
    if (!(Page.dwFlags & TDF_NO_DEFAULT_RADIO_BUTTON) && !Page.RadioButtons.empty())
        SelectedRadio = Page.nDefaultRadioButton ? Page.nDefaultRadioButton : Page.RadioButtons.front().Id;
}

HRESULT FakeTaskDialogService::Notify(UINT Code, WPARAM WParam, LPARAM LParam) {
    const RecordedPage& Page = FPages.back();
    FNotifications.push_back(Code);
    if (!Page.pfCallback) return S_OK;
    // The callback may navigate, which grows FPages and can move its elements, so Page must not be
    // read after this call.
    return Page.pfCallback(FWindow, Code, WParam, LParam, Page.lpCallbackData);
}

void FakeTaskDialogService::CloseWith(int Id) {
    ResultButton = Id;
    FClosed = true;
}

HRESULT FakeTaskDialogService::ClickButton(int Id) {
    if (FClosed || !FWindow) return E_FAIL;
    const HRESULT Answer = Notify(TDN_BUTTON_CLICKED, static_cast<WPARAM>(Id), 0);
    // Only S_FALSE keeps the dialog open; an error code closes it just as S_OK does. The id is not
    // checked against the page's buttons or their enabled state.
    if (Answer != S_FALSE) CloseWith(Id);
    return Answer;
}

HRESULT FakeTaskDialogService::ClickRadioButton(int Id) {
    if (FClosed || !FWindow) return E_FAIL;
    // Set before the callback runs, so the callback sees the new selection; its answer does not
    // undo it.
    SelectedRadio = Id;
    return Notify(TDN_RADIO_BUTTON_CLICKED, static_cast<WPARAM>(Id), 0);
}

HRESULT FakeTaskDialogService::ClickVerification() {
    if (FClosed || !FWindow) return E_FAIL;
    Verified = !Verified;
    return Notify(TDN_VERIFICATION_CLICKED, Verified ? 1 : 0, 0);
}

HRESULT FakeTaskDialogService::ClickLink(const char16_t* Href) {
    if (FClosed || !FWindow) return E_FAIL;
    return Notify(TDN_HYPERLINK_CLICKED, 0, reinterpret_cast<LPARAM>(Href));
}

HRESULT FakeTaskDialogService::PressHelp() {
    if (FClosed || !FWindow) return E_FAIL;
    return Notify(TDN_HELP, 0, 0);
}

HRESULT FakeTaskDialogService::ClickExpando() {
    if (FClosed || !FWindow) return E_FAIL;
    Expanded = !Expanded;
    return Notify(TDN_EXPANDO_BUTTON_CLICKED, Expanded ? 1 : 0, 0);
}

HRESULT FakeTaskDialogService::Tick(uint32_t Milliseconds) {
    if (FClosed || !FWindow) return E_FAIL;
    FClock += Milliseconds;
    // The callback gets the time since the last restart, not the total. Three ticks of 200 carry
    // 200, 400 and 600; if the second is answered with S_FALSE, FTimerStart becomes 400 and the
    // third carries 200.
    const uint32_t Elapsed = FClock - FTimerStart;
    FTimerTicks.push_back(Elapsed);
    const HRESULT Answer = Notify(TDN_TIMER, Elapsed, 0);
    if (Answer != S_OK) FTimerStart = FClock;
    return Answer;
}

void FakeTaskDialogService::CloseWindow() { SendMessage(FWindow, WM_CLOSE, 0, 0); }

void FakeTaskDialogService::WndProc(TMessage& Message) {
    RecordedMessage Record{Message.Msg, Message.WParam, Message.LParam, std::nullopt};
    // LParam is read as a text pointer for this message alone, because other messages carry
    // numbers or handles there.
    if (Message.Msg == TDM_SET_ELEMENT_TEXT)
        Record.Text = TextOf(reinterpret_cast<const char16_t*>(Message.LParam));
    // Logged before it is acted on, so messages sent from within its handling follow it in the
    // log.
    FMessages.push_back(Record);
    Message.Result = 0;
    const auto On = Message.LParam != 0;
    const int Id = static_cast<int>(Message.WParam);
    switch (Message.Msg) {
        case TDM_ENABLE_BUTTON: ButtonEnabled[Id] = On; break;
        case TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE: ButtonElevation[Id] = On; break;
        case TDM_ENABLE_RADIO_BUTTON: RadioEnabled[Id] = On; break;
        // One LParam packs both ends, the minimum in the low word and the maximum in the high
        // word: 0x00C80032 gives 50 to 200.
        case TDM_SET_PROGRESS_BAR_RANGE:
            ProgressMin = LOWORD(static_cast<uintptr_t>(Message.LParam));
            ProgressMax = HIWORD(static_cast<uintptr_t>(Message.LParam));
            break;
        case TDM_SET_PROGRESS_BAR_POS: ProgressPos = Id; break;
        case TDM_SET_PROGRESS_BAR_STATE: ProgressState = Id; break;
        case TDM_SET_PROGRESS_BAR_MARQUEE:
            ProgressMarquee = Message.WParam != 0;
            ProgressMarqueeSpeed = static_cast<int>(Message.LParam);
            break;
        case TDM_SET_ELEMENT_TEXT: ElementText[Message.WParam] = Record.Text.value_or(""); break;
        case TDM_UPDATE_ICON:
            (Message.WParam == TDIE_ICON_MAIN ? MainIcon : FooterIcon) = reinterpret_cast<HICON>(Message.LParam);
            break;
        case TDM_CLICK_VERIFICATION:
            // The platform's dialog shows the new state and reports the click.
            Verified = Message.WParam != 0;
            Notify(TDN_VERIFICATION_CLICKED, Verified ? 1 : 0, 0);
            break;
        // Goes through ClickButton, so the callback is asked as for a user's click, and a closed
        // dialog ignores it.
        case TDM_CLICK_BUTTON: ClickButton(Id); break;
        case TDM_CLICK_RADIO_BUTTON: ClickRadioButton(Id); break;
        // The page is replaced first, so both notifications go to the new page's callback. The
        // window stays the same and TDN_CREATED is not sent again.
        case TDM_NAVIGATE_PAGE:
            ShowPage(*reinterpret_cast<const TASKDIALOGCONFIG*>(Message.LParam));
            Notify(TDN_DIALOG_CONSTRUCTED, 0, 0);
            Notify(TDN_NAVIGATED, 0, 0);
            break;
        case WM_CLOSE:
            // Closing the window is cancelling, and the callback may refuse it.
            if (!FClosed && Notify(TDN_BUTTON_CLICKED, IDCANCEL, 0) != S_FALSE) CloseWith(IDCANCEL);
            break;
        default: break;
    }
}

} // namespace vexa_test
