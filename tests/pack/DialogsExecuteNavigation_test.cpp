// Navigating a running task dialog to a new page: what waits for the new page, and what
// is refused outside a run.
#include <gtest/gtest.h>

#include "DialogsExecuteSupport.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.h"
#include "Winapi.Messages.h"

using namespace vexa;
using namespace vcl;
using vexa_test::DialogsExecute;
using vexa_test::FakeTaskDialogService;

// Covers the change of pages in a running dialog. BeginNavigate holds back what the setters would
// send, and Navigate hands the service a new page with the current properties and lets updates
// through again. The handlers are installed before Execute, and the service's OnShow then plays
// the user while the dialog runs. Outside a run both calls raise, and a hold that was not ended by
// Navigate must not outlast its run.
TEST_F(DialogsExecute, NoCloseRequestWhileNavigationIsPending) {
    Dialog.SetFlags({tdfCallbackTimer});
    Dialog.SetOnTimer([&](TObject*, Cardinal, bool&, bool& AClose) {
        // The order matters: the navigation is already pending when the handler's AClose is acted
        // upon, so no WM_CLOSE may be sent. The user's click on OK still closes the dialog.
        Dialog.BeginNavigate();
        AClose = true;
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.Tick(200);
        EXPECT_FALSE(S.Closed());
        EXPECT_EQ(Dialog.ProgressBar()->Position(), 0);
        EXPECT_EQ(dynamic_cast<TVexaCustomTaskDialog&>(Dialog).Handle(), S.Window());
        S.ClickButton(IDOK);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrOk);
    EXPECT_TRUE(Service.MessagesOf(WM_CLOSE).empty());
}

TEST_F(DialogsExecute, UpdatesWaitForNavigateAndArriveWithTheNewPage) {
    TVexaTaskDlgButtonItem* Next = AddButton("Next");
    int Navigated = 0;
    int Constructed = 0;
    Dialog.SetOnNavigated([&](TObject*) { ++Navigated; });
    Dialog.SetOnDialogConstructed([&](TObject*) { ++Constructed; });
    Dialog.SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem* Button, bool& ACanClose) {
        if (Button != Next) return;
        // Keeps the click from closing the dialog, which has to stay open to receive the new page.
        ACanClose = false;
        Dialog.BeginNavigate();
        // Drops the first page's messages, so that the check for silence sees only what the
        // setters send, and the later count of TDM_ENABLE_BUTTON covers the second page alone.
        Service.ClearMessages();
        Dialog.SetTitle("Page 2");
        Dialog.SetText("Second page");
        Dialog.SetMainIcon(tdiWarning);
        Next->SetEnabled(false);
        Dialog.ProgressBar()->SetPosition(50);
        EXPECT_TRUE(Service.Messages().empty());
        Dialog.Navigate();
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickButton(100);
        ASSERT_EQ(S.Pages().size(), 2u);
        EXPECT_EQ(S.Pages()[1].MainInstruction, "Page 2");
        EXPECT_EQ(S.Pages()[1].Content, "Second page");
        // The new page's states follow the construction and again the navigation.
        EXPECT_EQ(S.MessagesOf(TDM_ENABLE_BUTTON).size(), 2u);
        EXPECT_FALSE(S.ButtonEnabled.at(100));
        // Set while updates were held back, the position arrives with the states of the new page.
        EXPECT_EQ(S.ProgressPos, 50);
        EXPECT_EQ(Navigated, 1);
        // Live updates work again.
        Dialog.SetText("live");
        EXPECT_EQ(S.ElementText.at(TDE_CONTENT), "live");
        // Navigate also works without BeginNavigate.
        Dialog.SetFooterText("Page 3");
        Dialog.Navigate();
        EXPECT_EQ(S.Pages().back().Footer, "Page 3");
        S.ClickButton(IDCANCEL);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrCancel);
    EXPECT_EQ(Navigated, 2);
    // One construction for the first page and one for each of the two navigations, whereas
    // OnNavigated does not fire for the first page.
    EXPECT_EQ(Constructed, 3);
    EXPECT_EQ(Service.Pages().size(), 3u);
}

TEST_F(DialogsExecute, NavigationOutsideExecutionIsRefused) {
    // Runs the same check on both methods through member pointers. Another type of exception is
    // not caught here and would fail the test.
    for (auto Call : {&TVexaCustomTaskDialog::BeginNavigate, &TVexaCustomTaskDialog::Navigate}) {
        try {
            (Dialog.*Call)();
            FAIL() << "navigation outside execution was accepted";
        } catch (const EVexaCustomTaskDialog& E) {
            EXPECT_EQ(E.Message(), "Navigation is not allowed outside of execution.");
        }
    }
    EXPECT_EQ(Service.Calls(), 0);
}

// A dialog that closed while a navigation was pending must not stay mute: its next
// run pushes its states as usual.
TEST_F(DialogsExecute, ClosingWithNavigationPendingDoesNotSilenceTheNextRun) {
    // A disabled button gives the second run a state to push; its message shows whether the hold
    // was lifted.
    AddButton("Off")->SetEnabled(false);
    Service.OnShow = [&](FakeTaskDialogService& S) {
        Dialog.BeginNavigate();
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    // Without this the first run's messages would be counted as well; the single TDM_ENABLE_BUTTON
    // expected below must come from the second run.
    Service.ClearMessages();
    Service.OnShow = [&](FakeTaskDialogService& S) { S.ClickButton(IDOK); };
    Dialog.Execute(nullptr);
    EXPECT_EQ(Service.MessagesOf(TDM_ENABLE_BUTTON).size(), 1u);
    EXPECT_FALSE(Service.ButtonEnabled.at(100));
}
