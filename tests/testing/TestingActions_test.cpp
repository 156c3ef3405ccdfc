// Acting on an open dialog through the kit: each action goes through the real input
// path, so the program's events fire and Execute returns what a user's choice gives.
#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Dialogs.h"
#include "Vexa.Testing.h"

using namespace vexa;
using namespace vcl;
using vexa::testing::DialogError;
using vexa::testing::DialogView;
using vexa::testing::WhenDialog;

namespace {

// Drives a task dialog while it is open and then checks what the program is left with. A test sets
// up Dialog, queues a lambda with WhenDialog and calls Execute, which blocks until the dialog
// closes, so the lambda has to be queued first. The lambda acts through the DialogView it is
// given, and its last successful action closes the dialog. Results are then read from Execute,
// from Dialog and from locals that the event handlers filled.
class TestingActions : public ::testing::Test {
protected:
    TVexaTaskDialog Dialog{nullptr};

    // With the default Result of 0 the button carries no modal result of its own. The returned
    // item can be compared with what Clicked() reports later.
    TVexaTaskDlgButtonItem* AddButton(const char* Caption, TModalResult Result = 0) {
        TVexaTaskDlgButtonItem* Item = Dialog.CustomButtons()->Add();
        Item->SetCaption(Caption);
        Item->SetModalResult(Result);
        return Item;
    }
};

} // namespace

TEST_F(TestingActions, ClickingByCaptionOrModalResultClosesWithThatButton) {
    auto* Keep = AddButton("Keep", 0);
    AddButton("Discard", mrAbort);
    // Keep has modal result 0, so Execute returns 0 and Clicked() is what identifies the button.
    WhenDialog([](DialogView& D) { D.Click("Keep"); });
    EXPECT_EQ(Dialog.Execute(), 0);
    EXPECT_EQ(Dialog.Clicked(), Keep);

    WhenDialog([](DialogView& D) { D.Click(mrAbort); });
    EXPECT_EQ(Dialog.Execute(), mrAbort);
    EXPECT_EQ(Dialog.Clicked()->Caption(), "Discard");

    // Cancel is not one of the CustomButtons items, so Clicked() must be null here, even though
    // the previous run left it at Discard.
    WhenDialog([](DialogView& D) { D.Click(mrCancel); });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_EQ(Dialog.Clicked(), nullptr);
}

TEST_F(TestingActions, RadioVerificationAndExpandChangeWhatTheProgramSees) {
    Dialog.RadioButtons()->Add()->SetCaption("Small");
    auto* Large = Dialog.RadioButtons()->Add();
    Large->SetCaption("Large");
    Dialog.SetVerificationText("Remember");
    Dialog.SetExpandedInformation("More text");
    std::vector<String> Events;
    Dialog.SetOnRadioButtonClick([&](TObject*, TVexaTaskDlgRadioButtonItem* R) { Events.push_back("radio " + R->Caption()); });
    Dialog.SetOnVerificationClick([&](TObject*) { Events.push_back("verification"); });
    WhenDialog([&](DialogView& D) {
        D.ChooseRadioButton("Large");
        EXPECT_EQ(D.CheckedRadioButton(), "Large");
        D.SetVerification(true);
        // The repeat is deliberate: the box is already checked, so no second click may happen.
        // Events therefore holds "verification" once.
        D.SetVerification(true);
        EXPECT_TRUE(D.VerificationChecked());
        // Measured before expanding, so that growth and the exact return to the old height can
        // both be checked.
        const int Collapsed = D.Form()->ClientHeight();
        D.Expand();
        EXPECT_TRUE(D.Expanded());
        EXPECT_EQ(D.ExpandButtonCaption(), "Hide details");
        EXPECT_GT(D.Form()->ClientHeight(), Collapsed);
        D.Collapse();
        EXPECT_FALSE(D.Expanded());
        EXPECT_EQ(D.Form()->ClientHeight(), Collapsed);
        D.Click("OK");
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    EXPECT_EQ(Dialog.Selected(), Large);
    // The state of the check box at closing is written back into the dialog's flags.
    EXPECT_TRUE(Dialog.Flags().Contains(tdfVerificationFlagChecked));
    EXPECT_EQ(Events, (std::vector<String>{"radio Large", "verification"}));
}

TEST_F(TestingActions, ClickingALinkByItsTextReportsItsTarget) {
    Dialog.SetText("Read <a href=\"https://example.org/terms\">the terms</a> or <a href=\"faq\">the questions</a>.");
    std::vector<String> Links;
    Dialog.SetOnHyperlinkClick([&](TObject*, const String& URL) { Links.push_back(URL); });
    WhenDialog([](DialogView& D) {
        // The links are clicked in the reverse of their order in the text, so the expected list
        // shows that they are matched by their text and not by position. The handler receives the
        // href, not the visible words.
        D.ClickLink("the questions");
        D.ClickLink("the terms");
        EXPECT_THROW(D.ClickLink("elsewhere"), DialogError);
        D.Click("Cancel");
    });
    Dialog.Execute();
    EXPECT_EQ(Links, (std::vector<String>{"faq", "https://example.org/terms"}));
}

TEST_F(TestingActions, KeysReachTheDialogAsTyped) {
    Dialog.SetCaption("Keys");
    Dialog.SetTitle("Main");
    WhenDialog([](DialogView& D) {
        // Ctrl+C copies the dialog's text and leaves it open, so Enter still has a dialog to
        // close. The later check looks for a fragment: caption, separator line and title, joined
        // by CRLF.
        D.PressKey('C', {ssCtrl});
        D.PressKey(VK_RETURN);
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    EXPECT_NE(vexa_test::ClipboardText().find("Keys\r\n---------------------------\r\nMain"), String::npos);

    WhenDialog([](DialogView& D) { D.PressKey(VK_ESCAPE); });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
}

TEST_F(TestingActions, WaitingForTimerTicksRunsTheProgramsTimerHandler) {
    // Without tdfCallbackTimer there are no ticks to wait for, and WaitForTimerTicks raises, as
    // the last test in this file checks.
    Dialog.SetFlags({tdfAllowDialogCancellation, tdfCallbackTimer});
    int Ticks = 0;
    Dialog.SetOnTimer([&](TObject*, Cardinal, bool&, bool&) { ++Ticks; });
    WhenDialog([&](DialogView& D) {
        D.WaitForTimerTicks(2);
        EXPECT_EQ(Ticks, 2);
        D.Click("OK");
    });
    Dialog.Execute();
    // Still 2 after closing: clicking OK lets no further tick through.
    EXPECT_EQ(Ticks, 2);
}

TEST_F(TestingActions, ImpossibleActionsRaiseWithTheDialogsTexts) {
    Dialog.SetTitle("Pick one");
    AddButton("Later")->SetEnabled(false);
    WhenDialog([](DialogView& D) {
        // Each call fails for its own reason: a disabled button, an unknown caption, no radio
        // buttons, no verification text, no expanded text and no timer flag. The dialog stays open
        // throughout.
        EXPECT_THROW(D.Click("Later"), DialogError);
        EXPECT_THROW(D.Click("Nowhere"), DialogError);
        EXPECT_THROW(D.ChooseRadioButton("Small"), DialogError);
        EXPECT_THROW(D.SetVerification(true), DialogError);
        EXPECT_THROW(D.Expand(), DialogError);
        EXPECT_THROW(D.WaitForTimerTicks(1), DialogError);
        // EXPECT_THROW cannot look at the message, so the same click is repeated and caught by
        // hand. The message must name the reason and also include the dialog's own texts.
        try {
            D.Click("Later");
        } catch (const DialogError& E) {
            EXPECT_NE(String(E.what()).find("is disabled"), String::npos);
            EXPECT_NE(String(E.what()).find("Instruction: Pick one"), String::npos);
        }
        D.Click("OK");
        // The view can still be called after OK has ended the dialog, but actions on it raise, and
        // the result stays mrOk.
        EXPECT_THROW(D.Click("Cancel"), DialogError);
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
}
