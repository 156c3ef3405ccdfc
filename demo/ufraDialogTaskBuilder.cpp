// The task builder page: every dialog starts from TVexaDialogs.Task and adds the
// settings its button shows off.
#include "ufraDialogTaskBuilder.h"

#include "Vexa.Dialogs.h"
#include "uVexaDialogCore.h"

using namespace vcl;
using namespace vexa;

namespace {

// Shows the task dialog builder in use, with one button per example. The constructor lays the
// buttons out in two columns of four and binds each to its handler. A handler starts a builder
// through the local Task helper, chains the settings it wants to show and runs the dialog.
// Handlers with several buttons pass the modal result to LogClickedButton, while the footer
// example keeps the dialog itself so that it can read its state after the run.
const char* const InfoText =
    "TVexaDialogs structure provides Task method, which returns dialog builder structure, which allow to configure "
    "almost all aspects of executing dialog in a simple and accurate code. \r\n"
    "Look at the demo source code to learn, how to configure dialogs using dialog builder. Look also at Footer Text "
    "+ Verification button event handler to understand how to get access to configured dialog instance via "
    "AutoFree<> smart pointer.";

// Gives the page's dialogs the same title, so that a handler supplies only the text and its own
// settings.
TVexaDialogs::TTaskBuilder Task(const String& AText) { return TVexaDialogs::Task("", "Title String", AText); }

// The line for the button a run ended with; nothing for results the page does not name.
void LogClickedButton(TModalResult Result) {
    const char* Name = nullptr;
    switch (Result) {
    case mrOk: Name = "Ok"; break;
    case mrRetry: Name = "Retry"; break;
    case mrYes: Name = "Yes"; break;
    case mrNo: Name = "No"; break;
    case mrClose: Name = "Close"; break;
    // 100 and 101 are the results the handlers below pass to Button for their custom buttons; the
    // numbers have to agree in both places. A run that returns 101 logs "MyButton2 button has been
    // clicked".
    case 100: Name = "MyButton1"; break;
    case 101: Name = "MyButton2"; break;
    // Leaves before the log call, so Name is never null when the line is built; mrCancel, for
    // example, ends here.
    default: return;
    }
    LogMessage(String(Name) + " button has been clicked");
}

} // namespace

TFrameTaskBuilder::TFrameTaskBuilder(TComponent* aOwner) : TFrame(aOwner) {
    InitPage(this, "FrameTaskBuilder", 505, 334);
    lblInfo = AddInfoLabel(this, InfoText);
    using F = TFrameTaskBuilder;
    // Binds a member handler to this page and places the button by column and row. Row 0 to 3 of
    // column 0 is filled first, then column 1.
    auto Add = [this](const char* Name, const char* Caption, int Column, int Row, void (F::*Handler)(TObject*)) {
        return AddPageButton(this, this, Name, Caption, ButtonCell(Column, Row), BindEvent(this, Handler));
    };
    btnSimple = Add("btnSimple", "Simple Dialog", 0, 0, &F::btnSimpleClick);
    btnCommon = Add("btnCommon", "Common Buttons", 0, 1, &F::btnCommonClick);
    btnCustom = Add("btnCustom", "Custom Buttons", 0, 2, &F::btnCustomClick);
    btnCustomCommon = Add("btnCustomCommon", "Common + Custom Buttons", 0, 3, &F::btnCustomCommonClick);
    Button1 = Add("Button1", "Custom Icon", 1, 0, &F::Button1Click);
    btnCommandLinks = Add("btnCommandLinks", "Command Links", 1, 1, &F::btnCommandLinksClick);
    btnExpandedText = Add("btnExpandedText", "Expanded text", 1, 2, &F::btnExpandedTextClick);
    btnFooter = Add("btnFooter", "Footer Text + Verification", 1, 3, &F::btnFooterClick);
}

void TFrameTaskBuilder::btnSimpleClick(TObject*) {
    Task("This is simple task dialog built with TVexaDialogs.Task method.").Execute();
}

void TFrameTaskBuilder::btnCommonClick(TObject*) {
    // The whole chain, Execute included, is evaluated before LogClickedButton is entered, so the
    // line is logged after the dialog has closed.
    LogClickedButton(Task("Use Buttons builder method to configure dialog's common buttons. The method also allows "
                          "to specify default button.")
                         .Icon(tdiWarning)
                         .Buttons({tcbYes, tcbNo, tcbRetry, tcbClose}, tcbYes)
                         .Execute());
}

void TFrameTaskBuilder::btnCustomClick(TObject*) {
    // The third argument of Button marks the default button, so MyButton1 is the default here and
    // MyButton2 is not.
    LogClickedButton(Task("Use Button builder method to configure dialog's custom buttons. Specify ModalResult for "
                          "each custom button and use it in a case/of to determine which button has been clicked. "
                          "The method also allows to specify default button.")
                         .Icon(tdiQuestion)
                         .Button("MyButton1", 100, true)
                         .Button("MyButton2", 101)
                         .Execute());
}

void TFrameTaskBuilder::btnCustomCommonClick(TObject*) {
    LogClickedButton(Task("Use Button and Buttons builder method to configure dialog's buttons. In this case both "
                          "common and custom buttons are represented.")
                         .Buttons({tcbYes, tcbNo}, tcbYes)
                         .Button("MyButton1", 100, true)
                         .Button("MyButton2", 101)
                         .Execute());
}

void TFrameTaskBuilder::Button1Click(TObject*) {
    Task("Icon builder method allow to configure dialog's main icon. The method also allows to specify a custom icon "
         "as TIcon or resource name.")
        .Icon(Application->Icon())
        .Execute();
}

void TFrameTaskBuilder::btnCommandLinksClick(TObject*) {
    // The same two custom buttons as in btnCustomClick; UseCommandLinks changes how they are
    // shown, not the results they return.
    LogClickedButton(
        Task("Configure custom buttons using Button builder method and use UseCommandLinks method to show buttons as "
             "command links")
            .Icon(tdiInformation)
            .Button("MyButton1", 100, true)
            .Button("MyButton2", 101)
            .UseCommandLinks()
            .Execute());
}

void TFrameTaskBuilder::btnExpandedTextClick(TObject*) {
    Task("Use ExpandableInfo builder method to configure expandable information text and show expand button. The "
         "method also allow to adjust expand/collapse button captions")
        .ExpandableInfo("This is additional potentially long information text which can be expanded or collapsed.")
        .Execute();
}

void TFrameTaskBuilder::btnFooterClick(TObject*) {
    // Ends the chain with Dialog instead of Execute. The handle keeps the dialog alive after the
    // run, which the check of its flags below depends on.
    AutoFree<TVexaTaskDialog> Dialog =
        Task("Use Footer builder method to configure dialog footer text and icon. The method also allows to specify "
             "custom icon as TIcon or a resource name")
            .Footer("My footer text", tdiWarning)
            .Verification("Don't show again", true)
            .Dialog();
    Dialog()->Execute();
    // The flag that Verification set to tick the box beforehand is read again here, after the run,
    // as the state of the box.
    LogMessage(Dialog()->Flags().Contains(tdfVerificationFlagChecked) ? "Verification is checked"
                                                                       : "Verification is unchecked");
}
