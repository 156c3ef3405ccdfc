// A task dialog's run when things fail: handlers that raise, a failing service, the
// emulation taking over, and the other windows given back however the run ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "DialogsExecuteSupport.h"
#include "ModalDriver.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Dialogs.h"
#include "Winapi.Messages.h"

using namespace vexa;
using namespace vcl;
using vexa_test::DialogsExecute;
using vexa_test::FakeTaskDialogService;

TEST_F(DialogsExecute, HandlerExceptionsGoToTheApplicationAndTheDefaultAnswerStands) {
    Dialog.SetFlags({tdfCallbackTimer});
    Dialog.SetOnTimer([&](TObject*, Cardinal, bool& AReset, bool& AClose) {
        AReset = true;
        AClose = true;
        throw Exception("timer failed");
    });
    Dialog.SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem*, bool& ACanClose) {
        ACanClose = false;
        throw std::runtime_error("click failed");
    });
    Dialog.SetOnDialogDestroyed([&](TObject*) { throw Exception("destroy failed"); });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        EXPECT_EQ(S.Tick(200), S_OK);   // neither reset nor close is acted upon
        EXPECT_FALSE(S.Closed());
        EXPECT_EQ(S.ClickButton(IDNO), S_OK);   // closes as if ACanClose had stayed true
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrNo);
    EXPECT_TRUE(Service.MessagesOf(WM_CLOSE).empty());
    ASSERT_EQ(Errors.Messages.size(), 3u);
    EXPECT_EQ(Errors.Messages[0], "timer failed");
    EXPECT_EQ(Errors.Messages[2], "destroy failed");
    for (TObject* Sender : Errors.Senders) EXPECT_EQ(Sender, &Dialog);
    EXPECT_EQ(Dialog.Handle(), nullptr);   // the window is forgotten all the same
}

TEST_F(DialogsExecute, AFailingServiceRaisesAndKeepsTheEarlierResults) {
    TVexaTaskDlgButtonItem* Mine = AddButton("Mine", 42);
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickVerification();
        S.ClickButton(100);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), 42);

    Service.FailWith = E_FAIL;
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_THROW(Dialog.Execute(nullptr), EOSError);
    EXPECT_EQ(Dialog.ModalResult(), 0);
    EXPECT_EQ(Dialog.Clicked(), Mine);
    EXPECT_TRUE(Dialog.Flags().Contains(tdfVerificationFlagChecked));
}

TEST_F(DialogsExecute, TheEmulationIsChosenForNeverModeAndCustomStyles) {
    vexa_test::TDialogProbe Probe(nullptr);
    EXPECT_TRUE(IsTaskDialogAvailable());
    EXPECT_TRUE(Probe.UsePlatformDialog());
    Probe.SetPlatformMode(tdmNever);
    EXPECT_FALSE(Probe.UsePlatformDialog());
    Probe.SetPlatformMode(tdmAuto);

    const std::vector<String> Styles = TStyleManager::StyleNames();
    ASSERT_GT(Styles.size(), 1u);
    ASSERT_TRUE(TStyleManager::TrySetStyle(Styles[1], false));
    const bool Styled = Probe.UsePlatformDialog();
    EmulateWhenStyled = false;
    const bool StyledButAllowed = Probe.UsePlatformDialog();
    EmulateWhenStyled = true;
    TStyleManager::TrySetStyle(TStyleManager::SystemStyleName, false);
    EXPECT_FALSE(Styled);
    EXPECT_TRUE(StyledButAllowed);
}

// Without a platform service the dialog runs in the emulation: a real modal form that
// the user closes with Esc, reported as Cancel; afterwards nothing is left running.
TEST(DialogsExecuteWithoutService, RunsInTheEmulation) {
    ResetTaskDialogCaches();
    EXPECT_FALSE(IsTaskDialogAvailable());
    TVexaTaskDialog Dialog(nullptr);
    Dialog.CustomButtons()->Add()->SetCaption("Go");
    Dialog.SetText("text");
    bool Emulated = false;
    vexa_test::WhenModal([&](TCustomForm* Form) {
        Emulated = dynamic_cast<TVexaCustomDialogTemplate*>(Form) != nullptr;
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_TRUE(Emulated);
    EXPECT_EQ(Dialog.ModalResult(), mrCancel);
    EXPECT_EQ(Dialog.Handle(), nullptr);
}

// The application's other windows are disabled while the dialog runs, and enabled
// again however the run ends.
TEST_F(DialogsExecute, OtherWindowsAreDisabledOnlyWhileTheDialogRuns) {
    auto* Main = new TForm(nullptr);
    Main->Show();
    const HWND MainWnd = Main->Handle();
    ASSERT_TRUE(IsWindowEnabled(MainWnd));
    bool EnabledDuringRun = true;
    Service.OnShow = [&](FakeTaskDialogService& S) {
        EnabledDuringRun = IsWindowEnabled(MainWnd);
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    EXPECT_FALSE(EnabledDuringRun);
    EXPECT_TRUE(IsWindowEnabled(MainWnd));

    Service.FailWith = E_FAIL;
    EXPECT_THROW(Dialog.Execute(nullptr), EOSError);
    EXPECT_TRUE(IsWindowEnabled(MainWnd));
    delete Main;
}
