// Pictures of emulated task dialogs run through the component, saved to build/screens/
// for looking at them; each also checks that nothing in the picture is cut off.
#include <gtest/gtest.h>

#include "DialogTemplateTestSupport.h"
#include "Snapshot.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using namespace template_test;

namespace {

// Runs the dialog, saves its picture and presses Esc.
void Shoot(TVexaTaskDialog& Dialog, const String& Name, std::function<void(TVexaCustomDialogTemplate*)> Before = {}) {
    // Set here for all pictures, because the cast below needs the emulation's form.
    Dialog.SetPlatformMode(tdmNever);
    vexa_test::WhenModal([&](TCustomForm* Form) {
        auto* F = dynamic_cast<TVexaCustomDialogTemplate*>(Form);
        ASSERT_NE(F, nullptr);
        // The optional step runs before the picture is taken, so it can check the form or alter
        // what is shown. An empty function is skipped.
        if (Before) Before(F);
        // Gives waiting layout and paint work a chance to finish, so that the check and the
        // picture see the final form.
        vexa_test::ProcessEvents(20);
        ExpectNothingClipped(F);
        vexa_test::SaveSnapshot(F, Name);
        // Execute returns only after the dialog has closed, so the key comes last, when the form
        // is no longer needed.
        vexa_test::PressKey(VK_ESCAPE);
    });
    Dialog.Execute();
}

} // namespace

TEST(DialogTemplateScreens, DefaultDialog) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Vexa Parlura demo");
    Dialog.SetTitle("Do you want to save the changes?");
    // The link makes the picture cover linked text inside a sentence that has to wrap.
    Dialog.SetText("Your changes will be lost if you don't save them. See <a href=\"help\">the help</a> for more.");
    Shoot(Dialog, "template-default");
}

TEST(DialogTemplateScreens, CommandLinksWithNotesAndShield) {
    TVexaTaskDialog Dialog(nullptr);
    template_test::DescribeInstallationChoice(Dialog);
    Shoot(Dialog, "template-command-links");
}

TEST(DialogTemplateScreens, RadioButtonsVerificationAndExpandedInformation) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Export");
    Dialog.SetTitle("Export the selected pictures");
    Dialog.SetText("Pick the format of the exported files:");
    Dialog.SetMainIcon(tdiInformation);
    Dialog.RadioButtons()->Add()->SetCaption("PNG, lossless");
    Dialog.RadioButtons()->Add()->SetCaption("JPEG, smaller files");
    Dialog.RadioButtons()->Add()->SetCaption("WebP");
    Dialog.SetVerificationText("Always use this format");
    Dialog.SetExpandedInformation("PNG keeps every pixel.<br>JPEG drops detail the eye hardly sees.");
    // Adding to the present flags keeps the component's defaults. The details start open, so they
    // are in the picture without a click.
    Dialog.SetFlags(Dialog.Flags() + tdfExpandedByDefault);
    Shoot(Dialog, "template-radio-verification-expanded");
}

TEST(DialogTemplateScreens, FooterAreaExpanded) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Connection");
    Dialog.SetTitle("The server did not answer");
    Dialog.SetText("The connection timed out after 30 seconds.");
    Dialog.SetMainIcon(tdiError);
    Dialog.SetFooterText("Check your <a href=\"net\">network settings</a>.");
    Dialog.SetFooterIcon(tdiWarning);
    Dialog.SetExpandedInformation("Host: example.org, port 443.<br>Error code 0x2745.");
    // One flag moves the details below the footer and the other opens them from the start; the
    // picture needs both.
    Dialog.SetFlags(Dialog.Flags() + tdfExpandFooterArea + tdfExpandedByDefault);
    Dialog.SetButtons({tcbRetry, tcbCancel});
    Shoot(Dialog, "template-footer-area-expanded");
}

TEST(DialogTemplateScreens, ProgressBarInErrorState) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Copying");
    Dialog.SetTitle("Copying failed at 60 percent");
    Dialog.SetText("The disk is full.");
    Dialog.SetMainIcon(tdiWarning);
    Dialog.SetFlags(Dialog.Flags() + tdfShowProgressBar);
    // Position and state are set on the component before the run, so the form has to take them
    // over when it builds the page.
    Dialog.ProgressBar()->SetPosition(60);
    Dialog.ProgressBar()->SetState(pbsError);
    Dialog.SetButtons({tcbRetry, tcbCancel});
    // Checks on the form's own bar that both values arrived, since a picture alone would not fail
    // the test.
    Shoot(Dialog, "template-progress-error", [](TVexaCustomDialogTemplate* F) {
        EXPECT_EQ(F->ProgressBar()->State(), pbsError);
        EXPECT_EQ(F->ProgressBar()->Position(), 60);
    });
}

TEST(DialogTemplateScreens, DarkCustomStyle) {
    // Declared before the dialog and therefore destroyed after it, so the style scope spans the
    // component's whole life.
    TStyleScope Style(true);
    // Stops the test if the style is not active; otherwise a picture in the ordinary look would be
    // saved under the dark name.
    ASSERT_TRUE(Style.Active());
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Vexa Parlura demo");
    Dialog.SetTitle("Replace the existing file?");
    Dialog.SetText("A file named <b>report.pdf</b> already exists in this folder.");
    Dialog.SetMainIcon(tdiWarning);
    Dialog.SetVerificationText("Do this for all conflicts");
    Dialog.SetFooterText("Files are kept for 30 days in the <a href=\"bin\">recycle bin</a>.");
    Dialog.SetFooterIcon(tdiInformation);
    // The flag for opening the details is not added here, unlike in the tests above.
    Dialog.SetExpandedInformation("Existing: 2.1 MB, modified yesterday.");
    Dialog.SetButtons({tcbYes, tcbNo, tcbCancel});
    Shoot(Dialog, "template-dark-style");
}
