// A stand-in for the platform's task dialog service: it takes the configuration
// record through the replaceable TaskDialogIndirect, calls the record's callback the
// way the platform's dialog does, lets a test act as the user, answers the dialog
// messages sent to its window and returns the dialog's results.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Vexa.Dialogs.h"
#include "Winapi.CommCtrl.h"
#include "Winapi.Windows.h"

namespace vexa_test {

using vcl::HICON;
using vcl::HRESULT;
using vcl::HWND;
using vcl::LPARAM;
using vcl::UINT;
using vcl::WPARAM;

// The content of a configuration record, kept after the record itself is freed.
// A text that was nil is std::nullopt.
struct RecordedPage {
    struct Button {
        int Id = 0;
        std::optional<std::string> Text;
    };

    UINT cbSize = 0;
    HWND hwndParent = nullptr;
    int32_t dwFlags = 0;
    int32_t dwCommonButtons = 0;
    std::optional<std::string> WindowTitle, MainInstruction, Content, VerificationText,
        ExpandedInformation, ExpandedControlText, CollapsedControlText, Footer;
    HICON hMainIcon = nullptr;
    HICON hFooterIcon = nullptr;
    UINT cButtons = 0;
    bool HasButtonArray = false;
    std::vector<Button> Buttons;
    int nDefaultButton = 0;
    UINT cRadioButtons = 0;
    bool HasRadioArray = false;
    std::vector<Button> RadioButtons;
    int nDefaultRadioButton = 0;
    vcl::PFTASKDIALOGCALLBACK pfCallback = nullptr;
    intptr_t lpCallbackData = 0;
    UINT cxWidth = 0;
    bool hInstanceSet = false;

    static RecordedPage From(const vcl::TASKDIALOGCONFIG& Config);
};

// One message the dialog window received; Text holds the text of
// TDM_SET_ELEMENT_TEXT (the pointer is only valid during the call).
struct RecordedMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    std::optional<std::string> Text;
};

class FakeTaskDialogService {
public:
    // Installs itself as the platform's service for its lifetime.
    FakeTaskDialogService();
    ~FakeTaskDialogService();
    FakeTaskDialogService(const FakeTaskDialogService&) = delete;
    FakeTaskDialogService& operator=(const FakeTaskDialogService&) = delete;

    // What the user does while the dialog is shown (after TDN_CREATED). A dialog the
    // script leaves open is a test failure; it is then closed as cancelled.
    std::function<void(FakeTaskDialogService&)> OnShow;
    // When set, the service fails with this code without showing anything.
    std::optional<HRESULT> FailWith;

    // --- the user's actions; each answers the callback's result ---
    // Presses a button; the dialog closes unless the callback answers S_FALSE.
    HRESULT ClickButton(int Id);
    HRESULT ClickRadioButton(int Id);
    // Toggles the check box.
    HRESULT ClickVerification();
    HRESULT ClickLink(const char16_t* Href);
    HRESULT PressHelp();
    HRESULT ClickExpando();
    // Advances the dialog's clock and fires the callback timer; S_FALSE restarts the count.
    HRESULT Tick(uint32_t Milliseconds);
    // Sends WM_CLOSE to the dialog's own window.
    void CloseWindow();
    // Any notification, as the dialog would send it.
    HRESULT Notify(UINT Code, WPARAM WParam, LPARAM LParam);

    // --- what the dialog saw and shows ---
    bool Shown() const { return FWindow != nullptr; }
    bool Closed() const { return FClosed; }
    HWND Window() const { return FWindow; }
    int Calls() const { return FCalls; }
    // The first page, then one per navigation.
    const std::vector<RecordedPage>& Pages() const { return FPages; }
    const std::vector<RecordedMessage>& Messages() const { return FMessages; }
    std::vector<RecordedMessage> MessagesOf(UINT Msg) const;
    void ClearMessages() { FMessages.clear(); }
    // Notification codes sent to the callback, in order.
    const std::vector<UINT>& Notifications() const { return FNotifications; }
    // The tick counts the timer notifications carried.
    const std::vector<uint32_t>& TimerTicks() const { return FTimerTicks; }

    std::map<int, bool> ButtonEnabled;
    std::map<int, bool> ButtonElevation;
    std::map<int, bool> RadioEnabled;
    std::map<WPARAM, std::string> ElementText;
    HICON MainIcon = nullptr;
    HICON FooterIcon = nullptr;
    int ProgressMin = 0, ProgressMax = 100, ProgressPos = 0, ProgressState = 1;
    bool ProgressMarquee = false;
    int ProgressMarqueeSpeed = 0;
    bool Verified = false;
    bool Expanded = false;
    int SelectedRadio = 0;
    int ResultButton = 0;

private:
    HRESULT Run(const vcl::TASKDIALOGCONFIG* Config, int* Button, int* Radio, vcl::BOOL* Verification);
    void ShowPage(const vcl::TASKDIALOGCONFIG& Config);
    void WndProc(vcl::TMessage& Message);
    void CloseWith(int Id);

    HWND FWindow = nullptr;
    bool FClosed = false;
    int FCalls = 0;
    uint32_t FClock = 0;
    uint32_t FTimerStart = 0;
    std::vector<RecordedPage> FPages;
    std::vector<RecordedMessage> FMessages;
    std::vector<UINT> FNotifications;
    std::vector<uint32_t> FTimerTicks;
};

// Opens the component's protected operations to the tests.
class TDialogProbe : public vexa::TVexaTaskDialog {
public:
    using TVexaTaskDialog::TVexaTaskDialog;
    using TVexaCustomTaskDialog::BuildConfig;
    using TVexaCustomTaskDialog::FreeConfig;
    using TVexaCustomTaskDialog::HelpErrorText;
    using TVexaCustomTaskDialog::SendDialogMessage;
    using TVexaCustomTaskDialog::UsePlatformDialog;

    // The record of the current page, as the dialog would receive it.
    RecordedPage Record(HWND ParentWnd = nullptr) {
        vcl::TASKDIALOGCONFIG Config;
        BuildConfig(ParentWnd, Config);
        RecordedPage Page = RecordedPage::From(Config);
        FreeConfig(Config);
        return Page;
    }
};

} // namespace vexa_test
