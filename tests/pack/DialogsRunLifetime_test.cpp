// A dialog freed by its own handlers while it runs, and a dialog executed again from
// inside its own run.
#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Dialogs.h"

using namespace vcl;
using namespace vexa;

namespace {

TVexaTaskDialog* NewEmulatedDialog() {
    auto* Dialog = new TVexaTaskDialog(nullptr);
    Dialog->SetPlatformMode(tdmNever);
    Dialog->SetTitle("Freed from inside");
    Dialog->SetText("Text");
    return Dialog;
}

} // namespace

// Freeing the dialog from its own handler ends the run as if it was closed; nothing
// reads the freed object afterwards (the sanitizer build checks that).
TEST(DialogRunLifetime, ADialogFreedByItsOwnButtonHandlerEndsItsRun) {
    TVexaTaskDialog* Dialog = NewEmulatedDialog();
    const int Forms = Screen->FormCount();
    Dialog->SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem*, bool&) { delete Dialog; });
    vexa_test::WhenModal([](TCustomForm* Form) {
        vexa_test::Click(dynamic_cast<TVexaCustomDialogTemplate*>(Form)->CommonButtons()[0]);
    });
    EXPECT_EQ(Dialog->Execute(), mrCancel);
    EXPECT_EQ(Screen->FormCount(), Forms);
}

TEST(DialogRunLifetime, ADialogFreedByItsOwnTimerHandlerEndsItsRun) {
    TVexaTaskDialog* Dialog = NewEmulatedDialog();
    Dialog->SetFlags(Dialog->Flags() + tdfCallbackTimer);
    Dialog->SetOnTimer([&](TObject*, Cardinal, bool&, bool& Close) {
        Close = true;
        delete Dialog;
    });
    vexa_test::WhenModal([](TCustomForm*) {});
    EXPECT_EQ(Dialog->Execute(), mrCancel);
}

// A second Execute while the dialog runs is refused with the pack's error, and the
// running dialog keeps its window: a later update still reaches it.
TEST(DialogRunLifetime, ExecutingARunningDialogAgainIsRefused) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetPlatformMode(tdmNever);
    Dialog.SetText("First");
    String Refusal;
    HWND Window = nullptr;
    Dialog.SetOnDialogCreated([&](TObject*) { Window = Dialog.Handle(); });
    Dialog.SetOnVerificationClick([&](TObject*) {
        try {
            Dialog.Execute();
        } catch (const EVexaCustomTaskDialog& E) {
            Refusal = E.Message();
        }
        Dialog.SetText("Updated after the refusal");
    });
    Dialog.SetVerificationText("Check");
    String Shown;
    vexa_test::WhenModal([&](TCustomForm* Form) {
        auto* F = dynamic_cast<TVexaCustomDialogTemplate*>(Form);
        vexa_test::Click(F->Verification());
        Shown = F->ContentLabel()->GetCaption();
        EXPECT_EQ(Dialog.Handle(), Window);
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_FALSE(Refusal.empty());
    EXPECT_EQ(Shown, "Updated after the refusal");
}
