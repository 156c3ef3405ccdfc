// The fluent builders and their shared handle: what each call puts into the dialog,
// the runs and their results, and that no dialog outlives its last builder or handle.
#include <gtest/gtest.h>

#include <optional>

#include "DialogsServicesTestSupport.h"
#include "FakeTaskDialogService.h"
#include "System.Classes.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using namespace services_test;

namespace {

// Every test ends with the components it made gone: the builders' dialogs included.
class DialogsBuilders : public NoComponentLeftAlive {};

} // namespace

// The custom button is named default after Buttons already chose tcbYes, and the later choice
// wins: the form opens with MyButton1 as its default. The row puts custom buttons before common
// ones, whatever the order of the builder calls.
TEST_F(DialogsBuilders, CommonAndCustomButtonsWithACustomDefault) {
    // A lambda gives each of the two runs a builder and a dialog of its own, so the result of the
    // first click cannot carry over into the second run.
    auto Build = [] {
        return TVexaDialogs::Task("Caption", "Title", "Text")
            .Buttons({tcbYes, tcbNo}, tcbYes)
            .Button("MyButton1", 100, true)
            .Button("MyButton2", 101);
    };
    // The action has to be registered before Execute, which is modal and returns once the dialog
    // has closed. Clicking MyButton1 then ends the run with that button's own result, 100, while
    // the common No button gives mrNo.
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        EXPECT_EQ(RowCaptions(F), (std::vector<String>{"MyButton1", "MyButton2", "&Yes", "&No"}));
        EXPECT_EQ(DefaultCaption(F), "MyButton1");
        vexa_test::Click(RowButton(F, "MyButton1"));
    });
    EXPECT_EQ(Build().Execute(), 100);
    WhenDialog([](TVexaCustomDialogTemplate* F) { vexa_test::Click(RowButton(F, "&No")); });
    EXPECT_EQ(Build().Execute(), mrNo);
}

// No dialog is run here. Dialog() gives the builder's shared handle and the second pair of
// parentheses takes the plain pointer out of it, so D shows the effect of each builder call at
// once. D stays valid as long as B or another handle holds the dialog.
TEST_F(DialogsBuilders, TheButtonCallsFillTheDialog) {
    TVexaDialogs::TTaskBuilder B = TVexaDialogs::Task("C", "T", "X", tdiWarning);
    TVexaTaskDialog* D = B.Dialog()();
    EXPECT_EQ(D->Buttons(), TTaskDialogCommonButtons{});   // no button call, no button
    EXPECT_EQ(D->CustomButtons()->Count(), 0);
    EXPECT_EQ(D->MainIcon(), tdiWarning);
    // The common buttons form a set, so the second tcbOk adds nothing. The true in the last call
    // makes Cancel the default as well as adding it.
    B.Button(tcbOk).Button(tcbOk).Button(tcbCancel, true);
    EXPECT_EQ(D->Buttons(), (TTaskDialogCommonButtons{tcbOk, tcbCancel}));
    EXPECT_EQ(D->DefaultButton(), tcbCancel);
    // Buttons adds to the set instead of replacing it: OK and Cancel stay and Retry joins them.
    // Without a default argument the earlier default, Cancel, is kept.
    B.Buttons({tcbRetry});
    EXPECT_EQ(D->Buttons(), (TTaskDialogCommonButtons{tcbOk, tcbCancel, tcbRetry}));
    EXPECT_EQ(D->DefaultButton(), tcbCancel);

    // The place of a bool decides its meaning. In the long form the two true values end up as
    // elevation and default. In "Plain" the true stands before the result 8 and does not make the
    // button the default, unlike Button("MyButton1", 100, true), where it follows the result.
    B.Button("Full", false, "A hint", true, 7, true).Button("Plain", true, 8);
    ASSERT_EQ(D->CustomButtons()->Count(), 2);
    TVexaTaskDlgButtonItem* Full = D->CustomButtons()->Items(0);
    EXPECT_EQ(Full->Caption(), "Full");
    EXPECT_FALSE(Full->Enabled());
    EXPECT_EQ(Full->CommandLinkHint(), "A hint");
    EXPECT_TRUE(Full->ElevationRequired());
    EXPECT_EQ(Full->ModalResult(), 7);
    EXPECT_TRUE(Full->Default());
    EXPECT_FALSE(D->CustomButtons()->Items(1)->Default());
}

// Return presses the default button. No call names one here, so this also relies on a new dialog
// starting with tcbOk as its default.
TEST_F(DialogsBuilders, AddingOkTwiceShowsOneOk) {
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        EXPECT_EQ(RowCaptions(F), (std::vector<String>{"OK"}));
        vexa_test::PressKey(VK_RETURN);
    });
    EXPECT_EQ(TVexaDialogs::Task("C", "T", "X").Button(tcbOk).Button(tcbOk).Execute(), mrOk);
}

// The default index counts from the start of the whole collection, not from the captions just
// added. With "Earlier" present the items are Earlier, One, Two, and a default of 0 selects
// "Earlier", not "One". Without it, a default of 1 selects "Two", and -1 selects nothing.
TEST_F(DialogsBuilders, RadioButtonsAndTheirDefault) {
    struct Case {
        bool Earlier;
        int Default;
        int ExpectedDefault;   // index in the collection, -1 for none
    };
    for (const Case& C : {Case{false, -1, -1}, Case{false, 1, 1}, Case{true, 0, 0}}) {
        TVexaDialogs::TTaskBuilder B = TVexaDialogs::Task("C", "T", "X");
        if (C.Earlier) B.RadioButton("Earlier");
        B.RadioButtons({"One", "Two"}, C.Default);
        TVexaTaskDlgRadioButtons* Radios = B.Dialog()()->RadioButtons();
        ASSERT_EQ(Radios->Count(), C.Earlier ? 3 : 2);
        // Default() is null when no radio button is chosen, so it is turned into -1 before Index()
        // is called on it.
        const int Default = Radios->Default() ? Radios->Default()->Index() : -1;
        EXPECT_EQ(Default, C.ExpectedDefault);
    }
}

TEST_F(DialogsBuilders, ExecuteHandsTheDialogOutForInspection) {
    AutoFree<TVexaTaskDialog> Handle;
    // The handle is still empty at this point, so the count leaves out the dialog that the builder
    // is about to make.
    const size_t Before = LiveComponentCount();
    {
        TVexaDialogs::TTaskBuilder B = TVexaDialogs::Task("C", "T", "X")
                                           .RadioButtons({"Red", "Green"}, 0)
                                           .Verification("Remember", false)
                                           .Button("Go", 42);
        WhenDialog([](TVexaCustomDialogTemplate* F) {
            // Both clicks move away from what the builder set: "Red" at index 0 was the default
            // and the verification box started unchecked. The checks after the run can therefore
            // tell the user's choices from the initial settings.
            vexa_test::Click(F->RadioButtons()[1]);
            vexa_test::Click(F->Verification());
            vexa_test::Click(RowButton(F, "Go"));
        });
        EXPECT_EQ(B.Execute(Handle), 42);
        // Two owners share the dialog at this point, the builder and the handle that Execute
        // filled.
        EXPECT_EQ(Handle.UseCount(), 2);
    }
    // The builder is gone; the handle keeps the dialog.
    ASSERT_TRUE(Handle);
    // The results of the run are stored in the dialog itself, so the clicked button, the selected
    // radio button and the checked flag can still be read after the builder is gone. Pointers such
    // as Clicked() lead to items of the dialog and must not be used after the handle is reset.
    TVexaTaskDialog* D = Handle();
    EXPECT_EQ(D->ModalResult(), 42);
    ASSERT_NE(D->Clicked(), nullptr);
    EXPECT_EQ(D->Clicked()->Caption(), "Go");
    ASSERT_NE(D->Selected(), nullptr);
    EXPECT_EQ(D->Selected()->Caption(), "Green");
    EXPECT_TRUE(D->Flags().Contains(tdfVerificationFlagChecked));
    EXPECT_EQ(LiveComponentCount(), Before + 1);
    // This drops the last share, which destroys the dialog and brings the component count back to
    // where it began.
    Handle.Reset();
    EXPECT_EQ(LiveComponentCount(), Before);
}

// A handler lets go of the very builder that runs the dialog: the dialog finishes its
// run, reports the button and goes with the last handle after it.
TEST_F(DialogsBuilders, ABuilderReleasedByAHandlerDuringItsRunFinishesIt) {
    const size_t Before = LiveComponentCount();
    // std::optional lets a handler destroy the builder through reset() while its Execute is still
    // on the stack. The temporary builders end with their statements, so each optional then holds
    // the one remaining builder of its dialog.
    std::optional<TVexaDialogs::TTaskBuilder> Task(TVexaDialogs::Task("C", "T", "X").Button("Go", 42));
    std::optional<TVexaDialogs::TInputBuilder> Input(TVexaDialogs::Input("C", "T", "X").Button(tcbOk));
    // The handlers capture by reference, because they have to empty the optionals of this test and
    // not copies. A copied builder would also hold a share and keep the dialog alive, which would
    // defeat the test.
    Task->Dialog()()->SetOnButtonClick([&](TObject*, int, TVexaTaskDlgButtonItem*, bool&) { Task.reset(); });
    Input->Dialog()()->SetOnButtonClick([&](TObject*, int, TVexaTaskDlgButtonItem*, bool&) { Input.reset(); });
    WhenDialog([](TVexaCustomDialogTemplate* F) { vexa_test::Click(RowButton(F, "Go")); });
    AutoFree<TVexaTaskDialog> Handle;
    EXPECT_EQ(Task->Execute(Handle), 42);
    ASSERT_TRUE(Handle);
    EXPECT_EQ(Handle()->Clicked()->Caption(), "Go");
    // The handle would keep the task dialog alive and spoil the final count, so it is released
    // before the second run.
    Handle.Reset();
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        vexa_test::TypeText("typed");
        vexa_test::Click(RowButton(F, "OK"));
    });
    String Value;
    // Here no handle is passed in. Once the handler has emptied Input, nothing in the test holds
    // the dialog, so the run itself must keep it until the typed text has been read into Value.
    EXPECT_EQ(Input->Execute(Value), mrOk);
    EXPECT_EQ(Value, "typed");
    EXPECT_EQ(LiveComponentCount(), Before);
}

TEST_F(DialogsBuilders, CopiesShareOneDialogThatGoesWithTheLastOne) {
    const size_t Before = LiveComponentCount();
    auto First = std::make_unique<TVexaDialogs::TTaskBuilder>(TVexaDialogs::Task("C", "T", "X"));
    // Footer hands back a builder on the same dialog, so Second is a further owner and not a
    // second dialog. A setting made through one builder is seen through the other.
    TVexaDialogs::TTaskBuilder Second = First->Footer("Shared");
    EXPECT_EQ(First->Dialog()(), Second.Dialog()());
    EXPECT_EQ(Second.Dialog()()->FooterText(), "Shared");
    First.reset();
    EXPECT_EQ(LiveComponentCount(), Before + 1);
    // Kept takes a share before Second moves to another dialog; without it the assignment would
    // destroy the dialog with caption "C". The count goes from one extra component to two, "C" and
    // "Other", and back to one when Kept lets go.
    AutoFree<TVexaTaskDialog> Kept = Second.Dialog();
    Second = TVexaDialogs::Task("Other", "T", "X");
    EXPECT_EQ(Kept()->Caption(), "C");
    EXPECT_EQ(LiveComponentCount(), Before + 2);
    Kept.Reset();
    EXPECT_EQ(LiveComponentCount(), Before + 1);
}

TEST_F(DialogsBuilders, TheOtherSettingGroups) {
    TVexaDialogs::TTaskBuilder B = TVexaDialogs::Task("C", "T", "X");
    TVexaTaskDialog* D = B.Dialog()();
    D->SetFlags({tdfCanBeMinimized});   // a flag set through the dialog stays
    // The numbers given to ProgressBar are minimum 5, maximum 50, position 20 and, after the state
    // and the marquee switch, the speed 30.
    B.ExpandableInfo("Details", "More", "Less", true, true)
        .Footer("Foot", tdiShield)
        .Verification("Check", true)
        .UseCommandLinks(true)
        .ProgressBar(5, 50, 20, pbsPaused, true, 30);
    EXPECT_EQ(D->ExpandedInformation(), "Details");
    EXPECT_EQ(D->ExpandButtonCaption(), "More");
    EXPECT_EQ(D->CollapseButtonCaption(), "Less");
    EXPECT_EQ(D->FooterText(), "Foot");
    EXPECT_EQ(D->FooterIcon(), tdiShield);
    EXPECT_EQ(D->VerificationText(), "Check");
    EXPECT_EQ(D->ProgressBar()->Min(), 5);
    EXPECT_EQ(D->ProgressBar()->Max(), 50);
    EXPECT_EQ(D->ProgressBar()->Position(), 20);
    EXPECT_EQ(D->ProgressBar()->State(), pbsPaused);
    EXPECT_TRUE(D->ProgressBar()->Marquee());
    EXPECT_EQ(D->ProgressBar()->MarqueSpeed(), 30);
    // Builder calls add their flags to those already present. Of the seven expected, one was set
    // beforehand, two come from ExpandableInfo, one from Verification, two from UseCommandLinks
    // and one from ProgressBar.
    EXPECT_EQ(D->Flags(), (TVexaTaskDialogFlags{tdfCanBeMinimized, tdfExpandedByDefault, tdfExpandFooterArea,
                                                tdfVerificationFlagChecked, tdfUseCommandLinks,
                                                tdfUseCommandLinksNoIcon, tdfShowProgressBar}));
    // The shorter form empties the captions, so the dialog shows its own.
    B.ExpandableInfo("Again");
    EXPECT_EQ(D->ExpandButtonCaption(), "");
    EXPECT_EQ(D->CollapseButtonCaption(), "");
}

TEST_F(DialogsBuilders, AnIconStreamWithoutAnIconRaisesAtThatCallAndTheDialogStillGoes) {
    TMemoryStream Junk;
    Junk.Write("not an icon", 11);
    // Writing leaves the position at the end of the 11 bytes. Without going back to 0 the load
    // would meet an empty rest of the stream instead of bad content. The failed attempt may move
    // the position too, hence the same step before the second one.
    Junk.SetPosition(0);
    TVexaDialogs::TTaskBuilder B = TVexaDialogs::Task("C", "T", "X");
    EXPECT_THROW(B.Icon(&Junk), Exception);
    Junk.SetPosition(0);
    EXPECT_THROW(B.Footer("F", &Junk), Exception);
    EXPECT_THROW(B.Icon(HInstance, "NOSUCHICON"), Exception);
    // The failed calls leave the builder and its dialog usable. That the dialog is also destroyed
    // is checked by the fixture when the test ends.
    EXPECT_EQ(B.Dialog()()->Caption(), "C");
}

TEST_F(DialogsBuilders, ACustomIconSelectsItself) {
    TIcon Icon;
    Icon.SetHandle(TVexaCustomTaskDialog::LoadIcon(tdiShield, false));
    // Neither call names an icon kind, yet both choices become tdiCustom. For the main icon this
    // replaces tdiInformation, the kind a new dialog starts with.
    TVexaDialogs::TTaskBuilder B = TVexaDialogs::Task("C", "T", "X").Icon(&Icon).Footer("F", &Icon);
    EXPECT_EQ(B.Dialog()()->MainIcon(), tdiCustom);
    EXPECT_EQ(B.Dialog()()->FooterIcon(), tdiCustom);
    EXPECT_FALSE(B.Dialog()()->CustomMainIcon()->Empty());
}

// ---------------------------------------------------------------------------------
// The input builder
// ---------------------------------------------------------------------------------

TEST_F(DialogsBuilders, TemplateCallsConcatenateTheirMarkup) {
    // Template also switches the input type to itTemplate, which the Input call did not ask for.
    // The pieces are joined as they are, with no separator: the space before "two" comes from the
    // second argument.
    TVexaDialogs::TInputBuilder B = TVexaDialogs::Input("C", "T", "X").Template("<b>One</b>").Template(" two");
    EXPECT_EQ(B.Dialog()()->InputType(), itTemplate);
    EXPECT_EQ(B.Dialog()()->TemplateHtml(), "<b>One</b> two");
}

TEST_F(DialogsBuilders, AFixedListOpensWithTheGivenValueSelected) {
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        auto* Combo = dynamic_cast<TComboBox*>(F->InputPanel()->Controls(0));
        // A failed ASSERT leaves this lambda, not the test, and the dialog would then still be
        // open because the click on OK is skipped.
        ASSERT_NE(Combo, nullptr);
        EXPECT_EQ(Combo->ItemIndex(), 0);
        EXPECT_EQ(Combo->Items()->Count(), 3);
        // "Item1" was preselected at index 0, so one press of Down moves to index 1 and Execute
        // gives "Item2".
        vexa_test::PressKey(VK_DOWN);
        vexa_test::Click(RowButton(F, "OK"));
    });
    String Value;
    EXPECT_EQ(TVexaDialogs::Input("C", "T", "X", itComboList)
                  .Value("Item1", {"Item1", "Item2", "Item3"})
                  .Buttons({tcbOk, tcbCancel})
                  .Execute(Value),
              mrOk);
    EXPECT_EQ(Value, "Item2");
}

TEST_F(DialogsBuilders, ExecuteGivesTheEditedTextAlsoAfterCancel) {
    WhenDialog([](TVexaCustomDialogTemplate* F) {
        // End puts the caret behind the existing text first, so that typing appends to "Text"
        // instead of replacing or splitting it.
        vexa_test::PressKey(VK_END);
        vexa_test::TypeText(" edited");
        vexa_test::Click(RowButton(F, "Cancel"));
    });
    // The old content shows that Value is overwritten even when the user cancels. A caller who
    // wants to drop cancelled input must look at the returned result, not at Value.
    String Value = "stale";
    EXPECT_EQ(TVexaDialogs::Input("C", "T", "X").Value("Text").Buttons({tcbOk, tcbCancel}).Execute(Value),
              mrCancel);
    EXPECT_EQ(Value, "Text edited");
}

TEST_F(DialogsBuilders, ADateRunGivesTheDateAndAnythingElseRaises) {
    // The day has no time part, so the exact comparison below also demands that the picker adds
    // none.
    const TDateTime Day = EncodeDate(2026, 7, 4);
    WhenDialog([](TVexaCustomDialogTemplate* F) { vexa_test::Click(RowButton(F, "OK")); });
    TDateTime Picked = 0;
    EXPECT_EQ(TVexaDialogs::Input("C", "T", "X", itDateTimePicker).Value(Day).Button(tcbOk).Execute(Picked), mrOk);
    EXPECT_EQ(Picked, Day);

    WhenDialog([](TVexaCustomDialogTemplate* F) { vexa_test::Click(RowButton(F, "OK")); });
    // This input is a plain edit. The dialog still runs and closes with OK, and the error comes
    // from turning its text into a date, so the run needs its click like any other.
    EXPECT_THROW(TVexaDialogs::Input("C", "T", "X").Value("no date").Button(tcbOk).Execute(Picked), EConvertError);
}

TEST_F(DialogsBuilders, InputFlagsGoThroughTheEightFlagSet) {
    TVexaDialogs::TInputBuilder B = TVexaDialogs::Input("C", "T", "X", itEdit, tdiShield);
    TVexaInputDialog* D = B.Dialog()();
    EXPECT_EQ(D->MainIcon(), tdiShield);
    // The qualified call uses the base class setter to plant two flags. The builder calls after it
    // write the flags through the input dialog's smaller set, where these two do not survive, so
    // just the two flags set by the builder remain. A task dialog keeps such earlier flags.
    D->TVexaCustomTaskDialog::SetFlags({tdfUseCommandLinks, tdfShowProgressBar});
    B.Verification("Sure", true).ExpandableInfo("More", true);
    EXPECT_EQ(D->TVexaCustomTaskDialog::Flags(), (TVexaTaskDialogFlags{tdfVerificationFlagChecked, tdfExpandedByDefault}));
    TStringList Items;
    Items.Add("A");
    B.Value("A", &Items);
    EXPECT_EQ(D->InputItems()->Count(), 1);
    EXPECT_EQ(D->InputValue(), "A");
}

// A task builder's dialog runs where DialogsPlatformMode says; an input builder's always
// runs in the emulation.
TEST_F(DialogsBuilders, TheTaskBuilderFollowsTheGlobalPlatformMode) {
    vexa_test::FakeTaskDialogService Service;
    // The service is answered with the identifier of the first button on the page, but Execute
    // returns that button's modal result, 42. The dialog has to translate one into the other.
    Service.OnShow = [](vexa_test::FakeTaskDialogService& S) { S.ClickButton(S.Pages().back().Buttons.at(0).Id); };
    EXPECT_EQ(TVexaDialogs::Task("C", "T", "On the platform").Button("Go", 42).Execute(), 42);
    EXPECT_EQ(Service.Calls(), 1);

    // The mode is a global shared with other tests. The result is kept in a variable so that
    // tdmAuto is back in place before anything is checked or the next dialog runs.
    DialogsPlatformMode = tdmNever;
    WhenDialog([](TVexaCustomDialogTemplate* F) { vexa_test::Click(RowButton(F, "Go")); });
    const TModalResult Emulated = TVexaDialogs::Task("C", "T", "In the emulation").Button("Go", 42).Execute();
    DialogsPlatformMode = tdmAuto;
    EXPECT_EQ(Emulated, 42);
    WhenDialog([](TVexaCustomDialogTemplate* F) { vexa_test::Click(RowButton(F, "OK")); });
    EXPECT_EQ(TVexaDialogs::Input("C", "T", "Always emulated").Button(tcbOk).Execute(), mrOk);
    // The count is still 1: the tdmNever run did not reach the service, and neither did the input
    // dialog, although the mode was tdmAuto again by then.
    EXPECT_EQ(Service.Calls(), 1);
}
