// The simple-message, task builder and input builder pages: the dialog each button
// opens, answered as the user would, and the lines it logs.
#include "DemoTestSupport.h"
#include "System.SysUtils.h"
#include "Vexa.Dialogs.h"
#include "ufraDialogInputBuilder.h"
#include "ufraDialogMessage.h"
#include "ufraDialogTaskBuilder.h"

using namespace vcl;
using namespace vexa;
using namespace demo_test;

namespace {

// Most tests go to one page, click its example buttons in turn and answer each dialog in a
// callback, using the small helpers here to find text, type and close. The log is then compared as
// a whole list, so the expected lines follow the order of the clicks, and a dialog that logs
// nothing shows only by a missing line. One test answers no dialogs and instead follows two global
// dialog settings across a page switch. Shows looks through the whole dialog text, so it finds a
// message wherever the dialog places it.
bool Shows(TDialogForm* D, const String& Text) { return D->DialogText().find(Text) != String::npos; }

// Closes a dialog with its first button, whatever kind it is.
void AnswerWithFirstButton(TDialogForm* D) {
    // Common buttons are preferred, and custom ones are used only when there are none. The dialog
    // must therefore have at least one button of either kind, since element 0 is taken without a
    // check.
    if (!D->CommonButtons().empty()) vexa_test::Click(D->CommonButtons()[0]);
    else vexa_test::Click(D->CustomButtons()[0]);
}

// Needs a dialog that has an input control and a common button with the caption "OK".
void TypeAndOk(TDialogForm* D, const String& Text) {
    vexa_test::TypeText(Text, InputControl(D));
    vexa_test::Click(CommonButton(D, "OK"));
}

// Worked out when the expected list is built, so the tests hold on whatever day they run and under
// any date format DateToStr uses.
const String Today() { return DateToStr(Date()); }

} // namespace

// ---- simple messages -------------------------------------------------------------------

TEST_F(DemoWindow, EachMessageButtonShowsItsMessageAndLogsNothing) {
    Navigate("Simple Messages");
    auto* P = Page<TFrameDialogMessage>();
    ASSERT_NE(P, nullptr);
    const std::pair<TButton*, const char*> Cases[] = {
        {P->ShowMessage, "This is a simple message"}, {P->btnMessageDlg1, "Should this file be deleted?"},
        {P->Button3, "Critical Error in Section 102..."}, {P->btnQuickInfo, "My info message"},
        {P->btnQuickError, "My error message"}, {P->btnQuickWarning, "My warning message"},
        {P->btnQuickQuestion, "My error message"}};
    for (const auto& [Button, Text] : Cases) {
        SCOPED_TRACE(Button->Caption());
        // Text comes from a structured binding, which a lambda cannot capture by name before
        // C++20, so it is copied into a capture of its own.
        ClickAndAnswer(Button, [Text = Text](TDialogForm* D) {
            EXPECT_TRUE(Shows(D, Text)) << D->DialogText();
            AnswerWithFirstButton(D);
        });
    }
    // The log is checked once after the loop, so a line from any of the seven buttons would fail
    // the test.
    EXPECT_TRUE(Log().empty());
}

TEST_F(DemoWindow, InputFunctionsLogTheEnteredValue) {
    Navigate("Simple Messages");
    auto* P = Page<TFrameDialogMessage>();
    ASSERT_NE(P, nullptr);
    ClickAndAnswer(P->btnInputBox, [](TDialogForm* D) { TypeAndOk(D, "typed"); });
    ClickAndAnswer(P->btnInputBox, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "OK")); });
    ClickAndAnswer(P->btnInputQuery1, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "OK")); });
    ClickAndAnswer(P->btnInputQuery1, [](TDialogForm* D) {
        // The typed word must not turn up in the log, which shows that Cancel discards the input
        // instead of returning it.
        vexa_test::TypeText("cancelled", InputControl(D));
        vexa_test::Click(CommonButton(D, "Cancel"));
    });
    ClickAndAnswer(P->btnInputQuery2, [](TDialogForm* D) {
        auto* Combo = dynamic_cast<TComboBox*>(InputControl(D));
        ASSERT_NE(Combo, nullptr);
        EXPECT_EQ(Combo->Text(), "Value1");
        // The list opens on "Value1" and one step down selects "Value2". The logged value thus has
        // to be the user's choice and not the default.
        vexa_test::PressKey(VK_DOWN, {}, Combo);
        vexa_test::Click(CommonButton(D, "OK"));
    });
    ClickAndAnswer(P->btnInputQuery3, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "OK")); });
    ClickAndAnswer(P->btnInputQuery3, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "Cancel")); });
    // Seven dialogs give four lines. The two cancelled ones log nothing, and of the two accepted
    // with nothing typed, from btnInputBox and btnInputQuery1, only one logs its empty value.
    EXPECT_EQ(Log(), (std::vector<String>{"Entered value is: \"typed\"", "Entered value is: \"\"",
                                          "Choosen value is: \"Value2\"",
                                          "Selected value is: \"" + Today() + "\""}));
}

TEST_F(DemoWindow, DisablePlatformDialogIsGlobalAndSurvivesAPageSwitch) {
    Navigate("Simple Messages");
    auto* P = Page<TFrameDialogMessage>();
    ASSERT_NE(P, nullptr);
    EXPECT_FALSE(P->chkIgnorePlatformMode->Checked());
    vexa_test::Click(P->chkIgnorePlatformMode);
    // The box writes straight to a global setting, so the change reaches dialogs opened from other
    // pages too.
    EXPECT_EQ(DialogsPlatformMode, tdmNever);
    vexa_test::Click(P->chkLatestCommonDialogs);
    EXPECT_FALSE(UseLatestCommonDialogs);
    // This second click restores the setting. The page switch below is then tested with one box
    // changed and the other back in its first state.
    vexa_test::Click(P->chkLatestCommonDialogs);
    Navigate("Task Builder");
    Navigate("Simple Messages");
    // P pointed to the frame that was replaced, so it has to be fetched again before the boxes are
    // read.
    P = Page<TFrameDialogMessage>();
    ASSERT_NE(P, nullptr);
    // This box was unchecked when the page was first opened. Finding it checked now shows that the
    // new frame takes its state from the global setting.
    EXPECT_TRUE(P->chkIgnorePlatformMode->Checked());
    EXPECT_TRUE(P->chkLatestCommonDialogs->Checked());
}

// ---- task builder ----------------------------------------------------------------------

TEST_F(DemoWindow, TaskBuilderDialogsLogTheButtonThatClosedThem) {
    Navigate("Task Builder");
    auto* P = Page<TFrameTaskBuilder>();
    ASSERT_NE(P, nullptr);
    // This example logs nothing; the first expected line already belongs to the Retry click.
    ClickAndAnswer(P->btnSimple, [](TDialogForm* D) {
        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Title String");
        vexa_test::Click(CommonButton(D, "OK"));
    });
    ClickAndAnswer(P->btnCommon, [](TDialogForm* D) {
        EXPECT_EQ(D->CommonButtons().size(), 4u);
        // The caption is looked up with its accelerator mark, "&Retry", while the log names the
        // button without it.
        vexa_test::Click(CommonButton(D, "&Retry"));
    });
    // Return presses the default button, and the second expected line shows that this is Yes.
    ClickAndAnswer(P->btnCommon, [](TDialogForm* D) { vexa_test::PressKey(VK_RETURN); });
    ClickAndAnswer(P->btnCustom, [](TDialogForm* D) { vexa_test::Click(CustomButton(D, "MyButton2")); });
    // Here the default is a custom button: the same key logs "MyButton1", although the dialog has
    // common buttons as well.
    ClickAndAnswer(P->btnCustomCommon, [](TDialogForm* D) { vexa_test::PressKey(VK_RETURN); });
    ClickAndAnswer(P->btnCustomCommon, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "&No")); });
    ClickAndAnswer(P->btnCommandLinks, [](TDialogForm* D) {
        // The flag is read from the dialog's own configuration, as a button's caption would not
        // tell a command link from a plain button.
        EXPECT_TRUE(D->Config().dwFlags & TDF_USE_COMMAND_LINKS);
        vexa_test::Click(CustomButton(D, "MyButton1"));
    });
    ClickAndAnswer(P->btnExpandedText, [](TDialogForm* D) {
        // One click must leave the text visible, so the dialog has to open with it folded.
        vexa_test::Click(D->CollapseButton());
        EXPECT_TRUE(D->ExpandedLabel()->Visible());
        vexa_test::Click(CommonButton(D, "OK"));
    });
    // Eight dialogs give six lines, because the simple and the expanded text examples add none.
    EXPECT_EQ(Log(), (std::vector<String>{"Retry button has been clicked", "Yes button has been clicked",
                                          "MyButton2 button has been clicked", "MyButton1 button has been clicked",
                                          "No button has been clicked", "MyButton1 button has been clicked"}));
}

TEST_F(DemoWindow, TaskBuilderFooterReportsTheVerificationAndCustomIconShowsTheProgramsIcon) {
    Navigate("Task Builder");
    auto* P = Page<TFrameTaskBuilder>();
    ASSERT_NE(P, nullptr);
    ClickAndAnswer(P->btnFooter, [](TDialogForm* D) {
        EXPECT_TRUE(D->Verification()->Checked());
        EXPECT_EQ(D->FooterLabel()->GetCaption(), "My footer text");
        vexa_test::Click(CommonButton(D, "OK"));
    });
    ClickAndAnswer(P->btnFooter, [](TDialogForm* D) {
        // The box opens checked, so a single click gives the unchecked case. Each run reports the
        // state the box had when OK closed the dialog.
        vexa_test::Click(D->Verification());
        vexa_test::Click(CommonButton(D, "OK"));
    });
    EXPECT_EQ(Log(), (std::vector<String>{"Verification is checked", "Verification is unchecked"}));

    // The program carries an icon of its own, which this example hands to the dialog.
    ASSERT_FALSE(Application->Icon()->Empty());
    ClickAndAnswer(P->Button1, [](TDialogForm* D) {
        // In the Windows task dialog configuration the main icon is either a handle or a resource,
        // and this flag says that it is a handle. Without it the pointer checked next would be
        // read as a resource.
        EXPECT_EQ(D->Config().dwFlags & TDF_USE_HICON_MAIN, TDF_USE_HICON_MAIN);
        EXPECT_NE(D->Config().hMainIcon, nullptr);
        EXPECT_TRUE(D->MainIconImage()->Visible());
        vexa_test::SaveSnapshot(D, "demo_task_builder_custom_icon");
        vexa_test::Click(CommonButton(D, "OK"));
    });
}

// ---- input builder ---------------------------------------------------------------------

TEST_F(DemoWindow, InputBuilderDialogsLogTheValueAfterOk) {
    Navigate("Input Builder");
    auto* P = Page<TFrameInputBuilder>();
    ASSERT_NE(P, nullptr);
    ClickAndAnswer(P->btnEdit, [](TDialogForm* D) { TypeAndOk(D, "hello"); });
    ClickAndAnswer(P->btnMemo, [](TDialogForm* D) {
        EXPECT_NE(dynamic_cast<TMemo*>(InputControl(D)), nullptr);
        TypeAndOk(D, "memo text");
    });
    // The log must hold just "Item9", so the typed text may not be added to something the combo
    // already showed.
    ClickAndAnswer(P->btnComboEdit, [](TDialogForm* D) { TypeAndOk(D, "Item9"); });
    // Accepted as it opens, which makes the first entry, "Item1", the expected value.
    ClickAndAnswer(P->btnComboList, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "OK")); });
    // A password is logged as one asterisk for each character: "secret" has six letters and gives
    // six asterisks.
    ClickAndAnswer(P->btnPassword, [](TDialogForm* D) { TypeAndOk(D, "secret"); });
    ClickAndAnswer(P->btnDateTime, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "OK")); });
    EXPECT_EQ(Log(), (std::vector<String>{"Input value is: \"hello\"", "Input value is: \"memo text\"",
                                          "Input value is: \"Item9\"", "Input value is: \"Item1\"",
                                          "Input value is: \"******\"", "Input value is: \"" + Today() + "\""}));
}

TEST_F(DemoWindow, ComplexInputBuilderDialogsLogOnlyTheirAcceptingButton) {
    Navigate("Input Builder");
    auto* P = Page<TFrameInputBuilder>();
    ASSERT_NE(P, nullptr);
    ClickAndAnswer(P->btnComplex1, [](TDialogForm* D) {
        // Yes, No and Cancel, and MyButton1 as the default: no OK.
        EXPECT_EQ(D->CommonButtons().size(), 3u);
        // The count of three alone could still include an OK button, so the captions are checked
        // one by one.
        for (TButton* B : D->CommonButtons()) EXPECT_NE(B->Caption(), "OK");
        vexa_test::TypeText("yes please", InputControl(D));
        vexa_test::Click(CommonButton(D, "&Yes"));
    });
    // This and the next two runs close the dialog with No, Cancel and MyButton1. None of them may
    // log a value, not even the default button.
    ClickAndAnswer(P->btnComplex1, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "&No")); });
    ClickAndAnswer(P->btnComplex1, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "Cancel")); });
    ClickAndAnswer(P->btnComplex1, [](TDialogForm* D) { vexa_test::Click(CustomButton(D, "MyButton1")); });
    ClickAndAnswer(P->btnComplex2, [](TDialogForm* D) {
        EXPECT_EQ(D->FooterLabel()->GetCaption(), "My footer text");
        TypeAndOk(D, "two");
    });
    // Five dialogs give only two lines: the Yes run of the first example and the OK run of the
    // second.
    EXPECT_EQ(Log(), (std::vector<String>{"Input value is: \"yes please\"", "Input value is: \"two\""}));
}
