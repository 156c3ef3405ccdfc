// Schedules: answers in the order they were made, nested dialogs in the order they
// open, and the reports for dialogs nobody answered and schedules nobody used.
#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "Vexa.Dialogs.h"
#include "Vexa.Testing.h"

using namespace vexa;
using namespace vcl;
using vexa::testing::DialogView;
using vexa::testing::Problem;
using vexa::testing::ProblemKind;
using vexa::testing::WhenDialog;

namespace {

// Keeps the kit's problems for the test to look at instead of failing it.
class TestingSchedule : public ::testing::Test {
protected:
    // Filled by the reporter in the order the kit reports. A test that expects no trouble checks
    // that it is empty.
    std::vector<Problem> Problems;

    // The reporter writes into this fixture, so it may not stay installed longer than the fixture
    // lives. The limit of 300 ms keeps the tests that wait for a dialog to be closed unanswered
    // short.
    TestingSchedule() {
        vexa::testing::SetReporter([this](const Problem& P) { Problems.push_back(P); });
        vexa::testing::SetTimeLimit(300);
    }
    // The time limit and the reporter outlive a single test, so both are put back here. Otherwise
    // later tests would run with the short limit and a reporter that refers to a destroyed
    // fixture.
    ~TestingSchedule() override {
        vexa::testing::SetTimeLimit(5000);
        vexa_test::ReportProblemsToGoogleTest();
    }
    // Blocks until a queued answer or the time limit closes the dialog, so the answer must be
    // scheduled before the call.
    static TModalResult Ask(const String& Title) {
        TVexaTaskDialog Dialog(nullptr);
        Dialog.SetTitle(Title);
        return Dialog.Execute();
    }
};

} // namespace

TEST_F(TestingSchedule, SeveralAnswersRunInOrderOnePerDialog) {
    std::vector<String> Seen;
    // Each schedule serves one dialog and is then used up. Recording the instruction before the
    // click shows which dialog each answer met.
    WhenDialog([&](DialogView& D) { Seen.push_back(D.Instruction()); D.Click("OK"); });
    WhenDialog([&](DialogView& D) { Seen.push_back(D.Instruction()); D.Click("Cancel"); });
    WhenDialog([&](DialogView& D) { Seen.push_back(D.Instruction()); D.PressKey(VK_RETURN); });
    EXPECT_EQ(Ask("First"), mrOk);
    EXPECT_EQ(Ask("Second"), mrCancel);
    EXPECT_EQ(Ask("Third"), mrOk);
    EXPECT_EQ(Seen, (std::vector<String>{"First", "Second", "Third"}));
    EXPECT_EQ(vexa::testing::PendingSchedules(), 0);
    EXPECT_TRUE(Problems.empty());
}

TEST_F(TestingSchedule, ADialogOpenedFromAButtonHandlerTakesTheNextAnswer) {
    TVexaTaskDialog Outer(nullptr);
    Outer.SetTitle("Delete the folder?");
    Outer.SetButtons({tcbYes, tcbNo});
    TModalResult Inner = 0;
    // Runs while the first answer is still inside its Click("Yes"). Ask opens the second dialog
    // there, the next schedule cancels it, and the outer dialog then goes on closing with mrYes.
    Outer.SetOnButtonClick([&](TObject*, TModalResult Result, TVexaTaskDlgButtonItem*, bool&) {
        if (Result == mrYes) Inner = Ask("It holds 3 files. Really?");
    });
    std::vector<String> Seen;
    WhenDialog([&](DialogView& D) { Seen.push_back(D.Instruction()); D.Click("Yes"); });
    WhenDialog([&](DialogView& D) { Seen.push_back(D.Instruction()); D.Click("Cancel"); });
    EXPECT_EQ(Outer.Execute(), mrYes);
    EXPECT_EQ(Inner, mrCancel);
    EXPECT_EQ(Seen, (std::vector<String>{"Delete the folder?", "It holds 3 files. Really?"}));
    EXPECT_TRUE(Problems.empty());
}

TEST_F(TestingSchedule, AWhenModalMadeInsideAnActionAnswersTheLoopTheActionStarts) {
    TModalResult Inner = 0;
    vexa_test::WhenModal([&](TCustomForm*) {
        // Has to be made before Ask, which blocks until the nested dialog closes. Enter goes to
        // the nested dialog and gives mrOk; the Escape after Ask goes to the outer one and gives
        // mrCancel.
        vexa_test::WhenModal([](TCustomForm*) { vexa_test::PressKey(VK_RETURN); });
        Inner = Ask("Nested");
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Ask("Outer"), mrCancel);
    EXPECT_EQ(Inner, mrOk);
    EXPECT_TRUE(Problems.empty());
}

TEST_F(TestingSchedule, ADialogNoScheduleAnswersIsClosedWithCancelAndReportedWithItsTexts) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Unexpected");
    Dialog.SetTitle("Save changes?");
    Dialog.SetButtons({tcbYes, tcbNo});
    // With nothing scheduled, Execute returns once the 300 ms are over. The result is mrCancel
    // even though the dialog offers just Yes and No.
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_EQ(Problems[0].Kind, ProblemKind::Unanswered);
    EXPECT_EQ(Problems[0].Message,
              "a dialog that no schedule answered was open for 300 ms; closed with Cancel:\n"
              "Dialog \"Unexpected\"\n"
              "  Instruction: Save changes?\n"
              "  Buttons: Yes, No\n");
}

TEST_F(TestingSchedule, ADialogThatRefusesToCloseIsEndedAllTheSame) {
    TVexaTaskDialog Dialog(nullptr);
    int Refused = 0;
    // Refuses each attempt to close. The count of 1 shows that the kit asks the program once and
    // then ends the dialog without asking again.
    Dialog.SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem*, bool& CanClose) {
        ++Refused;
        CanClose = false;
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_EQ(Refused, 1);
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_EQ(Problems[0].Kind, ProblemKind::Unanswered);
}

TEST_F(TestingSchedule, ADialogStillOpenAfterItsAnswerIsClosedAndReported) {
    int Line = 0;
    // The comma keeps __LINE__ on the same source line as the WhenDialog call, because the report
    // names that line. Splitting the statement in two would make the expected location wrong.
    WhenDialog([](DialogView& D) { D.ChooseRadioButton("A"); }), Line = __LINE__;
    TVexaTaskDialog Dialog(nullptr);
    Dialog.RadioButtons()->Add()->SetCaption("A");
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    ASSERT_EQ(Problems.size(), 1u);
    // The answer ran but closed nothing, so the kind is StillOpen and not Unanswered. The checked
    // "(*) A" in the message shows that the choice took effect.
    EXPECT_EQ(Problems[0].Kind, ProblemKind::StillOpen);
    EXPECT_EQ(Problems[0].Where, "TestingSchedule_test.cpp:" + std::to_string(Line));
    EXPECT_NE(Problems[0].Message.find("Radio button: (*) A"), String::npos);
}

TEST_F(TestingSchedule, AnAnswerThatRaisesIsReportedAndItsDialogClosed) {
    // The word is in the instruction, but the dialog has no such button, so Click raises. The
    // exception does not leave Execute; it becomes a problem report, and the dialog is closed with
    // Cancel.
    WhenDialog([](DialogView& D) { D.Click("Replace"); });
    EXPECT_EQ(Ask("Replace the file?"), mrCancel);
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_EQ(Problems[0].Kind, ProblemKind::AnswerFailed);
    EXPECT_NE(Problems[0].Message.find("raised: the dialog has no button \"Replace\""), String::npos);
    EXPECT_NE(Problems[0].Message.find("Instruction: Replace the file?"), String::npos);
}

TEST_F(TestingSchedule, SchedulesNoDialogCameForAreReported) {
    int Line = 0;
    // The second argument is this schedule's own waiting time, 100 ms.
    WhenDialog([](DialogView&) {}, 100), Line = __LINE__;
    // No dialog is running an event loop here, so the test processes events itself to let the wait
    // run out. It stops at the first problem and gives up after 500 rounds.
    for (int I = 0; I < 500 && Problems.empty(); ++I) vexa_test::ProcessEvents(10);
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_EQ(Problems[0].Kind, ProblemKind::NeverShown);
    EXPECT_EQ(Problems[0].Message,
              "the WhenDialog scheduled at TestingSchedule_test.cpp:" + std::to_string(Line) +
                  " found no dialog within 100 ms");

    WhenDialog([](DialogView&) {}), Line = __LINE__;
    // Returns the number of schedules still waiting, here 1, and drops them, so PendingSchedules()
    // is 0 afterwards.
    EXPECT_EQ(vexa::testing::EndTest(), 1);
    ASSERT_EQ(Problems.size(), 2u);
    EXPECT_EQ(Problems[1].Kind, ProblemKind::LeftOver);
    EXPECT_EQ(Problems[1].Message, "the WhenDialog scheduled at TestingSchedule_test.cpp:" + std::to_string(Line) +
                                       " was still waiting at the end of the test");
    EXPECT_EQ(vexa::testing::PendingSchedules(), 0);
    // The problems passed to the reporter are also kept by the kit, and both are handed over here.
    EXPECT_EQ(vexa::testing::TakeProblems().size(), 2u);
}

TEST_F(TestingSchedule, AWhenDialogLeavesOtherModalFormsToTheirOwnSchedules) {
    TForm Form(nullptr);
    Form.SetCaption("Plain");
    bool Answered = false;
    // The schedule waits longer than the form may stay open unanswered.
    WhenDialog([&](DialogView& D) { Answered = true; D.Click("OK"); }, 5000);
    // A plain form is not a task dialog, so the schedule passes it by and the 300 ms limit closes
    // the form.
    EXPECT_EQ(Form.ShowModal(), mrCancel);
    EXPECT_FALSE(Answered);
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_NE(Problems[0].Message.find("Form TForm \"Plain\""), String::npos);
    // The same schedule is still waiting and answers this dialog.
    EXPECT_EQ(Ask("Then a dialog"), mrOk);
    EXPECT_TRUE(Answered);
}
