// Unit Vexa.Dialogs, the dialog services: the input dialog, the message dialog and the
// one-call functions. Part of Vexa.Dialogs.h, which includes it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Vcl.Dialogs.h"
#include "Vexa.Dialogs.h"
#include "Vexa.HTML.h"

namespace vexa {

class TVexaTaskHTMLPanel;

// ---------------------------------------------------------------------------------
// The input dialog
// ---------------------------------------------------------------------------------

enum TVexaInputDialogType : uint8_t {
    itNone, itEdit, itMemo, itComboEdit, itComboList, itDateTimePicker, itPassword, itTemplate
};

// The task dialog flags an input dialog offers: the first eight, from
// tdfAllowDialogCancellation to tdfCanBeMinimized (no command links, no progress bar).
using TVexaInputDialogFlag = TVexaTaskDialogFlag;
using TVexaInputDialogFlags = vcl::Set<TVexaInputDialogFlag, uint8_t>;

// A task dialog that asks for one value through one input control between the content
// and the buttons. It always runs in the emulation, whose form offers the input panel.
class TVexaInputDialog : public TVexaCustomTaskDialog {
public:
    explicit TVexaInputDialog(vcl::TComponent* AOwner);
    ~TVexaInputDialog() override;
    VCL_CLASS(TVexaInputDialog, TVexaCustomTaskDialog)

    // The base page description, then input type, template, value and items of
    // another input dialog.
    void Assign(vcl::TPersistent* Source) override;
    // The value moves out of the control before the page is rebuilt; the new page's
    // control starts with it.
    void Navigate() override;

    TVexaInputDialogType InputType() const { return FInputType; }
    void SetInputType(TVexaInputDialogType Value) { FInputType = Value; }
    const String& TemplateHtml() const { return FTemplateHtml; }
    void SetTemplateHtml(const String& Value) { FTemplateHtml = Value; }
    // The value: the control's while one runs (unless a value set during a pending
    // navigation waits for the new page), else the kept one.
    String InputValue() const;
    void SetInputValue(const String& Value);
    vcl::TStrings* InputItems() const { return FInputItems.get(); }
    void SetInputItems(vcl::TStrings* Value);
    // The first eight task dialog flags; writing replaces the whole set, so command
    // links and the progress bar go.
    TVexaInputDialogFlags Flags() const;
    void SetFlags(TVexaInputDialogFlags Value);
    // The live input control while the dialog runs, else nullptr.
    vcl::TControl* Control() const { return FControl; }

    // The template panel's events, raised with the dialog as Sender.
    const TVexaHTMLVariableNeededEvent& OnTemplateGetVariable() const { return FOnTemplateVariableNeeded; }
    void SetOnTemplateGetVariable(TVexaHTMLVariableNeededEvent Value) { FOnTemplateVariableNeeded = std::move(Value); }
    const TVexaHTMLControlCreatedEvent& OnTemplateControlCreated() const { return FOnTemplateControlCreated; }
    void SetOnTemplateControlCreated(TVexaHTMLControlCreatedEvent Value) { FOnTemplateControlCreated = std::move(Value); }
    const TVexaHTMLImageNeededEvent& OnTemplateGetImage() const { return FOnTemplateGetImage; }
    void SetOnTemplateGetImage(TVexaHTMLImageNeededEvent Value) { FOnTemplateGetImage = std::move(Value); }
    const TVexaHTMLTagFoundEvent& OnTemplateTagFound() const { return FOnTemplateTagFound; }
    // The template's tags reach DoTemplateTagFound while this is assigned or a class of
    // its own may override that; otherwise the template panel reads them faster alone.
    void SetOnTemplateTagFound(TVexaHTMLTagFoundEvent Value);
    const TVexaHTMLControlPositionNeededEvent& OnTemplateAdjustControlPosition() const {
        return FOnTemplateAdjustControlPosition;
    }
    void SetOnTemplateAdjustControlPosition(TVexaHTMLControlPositionNeededEvent Value) {
        FOnTemplateAdjustControlPosition = std::move(Value);
    }

protected:
    virtual void DoTemplateGetImage(vcl::TObject* Sender, const String& SourceName, vcl::TPicture* Image);
    virtual void DoTemplateGetVariable(vcl::TObject* Sender, const String& aVarName, String& aVarValue);
    virtual void DoTemplateAdjustControlPosition(vcl::TObject* Sender, vcl::TControl* aControl, void* aData, int& X,
                                                 int& Y);
    virtual void DoTemplateControlCreated(vcl::TObject* Sender, vcl::TControl* aControl);
    virtual void DoTemplateTagFound(vcl::TObject* Sender, String& Tag, TVexaHTMLItem*& Item,
                                    vcl::TStringList*& Params, bool aClosing, bool aSupported);
    virtual void DoTemplateLinkClick(vcl::TObject* Sender, const String& HRef);

    void DoDialogConstructed() override;
    void DoDialogCreated() override;
    void DoDialogDestroyed() override;
    bool UsePlatformDialog() override { return false; }

private:
    vcl::TControl* CreateControl(vcl::TComponent* AForm);
    vcl::TControl* CreateTemplatePanel(vcl::TComponent* AForm);
    void ForwardTemplateTags(TVexaTaskHTMLPanel* Panel);
    static void DetachTemplatePanel(TVexaTaskHTMLPanel* Panel);
    String GetControlValue() const;
    void SetControlValue(const String& Value);
    void ReleaseControl();

    String FUniqeName;
    vcl::TControl* FControl = nullptr;
    TVexaInputDialogType FControlType = itNone;
    String FTextBuf;
    bool FTextBufLocked = false;
    TVexaInputDialogType FInputType = itEdit;
    std::unique_ptr<vcl::TStringList> FInputItems;
    String FTemplateHtml;
    TVexaHTMLVariableNeededEvent FOnTemplateVariableNeeded;
    TVexaHTMLControlCreatedEvent FOnTemplateControlCreated;
    TVexaHTMLImageNeededEvent FOnTemplateGetImage;
    TVexaHTMLTagFoundEvent FOnTemplateTagFound;
    TVexaHTMLControlPositionNeededEvent FOnTemplateAdjustControlPosition;
    // The old page's control had the focus when a navigation began.
    bool FRefocusControl = false;
};

// ---------------------------------------------------------------------------------
// The message dialog
// ---------------------------------------------------------------------------------

// A classic message box shown as a task dialog: each run turns the message, type and
// standard buttons into the page, and places the window on the work area of the
// parent's monitor.
class TVexaMessageDialog : public TVexaCustomTaskDialog {
public:
    explicit TVexaMessageDialog(vcl::TComponent* AOwner);
    VCL_CLASS(TVexaMessageDialog, TVexaCustomTaskDialog)

    // Left and top edge on the work area; a negative value centres.
    int X() const { return FX; }
    void SetX(int Value) { FX = Value; }
    int Y() const { return FY; }
    void SetY(int Value) { FY = Value; }
    const String& Instruction() const { return FInstruction; }
    void SetInstruction(const String& Value) { FInstruction = Value; }
    const String& Message() const { return FMessage; }
    void SetMessage(const String& Value) { FMessage = Value; }
    vcl::TMsgDlgType DlgType() const { return FDlgType; }
    void SetDlgType(vcl::TMsgDlgType Value) { FDlgType = Value; }
    // The standard buttons; they hide the task dialog's common buttons.
    vcl::TMsgDlgButtons Buttons() const { return FButtons; }
    void SetButtons(vcl::TMsgDlgButtons Value) { FButtons = Value; }
    vcl::TMsgDlgBtn DefaultButton() const { return FDefaultButton; }
    void SetDefaultButton(vcl::TMsgDlgBtn Value) { FDefaultButton = Value; }
    const String& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const String& Value) { FHelpFile = Value; }

protected:
    vcl::TModalResult DoExecute(HWND ParentWnd) override;
    void DoButtonClick(int AId, bool& ACanClose) override;
    void DoDialogCreated() override;
    void DoHelp() override;

private:
    void BuildButtons();
    void FollowReadingOrder();

    HWND FParentWnd = nullptr;
    bool FRtlFromApplication = false;   // tdfRtlLayout was added for the application's reading order
    String FMessage;
    vcl::TMsgDlgType FDlgType = vcl::mtInformation;
    String FInstruction;
    vcl::TMsgDlgButtons FButtons = {vcl::mbOK};
    vcl::TMsgDlgBtn FDefaultButton = vcl::mbOK;
    String FHelpFile;
    int FX = -1;
    int FY = -1;
};

// The platform mode of every dialog the message functions and Task make; tdmNever
// forces the emulation for all of them. Input dialogs always run in the emulation.
inline TVexaTaskDlgPlatformMode DialogsPlatformMode = tdmAuto;

// ---------------------------------------------------------------------------------
// One-call functions and the builders' entry points
// ---------------------------------------------------------------------------------

template <typename T>
class AutoFree;

// Each one-call function makes its dialog, runs it modally and frees it, whatever
// happens; Task and Input hand theirs to a builder, which frees it when the last copy
// goes.
struct TVexaDialogs {
    template <typename T>
    class IHolder;
    template <typename T>
    class THolder;
    class TTaskBuilder;
    class TInputBuilder;

    static void ShowMessage(const String& AMessage);
    static void ShowMessage(const String& AMessage, int AX, int AY);
    static int MessageDlg(const String& AMessage, vcl::TMsgDlgType ADlgType, vcl::TMsgDlgButtons AButtons,
                          int AHelpContext);
    static int MessageDlg(const String& AMessage, vcl::TMsgDlgType ADlgType, vcl::TMsgDlgButtons AButtons,
                          int AHelpContext, int AX, int AY);
    // The default button is OK when the set has it, else Yes, else Retry.
    static int MessageDlg(const String& AMessage, vcl::TMsgDlgType ADlgType, vcl::TMsgDlgButtons AButtons,
                          int AHelpContext, const String& AHelpFile, int AX, int AY);
    static int MessageDlg(const String& AMessage, vcl::TMsgDlgType ADlgType, vcl::TMsgDlgButtons AButtons,
                          vcl::TMsgDlgBtn ADefaultButton, int AHelpContext, const String& AHelpFile, int AX,
                          int AY);
    static void QuickInfo(const String& AMessage);
    static void QuickWarning(const String& AMessage);
    static void QuickError(const String& AMessage);
    // True exactly when the user answered Yes.
    static bool QuickQuestion(const String& AMessage);

    // True when the user pressed OK; AValue then holds the entered value and is
    // otherwise left as it was.
    static bool InputQuery(const String& ACaption, const String& APrompt, String& AValue);
    static bool InputQuery(const String& ACaption, const String& APrompt, vcl::TDateTime& AValue);
    // A fixed list of the items.
    static bool InputQuery(const String& ACaption, const String& APrompt, String& AValue,
                           const std::vector<String>& AItems);
    static bool InputQuery(const String& ACaption, const String& APrompt, String& AValue, vcl::TStrings* AItems,
                           TVexaInputDialogType AInputType);
    static bool InputQuery(const String& ACaption, const String& APrompt, String& AValue,
                           const std::vector<String>& AItems, TVexaInputDialogType AInputType);
    // The entered value after OK, ADefault otherwise.
    static String InputBox(const String& ACaption, const String& APrompt, const String& ADefault);
    static String InputBox(const String& ACaption, const String& APrompt, const String& ADefault,
                           vcl::TStrings* AItems, TVexaInputDialogType AInputType);

    static TTaskBuilder Task(const String& ACaption, const String& ATitle, const String& AText);
    static TTaskBuilder Task(const String& ACaption, const String& ATitle, const String& AText,
                             TVexaTaskDialogIcon AIcon);
    static TInputBuilder Input(const String& ACaption, const String& ATitle, const String& AText);
    static TInputBuilder Input(const String& ACaption, const String& ATitle, const String& AText,
                               TVexaInputDialogType AInputType);
    static TInputBuilder Input(const String& ACaption, const String& ATitle, const String& AText,
                               TVexaInputDialogType AInputType, TVexaTaskDialogIcon AIcon);
};

} // namespace vexa

#include "Vexa.Dialogs.Builders.h"
