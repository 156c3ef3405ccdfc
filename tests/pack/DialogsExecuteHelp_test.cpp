// Help asked for in a running task dialog goes to the help system, and its errors are
// shown without closing the dialog.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DialogsExecuteSupport.h"
#include "ModalDriver.h"
#include "System.HelpIntfs.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using vexa_test::DialogsExecute;
using vexa_test::FakeTaskDialogService;

namespace {

class RecordingHelp : public IHelpSystem {
public:
    std::vector<int> Contexts;
    // Makes ShowContextHelp throw after it has noted the context, so failed requests are counted
    // in Contexts too.
    bool Fail = false;
    bool ShowContextHelp(int ContextID, const String&) override {
        Contexts.push_back(ContextID);
        // The outer and the inner message differ on purpose of the check: the tests expect "no
        // such file.", the inner message with a full stop added, and not the outer one.
        if (Fail) throw Exception("Help file not found", std::make_exception_ptr(Exception("no such file")));
        return true;
    }
    bool ShowHelp(const String&, const String&) override { return false; }
    bool ShowTableOfContents(const String&) override { return false; }
};

// Shows help errors in a list instead of a message box.
class THelpProbe : public TVexaTaskDialog {
public:
    using TVexaTaskDialog::TVexaTaskDialog;
    std::vector<String> Shown;

protected:
    void ShowHelpError(const Exception& E) override { Shown.push_back(HelpErrorText(E)); }
};

} // namespace

TEST_F(DialogsExecute, HelpRequestsGoToTheHelpSystem) {
    auto Help = std::make_shared<RecordingHelp>();
    auto Previous = SetHelpSystem(Help);
    THelpProbe Probe(nullptr);
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.PressHelp();   // HelpContext 0: nothing to show
        Probe.SetHelpContext(77);
        S.PressHelp();
        Help->Fail = true;
        // The error must not leave the callback: it answers S_OK, and the dialog stays open until
        // OK is clicked.
        EXPECT_EQ(S.PressHelp(), S_OK);
        EXPECT_FALSE(S.Closed());
        S.ClickButton(IDOK);
    };
    Probe.Execute(nullptr);
    SetHelpSystem(Previous);
    // Three presses but two entries: the one with context 0 never reached the help system, while
    // the failing one did.
    EXPECT_EQ(Help->Contexts, (std::vector<int>{77, 77}));
    EXPECT_EQ(Probe.Shown, (std::vector<String>{"no such file."}));
    // A help error is dealt with by the dialog itself and must not also reach the application-wide
    // handler.
    EXPECT_TRUE(Errors.Messages.empty());
}

TEST(DialogsExecuteWithoutService, F1InTheEmulationShowsTheHelpContext) {
    ResetTaskDialogCaches();
    auto Help = std::make_shared<RecordingHelp>();
    auto Previous = SetHelpSystem(Help);
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetText("text");
    Dialog.SetHelpContext(42);
    // Set up before Execute, which returns only when the form is closed. F1 has to come before
    // Esc, since Esc ends the run.
    vexa_test::WhenModal([](TCustomForm*) {
        vexa_test::PressKey(VK_F1);
        vexa_test::PressKey(VK_ESCAPE);
    });
    Dialog.Execute();
    SetHelpSystem(Previous);
    EXPECT_EQ(Help->Contexts, (std::vector<int>{42}));
}

TEST_F(DialogsExecute, HelpErrorsAreShownInAnErrorBoxAndTheDialogStaysOpen) {
    auto Help = std::make_shared<RecordingHelp>();
    Help->Fail = true;
    auto Previous = SetHelpSystem(Help);
    const String SavedTitle = Application->Title();
    Application->SetTitle("Dialogs under test");
    Dialog.SetHelpContext(9);
    String Caption, Text;
    int Buttons = 0;
    Service.OnShow = [&](FakeTaskDialogService& S) {
        // Has to be in place before PressHelp, because the error box is modal and holds up that
        // call until its modal result is set.
        vexa_test::WhenModal([&](TCustomForm* Box) {
            Caption = Box->Caption();
            for (int I = 0; I < Box->ControlCount(); ++I) {
                TControl* Control = Box->Controls(I);
                // The box's parts are recognised by class name; the buttons are counted because a
                // plain error message should offer just one.
                if (Control->ClassName() == "TBoxText") Text = Control->Caption();
                if (Control->ClassName() == "TBoxButton") ++Buttons;
            }
            Box->SetModalResult(mrOk);
        });
        S.PressHelp();
        EXPECT_FALSE(S.Closed());
        S.ClickButton(IDOK);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrOk);
    Application->SetTitle(SavedTitle);
    SetHelpSystem(Previous);
    EXPECT_EQ(Caption, "Dialogs under test");
    EXPECT_EQ(Text, "no such file.");
    EXPECT_EQ(Buttons, 1);
    EXPECT_TRUE(Errors.Messages.empty());
}
