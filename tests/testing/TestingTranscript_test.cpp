// Transcripts: every dialog the program shows, as plain text, for approval-style tests.
#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "Vexa.Dialogs.h"
#include "Vexa.Testing.h"

using namespace vexa;
using namespace vcl;
using vexa::testing::DialogView;
using vexa::testing::Transcript;
using vexa::testing::WhenDialog;

// Records two dialogs in a row as plain text and compares the whole transcript. The first dialog
// moves to a second page when its custom button is clicked, so the text shows both pages and how
// the dialog closed. The second is a bare dialog that shows what is written when few properties
// are set.
TEST(TestingTranscript, RecordsEachDialogItsPagesAndHowItClosed) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Backup");
    Dialog.SetTitle("Start the backup?");
    Dialog.SetText("Two lines\r\nof content");
    Dialog.SetFlags({tdfAllowDialogCancellation, tdfUseCommandLinks});
    Dialog.SetButtons({tcbCancel});
    auto* Now = Dialog.CustomButtons()->Add();
    Now->SetCaption("Now");
    Now->SetCommandLinkHint("Takes a few minutes");
    Now->SetDefault(true);
    Dialog.RadioButtons()->Add()->SetCaption("Full");
    Dialog.RadioButtons()->Add()->SetCaption("Changes only");
    Dialog.SetVerificationText("Shut down afterwards");
    Dialog.SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem* Button, bool& CanClose) {
        // Button is null for common buttons, so Close and Cancel return here and close the dialog
        // as usual.
        if (!Button) return;
        Dialog.CustomButtons()->Clear();
        Dialog.RadioButtons()->Clear();
        Dialog.SetFlags({tdfAllowDialogCancellation});
        Dialog.SetTitle("Backing up");
        Dialog.SetButtons({tcbClose});
        // The new page is set up before this call shows it. The content and verification text were
        // not touched, so they appear again on the second page. Clearing CanClose afterwards keeps
        // the dialog open.
        Dialog.Navigate();
        CanClose = false;
    });

    // Must exist before the first Execute so that it sees that dialog open.
    Transcript Record;
    WhenDialog([](DialogView& D) {
        D.ChooseRadioButton("Changes only");
        D.Click("Now");
        // The same view now acts on the page that was navigated to.
        D.Click("Close");
    });
    EXPECT_EQ(Dialog.Execute(), mrClose);
    WhenDialog([](DialogView& D) { D.PressKey(VK_ESCAPE); });
    TVexaTaskDialog Second(nullptr);
    Second.SetTitle("Done");
    Second.Execute();

    // Pages are recorded as first shown, so both radio buttons read "( )" even though "Changes
    // only" was chosen later. The second dialog has no caption, so the program's file name stands
    // in: a path "/tmp/tests" would give "tests". It has no check box either, so no verification
    // line follows its result.
    EXPECT_EQ(Record.Text(),
              "Dialog \"Backup\"\n"
              "  Instruction: Start the backup?\n"
              "  Content: Two lines\n"
              "           of content\n"
              "  Radio button: ( ) Full\n"
              "  Radio button: ( ) Changes only\n"
              "  Command link: Now - Takes a few minutes (default)\n"
              "  Verification: [ ] Shut down afterwards\n"
              "  Buttons: Cancel\n"
              "Navigated to:\n"
              "  Instruction: Backing up\n"
              "  Content: Two lines\n"
              "           of content\n"
              "  Verification: [ ] Shut down afterwards\n"
              "  Buttons: Close\n"
              "Result: Close (8)\n"
              "  Verification: unchecked\n"
              "Dialog \"" + Application->ExeName().substr(Application->ExeName().find_last_of('/') + 1) + "\"\n"
              "  Instruction: Done\n"
              "  Buttons: OK (default), Cancel\n"
              "Result: Cancel (2)\n");
    Record.Clear();
    EXPECT_EQ(Record.Text(), "");
}
