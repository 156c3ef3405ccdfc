// Pictures of input dialogs, a message dialog and a builder-made dialog, saved to
// build/screens/ for looking at them; each also checks that nothing is cut off and
// that an input control lines up with the content text.
#include <gtest/gtest.h>

#include <optional>

#include "DialogTemplateTestSupport.h"
#include "DialogsServicesTestSupport.h"
#include "Snapshot.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;

namespace {

// Opens real dialogs one after the other, checks their layout and writes a picture of each. A
// scene calls ShootNext first and then the dialog, which blocks; the queued callback measures the
// form, saves the picture and presses Escape so that the call returns. Every dialog therefore
// needs its own ShootNext just before it. For input dialogs the callback also compares the
// control's place with the content text, in screen coordinates because the two need not share a
// parent. The last test saves nothing: it renders the form into a bitmap and compares pixels.
void ExpectInputInTheTextColumn(TVexaCustomDialogTemplate* F) {
    TControl* Input = F->InputPanel()->ControlCount() > 0 ? F->InputPanel()->Controls(0) : nullptr;
    ASSERT_NE(Input, nullptr);
    const TPoint InputAt = Input->ClientToScreen({0, 0});
    const TPoint ContentAt = F->ContentLabel()->ClientToScreen({0, 0});
    EXPECT_EQ(InputAt.X, ContentAt.X);
    EXPECT_GT(InputAt.Y, ContentAt.Y + F->ContentLabel()->Height());
    // The control ends where the panel's right padding starts; a template panel sizes
    // itself to its markup within that room.
    if (dynamic_cast<TVexaTaskHTMLPanel*>(Input))
        EXPECT_LE(Input->Width(), F->InputPanel()->ClientWidth() - 10);
    else
        EXPECT_EQ(Input->Width(), F->InputPanel()->ClientWidth() - 10);
}

// Saves the next emulated dialog's picture and closes it.
void ShootNext(const String& Name, bool HasInput) {
    // Name and HasInput are captured by value because the callback runs after ShootNext has
    // returned, when references to its parameters would dangle.
    services_test::WhenDialog([Name, HasInput](TVexaCustomDialogTemplate* F) {
        // Lets waiting window events run first, so that the checks and the picture see the form
        // laid out.
        vexa_test::ProcessEvents(20);
        template_test::ExpectNothingClipped(F);
        if (HasInput) ExpectInputInTheTextColumn(F);
        vexa_test::SaveSnapshot(F, Name);
        // Comes last because the form has to be open for the checks and the snapshot. It also
        // means these scenes end without the input being accepted.
        vexa_test::PressKey(VK_ESCAPE);
    });
}

} // namespace

TEST(DialogsScreens, AnInputDialogOfEachType) {
    struct Case {
        TVexaInputDialogType Type;
        const char* Name;
        const char* Value;
    };
    // Name becomes the picture's name, so it has to differ from row to row. "Somewhere else" is
    // not among the cities added below, while "Berlin" is: the editable combo is shown with free
    // text, the fixed list with one of its entries.
    const Case Cases[] = {
        {itEdit, "input-edit", "Ada Lovelace"},
        {itMemo, "input-memo", "First line\r\nSecond line"},
        {itComboEdit, "input-combo-edit", "Somewhere else"},
        {itComboList, "input-combo-list", "Berlin"},
        {itDateTimePicker, "input-date", ""},
        {itPassword, "input-password", "hunter2"},
    };
    for (const Case& C : Cases) {
        TVexaInputDialog Dialog(nullptr);
        Dialog.SetCaption("Vexa Parlura demo");
        Dialog.SetTitle("Tell us a little more");
        Dialog.SetText("The value is kept for the next time you open the program.");
        Dialog.SetInputType(C.Type);
        // The cities go in before the value, so a fixed list already holds "Berlin" when it is
        // asked to show it.
        for (const char* City : {"Amsterdam", "Berlin", "Copenhagen"}) Dialog.InputItems()->Add(City);
        Dialog.SetInputValue(C.Value);
        ShootNext(C.Name, true);
        Dialog.Execute();
    }
}

TEST(DialogsScreens, AnErrorWithYesNoCancel) {
    ShootNext("message-error-yes-no-cancel", false);
    TVexaDialogs::MessageDlg("The file could not be saved. Do you want to try another folder?", mtError,
                             {mbYes, mbNo, mbCancel}, 0);
}

TEST(DialogsScreens, ABuilderMadeDialogUnderADarkStyle) {
    template_test::TStyleScope Dark(true);
    // Stops here when the dark style is not in force, as the picture would otherwise show the
    // wrong look under the name "builder-dark".
    ASSERT_TRUE(Dark.Active());
    // Has to come before the chain below, because the Execute at its end blocks until the dialog
    // is closed.
    ShootNext("builder-dark", false);
    TVexaDialogs::Task("Vexa Parlura demo", "Install the update now?", "The program restarts when it is done.",
                       tdiShield)
        .Button("Install now", 100, true)
        .Button("Later", 101)
        .Buttons({tcbCancel})
        .RadioButtons({"For me", "For everyone"}, 0)
        .ExpandableInfo("Version 2.4.1, 12 MB.")
        .Verification("Always install updates")
        .Footer("Updates are checked once a day.", tdiInformation)
        .Execute();
}

TEST(DialogsScreens, ATemplateWithEmbeddedControls) {
    TVexaInputDialog Dialog(nullptr);
    Dialog.SetCaption("Vexa Parlura demo");
    Dialog.SetInputType(itTemplate);
    // Text and controls share one markup. Both edits follow an indent to the same absolute
    // position, 180, so they line up although the texts before them differ in length.
    Dialog.SetTemplateHtml(
        "<font size=+1><b>Please enter new password</b></font><br><br>"
        "Please type new password <IND width=\"180\" pos=\"abs\">"
        "<control vclclass=\"TEdit\" PasswordChar=\"*\" width=100 height=18 tag=1><br><br>"
        "Retype password <IND width=\"180\" pos=\"abs\">"
        "<control vclclass=\"TEdit\" PasswordChar=\"*\" width=100 height=18><br><br>"
        "<control vclclass=\"TCheckBox\" width=18 height=18> Show the password while typing<br>");
    // The handler sees controls of more than one class; the cast picks the edits and passes over
    // the check box. It is set before Execute so that it is in place when the controls are made.
    Dialog.SetOnTemplateControlCreated([](TObject*, TControl* C) {
        if (auto* Edit = dynamic_cast<TEdit*>(C)) Edit->SetText("secret");
    });
    // Counts as having an input: the template panel is the first control of the input panel and is
    // held to the looser width rule, at most the room available.
    ShootNext("input-template", true);
    Dialog.Execute();
}

// Every input type and the common message dialogs under the system style and a dark one,
// for looking at side by side.
TEST(DialogsScreens, EachInputTypeAndMessageUnderTheSystemAndADarkStyle) {
    const TVexaInputDialogType Types[] = {itEdit, itMemo, itComboEdit, itComboList, itDateTimePicker, itPassword};
    // Runs parallel to Types: both are read with the same index, so a new type needs its name at
    // the same place.
    const char* TypeNames[] = {"edit", "memo", "combo-edit", "combo-list", "date", "password"};
    for (bool Dark : {false, true}) {
        // Filled only in the dark round, so the other one runs without any style scope. It ends
        // with each round, before the next begins.
        std::optional<template_test::TStyleScope> Style;
        if (Dark) {
            Style.emplace(true);
            ASSERT_TRUE(Style->Active());
        }
        // Keeps the two rounds apart in the picture names: the memo becomes
        // "qa-windows-input-memo" and then "qa-dark-input-memo".
        const String Prefix = String("qa-") + (Dark ? "dark-" : "windows-");
        for (size_t I = 0; I < std::size(Types); ++I) {
            TVexaInputDialog Dialog(nullptr);
            Dialog.SetCaption("Vexa Parlura demo");
            Dialog.SetTitle("Where do you live?");
            Dialog.SetText("Pick or type the city.");
            Dialog.SetInputType(Types[I]);
            for (const char* City : {"Amsterdam", "Berlin", "Copenhagen"}) Dialog.InputItems()->Add(City);
            // "Berlin" is no date, so the date picker is not given it.
            Dialog.SetInputValue(Types[I] == itDateTimePicker ? String() : String("Berlin"));
            Dialog.SetVerificationText("Remember my answer");
            ShootNext(Prefix + "input-" + TypeNames[I], true);
            Dialog.Execute();
        }
        // The three message dialogs follow the six input types, which makes nine pictures per
        // round and eighteen in all.
        ShootNext(Prefix + "message-warning-ok-cancel", false);
        TVexaDialogs::MessageDlg("The document has unsaved changes.", mtWarning, {mbOK, mbCancel, mbHelp}, 0);
        ShootNext(Prefix + "message-confirm-all", false);
        TVexaDialogs::MessageDlg("Replace the existing file \"report.txt\"?", mtConfirmation,
                                 {mbYes, mbNo, mbYesToAll, mbNoToAll, mbCancel}, 0);
        ShootNext(Prefix + "show-message", false);
        TVexaDialogs::ShowMessage("Done.");
    }
}

// The room around the input control is part of the content area: under a style it has
// the content's colour, not the style's panel colour.
TEST(DialogsScreens, TheInputControlSitsOnTheContentColour) {
    for (bool Dark : {false, true}) {
        template_test::TStyleScope Style(Dark);
        ASSERT_TRUE(Style.Active());
        TVexaInputDialog Dialog(nullptr);
        Dialog.SetText("Your name:");
        services_test::WhenDialog([&](TVexaCustomDialogTemplate* F) {
            vexa_test::ProcessEvents(20);
            TBitmap Picture;
            vexa_test::RenderControl(F, Picture);
            TPanel* Panel = F->InputPanel();
            const int Y = Panel->Top() + Panel->Height() / 2;
            // Taken 3 pixels left of the panel, at half its height, as the reference for the
            // content colour.
            const TColor Content = Picture.GetPixel(Panel->Left() - 3, Y);
            // Lands in the 10 pixels kept free at the panel's right. With the panel at 20 and 300
            // wide, the control ends at 310 and this reads x = 315, while the reference was read
            // at 17.
            EXPECT_EQ(Picture.GetPixel(Panel->Left() + Panel->Width() - 5, Y), Content) << (Dark ? "dark" : "light");
            vexa_test::PressKey(VK_ESCAPE);
        });
        Dialog.Execute();
    }
}
