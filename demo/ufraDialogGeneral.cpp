// The task dialog page: its layout and the operations its examples share.
#include "ufraDialogGeneral.h"

#include "Vexa.HTML.h"
#include "uVexaDialogCore.h"

using namespace vcl;
using namespace vexa;

namespace {

const char* const InfoText =
    "TVexaTaskDialog provides features similar to VCL TTaskDialog. The main difference is compatibility with "
    "Task Dialogs available in Windows (since Vista), but with automatic fallback to built-in emulation mode "
    "(when not supported by OS). Use this control, when you:\r\n"
    "- want to use Windows Taskdialogs whenever possible but;\r\n"
    "- provide same user experience on OS where unsupported.";

} // namespace

// CreateControls has to run before the last two statements, as it creates the check box and the
// label they change. The check box is hidden where no system dialogs exist, since there is nothing
// to disable then, and the label states which case applies.
TFrameGeneral::TFrameGeneral(TComponent* aOwner) : TFrame(aOwner) {
    InitPage(this, "FrameGeneral", 512, 420);
    CreateControls();
    chkPlatformMode->SetVisible(IsTaskDialogAvailable());
    lblPlatform->SetCaption(IsTaskDialogAvailable() ? "(System dialogs available)"
                                                    : "(System dialogs not available)");
}

void TFrameGeneral::CreateControls() {
    lblInfo = AddInfoLabel(this, InfoText);

    // Controls are created with the page as owner, while SetParent decides where they appear. The
    // panel is docked to the bottom edge and holds the check box and the label.
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(26);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetShowCaption(false);
    chkPlatformMode = new TCheckBox(this);
    chkPlatformMode->SetParent(Panel1);
    chkPlatformMode->SetBounds(7, 4, 140, 17);
    chkPlatformMode->SetCaption("Disable platform dialogs");
    lblPlatform = new TLabel(this);
    lblPlatform->SetParent(Panel1);
    // The check box starts at 7 and is 140 wide, so it ends at 147; the label begins 3 pixels
    // further right. A longer caption on the check box needs both numbers changed.
    lblPlatform->SetLeft(150);
    lblPlatform->SetTop(6);
    lblPlatform->Font()->SetColor(static_cast<TColor>(0x252525));

    // The page control takes the space left by the info label and the bottom panel. It must exist
    // before the first AddTab call, which attaches each sheet to pgExamples.
    pgExamples = new TPageControl(this);
    pgExamples->SetParent(this);
    pgExamples->SetAlign(alClient);
    pgExamples->SetAlignWithMargins(true);
    pgExamples->Margins()->SetBottom(0);

    // The two numbers in each AddButton call are column and row, both counted from 0, so
    // "Exception demo" at 1, 0 heads the second column. Two buttons on the same sheet must not
    // share a pair.
    TTabSheet* Simple = AddTab("Simple Examples");
    btnSimple = AddButton(Simple, 0, 0, "btnSimple", "Simple Dialog", &TFrameGeneral::btnSimpleClick);
    btnCommon = AddButton(Simple, 0, 1, "btnCommon", "Common Buttons", &TFrameGeneral::btnCommonClick);
    btnCustom = AddButton(Simple, 0, 2, "btnCustom", "Custom Buttons", &TFrameGeneral::btnCustomClick);
    btnCustomCommon = AddButton(Simple, 0, 3, "btnCustomCommon", "Common + Custom Buttons",
                                &TFrameGeneral::btnCustomCommonClick);
    btnExpandedText = AddButton(Simple, 0, 4, "btnExpandedText", "Expanded text", &TFrameGeneral::btnExpandedTextClick);
    btnFooter = AddButton(Simple, 0, 5, "btnFooter", "Footer Text + Verification", &TFrameGeneral::btnFooterClick);
    btnException = AddButton(Simple, 1, 0, "btnException", "Exception demo", &TFrameGeneral::btnExceptionClick);
    btmElevation = AddButton(Simple, 1, 1, "btmElevation", "Elevation + Default Button",
                             &TFrameGeneral::btnElevationClick);
    Button26 = AddButton(Simple, 1, 2, "Button26", "Icon Demo", &TFrameGeneral::ButtonIconDemo);
    btnCountdown = AddButton(Simple, 1, 3, "btnCountdown", "Countdown", &TFrameGeneral::btnCountdownClick);
    Button1 = AddButton(Simple, 1, 4, "Button1", "Several features shown", &TFrameGeneral::ButtonExampleClick);

    TTabSheet* Links = AddTab("Command Links + Radio Buttons");
    btnCommandLinks = AddButton(Links, 0, 0, "btnCommandLinks", "Command Links", &TFrameGeneral::btnCommandLinksClick);
    ButtonCommandRadio = AddButton(Links, 0, 1, "ButtonCommandRadio", "Command Links + Radio Buttons",
                                   &TFrameGeneral::ButtonCommandRadioClick);
    // This button and the next two share one handler, which compares the sender's Tag with that of
    // btnCommandLinksOnlyNoIcons. The value 11 must therefore stay unique among them.
    btnCommandOnly = AddButton(Links, 0, 2, "btnCommandOnly", "Command Links only",
                               &TFrameGeneral::btnCommandOnlyClick, 10);
    btnCommandLinksOnlyNoIcons = AddButton(Links, 0, 3, "btnCommandLinksOnlyNoIcons", "Command Links only (no icons)",
                                           &TFrameGeneral::btnCommandOnlyClick, 11);
    btnCommandWithText = AddButton(Links, 0, 4, "btnCommandWithText", "Command Links with Text",
                                   &TFrameGeneral::btnCommandOnlyClick, 0);
    btnDisabledCommandLinks = AddButton(Links, 1, 0, "btnDisabledCommandLinks", "Disabled Links",
                                        &TFrameGeneral::btnDisabledCommandLinksClick);
    btnCommandCustom = AddButton(Links, 1, 1, "btnCommandCustom", "Command Links + Buttons",
                                 &TFrameGeneral::btnCommandCustomClick);
    btnRadioOnly = AddButton(Links, 1, 2, "btnRadioOnly", "Plain RadioButtons Dialog", &TFrameGeneral::btnRadioOnlyClick);
    btnExtendedRadioButtons = AddButton(Links, 1, 3, "btnExtendedRadioButtons", "Extended RadioButtons Dialog",
                                        &TFrameGeneral::btnExtendedRadioButtonsClick);
    btnRadioDynamic = AddButton(Links, 1, 4, "btnRadioDynamic", "RadioButtons (Dynamic)",
                                &TFrameGeneral::btnRadioDynamicClick);

    TTabSheet* Progress = AddTab("ProgressBar + Hyperlinks");
    // The last argument is the Tag by which btnProgressClick selects a variant: 20 simple, 10
    // changing title, 0 changing expanded text, 30 error state and 40 pausing. ProgressTimer
    // switches on the same numbers, so a change here has to be made in both methods.
    btnSimpleProgressBar = AddButton(Progress, 0, 0, "btnSimpleProgressBar", "Simple ProgressBar",
                                     &TFrameGeneral::btnProgressClick, 20);
    btnMarqueeProgressBar = AddButton(Progress, 0, 1, "btnMarqueeProgressBar", "Marquee ProgressBar",
                                      &TFrameGeneral::btnMarqueeProgressBarClick);
    btnProgressDynamic1 = AddButton(Progress, 0, 2, "btnProgressDynamic1", "Progressbar w. dynamic  Titles",
                                    &TFrameGeneral::btnProgressClick, 10);
    btnProgressDynamic2 = AddButton(Progress, 0, 3, "btnProgressDynamic2", "Progressbar w. dynamic  Text",
                                    &TFrameGeneral::btnProgressClick, 0);
    btnProgressWithErrorState = AddButton(Progress, 0, 4, "btnProgressWithErrorState", "Progress bar with error state",
                                          &TFrameGeneral::btnProgressClick, 30);
    btnProgressPause = AddButton(Progress, 1, 0, "btnProgressPause", "Progress bar with pausing",
                                 &TFrameGeneral::btnProgressClick, 40);
    // The hyperlink buttons use tags of their own for btnHyperlink. 10, 20 and 30 mean content,
    // footer and expanded text there, independent of the progress variants with the same numbers.
    btnHyperlinkContent = AddButton(Progress, 1, 1, "btnHyperlinkContent", "Dialog with Hyperlink Content",
                                    &TFrameGeneral::btnHyperlink, 10);
    btnHyperlinkFooter = AddButton(Progress, 1, 2, "btnHyperlinkFooter", "Hyperlinks in Footer",
                                   &TFrameGeneral::btnHyperlink, 20);
    btnHyperlinkExpanded = AddButton(Progress, 1, 3, "btnHyperlinkExpanded", "Hyperlinks in expanded Text",
                                     &TFrameGeneral::btnHyperlink, 30);

    pgExamples->SetActivePageIndex(0);
}

// Sheets appear in the order of the calls, so the first one added is the page that
// SetActivePageIndex(0) opens.
TTabSheet* TFrameGeneral::AddTab(const String& Caption) {
    auto* Tab = new TTabSheet(this);
    Tab->SetPageControl(pgExamples);
    Tab->SetCaption(Caption);
    return Tab;
}

// Turns the column and row into a rectangle through ButtonCell and binds the member function to
// this page, so that CreateControls can name each handler as a plain member pointer.
TButton* TFrameGeneral::AddButton(TTabSheet* Tab, int Column, int Row, const String& Name, const String& Caption,
                                  void (TFrameGeneral::*Handler)(TObject*), int Tag) {
    return AddPageButton(this, Tab, Name, Caption, ButtonCell(Column, Row), BindEvent(this, Handler), Tag);
}

// ---- shared operations ---------------------------------------------------------------------

TVexaTaskDialog* TFrameGeneral::CreateDialog(const String& ACaption, const String& ATitle, const String& AText) {
    // The page becomes the owner, but the examples put the result into a TDialogPtr, which deletes
    // the dialog when the click handler ends. A caller that keeps the raw pointer leaves the
    // dialog alive for as long as the page exists.
    auto* Dialog = new TVexaTaskDialog(this);
    Dialog->SetCaption(ACaption);
    Dialog->SetTitle(ATitle);
    Dialog->SetText(AText);
    // The mode is read once, when the dialog is created. Changing the check box affects the
    // dialogs opened afterwards.
    Dialog->SetPlatformMode(GetPlatformMode());
    return Dialog;
}

TVexaTaskDlgPlatformMode TFrameGeneral::GetPlatformMode() const {
    // Visibility is tested as well, so a hidden check box cannot force a mode. The result is
    // tdmNever when the box is shown and checked, and tdmAuto in the other three combinations.
    return chkPlatformMode->Visible() && chkPlatformMode->Checked() ? tdmNever : tdmAuto;
}

// The common log handler for button clicks, also called directly by CommandCustomButtonClick. The
// close parameter has no name because the method leaves the decision as it arrives.
void TFrameGeneral::DialogButtonClick(TObject*, TModalResult AModalResult, TVexaTaskDlgButtonItem* ACustomButton,
                                      bool&) {
    String Line = "Button has been clicked: ModalResult = " + IntToStr(AModalResult);
    // The item is null for a common button, so the caption is added just for custom ones.
    if (ACustomButton) Line += " (Custtom button: \"" + ACustomButton->Caption() + "\")";
    LogMessage(Line);
}

// Shared by the dialogs with links in their text, footer or expanded information. The dialog
// reports the address of the clicked link and leaves opening it to this handler.
void TFrameGeneral::DialogHyperlinkClick(TObject*, const String& URL) {
    TVexaHTMLRender::RunURL(URL);
}

void TFrameGeneral::FooterVerificationClick(TObject* Sender) {
    auto* Dialog = dynamic_cast<TVexaTaskDialog*>(Sender);
    if (!Dialog) return;
    // The state of the check box is read from the dialog's flags, where tdfVerificationFlagChecked
    // is present while it is ticked. The new text replaces the one given to CreateDialog.
    Dialog->SetText(Dialog->Flags().Contains(tdfVerificationFlagChecked) ? "Verification checkbox checked"
                                                                          : "Verification checkbox unchecked");
}
