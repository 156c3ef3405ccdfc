// The task dialog page: each example's dialog as the user sees and answers it, and the
// exact lines it logs.
#include <unistd.h>

#include "DemoTestSupport.h"
#include "ufraDialogGeneral.h"

using namespace vcl;
using namespace vexa;
using namespace demo_test;

namespace {

// Drives the task dialog examples by clicking them, answers the opened dialogs from callbacks, and
// checks captions, control states and log lines. SetUp finds the page, ShowTab brings up the tab
// that holds an example, and ClickAndAnswer or WhenModal supplies the code that runs while a
// dialog is open. The callback has to be in place before the click, because the click opens the
// dialog and the checks after it rely on the dialog being finished. The log grows through a test,
// so the tests compare either all of it or what the last click added.
class TaskDialogPage : public DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        P = Page<TFrameGeneral>();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use P
        // without checking it again.
        ASSERT_NE(P, nullptr);
    }
    // Clicks the tab, as the user picks it.
    void ShowTab(int Index) {
        // The click goes to the middle of the tab: a rectangle from 100 to 160 across is hit at
        // 100 + 60 / 2 = 130.
        const TRect R = P->pgExamples->TabRect(Index);
        vexa_test::ClickAt(P->pgExamples, {R.Left + R.Width() / 2, R.Top + R.Height() / 2});
        ASSERT_EQ(P->pgExamples->ActivePageIndex(), Index);
    }
    // Walks the page's own component list, so a dialog counts only while the page owns it. A class
    // derived from TVexaTaskDialog counts too, because of the dynamic_cast.
    int DialogsOnPage() const {
        int Count = 0;
        for (int I = 0; I < P->ComponentCount(); ++I)
            if (dynamic_cast<TVexaTaskDialog*>(P->Components(I))) ++Count;
        return Count;
    }
    // Set anew for each test, since GoogleTest builds a fresh fixture every time. The fixture only
    // borrows the page and never deletes it.
    TFrameGeneral* P = nullptr;
};

// Builds the line expected for a button click; an empty Custom leaves out the bracketed part.
// Logged(1) gives "Button has been clicked: ModalResult = 1". The tests compare the text character
// for character, so its wording must follow what the page writes.
String Logged(TModalResult Result, const String& Custom = {}) {
    String Line = "Button has been clicked: ModalResult = " + IntToStr(Result);
    if (!Custom.empty()) Line += " (Custtom button: \"" + Custom + "\")";
    return Line;
}

} // namespace

TEST_F(TaskDialogPage, ThePlatformSwitchIsHiddenWithoutThePlatformService) {
    EXPECT_FALSE(P->chkPlatformMode->Visible());
    EXPECT_EQ(P->lblPlatform->Caption(), "(System dialogs not available)");
    EXPECT_EQ(P->pgExamples->PageCount(), 3);
    // Tests that never call ShowTab work on this first tab, so they depend on the page starting
    // here.
    EXPECT_EQ(P->pgExamples->ActivePageIndex(), 0);
}

TEST_F(TaskDialogPage, TheSimpleDialogStaysOnThePageUntilThePageGoes) {
    // Two runs show that the dialogs add up: each click leaves one more on the page, which makes
    // 2. The examples in LoggedClicks leave none behind.
    for (int Run = 0; Run < 2; ++Run)
        ClickAndAnswer(P->btnSimple, [](TDialogForm* D) {
            EXPECT_EQ(D->Caption(), "Only Title and Caption property were set");
            EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Simple TaskDialog");
            vexa_test::Click(CommonButton(D, "OK"));
        });
    EXPECT_EQ(DialogsOnPage(), 2);
    EXPECT_TRUE(Log().empty());
}

// Dialogs whose clicked button is logged by the shared handler: which button the user
// clicks and the line it logs.
struct TLoggedClick {
    // Component name of the example's button, looked up at run time with FindComponent. One button
    // may appear in several rows, each with another answer.
    const char* Button;
    int Tab;
    // Caption of the dialog button to click, written with its ampersand where it has one, as in
    // "&Yes".
    const char* Click;
    // Picks the lookup: true searches the dialog's custom buttons, false its common ones.
    bool Custom;
    const char* Line;
};

// In these rows a custom button logs result 0 and is told apart by its caption, while a common
// button logs only its own result, such as 6 for "&Yes" and 2 for "Cancel".
const TLoggedClick LoggedClicks[] = {
    {"btnCustom", 0, "Custom Button 2", true, "Button has been clicked: ModalResult = 0 (Custtom button: \"Custom Button 2\")"},
    {"btnCustomCommon", 0, "&Yes", false, "Button has been clicked: ModalResult = 6"},
    {"btnCustomCommon", 0, "I am custom, too!", true, "Button has been clicked: ModalResult = 0 (Custtom button: \"I am custom, too!\")"},
    {"btnCommandLinks", 1, "Replace", true, "Button has been clicked: ModalResult = 0 (Custtom button: \"Replace\")"},
    {"btnCommandLinks", 1, "Cancel", false, "Button has been clicked: ModalResult = 2"},
    {"btnCommandOnly", 1, "Command Link 1", true, "Button has been clicked: ModalResult = 0 (Custtom button: \"Command Link 1\")"},
    {"btnCommandLinksOnlyNoIcons", 1, "Command Link 2", true, "Button has been clicked: ModalResult = 0 (Custtom button: \"Command Link 2\")"},
    {"btnCommandWithText", 1, "Command Link 2", true, "Button has been clicked: ModalResult = 0 (Custtom button: \"Command Link 2\")"},
    {"btnDisabledCommandLinks", 1, "Command Link 4", true, "Button has been clicked: ModalResult = 0 (Custtom button: \"Command Link 4\")"},
};

TEST_F(TaskDialogPage, ButtonsOfTheSharedHandlerLogTheirResult) {
    for (const TLoggedClick& Case : LoggedClicks) {
        // Adds the row to any failure message inside the loop, for example "btnCustom / Custom
        // Button 2"; without it a failure would not tell which row it came from.
        SCOPED_TRACE(String(Case.Button) + " / " + Case.Click);
        ShowTab(Case.Tab);
        auto* Button = dynamic_cast<TButton*>(P->FindComponent(Case.Button));
        // The log is not cleared between rows, so the size before the click is kept and exactly
        // one new line is expected. This catches a click that logs nothing as well as one that
        // logs twice.
        const size_t Before = Log().size();
        ClickAndAnswer(Button, [&](TDialogForm* D) {
            vexa_test::Click(Case.Custom ? CustomButton(D, Case.Click) : CommonButton(D, Case.Click));
        });
        ASSERT_EQ(Log().size(), Before + 1);
        EXPECT_EQ(Log().back(), Case.Line);
    }
    // Nine dialogs have been shown by now and none is still owned by the page, unlike those of
    // btnSimple.
    EXPECT_EQ(DialogsOnPage(), 0);
}

TEST_F(TaskDialogPage, CommandLinkDialogsShowTheirLinksAsAsked) {
    ShowTab(1);
    ClickAndAnswer(P->btnCommandLinksOnlyNoIcons, [](TDialogForm* D) {
        EXPECT_TRUE(D->Config().dwFlags & TDF_USE_COMMAND_LINKS_NO_ICON);
        EXPECT_TRUE(D->CommonButtons().empty());
        EXPECT_EQ(D->CustomButtons().size(), 2u);
        vexa_test::Click(D->CustomButtons()[0]);
    });
    ClickAndAnswer(P->btnCommandOnly, [](TDialogForm* D) {
        EXPECT_TRUE(D->Config().dwFlags & TDF_USE_COMMAND_LINKS);
        // The two link styles are separate flag bits, so finding the first one set says nothing
        // about the second; it has to be checked as well.
        EXPECT_FALSE(D->Config().dwFlags & TDF_USE_COMMAND_LINKS_NO_ICON);
        vexa_test::Click(D->CustomButtons()[0]);
    });
    ClickAndAnswer(P->btnDisabledCommandLinks, [](TDialogForm* D) {
        EXPECT_TRUE(CustomButton(D, "Command Link 1")->Enabled());
        EXPECT_FALSE(CustomButton(D, "Command Link 2 (disabled)")->Enabled());
        EXPECT_FALSE(CustomButton(D, "Command Link 3 (disabled)")->Enabled());
        vexa_test::Click(CommonButton(D, "OK"));
    });
    // The two link clicks above logged lines of their own, so only the last line, the one from OK,
    // is compared.
    EXPECT_EQ(Log().back(), Logged(1));
}

TEST_F(TaskDialogPage, CommandLinksWithRadioButtonsNameTheClickedOption) {
    ShowTab(1);
    ClickAndAnswer(P->ButtonCommandRadio, [](TDialogForm* D) {
        // The first option starts out checked, so clicking the second is a real change and the
        // content text has to follow it.
        EXPECT_TRUE(D->RadioButtons()[0]->Checked());
        vexa_test::Click(RadioButton(D, "Second Option"));
        EXPECT_EQ(D->ContentLabel()->GetCaption(), "Second Option was clicked...");
        vexa_test::Click(CustomButton(D, "Command Link 1"));
    });
    // Comparing the whole log also shows that choosing a radio button adds no line; only the
    // closing click does.
    EXPECT_EQ(Log(), std::vector<String>{Logged(0, "Command Link 1")});
}

TEST_F(TaskDialogPage, ExpandedTextOpensADetailDialogAndTheFirstStaysOpen) {
    for (int Index : {0, 1}) {
        bool DetailShown = false;
        ClickAndAnswer(P->btnExpandedText, [&](TDialogForm* D) {
            // Registered before the click that opens the detail dialog, because that dialog is
            // modal and has to be answered while the click is still being handled.
            vexa_test::WhenModal([&](TCustomForm* Form) {
                auto* Detail = dynamic_cast<TDialogForm*>(Form);
                ASSERT_NE(Detail, nullptr);
                DetailShown = true;
                EXPECT_EQ(Detail->Caption(), "ExpandedText Demo - Detail");
                EXPECT_EQ(Detail->MainInstructionLabel()->GetCaption(), "Expandeded text");
                // The masked flag is a number that need not be 1, so it is turned into a bool
                // before the comparison. Button 0 must leave the flag clear and button 1 must set
                // it.
                EXPECT_EQ(static_cast<bool>(Detail->Config().dwFlags & TDF_EXPAND_FOOTER_AREA), Index == 1);
                EXPECT_TRUE(Detail->ExpandedLabel()->Visible());
                vexa_test::Click(CommonButton(Detail, "OK"));
            });
            // D and Index are copied because this code is queued to run later, when the locals of
            // the enclosing callback may be gone.
            Later([D, Index] {
                vexa_test::Click(D->CustomButtons()[Index]);
                EXPECT_TRUE(D->Visible());   // the first dialog is still there
                vexa_test::Click(CommonButton(D, "OK"));
            });
        });
        // The checks on the detail dialog sit in a callback; if it never ran they would pass
        // unnoticed, and this flag rules that out.
        EXPECT_TRUE(DetailShown);
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(TaskDialogPage, TheVerificationBoxRewritesTheContentAndTheFooterLinkOpensTheDocumentation) {
    TOpenedLinks Opened;
    ClickAndAnswer(P->btnFooter, [](TDialogForm* D) {
        EXPECT_EQ(D->Caption(), "Vexa Parlura");
        vexa_test::Click(D->Verification());
        EXPECT_EQ(D->ContentLabel()->GetCaption(), "Verification checkbox checked");
        vexa_test::Click(D->Verification());
        EXPECT_EQ(D->ContentLabel()->GetCaption(), "Verification checkbox unchecked");
        ClickFirstLink(D->FooterLabel());
        vexa_test::Click(CommonButton(D, "OK"));
    });
    // Fatal on purpose: the next two lines read element 0, which must not happen on an empty list.
    ASSERT_EQ(Opened.Targets.size(), 1u);
    EXPECT_EQ(Opened.Targets[0].rfind("file://", 0), 0u);
    EXPECT_NE(Opened.Targets[0].find("README.md"), String::npos);
}

TEST_F(TaskDialogPage, TheThirdCustomButtonIsTheDefaultAndTheSecondCarriesTheShield) {
    ClickAndAnswer(P->btmElevation, [](TDialogForm* D) {
        ASSERT_EQ(D->CustomButtons().size(), 3u);
        auto* Second = dynamic_cast<TButton*>(CustomButton(D, "Second Custom"));
        auto* Third = dynamic_cast<TButton*>(CustomButton(D, "Third Custom"));
        ASSERT_NE(Second, nullptr);
        ASSERT_NE(Third, nullptr);
        EXPECT_TRUE(Second->ElevationRequired());
        // The default button must hold the focus before Enter is pressed, since the key is sent
        // without naming a target.
        EXPECT_EQ(D->ActiveControl(), Third);
        vexa_test::PressKey(VK_RETURN);
    });
    EXPECT_TRUE(Log().empty());
}

TEST_F(TaskDialogPage, TheIconDemoShowsEachChosenIconAtBothPlaces) {
    // The program finds setup.ico in the folder it starts in.
    char Previous[4096];
    // Keeps the current folder for the way back. getcwd returns null when the path does not fit
    // the buffer, and the test then ends before it has changed folders.
    ASSERT_NE(getcwd(Previous, sizeof Previous), nullptr);
    ASSERT_EQ(chdir(VEXA_SOURCE_DIR "/demo/res"), 0);
    ClickAndAnswer(P->Button26, [](TDialogForm* D) {
        EXPECT_TRUE(D->RadioButtons()[0]->Checked());
        vexa_test::Click(RadioButton(D, "tdiCustom"));
        EXPECT_FALSE(D->MainIconImage()->Picture()->Graphic()->Empty());
        EXPECT_FALSE(D->FooterIconImage()->Picture()->Graphic()->Empty());
        vexa_test::SaveSnapshot(D, "demo_task_dialog_icon");
        vexa_test::Click(RadioButton(D, "tdiError"));
        // Seen here first so that the check after "tdiNone" proves a change: the icon was showing
        // and is then hidden.
        EXPECT_TRUE(D->MainIconImage()->Visible());
        vexa_test::Click(RadioButton(D, "tdiNone"));
        EXPECT_FALSE(D->MainIconImage()->Visible());
        vexa_test::Click(CommonButton(D, "OK"));
    });
    // The working folder belongs to the whole process, so without this step later tests in the
    // same run would start in demo/res.
    ASSERT_EQ(chdir(Previous), 0);
}

TEST_F(TaskDialogPage, TheCountdownLogsCancelWhenCancelledAndWhenItRunsOut) {
    ClickAndAnswer(P->btnCountdown, [](TDialogForm* D) {
        // 1.2 seconds falls between the first and the second tick, so the label should read 1,
        // with some room for a late timer.
        Wait(1200);
        EXPECT_EQ(D->ContentLabel()->GetCaption(), "CountDown: 1");
        vexa_test::Click(CommonButton(D, "Cancel"));
    }, 10000);
    EXPECT_EQ(Log(), std::vector<String>{"Cancel was pressed"});
    // Left alone, the dialog closes itself after five seconds; closing its window is a
    // cancel too.
    bool ClosedItself = false;
    vexa_test::WhenModal([&](TCustomForm* Form) {
        // Waits in steps of 100 ms, at most 80 of them or 8 seconds, which leaves room beyond the
        // five seconds the dialog needs. If it is still open after that, the result is mrNone and
        // ClosedItself stays false.
        for (int I = 0; I < 80 && Form->ModalResult() == mrNone; ++I) Wait(100);
        ClosedItself = Form->ModalResult() == mrCancel;
    }, 15000);
    vexa_test::Click(P->btnCountdown);
    EXPECT_TRUE(ClosedItself);
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces. A list with a single entry does without them.
    EXPECT_EQ(Log(), (std::vector<String>{"Cancel was pressed", "Cancel was pressed"}));
}

TEST_F(TaskDialogPage, CommandLinksWithButtonsNeverCloseOnCancel) {
    ShowTab(1);
    ClickAndAnswer(P->btnCommandCustom, [](TDialogForm* D) {
        vexa_test::Click(CommonButton(D, "Cancel"));
        // Fatal, because the steps below need a dialog that is still open.
        ASSERT_TRUE(D->Visible());
        EXPECT_EQ(D->ContentLabel()->GetCaption(), "Only OK-Button lets you exit the dialog...");
        vexa_test::Click(CustomButton(D, "Add 20%"));
        vexa_test::Click(CustomButton(D, "Add 20%"));
        // Two clicks of 20 each, starting from 0.
        EXPECT_EQ(D->ProgressBar()->Position(), 40);
        vexa_test::Click(CustomButton(D, "Reset"));
        EXPECT_EQ(D->ProgressBar()->Position(), 0);
        // Escape must be refused just as the Cancel button was. Neither attempt logs anything, so
        // the final log holds only the line from OK.
        vexa_test::PressKey(VK_ESCAPE);
        ASSERT_TRUE(D->Visible());
        vexa_test::Click(CommonButton(D, "OK"));
    });
    EXPECT_EQ(Log(), std::vector<String>{Logged(1)});
}

TEST_F(TaskDialogPage, RadioButtonDialogsLogTheChosenAnswer) {
    ShowTab(1);
    ClickAndAnswer(P->btnRadioOnly, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "OK")); });
    ClickAndAnswer(P->btnRadioOnly, [](TDialogForm* D) {
        vexa_test::Click(RadioButton(D, "Value C"));
        vexa_test::Click(CommonButton(D, "OK"));
    });
    ClickAndAnswer(P->btnExtendedRadioButtons, [](TDialogForm* D) {
        EXPECT_FALSE(RadioButton(D, "Value B")->Enabled());
        EXPECT_TRUE(RadioButton(D, "Value D")->Checked());
        EXPECT_FALSE(D->MainIconImage()->Visible());
        vexa_test::Click(CommonButton(D, "OK"));
    });
    // Four dialogs but three log lines: leaving with Escape adds none. It comes last, after the
    // answered dialogs, so an unwanted line would show up as a fourth entry.
    ClickAndAnswer(P->btnRadioOnly, [](TDialogForm* D) { vexa_test::PressKey(VK_ESCAPE); });
    EXPECT_EQ(Log(), (std::vector<String>{"No answer was selected", "Selected Answer: Value C",
                                          "Selected Answer: Value D"}));
}

TEST_F(TaskDialogPage, DynamicRadioButtonsDescribeTheChoiceAndDisableTheThird) {
    ShowTab(1);
    ClickAndAnswer(P->btnRadioDynamic, [](TDialogForm* D) {
        vexa_test::Click(CustomButton(D, "Disable"));
        ASSERT_TRUE(D->Visible());
        EXPECT_FALSE(RadioButton(D, "Value C")->Enabled());
        // The button is a switch: the first click disables "Value C", the second enables it again,
        // and the dialog stays open both times.
        vexa_test::Click(CustomButton(D, "Disable"));
        EXPECT_TRUE(RadioButton(D, "Value C")->Enabled());
        vexa_test::Click(RadioButton(D, "Value B"));
        EXPECT_EQ(D->ContentLabel()->GetCaption(), "Description of item B");
        vexa_test::Click(CommonButton(D, "OK"));
    });
    // A second run answered without choosing must log "No value selected", which shows that "Value
    // B" from the first run is not carried over.
    ClickAndAnswer(P->btnRadioDynamic, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "OK")); });
    EXPECT_EQ(Log(), (std::vector<String>{"Selected Value: Value B", "No value selected"}));
}

TEST_F(TaskDialogPage, HyperlinkDialogsOpenTheirLinks) {
    ShowTab(2);
    TOpenedLinks Opened;
    ClickAndAnswer(P->btnHyperlinkContent, [](TDialogForm* D) {
        EXPECT_EQ(D->Caption(), "TaskDialog With Hyperlinks");
        ClickFirstLink(D->ContentLabel());
        vexa_test::Click(CommonButton(D, "OK"));
    });
    ClickAndAnswer(P->btnHyperlinkFooter, [](TDialogForm* D) {
        ClickFirstLink(D->FooterLabel());
        vexa_test::Click(CommonButton(D, "OK"));
    });
    ClickAndAnswer(P->btnHyperlinkExpanded, [](TDialogForm* D) {
        EXPECT_TRUE(D->ExpandedLabel()->Visible());
        ClickFirstLink(D->ExpandedLabel());
        vexa_test::SaveSnapshot(D, "demo_task_dialog_hyperlinks");
        vexa_test::Click(CommonButton(D, "OK"));
    });
    // One list collects the links of all three dialogs, one click in each of content, footer and
    // expanded text.
    EXPECT_EQ(Opened.Targets.size(), 3u);
    EXPECT_TRUE(Log().empty());
}

// ---- the timer-driven examples --------------------------------------------------------

namespace {

// Lets the dialog run until Done holds (or MaxMs pass); answers whether it held.
bool WaitUntil(std::function<bool()> Done, int MaxMs) {
    // Spent adds up the requested waits, not measured time, so the real wait can be longer. With
    // MaxMs 120 the condition is checked at 0, 50 and 100, and once more below after the third
    // wait.
    for (int Spent = 0; Spent < MaxMs; Spent += 50) {
        if (Done()) return true;
        Wait(50);
    }
    // Catches a condition that became true during the last wait; with MaxMs 0 it is the only
    // check.
    return Done();
}

} // namespace

TEST_F(TaskDialogPage, TheErrorStateDemoTurnsRedOncePastFortyAndStaysSo) {
    ShowTab(2);
    ClickAndAnswer(P->btnProgressWithErrorState, [](TDialogForm* D) {
        TProgressBar* Bar = D->ProgressBar();
        EXPECT_EQ(D->ContentLabel()->GetCaption(), "After some time progress bar changes to error state...");
        ASSERT_TRUE(WaitUntil([&] { return Bar->Position() > 0; }, 15000));
        EXPECT_EQ(Bar->State(), pbsNormal);
        ASSERT_TRUE(WaitUntil([&] { return Bar->Position() > 40; }, 30000));
        // Gives the demo time to react to the new position before the bar's state is read.
        Wait(250);
        EXPECT_EQ(Bar->State(), pbsError);
        vexa_test::SaveSnapshot(D, "demo_task_dialog_progress_error");
        // Checked again well past 40, to show that the error state lasts and is not just a passing
        // change.
        ASSERT_TRUE(WaitUntil([&] { return Bar->Position() > 60; }, 20000));
        EXPECT_EQ(Bar->State(), pbsError);
        vexa_test::Click(CommonButton(D, "Cancel"));
    }, 60000);
    EXPECT_TRUE(Log().empty());
}

TEST_F(TaskDialogPage, ThePausingDemoHoldsWhilePausedAndClosesItselfAfterContinuing) {
    ShowTab(2);
    // Set only at the end of the callback, so a fatal check that leaves it early also fails the
    // test through this flag.
    bool ClosedItself = false;
    vexa_test::WhenModal([&](TCustomForm* Form) {
        auto* D = dynamic_cast<TDialogForm*>(Form);
        ASSERT_NE(D, nullptr);
        TProgressBar* Bar = D->ProgressBar();
        TControl* Pause = CustomButton(D, "Pause");
        TControl* Continue = CustomButton(D, "Continue");
        EXPECT_FALSE(Continue->Enabled());
        // Lets the bar move first, so that pausing has real progress to hold.
        ASSERT_TRUE(WaitUntil([&] { return Bar->Position() >= 10; }, 15000));
        vexa_test::Click(Pause);
        ASSERT_TRUE(D->Visible());
        EXPECT_EQ(Bar->State(), pbsPaused);
        EXPECT_FALSE(Pause->Enabled());
        EXPECT_TRUE(Continue->Enabled());
        // The position is read after the pause and must be exactly the same 2.5 seconds later; a
        // bar that was still running would have time to move on.
        const int Held = Bar->Position();
        Wait(2500);
        EXPECT_EQ(Bar->Position(), Held);
        vexa_test::Click(Continue);
        EXPECT_EQ(Bar->State(), pbsNormal);
        EXPECT_TRUE(Pause->Enabled());
        EXPECT_FALSE(Continue->Enabled());
        // Any result other than mrNone counts as closed, and nothing is clicked after Continue, so
        // the dialog must have ended by itself.
        ClosedItself = WaitUntil([&] { return Form->ModalResult() != mrNone; }, 60000);
    }, 90000);
    vexa_test::Click(P->btnProgressPause);
    EXPECT_TRUE(ClosedItself);
    EXPECT_TRUE(Log().empty());
}

TEST_F(TaskDialogPage, TheDynamicDemosShowTheFileOfThePosition) {
    ShowTab(2);
    ClickAndAnswer(P->btnProgressDynamic1, [](TDialogForm* D) {
        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "");
        ASSERT_TRUE(WaitUntil([&] { return D->ProgressBar()->Position() >= 30; }, 30000));
        Wait(250);
        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "C:\\test.pas");
        vexa_test::Click(CommonButton(D, "Cancel"));
    }, 40000);
    ClickAndAnswer(P->btnProgressDynamic2, [](TDialogForm* D) {
        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Copy Files");
        EXPECT_TRUE(D->ExpandedLabel()->Visible());
        Wait(300);
        // This example keeps "Copy Files" as its main instruction and shows the current file in
        // the expanded text, where the first one shows it in the main instruction.
        EXPECT_EQ(D->ExpandedLabel()->GetCaption(), "C:\\Unit1.dfm");
        vexa_test::Click(CommonButton(D, "Cancel"));
    });
    ClickAndAnswer(P->btnSimpleProgressBar, [](TDialogForm* D) {
        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Simple ProgressBar demo. Dialog closes automatically.");
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_TRUE(Log().empty());
}

TEST_F(TaskDialogPage, TheMarqueeDemoClosesItselfAfterFiveSeconds) {
    ShowTab(2);
    bool ClosedItself = false;
    vexa_test::WhenModal([&](TCustomForm* Form) {
        auto* D = dynamic_cast<TDialogForm*>(Form);
        ASSERT_NE(D, nullptr);
        EXPECT_TRUE(D->ProgressBar()->Marquee());
        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Simple Marquee demo. Dialog closes automatically.");
        Wait(4000);
        // Still open after 4 seconds and closed within about 4 more: the two checks together place
        // the closing around the fifth second, neither too early nor missing.
        EXPECT_EQ(Form->ModalResult(), mrNone);
        ClosedItself = WaitUntil([&] { return Form->ModalResult() != mrNone; }, 4000);
    }, 15000);
    vexa_test::Click(P->btnMarqueeProgressBar);
    EXPECT_TRUE(ClosedItself);
}

// ---- the builder examples ------------------------------------------------------------

TEST_F(TaskDialogPage, CommonButtonsShowsAllSixAndLogsTheClickedOne) {
    const struct {
        const char* Caption;
        TModalResult Result;
    } Cases[] = {{"OK", mrOk}, {"&Yes", mrYes}, {"&No", mrNo}, {"Cancel", mrCancel}, {"&Retry", mrRetry}, {"&Close", mrClose}};
    for (const auto& Case : Cases) {
        ClickAndAnswer(P->btnCommon, [&](TDialogForm* D) {
            EXPECT_EQ(D->CommonButtons().size(), 6u);
            EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Display Common Buttons");
            vexa_test::Click(CommonButton(D, Case.Caption));
        });
        // The result constants lead to the same lines as the table above, for example mrYes to
        // "Button has been clicked: ModalResult = 6".
        EXPECT_EQ(Log().back(), Logged(Case.Result));
    }
    EXPECT_EQ(Log().size(), 6u);
}

TEST_F(TaskDialogPage, SeveralFeaturesShowsLinksVerificationAndFooter) {
    TOpenedLinks Opened;
    ClickAndAnswer(P->Button1, [](TDialogForm* D) {
        EXPECT_EQ(D->Caption(), "TaskDialog Caption");
        EXPECT_EQ(D->Verification()->Caption(), "Example CheckBox");
        EXPECT_EQ(D->FooterLabel()->GetCaption(), "Additional Footer Text");
        ClickFirstLink(D->ContentLabel());
        vexa_test::Click(CommonButton(D, "OK"));
    });
    EXPECT_EQ(Opened.Targets.size(), 1u);
    EXPECT_TRUE(Log().empty());
}

TEST_F(TaskDialogPage, TheExceptionDemoLogsTheChoiceAndTheVerificationState) {
    ClickAndAnswer(P->btnException, [](TDialogForm* D) {
        // The box starts out checked, so the single click in the second run clears it.
        EXPECT_TRUE(D->Verification()->Checked());
        vexa_test::SaveSnapshot(D, "demo_task_dialog_exception");
        vexa_test::Click(CustomButton(D, "Send report"));
    });
    ClickAndAnswer(P->btnException, [](TDialogForm* D) {
        vexa_test::Click(D->Verification());
        vexa_test::Click(CustomButton(D, "No feedback"));
    });
    ClickAndAnswer(P->btnException, [](TDialogForm* D) { vexa_test::Click(CommonButton(D, "OK")); });
    // Each run logs two lines, the choice and then the state of the box. The third run reports
    // "Checked" again although the second cleared it, so the state is not kept between runs.
    EXPECT_EQ(Log(), (std::vector<String>{"Send report was clicked", "Don't ask me again: Checked",
                                          "No feedback was clicked", "Don't ask me again: Unchecked",
                                          "ModalResult: 1", "Don't ask me again: Checked"}));
}
