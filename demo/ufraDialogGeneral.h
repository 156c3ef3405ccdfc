// Unit ufraDialogGeneral: the task dialog page. Each button builds one task dialog with
// a particular combination of settings, runs it and logs what it returned.
#pragma once

#include "Vcl.ComCtrls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.Dialogs.h"

// Joins two layers of events on one frame object: click handlers that receive just the sender, and
// dialog handlers that also receive the pressed button, the chosen radio item or a tick count. A
// click handler starts a dialog, and the dialog handlers answer it while it is open, in several
// cases through bool references. FPaused and FProgressTicks belong to the frame and not to a
// dialog, so they carry state from one callback to the next.
class TFrameGeneral : public vcl::TFrame {
public:
    explicit TFrameGeneral(vcl::TComponent* aOwner);
    // The name is a literal, so it has to be changed by hand when the class is renamed.
    vcl::String ClassName() const override { return "TFrameGeneral"; }

    // The control pointers start as null and are plain pointers. The class declares no destructor,
    // so nothing is deleted through these fields.
    vcl::TLabel* lblInfo = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TCheckBox* chkPlatformMode = nullptr;
    vcl::TLabel* lblPlatform = nullptr;
    vcl::TPageControl* pgExamples = nullptr;
    // "Simple Examples"
    vcl::TButton *btnSimple = nullptr, *btnCommon = nullptr, *btnCustom = nullptr, *btnCustomCommon = nullptr,
                 *btnExpandedText = nullptr, *btnFooter = nullptr, *btnException = nullptr,
                 *btmElevation = nullptr, *Button26 = nullptr, *btnCountdown = nullptr, *Button1 = nullptr;
    // "Command Links + Radio Buttons"
    vcl::TButton *btnCommandLinks = nullptr, *ButtonCommandRadio = nullptr, *btnCommandOnly = nullptr,
                 *btnCommandLinksOnlyNoIcons = nullptr, *btnCommandWithText = nullptr,
                 *btnDisabledCommandLinks = nullptr, *btnCommandCustom = nullptr, *btnRadioOnly = nullptr,
                 *btnExtendedRadioButtons = nullptr, *btnRadioDynamic = nullptr;
    // "ProgressBar + Hyperlinks"
    vcl::TButton *btnSimpleProgressBar = nullptr, *btnMarqueeProgressBar = nullptr,
                 *btnProgressDynamic1 = nullptr, *btnProgressDynamic2 = nullptr,
                 *btnProgressWithErrorState = nullptr, *btnProgressPause = nullptr,
                 *btnHyperlinkContent = nullptr, *btnHyperlinkFooter = nullptr, *btnHyperlinkExpanded = nullptr;

    // Button handlers.
    void btnSimpleClick(vcl::TObject* Sender);
    void btnCommonClick(vcl::TObject* Sender);
    void btnCustomClick(vcl::TObject* Sender);
    void btnCustomCommonClick(vcl::TObject* Sender);
    void btnExpandedTextClick(vcl::TObject* Sender);
    void btnFooterClick(vcl::TObject* Sender);
    void btnExceptionClick(vcl::TObject* Sender);
    void btnElevationClick(vcl::TObject* Sender);
    void ButtonIconDemo(vcl::TObject* Sender);
    void btnCountdownClick(vcl::TObject* Sender);
    void ButtonExampleClick(vcl::TObject* Sender);
    void btnCommandLinksClick(vcl::TObject* Sender);
    void ButtonCommandRadioClick(vcl::TObject* Sender);
    void btnCommandOnlyClick(vcl::TObject* Sender);
    void btnDisabledCommandLinksClick(vcl::TObject* Sender);
    void btnCommandCustomClick(vcl::TObject* Sender);
    void btnRadioOnlyClick(vcl::TObject* Sender);
    void btnExtendedRadioButtonsClick(vcl::TObject* Sender);
    void btnRadioDynamicClick(vcl::TObject* Sender);
    void btnProgressClick(vcl::TObject* Sender);
    void btnMarqueeProgressBarClick(vcl::TObject* Sender);
    void btnHyperlink(vcl::TObject* Sender);

    // Dialog event handlers.
    void ExpandedTextButtonClick(vcl::TObject* Sender, vcl::TModalResult AModalResult,
                                 vexa::TVexaTaskDlgButtonItem* ACustomButton, bool& ACanClose);
    // The radio handlers have no bool reference to answer through, unlike the button handlers, so
    // they can react to a choice but have no parameter with which to refuse it.
    void IconRadioButtonClick(vcl::TObject* Sender, vexa::TVexaTaskDlgRadioButtonItem* ARadioButton);
    void CommandRadioButtonClick(vcl::TObject* Sender, vexa::TVexaTaskDlgRadioButtonItem* ARadioButton);
    // ACanClose is a reference, so the value the handler leaves in it goes back to the caller.
    void CommandCustomButtonClick(vcl::TObject* Sender, vcl::TModalResult AModalResult,
                                  vexa::TVexaTaskDlgButtonItem* ACustomButton, bool& ACanClose);
    void DynamicButtonClick(vcl::TObject* Sender, vcl::TModalResult AModalResult,
                            vexa::TVexaTaskDlgButtonItem* ACustomButton, bool& ACanClose);
    void DynamicRadioButtonClick(vcl::TObject* Sender, vexa::TVexaTaskDlgRadioButtonItem* ARadioButton);
    // The timer handlers answer through AReset and AClose, which are references. ATickCount comes
    // by value, so changing it here has no effect outside the handler.
    void CountdownTimer(vcl::TObject* Sender, vcl::Cardinal ATickCount, bool& AReset, bool& AClose);
    void MarqueeTimer(vcl::TObject* Sender, vcl::Cardinal ATickCount, bool& AReset, bool& AClose);
    void ProgressTimer(vcl::TObject* Sender, vcl::Cardinal ATickCount, bool& AReset, bool& AClose);
    void PauseButtonClick(vcl::TObject* Sender, vcl::TModalResult AModalResult,
                          vexa::TVexaTaskDlgButtonItem* ACustomButton, bool& ACanClose);

private:
    void CreateControls();
    vcl::TTabSheet* AddTab(const vcl::String& Caption);
    // Handler must be a member that takes just the sender, so the button handlers above fit and
    // the dialog handlers with longer parameter lists do not compile here. Tag may be left out and
    // is then 0; a handler shared by several buttons can tell them apart by it.
    vcl::TButton* AddButton(vcl::TTabSheet* Tab, int Column, int Row, const vcl::String& Name,
                            const vcl::String& Caption, void (TFrameGeneral::*Handler)(vcl::TObject*), int Tag = 0);

    // The result is a raw pointer whose type says nothing about ownership. Settle who frees the
    // dialog before adding an early return to a caller.
    vexa::TVexaTaskDialog* CreateDialog(const vcl::String& ACaption, const vcl::String& ATitle,
                                        const vcl::String& AText);
    vexa::TVexaTaskDlgPlatformMode GetPlatformMode() const;
    void DialogButtonClick(vcl::TObject* Sender, vcl::TModalResult AModalResult,
                           vexa::TVexaTaskDlgButtonItem* ACustomButton, bool& ACanClose);
    void DialogHyperlinkClick(vcl::TObject* Sender, const vcl::String& URL);
    void FooterVerificationClick(vcl::TObject* Sender);

    // Outlives a single dialog run: a true left over from one run is still true in the next unless
    // it is cleared first.
    bool FPaused = false;
    // Timer notifications of the running progress demo; the bar advances on every fifth.
    int FProgressTicks = 0;
};
