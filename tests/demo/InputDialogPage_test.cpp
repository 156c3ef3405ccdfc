// The input dialog page: every input type, plain and combined with task dialog features.
#include "DemoTestSupport.h"
#include "System.SysUtils.h"
#include "ufraDialogInput.h"

using namespace vcl;
using namespace vexa;
using namespace demo_test;

namespace {

// Drives the input dialog page by clicking its example buttons, answering the dialog that opens
// and comparing the message log afterwards. SetUp goes to the page and keeps its frame in P; the
// advanced examples need ShowTab(1) before their buttons are clicked. Dialogs are answered in a
// callback given to ClickAndAnswer, mostly through TypeAndClick. The log is compared as one
// ordered list, so the expected lines follow the order of the clicks, and a dialog that logs
// nothing shows only by a missing line.
class InputDialogPage : public DemoWindow {
protected:
    void SetUp() override {
        // This override replaces the base SetUp, so without this call the fixture's own
        // preparation would be skipped.
        DemoWindow::SetUp();
        Navigate("Input Dialog");
        P = Page<TFrameDialogInput>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use P without
        // checking it again.
        ASSERT_NE(P, nullptr);
    }
    void ShowTab(int Index) {
        // The tab is chosen by a click on the middle of its header, so the page control's mouse
        // handling is tested too. A header from 60 to 100 is clicked at 60 + 40 / 2 = 80.
        const TRect R = P->PageControl1->TabRect(Index);
        vexa_test::ClickAt(P->PageControl1, {R.Left + R.Width() / 2, R.Top + R.Height() / 2});
        ASSERT_EQ(P->PageControl1->ActivePageIndex(), Index);
    }
    TFrameDialogInput* P = nullptr;
};

void TypeAndClick(TDialogForm* D, const String& Text, TControl* Button) {
    // With an empty Text nothing is typed, and the dialog is closed with the input as it opened.
    if (!Text.empty()) vexa_test::TypeText(Text, InputControl(D));
    vexa_test::Click(Button);
}

} // namespace

TEST_F(InputDialogPage, SimpleExamplesLogTheValueAfterOk) {
    EXPECT_EQ(Window->lblDescription->Caption(), "Input Dialog");
    ClickAndAnswer(P->Button5, [](TDialogForm* D) {
        EXPECT_EQ(D->Caption(), "Example for type: itEdit");
        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Vexa InputDialog");
        TypeAndClick(D, "abc", CommonButton(D, "OK"));
    });
    ClickAndAnswer(P->Button3, [](TDialogForm* D) {
        EXPECT_EQ(D->Caption(), "Example for type: itComboList");
        auto* Combo = dynamic_cast<TComboBox*>(InputControl(D));
        ASSERT_NE(Combo, nullptr);
        EXPECT_EQ(Combo->Text(), "Option 1");
        EXPECT_EQ(Combo->Items()->Count(), 3);
        vexa_test::Click(CommonButton(D, "OK"));
    });
    // Nothing is typed here, yet the third expected line is "Option 1", so this input opens with a
    // value of its own.
    ClickAndAnswer(P->Button2, [](TDialogForm* D) { TypeAndClick(D, "", CommonButton(D, "OK")); });
    ClickAndAnswer(P->Button11, [](TDialogForm* D) { TypeAndClick(D, "pass", CommonButton(D, "OK")); });
    // Cancel must drop the typed text: six dialogs are answered, but only five lines are expected.
    ClickAndAnswer(P->Button1, [](TDialogForm* D) { TypeAndClick(D, "not logged", CommonButton(D, "Cancel")); });
    ClickAndAnswer(P->Button4, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "OK")); });
    EXPECT_EQ(Log(), (std::vector<String>{"Input value is: \"abc\"", "Input value is: \"Option 1\"",
                                          "Input value is: \"Option 1\"", "Input value is: \"****\"",
                                          "Input value is: \"" + DateToStr(Date()) + "\""}));
}

TEST_F(InputDialogPage, TheComplexEditNamesTheButtonThatClosedIt) {
    ShowTab(1);
    ClickAndAnswer(P->Button13, [](TDialogForm* D) {
        EXPECT_EQ(D->Caption(), "Advanced example for type: itEdit");
        EXPECT_EQ(D->CustomButtons().size(), 4u);
        EXPECT_EQ(D->CommonButtons().size(), 2u);
        TypeAndClick(D, "text", CustomButton(D, "Button B"));
    });
    ClickAndAnswer(P->Button13, [](TDialogForm* D) { TypeAndClick(D, "more", CommonButton(D, "Cancel")); });
    // Nothing is typed in this third run, and the empty "Return Value: " line shows that "text"
    // and "more" from the earlier runs were not kept.
    ClickAndAnswer(P->Button13, [](TDialogForm* D) {
        vexa_test::SaveSnapshot(D, "demo_input_dialog_complex_edit");
        vexa_test::PressKey(VK_RETURN);   // the default button, "Button A"
    });
    // Unlike the simple examples, this one logs the value after Cancel as well. A custom button is
    // reported by its caption, Cancel by its modal result, 2.
    EXPECT_EQ(Log(), (std::vector<String>{"Return Value: text", "Clicked Button: Button B", "Return Value: more",
                                          "Modalresult: 2", "Return Value: ", "Clicked Button: Button A"}));
}

TEST_F(InputDialogPage, TheComplexPasswordMasksTheValueAndReportsTheOption) {
    ShowTab(1);
    // Cancelled first, so that a line logged by mistake would stand at the head of the list and
    // shift the others.
    ClickAndAnswer(P->Button18, [](TDialogForm* D) { TypeAndClick(D, "x", CommonButton(D, "Cancel")); });
    ClickAndAnswer(P->Button18, [](TDialogForm* D) {
        EXPECT_TRUE(D->Verification()->Checked());
        TypeAndClick(D, "hunter2", CommonButton(D, "OK"));
    });
    ClickAndAnswer(P->Button18, [](TDialogForm* D) {
        // The option opens checked, so one click clears it and the last line becomes "Option:
        // Unchecked".
        vexa_test::Click(D->Verification());
        TypeAndClick(D, "ab", CommonButton(D, "OK"));
    });
    EXPECT_EQ(Log(), (std::vector<String>{"Return Value: *******", "Option: Checked", "Return Value: **",
                                          "Option: Unchecked"}));
}

TEST_F(InputDialogPage, TheOtherComplexExamplesShowTheirTaskDialogFeatures) {
    ShowTab(1);
    ClickAndAnswer(P->Button14, [](TDialogForm* D) {
        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Memo field with HTML Description (different font styles)");
        vexa_test::SaveSnapshot(D, "demo_input_dialog_memo_markup");
        TypeAndClick(D, "memo", CommonButton(D, "OK"));
    });
    ClickAndAnswer(P->Button15, [](TDialogForm* D) { TypeAndClick(D, "typed", CommonButton(D, "OK")); });
    ClickAndAnswer(P->Button16, [](TDialogForm* D) {
        EXPECT_EQ(D->FooterLabel()->GetCaption(), "Example footer text");
        vexa_test::Click(CommonButton(D, "OK"));
    });
    TOpenedLinks Opened;
    ClickAndAnswer(P->Button17, [](TDialogForm* D) {
        // The link is part of the expanded text, which has to be unfolded before the link can be
        // clicked.
        vexa_test::Click(D->CollapseButton());
        ClickFirstLink(D->ExpandedLabel());
        vexa_test::Click(CommonButton(D, "Cancel"));
    });
    // Following the link is counted on its own, because the dialog is then cancelled and adds no
    // line to the log.
    EXPECT_EQ(Opened.Targets.size(), 1u);
    // The editable combo opens with its first item selected, so typing replaces it.
    EXPECT_EQ(Log(), (std::vector<String>{"Return Value: memo", "Return Value: typed",
                                          "Return Value: Option 1"}));
}
