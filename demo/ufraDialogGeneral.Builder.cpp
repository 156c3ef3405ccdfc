// The task dialog page: the three examples that configure their dialog with the fluent
// builder instead of setting properties one by one.
#include "uVexaDialogCore.h"
#include "ufraDialogGeneral.h"

using namespace vcl;
using namespace vexa;

void TFrameGeneral::btnCommonClick(TObject*) {
    auto Builder = TVexaDialogs::Task("Common Buttons", "Display Common Buttons",
                                      "See below all 6 common buttons. For custom buttons use CustomButtons collection "
                                      "instead")
                       .Buttons({tcbOk, tcbYes, tcbNo, tcbCancel, tcbRetry, tcbClose});
    // Dialog is a plain pointer obtained through Builder and is not deleted here; Builder stays in
    // scope until Execute has returned.
    TVexaTaskDialog* Dialog = Builder.Dialog()();
    // BindEvent stores the bare page pointer, so the page must outlive the handler.
    Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::DialogButtonClick));
    Dialog->SetPlatformMode(GetPlatformMode());
    Dialog->Execute();
}

// The dialog carries two links, one in the content and one in the expandable part; clicks on
// either arrive at DialogHyperlinkClick.
void TFrameGeneral::ButtonExampleClick(TObject*) {
    auto Builder = TVexaDialogs::Task("TaskDialog Caption", "Main Instruction",
                                      "This Content/Caption of the Taskdialog.\r\n\r\nExtra lines + Hyperlink\r\n" +
                                          SiteLink())
                       .ExpandableInfo("Expanded information with additional link: \r\n" + WikiLink())
                       .Verification("Example CheckBox")
                       .Footer("Additional Footer Text", tdiInformation);
    TVexaTaskDialog* Dialog = Builder.Dialog()();
    Dialog->SetOnHyperlinkClick(BindEvent(this, &TFrameGeneral::DialogHyperlinkClick));
    Dialog->SetPlatformMode(GetPlatformMode());
    Dialog->Execute();
}

// Shows how custom buttons and the check box are read back: the log gets one entry with the button
// on its first line and the box on its second.
void TFrameGeneral::btnExceptionClick(TObject*) {
    auto Builder = TVexaDialogs::Task("Exception Demo", "Exception raised", "Cannot divide by zero", tdiError)
                       .ExpandableInfo("Call stack:\r\nfunction CalculateAverage\r\nprocedure Form1.Click")
                       .Verification("Don't ask me again", true)
                       .Button(tcbOk)
                       .Button("Send report", 100, true)
                       .Button("No feedback", 101)
                       .UseCommandLinks();
    TVexaTaskDialog* Dialog = Builder.Dialog()();
    Dialog->SetPlatformMode(GetPlatformMode());
    String Line;
    // Execute returns the number given to the clicked button, so 100 and 101 must match the Button
    // calls above. The OK button and other ways of closing land in the default branch, which logs
    // the numeric ModalResult.
    switch (Dialog->Execute()) {
    case 100: Line = "Send report was clicked"; break;
    case 101: Line = "No feedback was clicked"; break;
    default: Line = "ModalResult: " + IntToStr(Dialog->ModalResult()); break;
    }
    Line += "\r\nDon't ask me again: ";
    // Read after Execute, when the flag tells how the user left the box. Send report with the box
    // ticked logs "Send report was clicked", then "Don't ask me again: Checked".
    Line += Dialog->Flags().Contains(tdfVerificationFlagChecked) ? "Checked" : "Unchecked";
    LogMessage(Line);
}
