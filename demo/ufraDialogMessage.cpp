// The simple-message page: each button makes one call of TVexaDialogs and logs what
// the input functions returned.
#include "ufraDialogMessage.h"

#include "System.SysUtils.h"
#include "Vcl.Dialogs.h"
#include "Vexa.Dialogs.h"
#include "uVexaDialogCore.h"

using namespace vcl;
using namespace vexa;

namespace {

// Gives each ready-made dialog function a button whose handler calls it directly, without building
// a dialog object. The message handlers ignore what the call returns, while the input handlers log
// the value once there is one. Two check boxes write to the global settings DialogsPlatformMode
// and UseLatestCommonDialogs, so a click there reaches beyond this page. The constructor goes the
// other way and sets the boxes from those globals.
const char* const InfoText =
    "TVexaDialogs structure provides a huge amount of overloaded methods that can be used for simple dialogs "
    "execution. It replaces standard VCL analogs such as ShowMessage, MessageDlg, InputBox and InputQuery. The "
    "advantage of these methods is that they provide Task Dialogs compatible look and feel.";

// Handed to ButtonCell for every button. The lower check box ends at 33 + 17 = 50, so the buttons
// need a start beyond that.
constexpr int FirstButtonRow = 60;

} // namespace

TFrameDialogMessage::TFrameDialogMessage(TComponent* aOwner) : TFrame(aOwner) {
    InitPage(this, "FrameDialogMessage", 482, 370);
    lblInfo = AddInfoLabel(this, InfoText);
    chkIgnorePlatformMode = AddCheckBox("chkIgnorePlatformMode", "Disable platform dialog", 12,
                                        &TFrameDialogMessage::chkIgnorePlatformModeClick);
    chkLatestCommonDialogs = AddCheckBox("chkLatestCommonDialogs", "Use latest common dialogs (VCL)", 33,
                                         &TFrameDialogMessage::chkLatestCommonDialogsClick);
    using F = TFrameDialogMessage;
    // Row is a double so that the quick dialogs can sit at 4.5 and 5.5, half a row further down
    // and apart from the group above.
    auto Add = [this](const char* Name, const char* Caption, int Column, double Row, void (F::*Handler)(TObject*)) {
        return AddPageButton(this, this, Name, Caption, ButtonCell(Column, Row, FirstButtonRow), BindEvent(this, Handler));
    };
    // This field has the same name as the dialog function. Inside the class a bare ShowMessage
    // means the button, so the function is called with its TVexaDialogs qualifier.
    ShowMessage = Add("ShowMessage", "ShowMessage", 0, 0, &F::ShowMessageClick);
    btnMessageDlg1 = Add("btnMessageDlg1", "MessageDlg 1", 0, 1, &F::btnMessageDlg1Click);
    Button3 = Add("Button3", "MessageDlg 2", 0, 2, &F::Button3Click);
    btnQuickInfo = Add("btnQuickInfo", "Quick Info", 0, 4.5, &F::btnQuickInfoClick);
    btnQuickError = Add("btnQuickError", "Quick Error", 0, 5.5, &F::btnQuickErrorClick);
    btnInputBox = Add("btnInputBox", "InputBox", 1, 0, &F::btnInputBoxClick);
    btnInputQuery1 = Add("btnInputQuery1", "InputQuery 1", 1, 1, &F::btnInputQuery1Click);
    btnInputQuery2 = Add("btnInputQuery2", "InputQuery 2", 1, 2, &F::btnInputQuery2Click);
    btnInputQuery3 = Add("btnInputQuery3", "InputQuery 3", 1, 3, &F::btnInputQuery3Click);
    btnQuickWarning = Add("btnQuickWarning", "Quick Warning", 1, 4.5, &F::btnQuickWarningClick);
    btnQuickQuestion = Add("btnQuickQuestion", "Quick Question", 1, 5.5, &F::btnQuickQuestionClick);

    // The switches show the global settings they stand for, which outlive the page.
    chkIgnorePlatformMode->SetChecked(DialogsPlatformMode != tdmAuto);
    // Comes after the box is created with its handler. Should setting it call that handler, the
    // same value is written back to the global.
    chkLatestCommonDialogs->SetChecked(UseLatestCommonDialogs);
}

TCheckBox* TFrameDialogMessage::AddCheckBox(const String& Name, const String& Caption, int Top,
                                            void (TFrameDialogMessage::*Handler)(TObject*)) {
    auto* Box = new TCheckBox(this);
    Box->SetName(Name);
    Box->SetParent(this);
    Box->SetBounds(16, Top, 356, 17);
    Box->SetCaption(Caption);
    // BindEvent joins the member function to this frame, so the box needs no handler code of its
    // own.
    Box->SetOnClick(BindEvent(this, Handler));
    return Box;
}

void TFrameDialogMessage::chkIgnorePlatformModeClick(TObject*) {
    // The box is worded as a negative: checked means tdmNever and unchecked means tdmAuto. On
    // opening the page, any mode other than tdmAuto is shown as checked.
    DialogsPlatformMode = chkIgnorePlatformMode->Checked() ? tdmNever : tdmAuto;
}

void TFrameDialogMessage::chkLatestCommonDialogsClick(TObject*) {
    UseLatestCommonDialogs = chkLatestCommonDialogs->Checked();
}

void TFrameDialogMessage::ShowMessageClick(TObject*) { TVexaDialogs::ShowMessage("This is a simple message"); }

void TFrameDialogMessage::btnMessageDlg1Click(TObject*) {
    // The pressed button is not looked at, so Abort, Retry and Ignore all have the same outcome
    // here.
    TVexaDialogs::MessageDlg("Should this file be deleted?\r\nMyFile.txt", mtConfirmation, {mbAbort, mbRetry, mbIgnore},
                             0);
}

void TFrameDialogMessage::Button3Click(TObject*) {
    TVexaDialogs::MessageDlg("Warning:\r\nCritical Error in Section 102...\r\nShould we continue with processing?",
                             mtError, {mbYes, mbNo, mbCancel}, 0);
}

void TFrameDialogMessage::btnQuickInfoClick(TObject*) { TVexaDialogs::QuickInfo("My info message"); }
void TFrameDialogMessage::btnQuickErrorClick(TObject*) { TVexaDialogs::QuickError("My error message"); }
void TFrameDialogMessage::btnQuickWarningClick(TObject*) { TVexaDialogs::QuickWarning("My warning message"); }
void TFrameDialogMessage::btnQuickQuestionClick(TObject*) { TVexaDialogs::QuickQuestion("My error message"); }

void TFrameDialogMessage::btnInputBoxClick(TObject*) {
    // InputBox returns only a string and no sign of how the dialog ended, so an empty result is
    // the one case that can be left out of the log.
    const String Value = TVexaDialogs::InputBox("InputBox", "Please enter a value", "");
    if (!Value.empty()) LogMessage("Entered value is: " + Quoted(Value));
}

void TFrameDialogMessage::btnInputQuery1Click(TObject*) {
    // InputQuery reports success separately from the text, so an empty entry that was confirmed is
    // still logged, unlike with InputBox.
    String Value;
    if (TVexaDialogs::InputQuery("InputQuery", "Please enter a value", Value))
        LogMessage("Entered value is: " + Quoted(Value));
}

void TFrameDialogMessage::btnInputQuery2Click(TObject*) {
    // Goes in as the initial choice and comes back as the chosen one, so it has to match an entry
    // of the list.
    String Value = "Value1";
    if (TVexaDialogs::InputQuery("InputQuery", "Please choose a value", Value, {"Value1", "Value2", "Value3"}))
        LogMessage("Choosen value is: " + Quoted(Value));
}

void TFrameDialogMessage::btnInputQuery3Click(TObject*) {
    // The TDateTime type selects the date form of InputQuery. The variable starts with today's
    // date and is logged only if the call returns true.
    TDateTime Value = Date();
    if (TVexaDialogs::InputQuery("InputQuery", "Please select a value", Value))
        LogMessage("Selected value is: " + Quoted(DateToStr(Value)));
}
