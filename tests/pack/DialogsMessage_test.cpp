// Message dialogs and the one-call functions, driven as a user would: the buttons and
// their order, the default, caption and icon per type, Help, placement on the work
// area, the platform mode, and the input queries.
#include <gtest/gtest.h>

#include <memory>

#include "DialogsServicesTestSupport.h"
#include "FakeTaskDialogService.h"
#include "System.HelpIntfs.h"
#include "Vcl.Consts.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using namespace services_test;

namespace {

// Each test queues a callback with WhenDialog and then makes the call under test, which blocks
// while the dialog is open. The callback gets the emulated form, checks what it shows and has to
// answer it with a click or a key, or the call would not return. What comes back is then compared
// with that answer. Where the platform or the help system has a part, a fake service or
// RecordingHelp takes its place. Application, DialogsPlatformMode and the resource strings are
// shared by all tests, so a change to them carries over until it is undone.
class DialogsMessage : public NoComponentLeftAlive {
protected:
    // Runs even when an ASSERT has left the test body early, so a test that sets tdmNever cannot
    // push the following ones into the emulation.
    void TearDown() override {
        DialogsPlatformMode = tdmAuto;
        // The override replaces the base version, so the base teardown runs only because it is
        // called here.
        NoComponentLeftAlive::TearDown();
    }
};

// Records what the help system is asked.
class RecordingHelp : public IHelpSystem {
public:
    // The arguments of one Hook call. Hook fills it by position, so the order of the fields has to
    // stay that of its parameters.
    struct Call {
        intptr_t Handle;
        String File;
        int Command;
        intptr_t Data;
    };
    std::vector<Call> Calls;
    // These three requests are refused without a record, so the size of Calls counts Hook requests
    // alone.
    bool ShowContextHelp(int, const String&) override { return false; }
    bool ShowHelp(const String&, const String&) override { return false; }
    bool ShowTableOfContents(const String&) override { return false; }
    bool Hook(intptr_t Handle, const String& HelpFile, int Command, intptr_t Data) override {
        Calls.push_back({Handle, HelpFile, Command, Data});
        return true;
    }
};

// Swaps a recording help system in for the length of a scope. The destructor puts the previous one
// back, also when an ASSERT returns from the test early.
class InstalledHelp {
public:
    // Built by its initialiser before the constructor body runs, so SetHelpSystem already gets a
    // finished object. The test reads the calls through this same pointer.
    std::shared_ptr<RecordingHelp> Help = std::make_shared<RecordingHelp>();
    InstalledHelp() { FPrevious = SetHelpSystem(Help); }
    ~InstalledHelp() { SetHelpSystem(FPrevious); }

private:
    std::shared_ptr<IHelpSystem> FPrevious;
};

} // namespace

TEST_F(DialogsMessage, YesNoCancelAsAnErrorShowsTheButtonsInOrderWithYesAsDefault) {
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        // The call below names the buttons as Cancel, No, Yes; the row still reads Yes, No,
        // Cancel, so the order comes from the dialog and not from the caller.
        EXPECT_EQ(RowCaptions(F), (std::vector<String>{"&Yes", "&No", "Cancel"}));
        EXPECT_EQ(DefaultCaption(F), "&Yes");
        EXPECT_EQ(F->Caption(), "Error");
        EXPECT_TRUE(F->MainIconImage()->Visible());
        vexa_test::Click(RowButton(F, "&Yes"));
    });
    EXPECT_EQ(TVexaDialogs::MessageDlg("Save the changes?", mtError, {mbCancel, mbNo, mbYes}, 0), mrYes);
}

// No default button is passed, so the function has to pick one. With Yes, OK and Cancel it takes
// OK although Yes stands first in the set; with Yes and No it takes Yes; with Abort, Retry and
// Ignore, where both are missing, it takes Retry.
TEST_F(DialogsMessage, TheShortFormsChooseOkElseYesElseRetry) {
    struct Case {
        TMsgDlgButtons Buttons;
        const char* Default;
        TModalResult Result;
    };
    const Case Cases[] = {
        {{mbYes, mbOK, mbCancel}, "OK", mrOk},
        {{mbYes, mbNo}, "&Yes", mrYes},
        {{mbAbort, mbRetry, mbIgnore}, "&Retry", mrRetry},
    };
    for (const Case& C : Cases) {
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            EXPECT_EQ(DefaultCaption(F), C.Default);
            // Return goes to the default button, so the result shows that the button marked as
            // default is also the one that answers.
            vexa_test::PressKey(VK_RETURN);
        });
        EXPECT_EQ(TVexaDialogs::MessageDlg("Message", mtWarning, C.Buttons, 0), C.Result);
    }
}

TEST_F(DialogsMessage, EveryStandardButtonHasItsCaptionAndModalResult) {
    struct Case {
        TMsgDlgBtn Button;
        const char* Caption;
        TModalResult Result;
    };
    // The rows stand in the order the buttons have on screen, because the expected captions are
    // built from them. The results are plain numbers, so a changed mr constant would fail here.
    const Case Cases[] = {
        {mbYes, "&Yes", 6},        {mbNo, "&No", 7},          {mbOK, "OK", 1},
        {mbCancel, "Cancel", 2},   {mbAbort, "&Abort", 3},    {mbRetry, "&Retry", 4},
        {mbIgnore, "&Ignore", 5},  {mbAll, "&All", 12},       {mbNoToAll, "N&o to All", 13},
        {mbYesToAll, "Yes to &All", 14}, {mbClose, "&Close", 8},
    };
    TMsgDlgButtons All;
    for (const Case& C : Cases) All += C.Button;
    // Help has no row in the table because it does not close the dialog and so has no result to
    // compare.
    All += mbHelp;
    std::vector<String> Expected;
    for (const Case& C : Cases) {
        // Help belongs just before Close, so its caption is slipped in when the loop reaches
        // mbClose. The eleven rows and Help give twelve captions.
        if (C.Button == mbClose) Expected.push_back("&Help");
        Expected.push_back(C.Caption);
    }
    // The same full dialog opens once per row and is closed by that row's button, which ties each
    // caption to its result.
    for (const Case& C : Cases) {
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            EXPECT_EQ(RowCaptions(F), Expected);
            vexa_test::Click(RowButton(F, C.Caption));
        });
        EXPECT_EQ(TVexaDialogs::MessageDlg("All of them", mtCustom, All, 0), C.Result) << C.Caption;
    }
}

TEST_F(DialogsMessage, EachTypeHasItsCaptionAndIcon) {
    // The title is set first because mtCustom has no caption of its own and shows the
    // application's title.
    Application->SetTitle("Vexa test program");
    struct Case {
        TMsgDlgType Type;
        const char* Caption;
        TVexaTaskDialogIcon Icon;
    };
    // Confirmation shares the information icon, so only its caption tells the two apart. Custom is
    // the one type without an icon.
    const Case Cases[] = {
        {mtWarning, "Warning", tdiWarning},
        {mtError, "Error", tdiError},
        {mtInformation, "Information", tdiInformation},
        {mtConfirmation, "Confirm", tdiInformation},
        {mtCustom, "Vexa test program", tdiNone},
    };
    for (const Case& C : Cases) {
        TVexaMessageDialog Dialog(nullptr);
        Dialog.SetDlgType(C.Type);
        Dialog.SetMessage("The message");
        Dialog.SetInstruction("The instruction");
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            EXPECT_EQ(F->Caption(), C.Caption);
            EXPECT_EQ(F->MainIconImage()->Visible(), C.Icon != tdiNone);
            EXPECT_EQ(F->ContentLabel()->GetCaption(), "The message");
            EXPECT_EQ(F->MainInstructionLabel()->GetCaption(), "The instruction");
            vexa_test::PressKey(VK_RETURN);
        });
        EXPECT_EQ(Dialog.Execute(), mrOk);
        // Read from the component after the run: icon and caption follow from the type and were
        // not set by the test.
        EXPECT_EQ(Dialog.MainIcon(), C.Icon) << C.Caption;
        EXPECT_EQ(Dialog.Caption(), C.Caption);
    }
}

TEST_F(DialogsMessage, ShowMessageHasTheTitleAsCaptionNoIconAndOneOk) {
    Application->SetTitle("Vexa test program");
    // These are the values of the mtCustom row in the type table: the application's title and no
    // icon.
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        EXPECT_EQ(F->Caption(), "Vexa test program");
        EXPECT_FALSE(F->MainIconImage()->Visible());
        EXPECT_EQ(RowCaptions(F), (std::vector<String>{"OK"}));
        EXPECT_EQ(DefaultCaption(F), "OK");
        vexa_test::PressKey(VK_RETURN);
    });
    TVexaDialogs::ShowMessage("Hello");
}

// The message dialog places its window itself and keeps its buttons to itself: its
// created and button events stay silent, the others fire as for any task dialog.
TEST_F(DialogsMessage, OnlyTheConstructedAndDestroyedEventsReachTheProgram) {
    TVexaMessageDialog Dialog(nullptr);
    Dialog.SetButtons({mbYes, mbNo});
    // All four handlers write to one list, so the final comparison covers the order as well as the
    // silence: a stray "created" or "button" would make the list longer than two.
    std::vector<String> Events;
    Dialog.SetOnDialogConstructed([&](TObject*) { Events.push_back("constructed"); });
    Dialog.SetOnDialogCreated([&](TObject*) { Events.push_back("created"); });
    Dialog.SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem*, bool&) { Events.push_back("button"); });
    Dialog.SetOnDialogDestroyed([&](TObject*) { Events.push_back("destroyed"); });
    WhenDialog([](TVexaCustomDialogTemplate* F) { vexa_test::Click(RowButton(F, "&No")); });
    EXPECT_EQ(Dialog.Execute(), mrNo);
    EXPECT_EQ(Events, (std::vector<String>{"constructed", "destroyed"}));
}

TEST_F(DialogsMessage, QuickQuestionIsTrueOnlyForYes) {
    struct Case {
        const char* Name;
        // A callback per way of answering lets clicks, a key and a system command share one loop.
        std::function<void(TVexaCustomDialogTemplate*)> Answer;
        bool Expected;
    };
    // Escape and the close box press no button of their own, yet both have to count as a no.
    // SC_CLOSE is the command Windows sends for the close box, so the test needs no mouse
    // position.
    const Case Cases[] = {
        {"Yes", [](TVexaCustomDialogTemplate* F) { vexa_test::Click(RowButton(F, "&Yes")); }, true},
        {"No", [](TVexaCustomDialogTemplate* F) { vexa_test::Click(RowButton(F, "&No")); }, false},
        {"Esc", [](TVexaCustomDialogTemplate*) { vexa_test::PressKey(VK_ESCAPE); }, false},
        {"close box", [](TVexaCustomDialogTemplate* F) { SendMessage(F->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
    };
    for (const Case& C : Cases) {
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            EXPECT_EQ(F->Caption(), "Confirm");
            C.Answer(F);
        });
        EXPECT_EQ(TVexaDialogs::QuickQuestion("Go on?"), C.Expected) << C.Name;
    }
}

// A button's underlined letter answers it, typed alone as in any message box or with Alt;
// a letter typed into an edit stays text.
TEST_F(DialogsMessage, AButtonsAcceleratorLetterAnswersIt) {
    struct Case {
        Word Key;
        TShiftState Shift;
        TModalResult Expected;
    };
    // The keys are the letters after the ampersand: A comes from "Yes to &All" and O from "N&o to
    // All", since Y and N already belong to Yes and No. The first three are typed alone, the last
    // with Alt.
    const Case Cases[] = {{'N', {}, mrNo}, {'Y', {}, mrYes}, {'A', {}, mrYesToAll}, {'O', {ssAlt}, mrNoToAll}};
    for (const Case& C : Cases) {
        WhenDialog([&](TVexaCustomDialogTemplate*) { vexa_test::PressKey(C.Key, C.Shift); });
        EXPECT_EQ(TVexaDialogs::MessageDlg("Replace the file?", mtConfirmation,
                                           {mbYes, mbNo, mbYesToAll, mbNoToAll, mbCancel}, 0),
                  C.Expected)
            << char(C.Key);
    }
    // The edit has the focus here and the button's letter is N. If the typed "n" pressed "&Next",
    // the result would be 100 all the same but Value would stay empty, so the check on Value is
    // the one that tells the two apart.
    String Value;
    WhenDialog([&](TVexaCustomDialogTemplate*) {
        vexa_test::TypeText("n");
        vexa_test::PressKey(VK_RETURN);
    });
    EXPECT_EQ(TVexaDialogs::Input("Vexa", "Answer", "").Button("&Next", 100, true).Execute(Value), 100);
    EXPECT_EQ(Value, "n");
}

TEST_F(DialogsMessage, TheQuickFunctionsShowTheirTypeWithOneOk) {
    struct Case {
        // The three functions share this signature and return nothing, so a plain function pointer
        // is enough and the checks sit in the callback.
        void (*Show)(const String&);
        const char* Caption;
    };
    const Case Cases[] = {{TVexaDialogs::QuickInfo, "Information"},
                          {TVexaDialogs::QuickWarning, "Warning"},
                          {TVexaDialogs::QuickError, "Error"}};
    for (const Case& C : Cases) {
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            EXPECT_EQ(F->Caption(), C.Caption);
            EXPECT_EQ(RowCaptions(F), (std::vector<String>{"OK"}));
            vexa_test::PressKey(VK_RETURN);
        });
        C.Show("Something happened");
    }
}

TEST_F(DialogsMessage, HelpKeepsTheDialogOpenAndAsksTheHelpSystemWhenAContextIsSet) {
    InstalledHelp Installed;
    Application->SetHelpFile("program.hlp");
    // Four dialogs: each context with and without a help file of its own. Context 0 means there is
    // no topic to ask for.
    for (int Context : {0, 42}) {
        for (const char* File : {"", "topic.hlp"}) {
            // One recorder serves all rounds, so what the round before left has to go before the
            // calls are counted.
            Installed.Help->Calls.clear();
            WhenDialog([&](TVexaCustomDialogTemplate* F) {
                vexa_test::Click(RowButton(F, "&Help"));
                EXPECT_TRUE(F->Visible());
                // The second click shows that the dialog still reacts after Help, and it makes the
                // expected number of calls two. OK then ends the run.
                vexa_test::Click(RowButton(F, "&Help"));
                EXPECT_TRUE(F->Visible());
                vexa_test::Click(RowButton(F, "OK"));
            });
            EXPECT_EQ(TVexaDialogs::MessageDlg("Need help?", mtInformation, {mbOK, mbHelp}, Context, File, -1, -1),
                      mrOk);
            if (Context == 0) {
                EXPECT_TRUE(Installed.Help->Calls.empty());
                // Leaves the round here because the checks below read the first call, and with
                // context 0 there is none.
                continue;
            }
            // An ASSERT and not an EXPECT, because the next line would index an empty vector.
            ASSERT_EQ(Installed.Help->Calls.size(), 2u);
            const RecordingHelp::Call& Call = Installed.Help->Calls[0];
            // The request carries the application's window, not that of the dialog whose button
            // was clicked.
            EXPECT_EQ(Call.Handle, reinterpret_cast<intptr_t>(Application->Handle()));
            // A file given with the call wins, so "topic.hlp" is expected as it is; without one
            // the application's "program.hlp" is used.
            EXPECT_EQ(Call.File, *File ? String(File) : String("program.hlp"));
            EXPECT_EQ(Call.Command, HELP_CONTEXT);
            EXPECT_EQ(Call.Data, 42);
        }
    }
    // Application outlives this test, so the help file would otherwise stay set for the next one.
    Application->SetHelpFile("");
}

// The placement is the component's: on the work area of the parent's monitor.
TEST_F(DialogsMessage, XAndYPlaceTheDialogOnTheWorkAreaAndNegativeValuesCentre) {
    // The shown form picks the monitor: the expected work area comes from its window, and Execute
    // gets the same window as parent.
    TForm Parent(nullptr);
    Parent.SetBounds(100, 80, 400, 300);
    Parent.Show();
    MONITORINFO Info;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(Parent.Handle(), MONITOR_DEFAULTTONEAREST), &Info));
    const TRect Work = Info.rcWork;
    struct Case {
        int X, Y;
    };
    // Zero is a real position, the corner of the work area, and not a sign for "unset". The last
    // pair mixes both rules: X is 30 while Y is centred, so each axis is decided for itself.
    for (const Case& C : {Case{0, 0}, Case{25, 40}, Case{-1, -1}, Case{30, -5}}) {
        TVexaMessageDialog Dialog(nullptr);
        Dialog.SetX(C.X);
        Dialog.SetY(C.Y);
        WhenDialog([&](TVexaCustomDialogTemplate* F) {
            TRect R;
            ASSERT_TRUE(GetWindowRect(F->Handle(), &R));
            // On a work area 1920 wide a dialog 400 wide has (1920 - 400) / 2 = 760 to its left
            // when X is -1; with X at 25 it is simply 25.
            const int Left = C.X >= 0 ? C.X : (Work.Width() - R.Width()) / 2;
            const int Top = C.Y >= 0 ? C.Y : (Work.Height() - R.Height()) / 2;
            // The offsets count from the corner of the work area, which is not at 0, 0 when the
            // taskbar is at the left or top or the parent is on another monitor.
            EXPECT_EQ(R.Left, Work.Left + Left) << C.X;
            EXPECT_EQ(R.Top, Work.Top + Top) << C.Y;
            vexa_test::PressKey(VK_RETURN);
        });
        EXPECT_EQ(Dialog.Execute(Parent.Handle()), mrOk);
    }
}

TEST_F(DialogsMessage, ThePlatformModeDecidesWhereTheMessageFunctionsRun) {
    vexa_test::FakeTaskDialogService Service;
    // Answers from inside the fake by clicking the first button of the latest page. No WhenDialog
    // is needed for this run, as no emulated form opens.
    Service.OnShow = [](vexa_test::FakeTaskDialogService& S) { S.ClickButton(S.Pages().back().Buttons.at(0).Id); };
    TVexaDialogs::ShowMessage("On the platform");
    EXPECT_EQ(Service.Calls(), 1);

    DialogsPlatformMode = tdmNever;
    // Set by the callback, so it proves that the emulated form really opened. The call count
    // staying at 1 proves the other half, that the service was not asked again.
    bool Emulated = false;
    WhenDialog([&](TVexaCustomDialogTemplate*) {
        Emulated = true;
        vexa_test::PressKey(VK_RETURN);
    });
    TVexaDialogs::ShowMessage("In the emulation");
    EXPECT_TRUE(Emulated);
    EXPECT_EQ(Service.Calls(), 1);
}

TEST_F(DialogsMessage, AFailingRunStillFreesTheDialog) {
    vexa_test::FakeTaskDialogService Service;
    // A failure of the service has to reach the caller as EOSError, not as a modal result that
    // could pass for an answer.
    Service.FailWith = E_FAIL;
    EXPECT_THROW(TVexaDialogs::MessageDlg("Broken", mtError, {mbOK}, 0), EOSError);
}

TEST_F(DialogsMessage, ARightToLeftApplicationGivesTheRtlFlag) {
    Application->SetBiDiMode(bdRightToLeft);
    TVexaMessageDialog Dialog(nullptr);
    WhenDialog([](TVexaCustomDialogTemplate*) { vexa_test::PressKey(VK_RETURN); });
    Dialog.Execute();
    // Set back before the check, so the flag seen below is what the run left on the dialog.
    // Changing the mode alone does not remove it; the next Execute does.
    Application->SetBiDiMode(bdLeftToRight);
    EXPECT_TRUE(Dialog.Flags().Contains(tdfRtlLayout));

    // Reused once the application reads left to right again, it drops the flag it
    // added; a flag its caller set stays whatever the application reads.
    WhenDialog([](TVexaCustomDialogTemplate*) { vexa_test::PressKey(VK_RETURN); });
    Dialog.Execute();
    EXPECT_FALSE(Dialog.Flags().Contains(tdfRtlLayout));

    // From here the flag is the caller's. The left-to-right round follows a right-to-left run on
    // the same dialog, where a flag the dialog had added itself would be dropped.
    Dialog.SetFlags(Dialog.Flags() + tdfRtlLayout);
    for (TBiDiMode Mode : {bdRightToLeft, bdLeftToRight}) {
        Application->SetBiDiMode(Mode);
        WhenDialog([](TVexaCustomDialogTemplate*) { vexa_test::PressKey(VK_RETURN); });
        Dialog.Execute();
        EXPECT_TRUE(Dialog.Flags().Contains(tdfRtlLayout)) << Mode;
    }
    Application->SetBiDiMode(bdLeftToRight);
}

// One translation changes the message dialogs' buttons and the task dialogs' common
// buttons together.
TEST_F(DialogsMessage, TheStandardCaptionsAreResourceStrings) {
    ASSERT_TRUE(SetResourceStringText("SMsgDlgYes", "&Ja"));
    ASSERT_TRUE(SetResourceStringText("SMsgDlgConfirm", "Bestätigen"));
    // An unknown name is refused with false, so a misspelt name shows up in the two ASSERTs above.
    EXPECT_FALSE(SetResourceStringText("SNoSuchString", "x"));
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        EXPECT_EQ(F->Caption(), "Bestätigen");
        vexa_test::Click(RowButton(F, "&Ja"));
    });
    // The question still gives true for the translated button: the answer hangs on the button, not
    // on its text.
    EXPECT_TRUE(TVexaDialogs::QuickQuestion("Weiter?"));
    TVexaTaskDialog Task(nullptr);
    Task.SetButtons({tcbYes, tcbNo});
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        // Only the Yes text was replaced, so the second button keeps its English caption.
        EXPECT_EQ(RowCaptions(F), (std::vector<String>{"&Ja", "&No"}));
        vexa_test::PressKey(VK_ESCAPE);
    });
    Task.Execute();
    // The replaced texts are global. Without the reset, later tests that look for a button called
    // "&Yes" would not find it.
    ResetResourceStrings();
    EXPECT_EQ(SMsgDlgYes.Text(), "&Yes");
}

// ---------------------------------------------------------------------------------
// Input queries
// ---------------------------------------------------------------------------------

TEST_F(DialogsMessage, InputQueryWithItemsOpensAFixedListAndCancelLeavesTheValue) {
    String Value = "Value1";
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        EXPECT_EQ(F->Caption(), "Pick");
        EXPECT_EQ(F->ContentLabel()->GetCaption(), "A value:");
        ASSERT_EQ(F->InputPanel()->ControlCount(), 1);
        auto* Combo = dynamic_cast<TComboBox*>(F->InputPanel()->Controls(0));
        ASSERT_NE(Combo, nullptr);
        EXPECT_EQ(Combo->Style(), csDropDownList);
        // "Value1" is the text passed in, so its entry is selected when the list opens.
        EXPECT_EQ(Combo->ItemIndex(), 0);
        // Moves the selection to the last entry, so Cancel has a real change to discard.
        vexa_test::PressKey(VK_END);
        EXPECT_EQ(Combo->Text(), "Value3");
        vexa_test::Click(RowButton(F, "Cancel"));
    });
    EXPECT_FALSE(TVexaDialogs::InputQuery("Pick", "A value:", Value, {"Value1", "Value2", "Value3"}));
    EXPECT_EQ(Value, "Value1");

    WhenDialog([](TVexaCustomDialogTemplate* F) {
        // Value is still "Value1" after the cancelled run, so one step down lands on "Value2".
        vexa_test::PressKey(VK_DOWN);
        vexa_test::Click(RowButton(F, "OK"));
    });
    EXPECT_TRUE(TVexaDialogs::InputQuery("Pick", "A value:", Value, {"Value1", "Value2", "Value3"}));
    EXPECT_EQ(Value, "Value2");
}

TEST_F(DialogsMessage, InputQueryTakesTheTypedTextOnlyAfterOk) {
    String Value = "old";
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        EXPECT_EQ(DefaultCaption(F), "OK");
        EXPECT_FALSE(F->MainIconImage()->Width() == 0);   // the question icon
        vexa_test::TypeText("new");
        // The edit has been changed by now; Escape has to drop that and leave "old" in Value.
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(TVexaDialogs::InputQuery("Name", "Your name:", Value));
    EXPECT_EQ(Value, "old");
    WhenDialog([](TVexaCustomDialogTemplate*) {
        // Puts the caret behind "old", so the typed "er" gives "older" whatever was selected when
        // the dialog opened.
        vexa_test::PressKey(VK_END);
        vexa_test::TypeText("er");
        vexa_test::PressKey(VK_RETURN);
    });
    EXPECT_TRUE(TVexaDialogs::InputQuery("Name", "Your name:", Value));
    EXPECT_EQ(Value, "older");
}

TEST_F(DialogsMessage, InputQueryOfADateGivesThePickedDate) {
    // The TDateTime variable selects the overload that shows a date picker, which has to start on
    // the date passed in.
    TDateTime Value = EncodeDate(2026, 3, 14);
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        auto* Picker = dynamic_cast<TDateTimePicker*>(F->InputPanel()->Controls(0));
        ASSERT_NE(Picker, nullptr);
        EXPECT_EQ(Picker->Date(), EncodeDate(2026, 3, 14));
        Picker->SetDate(EncodeDate(2027, 1, 2));
        vexa_test::Click(RowButton(F, "OK"));
    });
    EXPECT_TRUE(TVexaDialogs::InputQuery("When", "The day:", Value));
    EXPECT_EQ(Value, EncodeDate(2027, 1, 2));
}

TEST_F(DialogsMessage, InputBoxGivesTheDefaultAfterCancelEvenWhenTheTextChanged) {
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        vexa_test::TypeText("changed");
        vexa_test::Click(RowButton(F, "Cancel"));
    });
    EXPECT_EQ(TVexaDialogs::InputBox("Box", "Text:", "default"), "default");
    WhenDialog([](TVexaCustomDialogTemplate*) {
        // The box opens with "default" as its text; End and a plus sign give "default+", so the
        // result is the edited text and not a fresh one.
        vexa_test::PressKey(VK_END);
        vexa_test::TypeText("+");
        vexa_test::PressKey(VK_RETURN);
    });
    EXPECT_EQ(TVexaDialogs::InputBox("Box", "Text:", "default"), "default+");

    TStringList Items;
    Items.Add("North");
    Items.Add("South");
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        vexa_test::PressKey(VK_END);
        vexa_test::Click(RowButton(F, "OK"));
    });
    // End selects the last entry, so "South" is expected whichever entry "north" selected at
    // first. The list stays the test's own and has to live until the call returns.
    EXPECT_EQ(TVexaDialogs::InputBox("Box", "Way:", "north", &Items, itComboList), "South");
}
