// Unit Vexa.Dialogs.Template: the emulated task dialog — a form built from the
// platform's task dialog record that makes the platform's callbacks and obeys the
// platform's task dialog messages — and the entry point that runs it.
#pragma once

#include <vector>

#include "Vcl.Controls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.Dialogs.h"
#include "Winapi.CommCtrl.h"
#include "Winapi.Windows.h"

namespace vexa {

// An active custom visual style makes task dialogs run in the emulation, which can
// draw in that style. On from the start; a program may turn it off.
inline bool EmulateWhenStyled = true;
// The emulated dialog's controls take the style's font, client and border.
inline bool UseDialogStyleElements = true;

// The form that shows a task dialog page. It holds its own copy of the record; the
// texts and arrays the record points to are read only while a page is built.
class TVexaCustomDialogTemplate : public vcl::TForm {
public:
    explicit TVexaCustomDialogTemplate(vcl::TComponent* AOwner);
    ~TVexaCustomDialogTemplate() override;
    VCL_CLASS(TVexaCustomDialogTemplate, vcl::TForm)

    // Gives C the style elements font, client and border while UseDialogStyleElements
    // is on, none otherwise.
    using vcl::TForm::SetStyleElements;
    void SetStyleElements(vcl::TControl* C);

    // Room for an input control between the content and the buttons.
    vcl::TPanel* InputPanel() const;
    const TVexaTaskDlgCustomization& OnCustomize() const { return FOnCustomize; }
    void SetOnCustomize(TVexaTaskDlgCustomization Value) { FOnCustomize = std::move(Value); }

    // The record of the current page (its texts are valid only while it is built).
    const TASKDIALOGCONFIG& Config() const { return FConfig; }
    void SetConfig(const TASKDIALOGCONFIG& Value) { FConfig = Value; }
    // Builds the page the record describes: the first page and every navigated one.
    void BuildDialog();
    void LayoutHorizontally();
    void LayoutVertically();
    void SetFooterText(const String& AText);
    void SetExpandedText(const String& AText);

    // Results.
    int ResultButton() const { return FResultButton; }
    // The first checked radio button of the page, in creation order; 0 for none.
    int SelectedRadioId() const;
    bool VerificationChecked() const;
    // The text Ctrl+C and Ctrl+Insert put on the clipboard.
    String DialogText() const;
    // Milliseconds count start of the callback timer (system ticks).
    vcl::DWORD TimerCount() const { return FTimerCount; }
    void SetTimerCount(vcl::DWORD Value) { FTimerCount = Value; }

    // The parts, for descendants and for code that inspects a running dialog.
    TVexaTaskHTMLLabel* MainInstructionLabel() const { return FMainInstruction; }
    TVexaTaskHTMLLabel* ContentLabel() const { return FContent; }
    TVexaTaskHTMLLabel* ExpandedLabel() const { return FExpandText; }
    TVexaTaskHTMLLabel* FooterLabel() const;
    // The progress bar, the check box and the expand button are created when a page
    // first shows them; asking for one creates it, hidden, as such a page leaves it.
    TVexaProgressBar* ProgressBar() const;
    TVexaTaskPanel* ButtonPanel() const { return FButtonPanel; }
    // The footer's band is made when a page first shows a footer, the band of the
    // expanded information when a page first asks for it below the footer; asking
    // for one makes it, hidden.
    vcl::TPanel* FooterPanel() const;
    vcl::TPanel* ExpandedInfoPanel() const;
    vcl::TCheckBox* Verification() const;
    TVexaCollapseButton* CollapseButton() const;
    vcl::TImage* MainIconImage() const { return FMainIcon; }
    vcl::TImage* FooterIconImage() const;
    vcl::TTimer* CallbackTimer() const { return FCallbackTimer; }
    // Common buttons in creation order (Close, Retry, Cancel, No, Yes, OK).
    const std::vector<vcl::TButton*>& CommonButtons() const { return FButtons; }
    // Custom push buttons or command links in creation order.
    const std::vector<vcl::TControl*>& CustomButtons() const { return FCustomButtons; }
    const std::vector<vcl::TRadioButton*>& RadioButtons() const { return FRadioButtons; }
    // Hidden controls of replaced pages, freed later.
    const std::vector<vcl::TControl*>& GarbageList() const { return FGarbageList; }
    int LeftMargin() const { return FLeftMargin; }
    int CalculatedWidth() const { return FCalculatedWidth; }

    void WndProc(vcl::TMessage& Message) override;

protected:
    void Paint() override;
    void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
    void WMClose(vcl::TMessage& Message) override;

    // The four page notifications.
    virtual void NotifyCreated();
    virtual void NotifyDestroyed();
    virtual void NotifyNavigated();
    virtual void NotifyConstructed();
    // Event handlers of the parts.
    virtual void RadioButtonClick(vcl::TObject* Sender);
    virtual void ButtonClick(vcl::TObject* Sender);
    virtual void VerificationClick(vcl::TObject* Sender);
    virtual void CallbackTimerTick(vcl::TObject* Sender);
    virtual void LabelLinkClick(vcl::TObject* Sender, const String& HRef);
    virtual void CollapseClick(vcl::TObject* Sender);
    // Page building.
    virtual void BuildRadioButtons();
    virtual void SetupProgressBar();
    virtual void SetContentText(const String& AText);
    virtual void SetMainInstructionText(const String& AText);
    virtual void UpdateTabOrder();

    // Records the button as clicked and asks the callback whether the dialog may close.
    void ButtonClicked(int AId, bool& ACanClose);

private:
    class TEventScope;
    friend class TEventScope;

    void CreateParts();
    vcl::TPanel* CreateBand();
    TVexaTaskHTMLLabel* CreateLabel(vcl::TWinControl* AParent);
    void FreeList(std::vector<vcl::TControl*>& List);
    template <typename T>
    void FreeControls(std::vector<T*>& List) {
        std::vector<T*> Doomed;
        Doomed.swap(List);
        for (T* Control : Doomed) delete Control;
    }

    // Page building, in the order BuildDialog runs it.
    void SetupWindow();
    int BuildCommonButtons(int X);
    int BuildCustomButtons(int X);
    void BuildCommandLinks();
    void SetupExpandButton();
    void ApplyExpandButton();
    void SetupVerification();
    void ApplyVerification();
    void MakeRoomForButtonRow(int X, int OldClientWidth);
    void LoadMainIcon();
    void LoadFooterIcon();
    HICON LoadRecordIcon(HICON AHandle, bool AUseHandle, bool ASmall) const;

    // The four markup labels are prepared once, at their final width: while the lock is
    // held their captions, fonts and sizes change without any parsing.
    void BeginLabelUpdate();
    int PlaceVertically();
    int Limit(TVexaTaskHTMLLabel* ALabel, int AExcess);
    void ReleaseLimit(TVexaTaskHTMLLabel* ALabel);
    void KeepOnWorkArea();
    void EndLabelUpdate();
    // Runs Body with the labels locked; the lock ends however Body ends.
    template <typename F>
    void WhileLabelsLocked(F&& Body) {
        BeginLabelUpdate();
        try {
            Body();
        } catch (...) {
            EndLabelUpdate();
            throw;
        }
        EndLabelUpdate();
    }
    void SetLabelText(TVexaTaskHTMLLabel* ALabel, const String& AText, vcl::TColor AColor);
    vcl::TColor MainInstructionColor() const;
    vcl::TColor ContentColor() const;
    vcl::TColor FooterColor() const;
    vcl::TColor LinkColor() const;
    bool IsStyledFor(vcl::TStyleElement AElement) const;

    // Parts a page may never show, created when one first needs them (a page that
    // shows them, a message or a property that reaches them); until then the page is
    // laid out as if they were there, hidden.
    vcl::TPanel* NeedInputPanel();
    TVexaCollapseButton* NeedCollapse();
    vcl::TCheckBox* NeedVerification();
    TVexaProgressBar* NeedProgressBar();
    TVexaProgressBar* PlacedProgressBar();
    vcl::TPanel* NeedFooterBand();
    vcl::TPanel* NeedExpandedBand();
    // The bands and what they hold, across the form.
    void PlaceBands();
    bool CollapseShown() const { return FCollapse && FCollapse->Visible(); }
    bool VerificationShown() const { return FVerification && FVerification->Visible(); }
    // The button row keeps room for the expand button on every page.
    int CollapseHeight() const { return FCollapse ? FCollapse->Height() : FCollapseHeight; }

    // Layout helpers.
    // Room a check box or radio button needs besides its text: the box and the gap after it.
    static constexpr int kButtonIndicatorRoom = 28;
    int WrappedLines(vcl::TRadioButton* ARadio);
    bool HasCommandLinks() const;
    bool HasPushButtons() const;
    bool ExpandedShown() const;
    int TextColumnLeft() const { return FLeftMargin + FHorzPadding; }
    int TextColumnWidth() const { return FCalculatedWidth - FHorzPadding; }

    // Runtime.
    HRESULT Notify(vcl::UINT Code, vcl::WPARAM WParam, vcl::LPARAM LParam);
    bool CanNotify() const;
    // A notification whose LParam is the address of a variable holding the form.
    HRESULT NotifyForm(vcl::UINT Code, vcl::WPARAM WParam);
    void Navigate(const TASKDIALOGCONFIG* ANewConfig);
    void FreeGarbage();
    bool HandleDialogMessage(vcl::TMessage& Message);
    void SetElementText(vcl::WPARAM AElement, const String& AText, bool ALayout);
    void UpdateIcon(vcl::WPARAM AIcon, vcl::LPARAM AHandle);
    void ClickVerification(bool AChecked);
    void ClickRadioButton(int AId);
    void SetProgressState(vcl::WPARAM AState);
    vcl::TControl* FindCustomButton(int AId) const;
    vcl::TButton* FindCommonButton(int AId) const;
    vcl::TRadioButton* FindRadioButton(int AId) const;
    void FormKeyUp(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void FormActivate(vcl::TObject* Sender);
    bool FocusInInputPanel() const;

    int FVericalControlPadding = 13;
    int FHorzPadding = 10;
    int FCalculatedWidth = 0;
    int FLeftMargin = 10;
    TVexaTaskHTMLLabel* FMainInstruction = nullptr;
    TVexaTaskHTMLLabel* FContent = nullptr;
    TVexaTaskHTMLLabel* FExpandText = nullptr;
    TVexaProgressBar* FProgressBar = nullptr;
    TVexaTaskPanel* FButtonPanel = nullptr;
    vcl::TPanel* FFooterPanel = nullptr;
    vcl::TPanel* FExpandedInfo = nullptr;
    TVexaTaskHTMLLabel* FFooterText = nullptr;
    std::vector<vcl::TButton*> FButtons;
    std::vector<vcl::TControl*> FCustomButtons;
    std::vector<vcl::TRadioButton*> FRadioButtons;
    std::vector<vcl::TControl*> FGarbageList;
    vcl::TTimer* FCallbackTimer = nullptr;
    vcl::DWORD FTimerCount = 0;
    TASKDIALOGCONFIG FConfig = vcl::EmptyTaskDialogConfig();
    vcl::TCheckBox* FVerification = nullptr;
    TVexaCollapseButton* FCollapse = nullptr;
    // What the page asks of the expand button and the check box, for when they are
    // created later than the page.
    vcl::String FCollapsedCaption;
    vcl::String FExpandedCaption;
    bool FExpandedByDefault = false;
    int FCollapseHeight = 0;
    bool FVerificationFlag = false;
    TVexaTaskDlgCustomization FOnCustomize;
    vcl::TImage* FFooterIcon = nullptr;
    vcl::TImage* FMainIcon = nullptr;
    int FResultButton = 0;
    vcl::TPanel* FInputPanel = nullptr;

    // Lock depth of the four labels (page builds and text messages nest).
    int FLabelLock = 0;
    // TDN_DIALOG_CONSTRUCTED went out, so TDN_DESTROYED is owed.
    bool FConstructedSent = false;
    // Senders whose event handlers are running: a navigation they start must not free them.
    std::vector<vcl::TObject*> FActiveSenders;
};

// Shows the task dialog the record describes in the emulation, calls the record's
// callback with the platform's notifications and obeys the platform's messages.
// Answers S_OK and the three results (any result pointer may be null); E_INVALIDARG
// for a missing record or one of the wrong size; E_FAIL when building or running the
// dialog raised (the results are then not set).
HRESULT TemplateTaskDialogIndirect(const TASKDIALOGCONFIG* pTaskConfig, int* pnButton, int* pnRadioButton,
                                   vcl::BOOL* pfVerificationFlagChecked,
                                   const TVexaTaskDlgCustomization& AOnCustomize = {});

} // namespace vexa
