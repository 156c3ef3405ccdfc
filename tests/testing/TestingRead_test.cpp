// Reading an open dialog back through the kit: every kind of element a task dialog shows.
#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "Vexa.Dialogs.h"
#include "Vexa.Testing.h"

using namespace vexa;
using namespace vcl;
using vexa::testing::DialogButton;
using vexa::testing::DialogText;
using vexa::testing::DialogView;
using vexa::testing::WhenDialog;

// Reads back what an open task dialog shows and compares it with what was set on it. The queued
// lambda reads through DialogView while Execute is running, then clicks a button so that Execute
// can return. The tests cover a page with many elements, a plain row of push buttons, and a page
// whose text changes while it is open.
TEST(TestingRead, EveryElementOfAFullPageReadsBackAsShown) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Files");
    Dialog.SetTitle("Replace the file?");
    // Content() is expected to drop the tags and turn CRLF into a single line feed. The link's
    // target stays available through Links().
    Dialog.SetText("A file named <b>report.txt</b> already exists.\r\nSee <a href=\"https://example.org/help\">the help</a>.");
    Dialog.SetExpandedInformation("Size 12 KB");
    Dialog.SetFooterText("Read <a href=\"policy\">the policy</a>");
    Dialog.SetVerificationText("Do not ask again");
    Dialog.SetFlags({tdfAllowDialogCancellation, tdfUseCommandLinks, tdfShowProgressBar, tdfVerificationFlagChecked});
    Dialog.SetButtons({tcbCancel});
    auto* Replace = Dialog.CustomButtons()->Add();
    Replace->SetCaption("Replace");
    Replace->SetCommandLinkHint("Overwrites the file in the folder");
    Replace->SetModalResult(mrYes);
    Replace->SetDefault(true);
    // Skip gets no modal result, so 0 is expected when it is read back.
    auto* Skip = Dialog.CustomButtons()->Add();
    Skip->SetCaption("Skip");
    Skip->SetEnabled(false);
    Skip->SetElevationRequired(true);
    Dialog.RadioButtons()->Add()->SetCaption("This file only");
    auto* All = Dialog.RadioButtons()->Add();
    All->SetCaption("All files");
    All->SetDefault(true);
    Dialog.ProgressBar()->SetPosition(30);

    // Guards against a lambda that never runs, whose expectations would then go unchecked without
    // a failure.
    bool Ran = false;
    WhenDialog([&](DialogView& D) {
        Ran = true;
        EXPECT_EQ(D.Caption(), "Files");
        EXPECT_EQ(D.Instruction(), "Replace the file?");
        EXPECT_EQ(D.Content(), "A file named report.txt already exists.\nSee the help.");
        // The text is readable although the page is still collapsed, as the Expanded() check
        // further down confirms.
        EXPECT_EQ(D.ExpandedInformation(), "Size 12 KB");
        EXPECT_EQ(D.Footer(), "Read the policy");
        // Links are gathered across the texts, content before footer, and Where tells which text
        // each one came from.
        const auto Links = D.Links();
        ASSERT_EQ(Links.size(), 2u);
        EXPECT_EQ(Links[0].Text, "the help");
        EXPECT_EQ(Links[0].Target, "https://example.org/help");
        EXPECT_EQ(Links[0].Where, DialogText::Content);
        EXPECT_EQ(Links[1].Text, "the policy");
        EXPECT_EQ(Links[1].Where, DialogText::Footer);

        const auto Buttons = D.Buttons();
        // Both custom buttons come before the common Cancel button. The assertion also protects
        // the indexes used below.
        ASSERT_EQ(Buttons.size(), 3u);
        EXPECT_EQ(Buttons[0].Caption, "Replace");
        EXPECT_EQ(Buttons[0].Note, "Overwrites the file in the folder");
        EXPECT_TRUE(Buttons[0].CommandLink);
        EXPECT_TRUE(Buttons[0].Default);
        EXPECT_TRUE(Buttons[0].Enabled);
        EXPECT_EQ(Buttons[0].ModalResult, mrYes);
        // Custom buttons get ids from 100 up, which keeps them apart from common ids such as
        // IDCANCEL.
        EXPECT_GE(Buttons[0].Id, 100);
        EXPECT_EQ(Buttons[1].Caption, "Skip");
        EXPECT_FALSE(Buttons[1].Enabled);
        // SetElevationRequired on the item shows up as the shield on its button.
        EXPECT_TRUE(Buttons[1].Shield);
        EXPECT_EQ(Buttons[1].ModalResult, 0);
        EXPECT_EQ(Buttons[2].Caption, "Cancel");
        EXPECT_TRUE(Buttons[2].Common);
        EXPECT_EQ(Buttons[2].Id, IDCANCEL);
        EXPECT_EQ(Buttons[2].ModalResult, mrCancel);

        const auto Radios = D.RadioButtons();
        ASSERT_EQ(Radios.size(), 2u);
        EXPECT_EQ(Radios[0].Caption, "This file only");
        EXPECT_FALSE(Radios[0].Checked);
        // The radio button marked as default is already checked when the dialog opens.
        EXPECT_TRUE(Radios[1].Checked);
        EXPECT_EQ(D.CheckedRadioButton(), "All files");

        EXPECT_TRUE(D.HasVerification());
        EXPECT_EQ(D.VerificationText(), "Do not ask again");
        EXPECT_TRUE(D.VerificationChecked());
        const auto Bar = D.ProgressBar();
        EXPECT_TRUE(Bar.Shown);
        EXPECT_EQ(Bar.Position, 30);
        // Max was not set above, so 100 is the bar's default.
        EXPECT_EQ(Bar.Max, 100);
        EXPECT_FALSE(Bar.Marquee);
        EXPECT_TRUE(D.HasExpandButton());
        EXPECT_FALSE(D.Expanded());
        EXPECT_EQ(D.ExpandButtonCaption(), "See details");
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(D.Dialog(), &Dialog);
        D.Click("Cancel");
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_TRUE(Ran);
}

TEST(TestingRead, PushButtonsReadLeftToRightWithTheirModalResults) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetButtons({tcbYes, tcbNo});
    Dialog.SetDefaultButton(tcbNo);
    auto* Later = Dialog.CustomButtons()->Add();
    // The ampersand marks the access key and is not part of the caption read back, which is
    // "Later".
    Later->SetCaption("&Later");
    Later->SetModalResult(mrRetry);
    // Filled inside the lambda but checked after Execute, so the DialogButton values have to
    // remain usable once the dialog is gone.
    std::vector<DialogButton> Buttons;
    WhenDialog([&](DialogView& D) {
        Buttons = D.Buttons();
        EXPECT_FALSE(D.HasVerification());
        EXPECT_FALSE(D.HasExpandButton());
        EXPECT_FALSE(D.ProgressBar().Shown);
        EXPECT_EQ(D.Footer(), "");
        EXPECT_TRUE(D.Links().empty());
        D.Click("No");
    });
    EXPECT_EQ(Dialog.Execute(), mrNo);
    ASSERT_EQ(Buttons.size(), 3u);
    // One row per button from left to right: the custom button first, then Yes and No. No is the
    // default because of SetDefaultButton, and Common separates the standard buttons from the
    // added one.
    const struct { const char* Caption; int ModalResult; bool Default, Common; } Expected[] = {
        {"Later", mrRetry, false, false}, {"Yes", mrYes, false, true}, {"No", mrNo, true, true}};
    for (size_t I = 0; I < 3; ++I) {
        SCOPED_TRACE(Expected[I].Caption);
        EXPECT_EQ(Buttons[I].Caption, Expected[I].Caption);
        EXPECT_EQ(Buttons[I].ModalResult, Expected[I].ModalResult);
        EXPECT_EQ(Buttons[I].Default, Expected[I].Default);
        EXPECT_EQ(Buttons[I].Common, Expected[I].Common);
        EXPECT_FALSE(Buttons[I].CommandLink);
    }
}

TEST(TestingRead, MarqueeBarAndLiveTextUpdatesAreSeenAsTheyChange) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetFlags({tdfAllowDialogCancellation, tdfShowProgressBar});
    Dialog.ProgressBar()->SetMarquee(true);
    Dialog.SetText("Working");
    // OK is refused after the text has been changed, so the dialog stays open. Other results
    // return early with CanClose untouched, which lets Cancel close it.
    Dialog.SetOnButtonClick([&](TObject*, TModalResult Result, TVexaTaskDlgButtonItem*, bool& CanClose) {
        if (Result != mrOk) return;
        Dialog.SetText("Done");
        CanClose = false;
    });
    WhenDialog([&](DialogView& D) {
        EXPECT_TRUE(D.ProgressBar().Marquee);
        EXPECT_EQ(D.Content(), "Working");
        // By the time Click returns, the handler has run, so the next line already reads the new
        // text from the same view.
        D.Click("OK");
        EXPECT_EQ(D.Content(), "Done");
        EXPECT_TRUE(D.IsOpen());
        D.Click("Cancel");
        // The view can still be asked whether its dialog is open after Cancel has closed it.
        EXPECT_FALSE(D.IsOpen());
    });
    Dialog.Execute();
}
