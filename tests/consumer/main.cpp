// A tiny program that uses an installed Vexa, as another project would, with a test of
// its own that answers its dialogs through the testing kit (no test framework needed).
#include <cstdio>

#include "Vcl.Forms.h"
#include "Vexa.Dialogs.h"
#include "Vexa.Testing.h"
#include "Vexa.Version.h"

using namespace vexa;

namespace {

// Raised by Check and by the reporter set in main; a value above zero becomes exit code 1.
int Failures = 0;

// A failed check is counted and the test goes on, so later checks cannot assume that earlier ones
// held.
void Check(bool Ok, const char* What) {
    if (Ok) return;
    ++Failures;
    std::fprintf(stderr, "check failed: %s\n", What);
}

// The program's own code: asks how to back up and where to.
struct BackupChoice {
    vcl::String Kind, Target;
};

// Runs the dialog modally and returns once it has closed. Cancelling gives a BackupChoice with
// both strings empty.
BackupChoice AskForBackup() {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Backup");
    Dialog.SetTitle("How do you want to back up?");
    Dialog.SetFlags({tdfAllowDialogCancellation, tdfUseCommandLinks});
    Dialog.SetButtons({tcbCancel});
    auto* Full = Dialog.CustomButtons()->Add();
    Full->SetCaption("Everything");
    Full->SetCommandLinkHint("Copies every file again");
    Dialog.CustomButtons()->Add()->SetCaption("Changes only");
    Dialog.RadioButtons()->Add()->SetCaption("Local disk");
    Dialog.RadioButtons()->Add()->SetCaption("Network share");
    // Makes "Local disk" the checked one on opening, so the test has to pick the other to prove
    // that a choice is carried back.
    Dialog.RadioButtons()->Items(0)->SetDefault(true);
    // Clicked is tested as well because the return below dereferences it.
    if (Dialog.Execute() == vcl::mrCancel || !Dialog.Clicked()) return {};
    return {Dialog.Clicked()->Caption(), Dialog.Selected() ? Dialog.Selected()->Caption() : ""};
}

void TestBackupDialog() {
    // The answer must be scheduled before AskForBackup is called, since Execute does not return
    // until the dialog has closed.
    vexa::testing::WhenDialog([](vexa::testing::DialogView& D) {
        Check(D.Caption() == "Backup", "caption");
        Check(D.Instruction() == "How do you want to back up?", "main instruction");
        const auto Buttons = D.Buttons();
        // Two command links and Cancel. The size is tested again in the checks below because this
        // one does not stop the test, and the && keeps them from indexing a shorter list.
        Check(Buttons.size() == 3, "three buttons");
        Check(Buttons.size() == 3 && Buttons[0].CommandLink && Buttons[0].Caption == "Everything" &&
                  Buttons[0].Note == "Copies every file again",
              "first command link with its note");
        Check(Buttons.size() == 3 && Buttons[2].Caption == "Cancel" && Buttons[2].Common, "Cancel button");
        const auto Radios = D.RadioButtons();
        Check(Radios.size() == 2 && Radios[0].Checked && Radios[1].Caption == "Network share", "radio buttons");
        // The radio button comes first, because the click on "Changes only" closes the dialog.
        D.ChooseRadioButton("Network share");
        D.Click("Changes only");
    });
    const BackupChoice Choice = AskForBackup();
    Check(Choice.Kind == "Changes only" && Choice.Target == "Network share", "the choice made in the dialog");
}

// The program's own code: closes the document, asking first when it has changes.
bool CloseDocument(bool Modified) {
    // Without changes no dialog opens, so this path needs no scheduled answer.
    if (!Modified) return true;
    return TVexaDialogs::MessageDlg("Discard the changes to report.txt?", vcl::mtWarning, {vcl::mbYes, vcl::mbNo},
                                    0) == vcl::mrYes;
}

void TestDiscardQuestion() {
    vexa::testing::WhenDialog([](vexa::testing::DialogView& D) {
        Check(D.Content() == "Discard the changes to report.txt?", "message text");
        const auto Buttons = D.Buttons();
        Check(Buttons.size() == 2 && Buttons[0].Caption == "Yes" && Buttons[1].Caption == "No", "Yes and No");
        // Picks the button by its modal result, so this click does not depend on the caption.
        D.Click(vcl::mrNo);
    });
    Check(!CloseDocument(true), "No keeps the document open");
    Check(CloseDocument(false), "an unmodified document closes without asking");
}

} // namespace

int main() {
    vcl::Application->Initialize();
    // Set before the first test so that a problem such as an unanswered dialog counts as a failure
    // and is not merely printed.
    vexa::testing::SetReporter([](const vexa::testing::Problem& P) {
        ++Failures;
        std::fprintf(stderr, "%s\n", P.Message.c_str());
    });
    TestBackupDialog();
    TestDiscardQuestion();
    // Must come before the exit code is worked out: a schedule still waiting is reported through
    // the reporter above and raises Failures.
    vexa::testing::EndTest();
    vcl::DoneApplication();
    std::printf("Vexa %s: %s\n", vexa::VersionString(), Failures ? "dialog test failed" : "dialog test passed");
    return Failures ? 1 : 0;
}
