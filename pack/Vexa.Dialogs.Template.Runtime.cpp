// Unit Vexa.Dialogs.Template: the running dialog — notifications to the record's
// callback, the task dialog messages, keys, the clipboard text, the callback timer,
// expanding and collapsing, and navigation to a new page.
#include "Vexa.Dialogs.Template.h"

#include <algorithm>

#include "System.SysUtils.h"
#include "Vcl.Clipbrd.h"

namespace vexa {

using namespace vcl;

namespace {

// The message that replaces the held record's flags (nothing is rebuilt).
constexpr UINT TDM_SET_FLAGS = WM_USER + 130;

String WithoutAmpersands(const String& S) {
    String Result;
    std::copy_if(S.begin(), S.end(), std::back_inserter(Result), [](char C) { return C != '&'; });
    return Result;
}

bool IsSFalse(HRESULT Answer) { return (Answer & 0xFF) == S_FALSE; }

} // namespace

// Marks Sender as busy in an event handler: a navigation the handler starts hides it
// but does not free it.
class TVexaCustomDialogTemplate::TEventScope {
public:
    TEventScope(TVexaCustomDialogTemplate* AForm, TObject* ASender) : FForm(AForm) {
        FForm->FActiveSenders.push_back(ASender);
    }
    ~TEventScope() { FForm->FActiveSenders.pop_back(); }
    TEventScope(const TEventScope&) = delete;
    TEventScope& operator=(const TEventScope&) = delete;

private:
    TVexaCustomDialogTemplate* FForm;
};

// ---------------------------------------------------------------------------------
// Notifications
// ---------------------------------------------------------------------------------

bool TVexaCustomDialogTemplate::CanNotify() const { return FConfig.pfCallback && HandleAllocated(); }

HRESULT TVexaCustomDialogTemplate::Notify(UINT Code, WPARAM WParam, LPARAM LParam) {
    if (!CanNotify()) return S_OK;
    return FConfig.pfCallback(Handle(), Code, WParam, LParam, FConfig.lpCallbackData);
}

HRESULT TVexaCustomDialogTemplate::NotifyForm(UINT Code, WPARAM WParam) {
    TObject* Self = this;
    return Notify(Code, WParam, reinterpret_cast<LPARAM>(&Self));
}

void TVexaCustomDialogTemplate::NotifyCreated() { NotifyForm(TDN_CREATED, 0); }

// Owed only to a dialog that reported its construction.
void TVexaCustomDialogTemplate::NotifyDestroyed() {
    if (FConstructedSent) NotifyForm(TDN_DESTROYED, 0);
}

void TVexaCustomDialogTemplate::NotifyNavigated() { NotifyForm(TDN_NAVIGATED, 0); }

void TVexaCustomDialogTemplate::NotifyConstructed() {
    HandleNeeded();
    FConstructedSent = true;
    NotifyForm(TDN_DIALOG_CONSTRUCTED, 0);
}

// ---------------------------------------------------------------------------------
// Clicks
// ---------------------------------------------------------------------------------

// Without a callback nobody can refuse, so every button closes, as on the platform.
void TVexaCustomDialogTemplate::ButtonClicked(int AId, bool& ACanClose) {
    FResultButton = AId;
    if (!FConfig.pfCallback) {
        ACanClose = true;
        return;
    }
    if (!HandleAllocated()) {
        ACanClose = false;
        return;
    }
    ACanClose = !IsSFalse(Notify(TDN_BUTTON_CLICKED, static_cast<WPARAM>(AId), 0));
}

void TVexaCustomDialogTemplate::ButtonClick(TObject* Sender) {
    TEventScope Busy(this, Sender);
    bool CanClose = false;
    ButtonClicked(static_cast<int>(static_cast<TComponent*>(Sender)->Tag()), CanClose);
    // A button whose identifier reads as "no result" still ends the loop.
    if (CanClose) SetModalResult(FResultButton != mrNone ? FResultButton : mrCancel);
}

void TVexaCustomDialogTemplate::RadioButtonClick(TObject* Sender) {
    TEventScope Busy(this, Sender);
    NotifyForm(TDN_RADIO_BUTTON_CLICKED, static_cast<WPARAM>(static_cast<TComponent*>(Sender)->Tag()));
}

void TVexaCustomDialogTemplate::VerificationClick(TObject* Sender) {
    TEventScope Busy(this, Sender);
    Notify(TDN_VERIFICATION_CLICKED, FVerification->Checked() ? 1 : 0, 0);
}

void TVexaCustomDialogTemplate::LabelLinkClick(TObject* Sender, const String& HRef) {
    TEventScope Busy(this, Sender);
    const std::u16string Target = Utf8ToUtf16(HRef);
    Notify(TDN_HYPERLINK_CLICKED, 0, reinterpret_cast<LPARAM>(Target.c_str()));
}

// The expand button has already toggled itself and changed its caption.
void TVexaCustomDialogTemplate::CollapseClick(TObject* Sender) {
    TEventScope Busy(this, Sender);
    const bool Expanded = FCollapse->Checked();
    if (FConfig.dwFlags & TDF_EXPAND_FOOTER_AREA)
        NeedExpandedBand()->SetVisible(Expanded);
    else if (FExpandedInfo)
        FExpandedInfo->SetVisible(false);
    FExpandText->SetVisible(Expanded);
    LayoutVertically();
    Notify(TDN_EXPANDO_BUTTON_CLICKED, Expanded ? 1 : 0, 0);
}

void TVexaCustomDialogTemplate::CallbackTimerTick(TObject* Sender) {
    if (!CanNotify()) return;
    TEventScope Busy(this, Sender);
    const DWORD Elapsed = GetTickCount() - FTimerCount;
    if ((NotifyForm(TDN_TIMER, Elapsed) & 0xFF) != 0) FTimerCount = GetTickCount();
}

// ---------------------------------------------------------------------------------
// Results
// ---------------------------------------------------------------------------------

int TVexaCustomDialogTemplate::SelectedRadioId() const {
    for (TRadioButton* Radio : FRadioButtons)
        if (Radio->Checked()) return static_cast<int>(Radio->Tag());
    return 0;
}

// A page without the check box still answers the state its record asked for.
bool TVexaCustomDialogTemplate::VerificationChecked() const {
    return FVerification ? FVerification->Checked() : FVerificationFlag;
}

// ---------------------------------------------------------------------------------
// Closing and keys
// ---------------------------------------------------------------------------------

// The close box, the system menu, Alt+F4, Esc and the component's close request all
// end here and are reported as the Cancel button, which the callback may refuse. The
// result ends the modal loop, or, asked for before the first showing, keeps the
// dialog from showing at all.
void TVexaCustomDialogTemplate::WMClose(TMessage& Message) {
    bool CanClose = false;
    ButtonClicked(IDCANCEL, CanClose);
    if (CanClose) SetModalResult(mrCancel);
    Message.Result = 0;
}

// F1 asks the program for help, as the platform's dialog does, wherever the focus is.
void TVexaCustomDialogTemplate::KeyDown(Word& Key, TShiftState Shift) {
    TForm::KeyDown(Key, Shift);
    if (Key == VK_ESCAPE) SendMessage(Handle(), WM_CLOSE, 0, 0);
    if (Key == VK_F1 && (Shift * TShiftState{ssShift, ssAlt, ssCtrl}).Empty()) {
        Key = 0;
        Notify(TDN_HELP, 0, 0);
    }
}

bool TVexaCustomDialogTemplate::FocusInInputPanel() const {
    TWinControl* Focused = ActiveControl();
    return Focused && FInputPanel && FInputPanel->ContainsControl(Focused);
}

// Ctrl+C and Ctrl+Insert copy the dialog's text, except in an input control, which
// copies its own selection.
void TVexaCustomDialogTemplate::FormKeyUp(TObject* /*Sender*/, Word& Key, TShiftState Shift) {
    if ((Shift * TShiftState{ssShift, ssAlt, ssCtrl}) != TShiftState{ssCtrl}) return;
    if (Key != 'C' && Key != VK_INSERT) return;
    if (FocusInInputPanel()) return;
    Clipboard()->Open();
    Clipboard()->SetAsText(DialogText());
    Clipboard()->Close();
    Key = 0;
}

String TVexaCustomDialogTemplate::DialogText() const {
    const String Dashes(27, '-');
    // Push buttons from the most recently created, which reads the row left to right.
    String Buttons;
    for (int I = ComponentCount() - 1; I >= 0; --I) {
        auto* Button = dynamic_cast<TButton*>(Components(I));
        if (!Button || !Button->Visible()) continue;
        if (!Buttons.empty()) Buttons += ' ';
        Buttons += WithoutAmpersands(Button->Caption());
    }
    const String Pieces[] = {Dashes, Caption(), Dashes, FMainInstruction->GetCaption(), Dashes,
                             FContent->GetCaption(), Dashes, Buttons, Dashes, FExpandText->GetCaption(),
                             Dashes, FFooterText->GetCaption(), Dashes};
    String Result;
    for (const String& Piece : Pieces) {
        if (&Piece != &Pieces[0]) Result += "\r\n";
        Result += Piece;
    }
    return Result;
}

// An input control takes the focus, so the user can type at once; otherwise the
// default button does, so Enter presses it (in an input control Enter presses the
// default push button too).
void TVexaCustomDialogTemplate::FormActivate(TObject* /*Sender*/) {
    TWinControl* Focus = FInputPanel ? FInputPanel->FindNextControl(nullptr, true, true, false) : nullptr;
    if (!Focus) {
        if (TControl* Custom = FindCustomButton(FConfig.nDefaultButton)) Focus = dynamic_cast<TWinControl*>(Custom);
        if (!Focus) Focus = FindCommonButton(FConfig.nDefaultButton);
    }
    if (Focus && Focus->CanFocus()) SetActiveControl(Focus);
    if (FOnCustomize) FOnCustomize(this, this);
}

// ---------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------

void TVexaCustomDialogTemplate::WndProc(TMessage& Message) {
    TForm::WndProc(Message);
    if (HandleDialogMessage(Message)) Message.Result = 0;
}

TControl* TVexaCustomDialogTemplate::FindCustomButton(int AId) const {
    for (auto It = FCustomButtons.rbegin(); It != FCustomButtons.rend(); ++It)
        if ((*It)->Tag() == AId) return *It;
    return nullptr;
}

TButton* TVexaCustomDialogTemplate::FindCommonButton(int AId) const {
    for (auto It = FButtons.rbegin(); It != FButtons.rend(); ++It)
        if ((*It)->Tag() == AId) return *It;
    return nullptr;
}

TRadioButton* TVexaCustomDialogTemplate::FindRadioButton(int AId) const {
    for (auto It = FRadioButtons.rbegin(); It != FRadioButtons.rend(); ++It)
        if ((*It)->Tag() == AId) return *It;
    return nullptr;
}

bool TVexaCustomDialogTemplate::HandleDialogMessage(TMessage& Message) {
    const int Id = static_cast<int>(Message.WParam);
    switch (Message.Msg) {
        case TDM_NAVIGATE_PAGE:
            Navigate(reinterpret_cast<const TASKDIALOGCONFIG*>(Message.LParam));
            return true;
        case TDM_CLICK_BUTTON:
            if (TControl* Custom = FindCustomButton(Id)) Custom->Click();
            if (TButton* Common = FindCommonButton(Id)) Common->Click();
            return true;
        case TDM_SET_MARQUEE_PROGRESS_BAR:
            NeedProgressBar()->SetMarquee(Message.WParam != 0);
            return true;
        case TDM_SET_PROGRESS_BAR_STATE:
            SetProgressState(Message.WParam);
            return true;
        case TDM_SET_PROGRESS_BAR_RANGE: {
            const auto Range = static_cast<uintptr_t>(Message.LParam);
            NeedProgressBar()->SetMin(LOWORD(Range));
            FProgressBar->SetMax(HIWORD(Range));
            return true;
        }
        case TDM_SET_PROGRESS_BAR_POS:
            NeedProgressBar()->SetPosition(Id);
            return true;
        case TDM_SET_PROGRESS_BAR_MARQUEE:
            NeedProgressBar()->SetMarqueeSpeed(static_cast<Cardinal>(Message.LParam));
            FProgressBar->SetMarquee(Message.WParam != 0);
            return true;
        case TDM_SET_ELEMENT_TEXT:
        case TDM_UPDATE_ELEMENT_TEXT:
            SetElementText(Message.WParam, Utf16ToUtf8(reinterpret_cast<const char16_t*>(Message.LParam)),
                           Message.Msg == TDM_SET_ELEMENT_TEXT);
            return true;
        case TDM_CLICK_RADIO_BUTTON:
            ClickRadioButton(Id);
            return true;
        case TDM_ENABLE_BUTTON:
            if (TControl* Custom = FindCustomButton(Id)) Custom->SetEnabled(Message.LParam != 0);
            if (TButton* Common = FindCommonButton(Id)) Common->SetEnabled(Message.LParam != 0);
            return true;
        case TDM_ENABLE_RADIO_BUTTON:
            if (TRadioButton* Radio = FindRadioButton(Id)) Radio->SetEnabled(Message.LParam != 0);
            return true;
        case TDM_CLICK_VERIFICATION:
            ClickVerification(Message.WParam != 0);
            return true;
        case TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE:
            if (TControl* Custom = FindCustomButton(Id)) {
                if (auto* Link = dynamic_cast<TVexaCommandLinkButton*>(Custom))
                    Link->SetIsElevationButton(Message.LParam != 0);
                else if (auto* Button = dynamic_cast<TButton*>(Custom))
                    Button->SetElevationRequired(Message.LParam != 0);
            }
            return true;
        case TDM_UPDATE_ICON:
            UpdateIcon(Message.WParam, Message.LParam);
            return true;
        case TDM_SET_FLAGS:
            FConfig.dwFlags = static_cast<TASKDIALOG_FLAGS>(Message.LParam);
            return true;
        default:
            return false;
    }
}

// With a layout the page is placed again; without one the text still wraps at its
// column, but nothing moves.
void TVexaCustomDialogTemplate::SetElementText(WPARAM AElement, const String& AText, bool ALayout) {
    WhileLabelsLocked([&] {
        switch (AElement) {
            case TDE_CONTENT: SetContentText(AText); break;
            case TDE_EXPANDED_INFORMATION: SetExpandedText(AText); break;
            case TDE_FOOTER: SetFooterText(AText); break;
            case TDE_MAIN_INSTRUCTION: SetMainInstructionText(AText); break;
            default: break;
        }
        LayoutHorizontally();
    });
    if (ALayout) LayoutVertically();
}

// The icon decides where the text column starts, so the page is placed again.
void TVexaCustomDialogTemplate::UpdateIcon(WPARAM AIcon, LPARAM AHandle) {
    if (AIcon == TDIE_ICON_MAIN) {
        FConfig.hMainIcon = reinterpret_cast<HICON>(AHandle);
        LoadMainIcon();
    } else if (AIcon == TDIE_ICON_FOOTER) {
        FConfig.hFooterIcon = reinterpret_cast<HICON>(AHandle);
        LoadFooterIcon();
    } else {
        return;
    }
    LayoutHorizontally();
    LayoutVertically();
}

// The check box takes the state first, as the platform's dialog does, so a state the
// program sets while the dialog runs is the one reported at the end.
void TVexaCustomDialogTemplate::ClickVerification(bool AChecked) {
    if (NeedVerification()->Checked() != AChecked)
        FVerification->SetChecked(AChecked);   // fires its click, which reports
    else
        VerificationClick(FVerification);
}

void TVexaCustomDialogTemplate::ClickRadioButton(int AId) {
    TRadioButton* Radio = FindRadioButton(AId);
    if (!Radio) return;
    if (!Radio->Checked())
        Radio->SetChecked(true);   // fires its click, which reports
    else
        RadioButtonClick(Radio);
}

void TVexaCustomDialogTemplate::SetProgressState(WPARAM AState) {
    switch (AState) {
        case PBST_ERROR: NeedProgressBar()->SetState(pbsError); break;
        case PBST_PAUSED: NeedProgressBar()->SetState(pbsPaused); break;
        default: NeedProgressBar()->SetState(pbsNormal); break;
    }
}

// ---------------------------------------------------------------------------------
// Navigation
// ---------------------------------------------------------------------------------

template <typename T>
static void HideInto(std::vector<T*>& List, std::vector<TControl*>& Garbage) {
    for (T* Control : List) {
        Control->SetVisible(false);
        if (auto* Button = dynamic_cast<TButton*>(Control)) {
            Button->SetDefault(false);
            Button->SetCancel(false);
        }
        Garbage.push_back(Control);
    }
    List.clear();
}

// Frees the controls of earlier pages, except those whose event handlers are running
// (a navigation from inside a click must not free the clicked button).
void TVexaCustomDialogTemplate::FreeGarbage() {
    std::vector<TControl*> Keep;
    std::vector<TControl*> Doomed;
    for (TControl* Control : FGarbageList) {
        const bool Busy = std::find(FActiveSenders.begin(), FActiveSenders.end(), Control) != FActiveSenders.end();
        (Busy ? Keep : Doomed).push_back(Control);
    }
    FGarbageList = std::move(Keep);
    for (TControl* Control : Doomed) delete Control;
}

// The new record is valid only while this message runs, so the page is built here.
void TVexaCustomDialogTemplate::Navigate(const TASKDIALOGCONFIG* ANewConfig) {
    if (!ANewConfig || ANewConfig->cbSize != sizeof(TASKDIALOGCONFIG)) return;
    FConfig = *ANewConfig;
    FreeGarbage();
    HideInto(FCustomButtons, FGarbageList);
    HideInto(FRadioButtons, FGarbageList);
    HideInto(FButtons, FGarbageList);
    BuildDialog();
    NotifyNavigated();
}

} // namespace vexa
