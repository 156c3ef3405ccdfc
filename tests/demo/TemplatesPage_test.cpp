// The markup templates page: the four templates with their embedded controls, used as
// the user would.
#include "DemoTestSupport.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "ufraDialogHTMLTemplates.h"

using namespace vcl;
using namespace vexa;
using namespace demo_test;

namespace {

class TemplatesPage : public DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        Navigate("HTML Templates");
        P = Page<TFrameHtmlTemplates>();
        ASSERT_NE(P, nullptr);
    }
    TFrameHtmlTemplates* P = nullptr;
};

// The embedded controls of class T in the dialog's template panel, in the order made.
template <typename T>
std::vector<T*> Embedded(TDialogForm* D) {
    std::vector<T*> Found;
    auto* Panel = dynamic_cast<TWinControl*>(InputControl(D));
    if (!Panel) return Found;
    for (int I = 0; I < Panel->ControlCount(); ++I)
        if (auto* C = dynamic_cast<T*>(Panel->Controls(I))) Found.push_back(C);
    return Found;
}

// Lets the panel lay out and show its embedded controls.
void Settle() { Wait(100); }

// Types the entries into the password template's two fields; an empty one stays untouched.
void TypePasswords(TDialogForm* D, const String& First, const String& Second) {
    Settle();
    const std::vector<TEdit*> Edits = Embedded<TEdit>(D);
    ASSERT_EQ(Edits.size(), 2u);
    if (!First.empty()) vexa_test::TypeText(First, Edits[0]);
    if (!Second.empty()) vexa_test::TypeText(Second, Edits[1]);
}

} // namespace

TEST_F(TemplatesPage, MatchingPasswordsEndTheLoopAndTheBarShowsTheirLength) {
    ClickAndAnswer(P->btnPassword, [](TDialogForm* D) {
        Settle();
        EXPECT_EQ(D->Caption(), "HTML Template Sample Dialog");
        const std::vector<TEdit*> Edits = Embedded<TEdit>(D);
        const std::vector<TProgressBar*> Bars = Embedded<TProgressBar>(D);
        ASSERT_EQ(Edits.size(), 2u);
        ASSERT_EQ(Bars.size(), 1u);
        EXPECT_EQ(Edits[0]->PasswordChar(), '*');
        EXPECT_EQ(Bars[0]->Max(), 16);
        vexa_test::Click(Edits[0]);
        vexa_test::TypeText("abcde", Edits[0]);
        EXPECT_EQ(Bars[0]->Position(), 5);
        vexa_test::TypeText("abcde", Edits[1]);
        vexa_test::SaveSnapshot(D, "demo_templates_password");
        vexa_test::Click(CommonButton(D, "OK"));
    });
    EXPECT_TRUE(Log().empty());
}

// The keyboard alone: the first password field has the focus, Tab goes to the second
// (past the bar, which takes no focus) and on to the buttons and back into the
// template, and Enter in a field presses OK.
TEST_F(TemplatesPage, ThePasswordTemplateIsUsedFromTheKeyboard) {
    ClickAndAnswer(P->btnPassword, [](TDialogForm* D) {
        const std::vector<TEdit*> Edits = Embedded<TEdit>(D);
        ASSERT_EQ(Edits.size(), 2u);
        TButton* Ok = CommonButton(D, "OK");
        TButton* Cancel = CommonButton(D, "Cancel");
        EXPECT_EQ(vexa_test::FocusedControl(), Edits[0]);
        vexa_test::TypeText("abcde");
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(vexa_test::FocusedControl(), Edits[1]);
        vexa_test::TypeText("abcde");
        vexa_test::SaveSnapshot(D, "demo_templates_password_keys");
        const std::pair<TShiftState, std::vector<TWinControl*>> Walks[] = {
            {{}, {Ok, Cancel, Edits[0], Edits[1]}},
            {{ssShift}, {Edits[0], Cancel, Ok, Edits[1]}},
        };
        for (const auto& [Shift, Order] : Walks)
            for (TWinControl* Expected : Order) {
                vexa_test::PressKey(VK_TAB, Shift);
                EXPECT_EQ(vexa_test::FocusedControl(), Expected) << Expected->Name();
            }
        EXPECT_EQ(Edits[0]->Text(), "abcde");
        EXPECT_EQ(Edits[1]->Text(), "abcde");
        vexa_test::PressKey(VK_RETURN);
    });
    EXPECT_TRUE(Log().empty()) << "matching passwords end the loop";
}

TEST_F(TemplatesPage, DifferentPasswordsShowTheMismatchAndAskAgainUntilCancel) {
    bool Mismatch = false, AskedAgain = false;
    ClickAndAnswer(P->btnPassword, [&](TDialogForm* D) {
        TypePasswords(D, "one", "two");
        // The mismatch message, then the template again with empty edits.
        vexa_test::WhenModal([&](TCustomForm* Form) {
            auto* Message = dynamic_cast<TDialogForm*>(Form);
            ASSERT_NE(Message, nullptr);
            Mismatch = Message->DialogText().find("Passwords do not match! Try again.") != String::npos;
            vexa_test::PressKey(VK_RETURN);
        });
        vexa_test::WhenModal([&](TCustomForm* Form) {
            auto* Again = dynamic_cast<TDialogForm*>(Form);
            ASSERT_NE(Again, nullptr);
            Settle();
            const std::vector<TEdit*> Fresh = Embedded<TEdit>(Again);
            ASSERT_EQ(Fresh.size(), 2u);
            AskedAgain = Fresh[0]->Text().empty() && Fresh[1]->Text().empty();
            vexa_test::Click(CommonButton(Again, "Cancel"));
        });
        vexa_test::Click(CommonButton(D, "OK"));
    });
    EXPECT_TRUE(Mismatch);
    EXPECT_TRUE(AskedAgain);
}

// The entries compared are those of the run that just ended: a field left empty in a
// new run is empty, whatever was typed into it in the run before.
TEST_F(TemplatesPage, AFieldLeftEmptyInTheNextRunDoesNotMatchWhatItHeldBefore) {
    int Mismatches = 0;
    auto AnswerMismatch = [&] {
        vexa_test::WhenModal([&](TCustomForm*) {
            ++Mismatches;
            vexa_test::PressKey(VK_RETURN);
        });
    };
    ClickAndAnswer(P->btnPassword, [&](TDialogForm* D) {
        TypePasswords(D, "one", "two");
        AnswerMismatch();
        vexa_test::WhenModal([&](TCustomForm* Form) {
            auto* Again = dynamic_cast<TDialogForm*>(Form);
            ASSERT_NE(Again, nullptr);
            // Only the retyped field this time: the first one stays empty.
            TypePasswords(Again, "", "one");
            AnswerMismatch();
            vexa_test::WhenModal([](TCustomForm* Third) {
                vexa_test::Click(CommonButton(dynamic_cast<TDialogForm*>(Third), "Cancel"));
            });
            vexa_test::Click(CommonButton(Again, "OK"));
        });
        vexa_test::Click(CommonButton(D, "OK"));
    });
    EXPECT_EQ(Mismatches, 2);
}

TEST_F(TemplatesPage, RadioButtonsFillTheMemoAndDatesSitBehindCheckBoxes) {
    ClickAndAnswer(P->btnRadioButtons, [](TDialogForm* D) {
        Settle();
        const std::vector<TRadioButton*> Radios = Embedded<TRadioButton>(D);
        const std::vector<TMemo*> Memos = Embedded<TMemo>(D);
        ASSERT_EQ(Radios.size(), 3u);
        ASSERT_EQ(Memos.size(), 1u);
        vexa_test::Click(Radios[2]);
        EXPECT_EQ(Memos[0]->Text(), "Vexa Parlura is a good choice!");
        vexa_test::Click(Radios[1]);
        EXPECT_EQ(Memos[0]->Text(), "I would like the tokens to be one-time use");
        vexa_test::SaveSnapshot(D, "demo_templates_radio");
        vexa_test::Click(CommonButton(D, "OK"));
    });
    ClickAndAnswer(P->btnDateTime, [](TDialogForm* D) {
        Settle();
        EXPECT_EQ(Embedded<TCheckBox>(D).size(), 2u);
        EXPECT_EQ(Embedded<TDateTimePicker>(D).size(), 2u);
        vexa_test::SaveSnapshot(D, "demo_templates_dates");
        vexa_test::Click(CommonButton(D, "OK"));
    });
    EXPECT_TRUE(Log().empty());
}

TEST_F(TemplatesPage, ClickingAPictureLogsItsLink) {
    ClickAndAnswer(P->btnPictureLinks, [](TDialogForm* D) {
        Settle();
        vexa_test::SaveSnapshot(D, "demo_templates_pictures");
        ClickFirstLink(InputControl(D));
        vexa_test::Click(CommonButton(D, "OK"));
    });
    EXPECT_EQ(Log(), std::vector<String>{"You clicked link 1"});
}
