// Unit Vexa.Dialogs.Template: building one page of the emulated dialog from the record.
#include "Vexa.Dialogs.Template.h"

#include <algorithm>

#include "System.SysUtils.h"
#include "Vcl.Consts.h"

namespace vexa {

using namespace vcl;

namespace {

constexpr int kButtonHeight = 23;
constexpr int kCommonButtonWidth = 68;
constexpr int kCommonButtonGap = 5;
constexpr int kCustomButtonGap = 6;
constexpr int kCustomButtonTextMargin = 32;
constexpr int kDefaultDialogWidth = 376;   // client width 370 inside the dialog frame
constexpr int kCheckBoxDefaultWidth = 97;

struct TCommonButtonInfo {
    TASKDIALOG_COMMON_BUTTON_FLAGS Bit;
    const TResourceString* Caption;   // the platform's localisable caption
    int Id;
};

// Created right to left, so the row reads OK, Yes, No, Cancel, Retry, Close.
constexpr TCommonButtonInfo kCommonButtons[] = {
    {TDCBF_CLOSE_BUTTON, &SMsgDlgClose, IDCLOSE},   {TDCBF_RETRY_BUTTON, &SMsgDlgRetry, IDRETRY},
    {TDCBF_CANCEL_BUTTON, &SMsgDlgCancel, IDCANCEL}, {TDCBF_NO_BUTTON, &SMsgDlgNo, IDNO},
    {TDCBF_YES_BUTTON, &SMsgDlgYes, IDYES},         {TDCBF_OK_BUTTON, &SMsgDlgOK, IDOK},
};

String RecordText(const char16_t* S) { return S ? Utf16ToUtf8(S) : String(); }

// Line breaks of the record (CR LF, CR or LF, as the platform's dialog reads them)
// become markup breaks. Inside a tag a break only separates attributes and stays.
String MarkupLineBreaks(const String& AText) {
    String Result;
    Result.reserve(AText.size());
    bool InTag = false;
    for (size_t I = 0; I < AText.size(); ++I) {
        const char C = AText[I];
        if (InTag || (C != '\r' && C != '\n')) {
            if (C == '<') InTag = true;
            if (C == '>') InTag = false;
            Result += C;
            continue;
        }
        if (C == '\r' && I + 1 < AText.size() && AText[I + 1] == '\n') ++I;
        Result += "<br>";
    }
    return Result;
}

// Sets a check box or radio button without firing its click: building a page reports
// nothing the user did not do.
template <typename TButtonClass>
void SetCheckedQuietly(TButtonClass* AButton, bool AValue) {
    TNotifyEvent Saved = AButton->OnClick();
    AButton->SetOnClick(nullptr);
    try {
        AButton->SetChecked(AValue);
    } catch (...) {
        AButton->SetOnClick(Saved);
        throw;
    }
    AButton->SetOnClick(Saved);
}

// The record's predefined icon values.
TVexaTaskDialogIcon PredefinedIcon(HICON AValue) {
    switch (reinterpret_cast<uintptr_t>(AValue)) {
        case TD_QUESTION_ICON_ID: return tdiQuestion;
        case TD_SHIELD_ICON_ID: return tdiShield;
        case TD_INFORMATION_ICON_ID: return tdiInformation;
        case TD_ERROR_ICON_ID: return tdiError;
        case TD_WARNING_ICON_ID: return tdiWarning;
        default: return tdiNone;
    }
}

} // namespace

bool TVexaCustomDialogTemplate::HasCommandLinks() const {
    return FConfig.cButtons > 0 && FConfig.pButtons &&
           (FConfig.dwFlags & (TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON)) != 0;
}

bool TVexaCustomDialogTemplate::HasPushButtons() const {
    return FConfig.cButtons > 0 && FConfig.pButtons &&
           (FConfig.dwFlags & (TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON)) == 0;
}

// ---------------------------------------------------------------------------------
// The page
// ---------------------------------------------------------------------------------

void TVexaCustomDialogTemplate::BuildDialog() {
    // Each label parses its text once, at its final width, as the lock ends.
    WhileLabelsLocked([&] {
        SetupWindow();
        int X = ClientWidth() - 7;
        const int OldClientWidth = ClientWidth();
        const bool HasCustomButtons = FConfig.cButtons > 0 && FConfig.pButtons;
        if (!HasCustomButtons && FConfig.dwCommonButtons == 0) FConfig.dwCommonButtons = TDCBF_OK_BUTTON;
        X = BuildCommonButtons(X);
        if (HasPushButtons()) X = BuildCustomButtons(X);
        // The expand button and the check box share the row with the buttons, so they
        // are set up before the row is checked for room.
        SetupExpandButton();
        SetupVerification();
        MakeRoomForButtonRow(X, OldClientWidth);
        LoadMainIcon();
        if (HasCommandLinks()) BuildCommandLinks();
        BuildRadioButtons();
        LoadFooterIcon();
        LayoutHorizontally();
        SetMainInstructionText(RecordText(FConfig.pszMainInstruction));
        SetContentText(RecordText(FConfig.pszContent));
        SetupProgressBar();
        if (FConfig.pszFooter)
            NeedFooterBand()->SetVisible(true);
        else if (FFooterPanel)
            FFooterPanel->SetVisible(false);
        SetFooterText(RecordText(FConfig.pszFooter));
        SetExpandedText(RecordText(FConfig.pszExpandedInformation));
        FCallbackTimer->SetEnabled((FConfig.dwFlags & TDF_CALLBACK_TIMER) != 0);
        UpdateTabOrder();
        NotifyConstructed();
        LayoutHorizontally();
    });
    LayoutVertically();
    NotifyCreated();
}

void TVexaCustomDialogTemplate::SetupWindow() {
    TBorderIcons Icons;
    if (FConfig.dwFlags & TDF_ALLOW_DIALOG_CANCELLATION) Icons += biSystemMenu;
    if (FConfig.dwFlags & TDF_CAN_BE_MINIMIZED) Icons += biMinimize;
    SetBorderIcons(Icons);

    if ((FConfig.dwFlags & TDF_POSITION_RELATIVE_TO_WINDOW) && FConfig.hwndParent) {
        SetPosition(poOwnerFormCenter);
        // Without an owner the window centres on the form of the parent window.
        SetPopupParent(dynamic_cast<TCustomForm*>(FindControl(FConfig.hwndParent)));
    } else {
        SetPosition(poScreenCenter);
    }

    const String Title = RecordText(FConfig.pszWindowTitle);
    SetCaption(!Title.empty() ? Title : ExtractFileName(Application ? Application->ExeName() : String()));
    SetWidth(FConfig.cxWidth != 0 ? static_cast<int>(FConfig.cxWidth) : kDefaultDialogWidth);
}

int TVexaCustomDialogTemplate::BuildCommonButtons(int X) {
    FreeControls(FButtons);
    for (const TCommonButtonInfo& Info : kCommonButtons) {
        if ((FConfig.dwCommonButtons & Info.Bit) == 0) continue;
        X -= kCommonButtonWidth + kCommonButtonGap;
        auto* Button = new TButton(this);
        FButtons.push_back(Button);
        Button->SetParent(FButtonPanel);
        Button->SetBounds(X, 0, kCommonButtonWidth, kButtonHeight);
        Button->SetCaption(Info.Caption->Text());
        Button->SetTag(Info.Id);
        SetStyleElements(Button);
        Button->SetDefault(FConfig.nDefaultButton == Info.Id);
        if (Info.Id == IDCANCEL) Button->SetCancel(true);
        Button->SetOnClick([this](TObject* Sender) { ButtonClick(Sender); });
    }
    return X;
}

// The record's buttons from the last to the first, so the first stands leftmost.
int TVexaCustomDialogTemplate::BuildCustomButtons(int X) {
    FreeList(FCustomButtons);
    Canvas()->Font()->Assign(Font());
    for (int I = static_cast<int>(FConfig.cButtons) - 1; I >= 0; --I) {
        const TASKDIALOG_BUTTON& Item = FConfig.pButtons[I];
        const String Text = RecordText(Item.pszButtonText);
        const int W = std::max(kCommonButtonWidth, Canvas()->TextWidth(Text) + kCustomButtonTextMargin);
        X -= W + kCustomButtonGap;
        auto* Button = new TButton(this);
        FCustomButtons.push_back(Button);
        Button->SetParent(FButtonPanel);
        Button->SetBounds(X, 0, W, kButtonHeight);
        Button->SetCaption(Text);
        Button->SetTag(Item.nButtonID);
        SetStyleElements(Button);
        Button->SetDefault(Item.nButtonID == FConfig.nDefaultButton);
        Button->SetOnClick([this](TObject* Sender) { ButtonClick(Sender); });
    }
    return X;
}

void TVexaCustomDialogTemplate::BuildCommandLinks() {
    FreeList(FCustomButtons);
    for (UINT I = 0; I < FConfig.cButtons; ++I) {
        const TASKDIALOG_BUTTON& Item = FConfig.pButtons[I];
        const String Text = RecordText(Item.pszButtonText);
        // The caption ends at the first carriage return, or else at the first line
        // feed; the note is everything after that one character.
        size_t Break = Text.find('\r');
        if (Break == String::npos) Break = Text.find('\n');
        auto* Link = new TVexaCommandLinkButton(this);
        FCustomButtons.push_back(Link);
        Link->SetParent(this);
        Link->SetCaption(Break == String::npos ? Text : Text.substr(0, Break));
        Link->SetNote(Break == String::npos ? String() : Text.substr(Break + 1));
        Link->SetTag(Item.nButtonID);
        Link->SetShowIcon((FConfig.dwFlags & TDF_USE_COMMAND_LINKS_NO_ICON) == 0);
        SetStyleElements(Link);
        Link->SetOnClick([this](TObject* Sender) { ButtonClick(Sender); });
        Link->SetIsDefault(Item.nButtonID == FConfig.nDefaultButton);
    }
}

void TVexaCustomDialogTemplate::SetupExpandButton() {
    FCollapsedCaption = FConfig.pszCollapsedControlText ? RecordText(FConfig.pszCollapsedControlText)
                                                        : String("See details");
    FExpandedCaption = FConfig.pszExpandedControlText ? RecordText(FConfig.pszExpandedControlText)
                                                      : String("Hide details");
    FExpandedByDefault = (FConfig.dwFlags & TDF_EXPANDED_BY_DEFAULT) != 0;
    if (FCollapse)
        ApplyExpandButton();
    else if (FConfig.pszExpandedInformation)
        NeedCollapse();
    else
        FCollapseHeight = TVexaCollapseButton::HeightFor(FExpandedByDefault ? FExpandedCaption : FCollapsedCaption);
}

// Shown only on a page with expanded information; a button made after its page was
// built belongs to a page without.
void TVexaCustomDialogTemplate::ApplyExpandButton() {
    FCollapse->SetVisible(FConfig.pszExpandedInformation != nullptr);
    FCollapse->SetCollapsedText(FCollapsedCaption);
    FCollapse->SetExpandedText(FExpandedCaption);
    FCollapse->SetChecked(FExpandedByDefault);
    FCollapse->SetLeft(10);
}

void TVexaCustomDialogTemplate::SetupVerification() {
    FVerificationFlag = (FConfig.dwFlags & TDF_VERIFICATION_FLAG_CHECKED) != 0;
    if (FVerification)
        ApplyVerification();
    else if (FConfig.pszVerificationText)
        NeedVerification();
}

// The check box starts again from its default width on every page, and is widened
// where its text needs more. The record's text is read only while the page is built:
// a box made later belongs to a page without one.
void TVexaCustomDialogTemplate::ApplyVerification() {
    FVerification->SetVisible(FConfig.pszVerificationText != nullptr);
    SetCheckedQuietly(FVerification, FVerificationFlag);
    FVerification->SetLeft(12);
    const String Text = RecordText(FConfig.pszVerificationText);
    FVerification->SetCaption(Text);
    Canvas()->Font()->Assign(FVerification->Font());
    const int TextNeeds = Canvas()->TextWidth(StripHotkey(Text)) + kButtonIndicatorRoom;
    FVerification->SetWidth(std::max(kCheckBoxDefaultWidth + 100, TextNeeds));
}

// X is the left edge of the leftmost button. The form grows when the row does not fit
// (the leftmost button then starts 10 pixels in) or when the expand button, with the
// wider of the two captions it switches between, or the check box at the left of the
// row would reach into the buttons; the buttons move right with the growth.
void TVexaCustomDialogTemplate::MakeRoomForButtonRow(int X, int OldClientWidth) {
    int Growth = 0;
    int RowLeftPartRight = 0;
    if (CollapseShown())
        RowLeftPartRight = std::max(RowLeftPartRight, FCollapse->Left() + std::max(FCollapse->WidthFor(FCollapsedCaption),
                                                                                   FCollapse->WidthFor(FExpandedCaption)));
    if (VerificationShown())
        RowLeftPartRight = std::max(RowLeftPartRight, FVerification->Left() + FVerification->Width());
    if (RowLeftPartRight > X) Growth = RowLeftPartRight - X;
    if (X < 0) Growth = std::max(Growth, -X + 10);
    if (Growth > 0) SetClientWidth(ClientWidth() + Growth);

    const int Delta = ClientWidth() - OldClientWidth;
    if (Delta == 0) return;
    for (TButton* Button : FButtons) Button->SetLeft(Button->Left() + Delta);
    if (HasPushButtons())
        for (TControl* Button : FCustomButtons) Button->SetLeft(Button->Left() + Delta);
}

// ---------------------------------------------------------------------------------
// Icons
// ---------------------------------------------------------------------------------

HICON TVexaCustomDialogTemplate::LoadRecordIcon(HICON AHandle, bool AUseHandle, bool ASmall) const {
    const int Size = TVexaCustomTaskDialog::GetIconSize(ASmall);
    if (AUseHandle)
        return AHandle ? static_cast<HICON>(CopyImage(AHandle, IMAGE_ICON, Size, Size, LR_SHARED)) : nullptr;
    return TVexaCustomTaskDialog::LoadIcon(PredefinedIcon(AHandle), ASmall);
}

void TVexaCustomDialogTemplate::LoadMainIcon() {
    TIcon Icon;
    Icon.SetHandle(LoadRecordIcon(FConfig.hMainIcon, (FConfig.dwFlags & TDF_USE_HICON_MAIN) != 0, false));
    if (Icon.HandleAllocated()) {
        FMainIcon->Picture()->SetIcon(&Icon);
        FMainIcon->SetBounds(FMainIcon->Left(), FMainIcon->Top(), Icon.Width(), Icon.Height());
    } else {
        FMainIcon->Picture()->SetGraphic(nullptr);
        FMainIcon->SetBounds(FMainIcon->Left(), FMainIcon->Top(), 0, 0);
    }
    FMainIcon->SetVisible(Icon.HandleAllocated());
}

void TVexaCustomDialogTemplate::LoadFooterIcon() {
    TIcon Icon;
    Icon.SetHandle(LoadRecordIcon(FConfig.hFooterIcon, (FConfig.dwFlags & TDF_USE_HICON_FOOTER) != 0, true));
    if (Icon.HandleAllocated())
        FFooterIcon->Picture()->SetIcon(&Icon);
    else
        FFooterIcon->Picture()->SetGraphic(nullptr);
    // 16 x 16 on a standard display; the small icon size on others.
    const int Size = TVexaCustomTaskDialog::GetIconSize(true);
    FFooterIcon->SetBounds(FFooterIcon->Left(), FFooterIcon->Top(), Size, Size);
    FFooterIcon->SetVisible(Icon.HandleAllocated());
}

// ---------------------------------------------------------------------------------
// Radio buttons, progress bar, texts, tab order
// ---------------------------------------------------------------------------------

void TVexaCustomDialogTemplate::BuildRadioButtons() {
    if (FConfig.cRadioButtons == 0 || !FConfig.pRadioButtons) return;
    FreeControls(FRadioButtons);
    const bool NoDefault = (FConfig.dwFlags & TDF_NO_DEFAULT_RADIO_BUTTON) != 0;
    bool Checked = false;
    for (UINT I = 0; I < FConfig.cRadioButtons; ++I) {
        const TASKDIALOG_BUTTON& Item = FConfig.pRadioButtons[I];
        auto* Radio = new TRadioButton(this);
        FRadioButtons.push_back(Radio);
        Radio->SetParent(this);
        Radio->SetCaption(RecordText(Item.pszButtonText));
        Radio->SetTag(Item.nButtonID);
        SetStyleElements(Radio);
        if (!NoDefault && !Checked && Item.nButtonID == FConfig.nDefaultRadioButton) {
            Radio->SetChecked(true);
            Checked = true;
        }
        Radio->SetOnClick([this](TObject* Sender) { RadioButtonClick(Sender); });
    }
    if (!NoDefault && !Checked) SetCheckedQuietly(FRadioButtons.front(), true);
}

void TVexaCustomDialogTemplate::SetupProgressBar() {
    if ((FConfig.dwFlags & (TDF_SHOW_PROGRESS_BAR | TDF_SHOW_MARQUEE_PROGRESS_BAR)) == 0) {
        if (FProgressBar) FProgressBar->SetVisible(false);
        return;
    }
    PlacedProgressBar()->UpdateProgressBar();
    FProgressBar->SetVisible(true);
    FProgressBar->SetMarquee((FConfig.dwFlags & TDF_SHOW_MARQUEE_PROGRESS_BAR) != 0);
}

void TVexaCustomDialogTemplate::SetMainInstructionText(const String& AText) {
    SetLabelText(FMainInstruction, MarkupLineBreaks(AText), MainInstructionColor());
    FMainInstruction->SetAutoSize(true);
}

void TVexaCustomDialogTemplate::SetContentText(const String& AText) {
    SetLabelText(FContent, MarkupLineBreaks(AText), ContentColor());
}

void TVexaCustomDialogTemplate::SetFooterText(const String& AText) {
    SetLabelText(FFooterText, MarkupLineBreaks(AText), FooterColor());
    FFooterIcon->SetLeft(10);
}

bool TVexaCustomDialogTemplate::ExpandedShown() const { return CollapseShown() && FCollapse->Checked(); }

// The expanded information shows below the content, or with TDF_EXPAND_FOOTER_AREA in
// its own band below the footer; either only while the expand button is checked.
void TVexaCustomDialogTemplate::SetExpandedText(const String& AText) {
    SetLabelText(FExpandText, MarkupLineBreaks(AText), ContentColor());
    const bool Shown = ExpandedShown();
    if (FConfig.dwFlags & TDF_EXPAND_FOOTER_AREA) {
        TPanel* Band = NeedExpandedBand();
        FExpandText->SetParent(Band);
        FExpandText->SetBounds(10, FExpandText->Top(), Band->ClientWidth() - 20, FExpandText->Height());
        Band->SetVisible(Shown);
    } else {
        FExpandText->SetParent(this);
        if (FExpandedInfo) FExpandedInfo->SetVisible(false);
    }
    FExpandText->SetVisible(Shown);
}

// Buttons first, from the leftmost; before them, at the form's level, the input
// panel, the radio buttons and the command links from the top down.
void TVexaCustomDialogTemplate::UpdateTabOrder() {
    int Order = 0;
    for (auto It = FButtons.rbegin(); It != FButtons.rend(); ++It) (*It)->SetTabOrder(Order++);
    if (HasPushButtons())
        for (auto It = FCustomButtons.rbegin(); It != FCustomButtons.rend(); ++It)
            static_cast<TWinControl*>(*It)->SetTabOrder(Order++);
    // Then the check box and the expand button, whenever either was made.
    if (FVerification) FVerification->SetTabOrder(Order++);
    if (FCollapse) FCollapse->SetTabOrder(Order++);

    int FormOrder = 0;
    if (FInputPanel) FInputPanel->SetTabOrder(FormOrder++);
    for (TRadioButton* Radio : FRadioButtons) Radio->SetTabOrder(FormOrder++);
    if (HasCommandLinks())
        for (TControl* Link : FCustomButtons) static_cast<TWinControl*>(Link)->SetTabOrder(FormOrder++);
    FButtonPanel->SetTabOrder(FormOrder++);
}

} // namespace vexa
