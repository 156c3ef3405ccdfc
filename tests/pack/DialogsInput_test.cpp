// The input dialog driven as a user drives it: each input type typed into or picked
// from, OK, Cancel and Esc, the value in each state of a run, navigation, flags.
#include <gtest/gtest.h>

#include "DialogsServicesTestSupport.h"
#include "FakeTaskDialogService.h"
#include "HTMLTestHost.h"
#include "Vcl.ComCtrls.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using namespace services_test;

namespace {

class DialogsInput : public NoComponentLeftAlive {
protected:
    TVexaInputDialog Dialog{nullptr};

    void UseItems() {
        for (const char* Item : {"Option 1", "Option 2", "Option 3"}) Dialog.InputItems()->Add(Item);
    }
};

} // namespace

TEST_F(DialogsInput, EachTypeTakesWhatTheUserTypesAndOkReturnsIt) {
    struct Case {
        TVexaInputDialogType Type;
        const char* Typed;
        const char* Expected;
    };
    const Case Cases[] = {
        {itEdit, "Hello world", "Hello world"},
        {itMemo, "Two words", "Two words"},
        {itPassword, "s3cret!", "s3cret!"},
        {itComboEdit, "Something else", "Something else"},
        // Characters beyond the basic plane come as two halves and must arrive whole.
        {itEdit, "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80"},
        {itMemo, "\xF0\x9D\x84\x9E clef", "\xF0\x9D\x84\x9E clef"},
        {itPassword, "\xF0\x9F\x94\x91key", "\xF0\x9F\x94\x91key"},
        {itComboEdit, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const Case& C : Cases) {
        Dialog.SetInputType(C.Type);
        Dialog.SetInputValue("");
        String WhileRunning;
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            ASSERT_NE(Dialog.Control(), nullptr);
            vexa_test::TypeText(C.Typed);
            WhileRunning = Dialog.InputValue();
            vexa_test::Click(RowButton(F, "OK"));
        });
        EXPECT_EQ(Dialog.Execute(), mrOk) << C.Typed;
        EXPECT_EQ(WhileRunning, C.Expected);
        EXPECT_EQ(Dialog.InputValue(), C.Expected);
        EXPECT_EQ(Dialog.Control(), nullptr);
    }
}

TEST_F(DialogsInput, TheControlMatchesTheTypeAndStartsWithTheValueSetBefore) {
    Dialog.SetInputValue("Start");
    EXPECT_EQ(Dialog.InputValue(), "Start");
    struct Case {
        TVexaInputDialogType Type;
        const char* ClassName;
    };
    const Case Cases[] = {{itEdit, "TEdit"},          {itMemo, "TMemo"},   {itComboEdit, "TComboBox"},
                          {itComboList, "TComboBox"}, {itPassword, "TEdit"}, {itDateTimePicker, "TDateTimePicker"}};
    for (const Case& C : Cases) {
        Dialog.SetInputType(C.Type);
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            TControl* Control = Dialog.Control();
            ASSERT_NE(Control, nullptr);
            EXPECT_EQ(Control->ClassName(), C.ClassName);
            EXPECT_EQ(Control->Parent(), F->InputPanel());
            EXPECT_EQ(Control->Align(), alTop);
            EXPECT_EQ(F->InputPanel()->Height(), Control->Height());
            // The input control takes the focus, so the user can type at once.
            EXPECT_EQ(F->ActiveControl(), Control);
            if (C.Type == itMemo) EXPECT_EQ(Control->Height(), 60);
            if (C.Type == itPassword) EXPECT_EQ(static_cast<TEdit*>(Control)->PasswordChar(), u'*');
            if (C.Type == itComboList) EXPECT_EQ(static_cast<TComboBox*>(Control)->Style(), csDropDownList);
            if (C.Type == itEdit) EXPECT_EQ(Control->Text(), "Start");
            vexa_test::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(Dialog.Execute(), mrCancel);
    }
}

TEST_F(DialogsInput, AFixedListSelectsTheItemsOwnSpellingAndReadsEmptyForAnUnknownValue) {
    UseItems();
    Dialog.SetInputType(itComboList);
    Dialog.SetInputValue("option 2");
    WhenDialog([&](TVexaCustomDialogTemplate*) {
        auto* Combo = static_cast<TComboBox*>(Dialog.Control());
        EXPECT_EQ(Combo->ItemIndex(), 1);
        EXPECT_EQ(Dialog.InputValue(), "Option 2");
        Dialog.SetInputValue("Option 4");
        EXPECT_EQ(Combo->ItemIndex(), -1);
        EXPECT_EQ(Dialog.InputValue(), "");
        // Only the ASCII letters fold: "OPTION 3" finds the item, "Öption 3" does not.
        Dialog.SetInputValue("OPTION 3");
        EXPECT_EQ(Dialog.InputValue(), "Option 3");
        Dialog.SetInputValue("\xC3\x96ption 3");
        EXPECT_EQ(Dialog.InputValue(), "");
        // The user picks the first entry with the keyboard.
        vexa_test::PressKey(VK_HOME);
        EXPECT_EQ(Dialog.InputValue(), "Option 1");
        vexa_test::PressKey(VK_RETURN);
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    EXPECT_EQ(Dialog.InputValue(), "Option 1");
}

TEST_F(DialogsInput, AnEditableComboShowsAnUnknownValueAsText) {
    UseItems();
    Dialog.SetInputType(itComboEdit);
    Dialog.SetInputValue("Other");
    WhenDialog([&](TVexaCustomDialogTemplate* F) {
        auto* Combo = static_cast<TComboBox*>(Dialog.Control());
        EXPECT_EQ(Combo->ItemIndex(), -1);
        EXPECT_EQ(Combo->Text(), "Other");
        EXPECT_EQ(Dialog.InputValue(), "Other");
        Dialog.SetInputValue("option 3");
        EXPECT_EQ(Combo->ItemIndex(), 2);
        EXPECT_EQ(Dialog.InputValue(), "option 3");
        Dialog.SetInputValue("Other");
        vexa_test::Click(RowButton(F, "OK"));
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    EXPECT_EQ(Dialog.InputValue(), "Other");
}

// What the user typed is the value, letter case included, even when an item differs from
// it only in case: the combo must not swap in the item's spelling when the edit loses the
// focus (the OK click) or takes Enter.
TEST_F(DialogsInput, AnEditableComboReturnsWhatTheUserTypedNotAnItemOfAnotherCase) {
    UseItems();
    Dialog.SetInputType(itComboEdit);
    for (bool ByEnter : {false, true}) {
        Dialog.SetInputValue("");
        String WhileRunning;
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            vexa_test::TypeText("option 3");
            WhileRunning = Dialog.InputValue();
            if (ByEnter)
                vexa_test::PressKey(VK_RETURN);
            else
                vexa_test::Click(RowButton(F, "OK"));
        });
        EXPECT_EQ(Dialog.Execute(), mrOk);
        EXPECT_EQ(WhileRunning, "option 3");
        EXPECT_EQ(Dialog.InputValue(), "option 3") << (ByEnter ? "Enter" : "OK");
    }
}

// The value the dialog opens with is selected in a one-line edit or an editable combo, so
// what the user types replaces it, as in the classic input box; a memo keeps its text and
// takes the typing at the caret.
// OnDialogConstructed finds the control already holding the value; OnDialogDestroyed
// finds the control gone and the value it held kept.
TEST_F(DialogsInput, TheConstructedAndDestroyedEventsSeeTheControlAndTheValue) {
    Dialog.SetInputValue("start");
    String AtConstructed, AtDestroyed;
    bool ControlAtDestroyed = true;
    Dialog.SetOnDialogConstructed([&](TObject*) {
        ASSERT_NE(Dialog.Control(), nullptr);
        AtConstructed = Dialog.Control()->Text();
    });
    Dialog.SetOnDialogDestroyed([&](TObject*) {
        ControlAtDestroyed = Dialog.Control() != nullptr;
        AtDestroyed = Dialog.InputValue();
    });
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        vexa_test::TypeText("typed");
        vexa_test::Click(RowButton(F, "Cancel"));
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_EQ(AtConstructed, "start");
    EXPECT_FALSE(ControlAtDestroyed);
    EXPECT_EQ(AtDestroyed, "typed");
}

TEST_F(DialogsInput, TypingReplacesTheValueAOneLineEditOpensWith) {
    struct Case {
        TVexaInputDialogType Type;
        const char* Expected;
    };
    const Case Cases[] = {{itEdit, "new"}, {itPassword, "new"}, {itComboEdit, "new"}, {itMemo, "newold"}};
    for (const Case& C : Cases) {
        Dialog.SetInputType(C.Type);
        Dialog.SetInputValue("old");
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            vexa_test::TypeText("new");
            vexa_test::Click(RowButton(F, "OK"));
        });
        EXPECT_EQ(Dialog.Execute(), mrOk);
        EXPECT_EQ(Dialog.InputValue(), C.Expected) << C.Type;
    }
}

TEST_F(DialogsInput, TheDatePickerReadsInShortDateFormAndIgnoresAnUnparsableValue) {
    Dialog.SetInputType(itDateTimePicker);
    Dialog.SetInputValue("not a date");
    const TDateTime Christmas = EncodeDate(2026, 12, 25);
    WhenDialog([&](TVexaCustomDialogTemplate*) {
        auto* Picker = static_cast<TDateTimePicker*>(Dialog.Control());
        EXPECT_EQ(Picker->Date(), Date());
        EXPECT_EQ(Dialog.InputValue(), DateToStr(Date()));
        Dialog.SetInputValue(DateToStr(Christmas));
        EXPECT_EQ(Picker->Date(), Christmas);
        vexa_test::PressKey(VK_RETURN);
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    EXPECT_EQ(Dialog.InputValue(), DateToStr(Christmas));
}

TEST_F(DialogsInput, CancelAndEscKeepWhatTheControlHeld) {
    for (Word Key : {Word(0), Word(VK_ESCAPE)}) {
        Dialog.SetInputValue("");
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            vexa_test::TypeText("typed");
            if (Key)
                vexa_test::PressKey(Key);
            else
                vexa_test::Click(RowButton(F, "Cancel"));
        });
        EXPECT_EQ(Dialog.Execute(), mrCancel);
        EXPECT_EQ(Dialog.InputValue(), "typed");
    }
}

// A value set between BeginNavigate and Navigate waits for the new page: it wins over
// what the old control holds and the new control starts with it.
TEST_F(DialogsInput, AValueSetDuringAPendingNavigationReachesTheNewPage) {
    Dialog.SetInputValue("first");
    TControl* FirstControl = nullptr;
    Dialog.SetOnNavigated([&](TObject*) {
        EXPECT_NE(Dialog.Control(), FirstControl);
        EXPECT_EQ(Dialog.Control()->Text(), "second");
        EXPECT_EQ(Dialog.InputValue(), "second");
        // The old page's control is out of sight.
        EXPECT_FALSE(FirstControl->Visible());
    });
    WhenDialog([&](TVexaCustomDialogTemplate* F) {
        FirstControl = Dialog.Control();
        Dialog.BeginNavigate();
        Dialog.SetInputValue("second");
        EXPECT_EQ(Dialog.InputValue(), "second");
        EXPECT_EQ(FirstControl->Text(), "first");
        Dialog.SetText("The second page");
        Dialog.Navigate();
        // The focus moved on to the new page's control.
        EXPECT_EQ(vexa_test::FocusedControl(), Dialog.Control());
        vexa_test::PressKey(VK_END);
        vexa_test::TypeText("!");
        vexa_test::Click(RowButton(F, "OK"));
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    EXPECT_EQ(Dialog.InputValue(), "second!");
}

// A navigation begun and never finished: the waiting value is the run's result, and
// the next run reads its own control again.
TEST_F(DialogsInput, ANavigationLeftPendingAtTheEndDoesNotFreezeTheNextRun) {
    WhenDialog([&](TVexaCustomDialogTemplate* F) {
        Dialog.BeginNavigate();
        Dialog.SetInputValue("waiting");
        vexa_test::Click(RowButton(F, "OK"));
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    EXPECT_EQ(Dialog.InputValue(), "waiting");
    String WhileRunning;
    WhenDialog([&](TVexaCustomDialogTemplate* F) {
        EXPECT_EQ(Dialog.Control()->Text(), "waiting");
        vexa_test::TypeText("typed");
        WhileRunning = Dialog.InputValue();
        vexa_test::Click(RowButton(F, "OK"));
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    EXPECT_EQ(WhileRunning, "typed");
    EXPECT_EQ(Dialog.InputValue(), "typed");
}

// Without a pending navigation the control's content moves to the new page.
TEST_F(DialogsInput, APlainNavigationCarriesTheTypedValueOver) {
    WhenDialog([&](TVexaCustomDialogTemplate*) {
        vexa_test::TypeText("kept");
        Dialog.Navigate();
        EXPECT_EQ(Dialog.Control()->Text(), "kept");
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_EQ(Dialog.InputValue(), "kept");
}

// The focus on a button of the new page, the user clicks into its input and types.
TEST_F(DialogsInput, ClickingTheNavigatedPagesInputGivesItTheKeys) {
    WhenDialog([&](TVexaCustomDialogTemplate* F) {
        Dialog.Navigate();
        vexa_test::PressKey(VK_TAB);
        ASSERT_NE(vexa_test::FocusedControl(), Dialog.Control());
        vexa_test::Click(Dialog.Control());
        EXPECT_EQ(vexa_test::FocusedControl(), Dialog.Control());
        vexa_test::TypeText("clicked");
        vexa_test::Click(RowButton(F, "OK"));
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    EXPECT_EQ(Dialog.InputValue(), "clicked");
}

TEST_F(DialogsInput, FlagsAreTheFirstEightAndWritingThemDropsTheOthers) {
    EXPECT_EQ(Dialog.Flags(), TVexaInputDialogFlags{tdfAllowDialogCancellation});
    Dialog.TVexaCustomTaskDialog::SetFlags({tdfUseCommandLinks, tdfShowProgressBar, tdfCanBeMinimized});
    EXPECT_EQ(Dialog.Flags(), TVexaInputDialogFlags{tdfCanBeMinimized});
    Dialog.SetFlags({});
    EXPECT_TRUE(Dialog.TVexaCustomTaskDialog::Flags().Empty());
}

TEST_F(DialogsInput, AlwaysRunsInTheEmulationEvenWhereThePlatformDialogExists) {
    vexa_test::FakeTaskDialogService Service;
    ASSERT_EQ(Dialog.PlatformMode(), tdmAuto);
    bool Emulated = false;
    WhenDialog([&](TVexaCustomDialogTemplate*) {
        Emulated = true;
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_TRUE(Emulated);
    EXPECT_EQ(Service.Calls(), 0);
}

TEST_F(DialogsInput, AssignCopiesTypeTemplateValueAndItems) {
    UseItems();
    Dialog.SetInputType(itComboList);
    Dialog.SetTemplateHtml("<b>x</b>");
    Dialog.SetInputValue("Option 2");
    Dialog.SetCaption("Pick one");
    TVexaInputDialog Copy(nullptr);
    Copy.Assign(&Dialog);
    EXPECT_EQ(Copy.InputType(), itComboList);
    EXPECT_EQ(Copy.TemplateHtml(), "<b>x</b>");
    EXPECT_EQ(Copy.InputValue(), "Option 2");
    EXPECT_EQ(Copy.InputItems()->Count(), 3);
    EXPECT_EQ(Copy.Caption(), "Pick one");
    EXPECT_EQ(Copy.MainIcon(), tdiQuestion);
}

// A template dialog shows its markup panel; its values are in its embedded controls,
// its links reach OnHyperlinkClick, and the panel's events come with the dialog as Sender.
TEST_F(DialogsInput, ATemplateEmbedsItsControlsAndReportsItsLinks) {
    Dialog.SetInputType(itTemplate);
    Dialog.SetTemplateHtml("<a href=\"https://example.org/help\">Help</a> Name: "
                           "<control vclclass=\"TEdit\" width=120 height=21 tag=7> <b>%who%</b>");
    TEdit* Embedded = nullptr;
    std::vector<TObject*> Senders;
    Dialog.SetOnTemplateControlCreated([&](TObject* Sender, TControl* C) {
        Senders.push_back(Sender);
        Embedded = dynamic_cast<TEdit*>(C);
    });
    Dialog.SetOnTemplateGetVariable([&](TObject* Sender, const String& Name, String& Value) {
        Senders.push_back(Sender);
        if (Name == "who") Value = "you";
    });
    std::vector<String> Links;
    Dialog.SetOnHyperlinkClick([&](TObject*, const String& URL) { Links.push_back(URL); });
    WhenDialog([&](TVexaCustomDialogTemplate* F) {
        auto* Panel = dynamic_cast<TVexaTaskHTMLPanel*>(Dialog.Control());
        ASSERT_NE(Panel, nullptr);
        EXPECT_EQ(Panel->Parent(), F->InputPanel());
        EXPECT_EQ(F->InputPanel()->Height(), Panel->Height());
        EXPECT_GT(Panel->Height(), 0);
        // Embedded controls show once the panel has painted them in place.
        ASSERT_NE(Embedded, nullptr);
        for (int Wait = 0; Wait < 100 && !Embedded->Visible(); ++Wait) vexa_test::ProcessEvents(10);
        EXPECT_EQ(Embedded->Parent(), Panel);
        EXPECT_EQ(Embedded->Tag(), 7);
        EXPECT_TRUE(Embedded->Visible());
        vexa_test::TypeText("Grace", Embedded);
        EXPECT_EQ(Dialog.InputValue(), "");
        vexa_test::ClickAt(Panel, {6, Panel->Height() / 2});
        vexa_test::Click(RowButton(F, "OK"));
    });
    // The values are the embedded controls' own, read while the dialog still runs.
    String Typed;
    Dialog.SetOnButtonClick([&](TObject*, TModalResult Result, TVexaTaskDlgButtonItem*, bool&) {
        if (Result == mrOk && Embedded) Typed = Embedded->Text();
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    EXPECT_EQ(Typed, "Grace");
    EXPECT_EQ(Dialog.InputValue(), "");
    EXPECT_EQ(Links, (std::vector<String>{"https://example.org/help"}));
    EXPECT_EQ(Dialog.URL(), "https://example.org/help");
    ASSERT_FALSE(Senders.empty());
    for (TObject* Sender : Senders) EXPECT_EQ(Sender, &Dialog);
}

// A template dialog freed by its own handler: its form still paints the panel on the
// way out, and the panel's events find no dialog to call (the sanitizer build checks).
TEST_F(DialogsInput, ATemplateDialogFreedByItsOwnHandlerEndsItsRun) {
    auto* Freed = new TVexaInputDialog(nullptr);
    Freed->SetInputType(itTemplate);
    Freed->SetTemplateHtml("<b>%who%</b> <control vclclass=\"TEdit\" width=80 height=21>");
    Freed->SetOnTemplateGetVariable([](TObject*, const String&, String& Value) { Value = "you"; });
    Freed->SetOnTemplateAdjustControlPosition([](TObject*, TControl*, void*, int&, int&) {});
    Freed->SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem*, bool&) { delete Freed; });
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        vexa_test::Click(RowButton(F, "OK"));
        F->Repaint();
    });
    EXPECT_EQ(Freed->Execute(), mrCancel);
}

namespace {

// An input dialog of a class of its own that looks at the template's tags.
class TLookingInputDialog : public TVexaInputDialog {
public:
    using TVexaInputDialog::TVexaInputDialog;
    std::vector<String> Looked;

protected:
    void DoTemplateTagFound(TObject* Sender, String& Tag, TVexaHTMLItem*& Item, TStringList*& Params, bool aClosing,
                            bool aSupported) override {
        Looked.push_back(Tag);
        TVexaInputDialog::DoTemplateTagFound(Sender, Tag, Item, Params, aClosing, aSupported);
    }
};

} // namespace

// The template's tags reach OnTemplateTagFound (with the dialog as Sender) or a class's
// own DoTemplateTagFound; with neither, the panel reads them on its own. The template
// shows the same either way.
TEST_F(DialogsInput, ATemplatesTagsReachWhoeverListens) {
    const char* const Template = "<b>Name:</b> <control vclclass=\"TEdit\" width=120 height=21><br><i>note</i>";
    const std::vector<String> Tags = {"b", "/b", "control", "br", "i", "/i"};
    TLookingInputDialog Own(nullptr);
    std::vector<String> Heard;
    std::vector<TObject*> Senders;
    TVexaInputDialog Listened(nullptr);
    Listened.SetOnTemplateTagFound([&](TObject* Sender, String& Tag, TVexaHTMLItem*&, TStringList*&, bool, bool) {
        Heard.push_back(Tag);
        Senders.push_back(Sender);
    });
    String Shown[3];
    int I = 0;
    for (TVexaInputDialog* D : {&Dialog, static_cast<TVexaInputDialog*>(&Own), &Listened}) {
        D->SetInputType(itTemplate);
        D->SetTemplateHtml(Template);
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            auto* Panel = dynamic_cast<TVexaTaskHTMLPanel*>(D->Control());
            ASSERT_NE(Panel, nullptr);
            EXPECT_EQ(bool(Panel->Render()->OnTagFound()), D != &Dialog);
            Shown[I] = vexa_test::DescribeItems(Panel->Render()->Data());
            vexa_test::Click(RowButton(F, "Cancel"));
        });
        EXPECT_EQ(D->Execute(), mrCancel);
        ++I;
    }
    // Each preparation of the template in a run hears all of its tags.
    const auto EveryTagOfEachPreparation = [&](const std::vector<String>& Seen) {
        if (Seen.empty() || Seen.size() % Tags.size() != 0) return false;
        for (size_t K = 0; K < Seen.size(); ++K)
            if (Seen[K] != Tags[K % Tags.size()]) return false;
        return true;
    };
    EXPECT_TRUE(EveryTagOfEachPreparation(Own.Looked));
    EXPECT_TRUE(EveryTagOfEachPreparation(Heard));
    EXPECT_EQ(Senders, std::vector<TObject*>(Heard.size(), &Listened));
    EXPECT_EQ(Shown[1], Shown[0]);
    EXPECT_EQ(Shown[2], Shown[0]);
}
