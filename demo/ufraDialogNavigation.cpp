// The navigation page: a task dialog with Previous and Next (Finish on the last page)
// that rebuilds itself for each of its three pages while it runs.
#include "ufraDialogNavigation.h"

#include "uVexaDialogCore.h"

using namespace vcl;
using namespace vexa;

namespace {
// Runs one task dialog through three pages by changing its settings while it is open. The click
// handler sets FPage and fills in the page, then executes the dialog; from there the dialog's
// button event drives the moves. A move refuses the close, reconfigures the same dialog between
// BeginNavigate and Navigate, and leaves it running. FPage is the shared state that tells the
// button event whether a click means another page or the end.
const char* const PageNames[] = {"First", "Middle", "Last"};
// Highest valid index into PageNames; a further page needs a new name, a new value here and a new
// case in ConfigurePage.
constexpr int LastPage = 2;
constexpr TModalResult PreviousResult = 100;
constexpr TModalResult NextResult = 101;
} // namespace

TFrameNavigation::TFrameNavigation(TComponent* aOwner) : TFrame(aOwner) {
    InitPage(this, "FrameNavigation", 307, 225);
    btnNavigation = AddPageButton(this, this, "btnNavigation", "Navigation Example", Bounds(32, 16, 233, 49),
                                  BindEvent(this, &TFrameNavigation::btnNavigationClick));

    VexaTaskDialog1 = new TVexaTaskDialog(this);
    VexaTaskDialog1->SetName("VexaTaskDialog1");
    VexaTaskDialog1->SetButtons({tcbCancel});
    VexaTaskDialog1->SetTitle("Navigation Demo");
    // Previous is added first and Next second, because ConfigurePage and the radio button event
    // fetch them by position as items 0 and 1.
    TVexaTaskDlgButtonItem* Previous = VexaTaskDialog1->CustomButtons()->Add();
    Previous->SetCaption("Previous");
    Previous->SetModalResult(PreviousResult);
    TVexaTaskDlgButtonItem* Next = VexaTaskDialog1->CustomButtons()->Add();
    Next->SetCaption("Next");
    Next->SetModalResult(NextResult);
    VexaTaskDialog1->SetOnButtonClick(BindEvent(this, &TFrameNavigation::VexaTaskDialog1ButtonClick));
    VexaTaskDialog1->SetOnRadioButtonClick(BindEvent(this, &TFrameNavigation::VexaTaskDialog1RadioButtonClick));
}

void TFrameNavigation::btnNavigationClick(TObject*) {
    FPage = 0;
    ConfigurePage(0);
    // NextResult comes back only from the last page, since on earlier pages MoveTo refuses the
    // close.
    const TModalResult Result = VexaTaskDialog1->Execute();
    if (Result == mrCancel) LogMessage("Multi-page dialog has been canceled.");
    else if (Result == NextResult) LogMessage("Multi-page dialog has been finished.");
}

void TFrameNavigation::ConfigurePage(int AIndex) {
    TVexaTaskDialog* D = VexaTaskDialog1;
    // The pages share one dialog, so what another page may have set is cleared first; otherwise
    // the middle page's footer would still show on the last page.
    D->SetExpandedInformation("");
    D->SetFooterText("");
    D->SetFooterIcon(tdiNone);
    D->RadioButtons()->Clear();
    D->SetTitle(String("Navigation Demo (") + PageNames[AIndex] + " page)");
    TVexaTaskDlgButtonItem* Previous = D->CustomButtons()->Items(0);
    TVexaTaskDlgButtonItem* Next = D->CustomButtons()->Items(1);
    Previous->SetEnabled(AIndex > 0);
    Next->SetEnabled(true);
    Next->SetCaption(AIndex == LastPage ? "Finish" : "Next");
    switch (AIndex) {
    case 0:
        D->SetText("This is an example of multi-page dialog. Click Previous/Next buttons to navigate between dialog "
                   "pages...");
        break;
    case 1:
        D->SetText("This page reconfigures dialog to show expandable information and footer...");
        D->SetExpandedInformation("Expandable information and footer is shown only in the middle page");
        D->SetFooterText("My footer text");
        D->SetFooterIcon(tdiWarning);
        break;
    case 2:
        D->SetText("This page reconfigures dialog to show radio buttons. Select one, and click Finish...");
        for (const char* Caption : {"My RadioButton1", "My RadioButton2", "My RadioButton3"})
            D->RadioButtons()->Add()->SetCaption(Caption);
        // Finish waits until a radio button is chosen.
        Next->SetEnabled(D->RadioButtons()->Default() != nullptr);
        break;
    default:
        break;
    }
    LogMessage("Page " + IntToStr(AIndex) + " has been configured");
}

void TFrameNavigation::MoveTo(int AIndex, bool& ACanClose) {
    FPage = AIndex;
    // Keeps the dialog open after the click, so that the button changes the page instead of ending
    // the run.
    ACanClose = false;
    VexaTaskDialog1->BeginNavigate();
    ConfigurePage(FPage);
    VexaTaskDialog1->Navigate();
}

void TFrameNavigation::VexaTaskDialog1ButtonClick(TObject*, TModalResult AModalResult, TVexaTaskDlgButtonItem*,
                                                  bool& ACanClose) {
    // On page 1, Next moves to page 2; on page 2 neither branch applies, ACanClose keeps its
    // incoming value and the click can end the dialog. Cancel passes through in the same way.
    if (AModalResult == PreviousResult && FPage >= 1) MoveTo(FPage - 1, ACanClose);
    else if (AModalResult == NextResult && FPage < LastPage) MoveTo(FPage + 1, ACanClose);
}

void TFrameNavigation::VexaTaskDialog1RadioButtonClick(TObject*, TVexaTaskDlgRadioButtonItem*) {
    TVexaTaskDlgRadioButtonItem* Selected = VexaTaskDialog1->Selected();
    // Item 1 is the Next button, captioned Finish on the page that has radio buttons.
    VexaTaskDialog1->CustomButtons()->Items(1)->SetEnabled(Selected != nullptr);
    if (Selected)
        LogMessage("Radio button " + Selected->Caption() + " has been " + "selected. Finish button is now enabled.");
}
