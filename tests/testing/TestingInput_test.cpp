// Input and message dialogs through the kit: the input control read back and typed
// into or chosen from, and the one-call functions answered like any other dialog.
#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "Vexa.Dialogs.h"
#include "Vexa.Testing.h"

using namespace vexa;
using namespace vcl;
using vexa::testing::DialogError;
using vexa::testing::DialogInputKind;
using vexa::testing::DialogView;
using vexa::testing::WhenDialog;

// Runs input dialogs and one-call message functions with answers queued beforehand by WhenDialog.
// Inside the lambda, Input() gives the kind, value and entries of the control as they are at that
// moment, so it can be read again after typing or choosing. Once the dialog has closed, the tests
// compare the value or result the program gets back.
TEST(TestingInput, TypingReplacesTheValueOfAnEditAndOkHandsItBack) {
    String Name = "old name";
    WhenDialog([](DialogView& D) {
        EXPECT_EQ(D.Caption(), "Rename");
        EXPECT_TRUE(D.HasInput());
        EXPECT_EQ(D.Input().Kind, DialogInputKind::Edit);
        EXPECT_EQ(D.Input().Value, "old name");
        // TypeText replaces the old content instead of adding to it, so the value becomes "New
        // Name 2" and not "old nameNew Name 2".
        D.TypeText("New Name 2");
        EXPECT_EQ(D.Input().Value, "New Name 2");
        D.Click("OK");
    });
    // OK makes InputQuery return true and store the typed text in Name.
    EXPECT_TRUE(TVexaDialogs::InputQuery("Rename", "New name of the file", Name));
    EXPECT_EQ(Name, "New Name 2");
}

TEST(TestingInput, EachKindOfInputControlReadsBack) {
    const struct {
        TVexaInputDialogType Type;
        DialogInputKind Kind;
    } Cases[] = {{itEdit, DialogInputKind::Edit},           {itPassword, DialogInputKind::Password},
                 {itMemo, DialogInputKind::Memo},           {itComboEdit, DialogInputKind::ComboEdit},
                 {itComboList, DialogInputKind::ComboList}, {itDateTimePicker, DialogInputKind::DatePicker}};
    for (const auto& C : Cases) {
        TVexaInputDialog Dialog(nullptr);
        Dialog.SetInputType(C.Type);
        // The entries are added for every type, but only the two combo kinds may report them:
        // Items has 2 there and 0 elsewhere.
        Dialog.InputItems()->Add("red");
        Dialog.InputItems()->Add("green");
        // A date picker needs a value that is a date. The same string is set and later expected,
        // so the test does not depend on the date format in use.
        const String Value = C.Type == itDateTimePicker ? DateToStr(EncodeDate(2026, 12, 24)) : String("green");
        Dialog.SetInputValue(Value);
        WhenDialog([&](DialogView& D) {
            // Names the table row in failure messages, since the checks run for six types.
            SCOPED_TRACE(static_cast<int>(C.Type));
            EXPECT_EQ(D.Input().Kind, C.Kind);
            EXPECT_EQ(D.Input().Value, Value);
            const bool Combo = C.Type == itComboEdit || C.Type == itComboList;
            EXPECT_EQ(D.Input().Items.size(), Combo ? 2u : 0u);
            // Compares two booleans: the description must contain the value for each type except
            // itPassword, where it must be absent. Input().Value still returns the password
            // itself.
            EXPECT_EQ(D.Describe().find(Value) != String::npos, C.Type != itPassword);
            D.Click("OK");
        });
        EXPECT_EQ(Dialog.Execute(), mrOk);
    }
}

TEST(TestingInput, ChoosingAComboEntryMovesTheSelectionByKeyboard) {
    TVexaInputDialog Dialog(nullptr);
    Dialog.SetInputType(itComboList);
    for (const char* Item : {"small", "medium", "large"}) Dialog.InputItems()->Add(Item);
    // Starting at the last entry makes the choices move both ways: from index 2 up to 0, then down
    // to 1.
    Dialog.SetInputValue("large");
    WhenDialog([](DialogView& D) {
        D.ChooseComboItem("small");
        EXPECT_EQ(D.Input().Value, "small");
        D.ChooseComboItem("medium");
        // An unknown entry raises and leaves the selection alone, so "medium" is still the value
        // after OK.
        EXPECT_THROW(D.ChooseComboItem("huge"), DialogError);
        D.Click("OK");
    });
    Dialog.Execute();
    EXPECT_EQ(Dialog.InputValue(), "medium");
}

TEST(TestingInput, AMessageDialogIsReadAndAnsweredByModalResult) {
    WhenDialog([](DialogView& D) {
        EXPECT_EQ(D.Caption(), "Confirm");
        EXPECT_EQ(D.Content(), "Save the changes?");
        // ASSERT_EQ leaves the lambda if the count is wrong, which keeps the index 1 below within
        // range.
        ASSERT_EQ(D.Buttons().size(), 3u);
        EXPECT_EQ(D.Buttons()[1].Caption, "No");
        EXPECT_FALSE(D.HasInput());
        EXPECT_THROW(D.TypeText("x"), DialogError);
        D.Click(mrNo);
    });
    EXPECT_EQ(TVexaDialogs::MessageDlg("Save the changes?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0), mrNo);
    WhenDialog([](DialogView& D) { D.Click("Yes"); });
    EXPECT_TRUE(TVexaDialogs::QuickQuestion("Go on?"));
}
