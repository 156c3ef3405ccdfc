// The running emulated task dialog: notifications and their answers, closing, keys,
// the clipboard text, the callback timer, the messages, navigation and failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "DialogTemplateTestSupport.h"
#include "LeakCheck.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using namespace template_test;

namespace {

// Matches the whole caption, accelerator sign included, which is why callers ask for "&Yes" and
// "&No" but for plain "OK" and "Cancel". The result is nullptr when no caption is equal, and
// callers use it unchecked.
TButton* CommonButton(TVexaCustomDialogTemplate* F, const String& Caption) {
    for (TButton* B : F->CommonButtons())
        if (B->Caption() == Caption) return B;
    return nullptr;
}

// The send is synchronous: the form has handled the message, and any callback it caused has
// returned, before the next line of a test runs. The checks placed right after a send depend on
// that.
LRESULT Send(TVexaCustomDialogTemplate* F, UINT Msg, WPARAM W, LPARAM L) { return SendMessage(F->Handle(), Msg, W, L); }

// The message carries only a bare pointer to the UTF-16 text. Wide lives until this function
// returns, which is long enough for a send; a posted message would be handled after the buffer is
// gone.
LRESULT SendText(TVexaCustomDialogTemplate* F, UINT Msg, WPARAM Element, const String& Text) {
    const std::u16string Wide = Utf8ToUtf16(Text);
    return Send(F, Msg, Element, reinterpret_cast<LPARAM>(Wide.c_str()));
}

} // namespace

TEST(DialogTemplateRuntime, APlainRunReportsItsPageAndTheClosingButton) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Content("Text").Common(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON);
    const TRunResult R = RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        // Both creation notifications have already been answered when the modal action starts, in
        // this order and with nothing else between them.
        EXPECT_EQ(Rec.Codes(), (std::vector<UINT>{TDN_DIALOG_CONSTRUCTED, TDN_CREATED}));
        EXPECT_EQ(Rec.Form, F);
        vexa_test::Click(CommonButton(F, "OK"));
    });
    EXPECT_EQ(R.Result, S_OK);
    EXPECT_EQ(R.Button, IDOK);
    // The page has neither radio buttons nor a verification box, so these two results come back as
    // 0 and FALSE.
    EXPECT_EQ(R.Radio, 0);
    EXPECT_EQ(R.Verified, FALSE);
    EXPECT_EQ(Rec.Codes(),
              (std::vector<UINT>{TDN_DIALOG_CONSTRUCTED, TDN_CREATED, TDN_BUTTON_CLICKED, TDN_DESTROYED}));
}

TEST(DialogTemplateRuntime, ARefusedClickKeepsTheDialogOpenAndTheSameButtonReportsAgain) {
    TRecorder Rec;
    int Refusals = 1;
    // The order of the two conditions matters: Refusals is only counted down for button clicks, so
    // the creation notifications do not use it up. The first click sees 1 > 0 and gets S_FALSE,
    // the second sees 0 > 0 and gets S_OK.
    Rec.Answer = [&](UINT Code, WPARAM) { return Code == TDN_BUTTON_CLICKED && Refusals-- > 0 ? S_FALSE : S_OK; };
    TPage Page(&Rec);
    Page.Common(TDCBF_OK_BUTTON);
    const TRunResult R = RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        vexa_test::Click(CommonButton(F, "OK"));
        EXPECT_TRUE(F->Visible());
        // A refused click still leaves its id behind as the result. The second click therefore
        // stores a value that is already there, and it has to be reported all the same.
        EXPECT_EQ(F->ResultButton(), IDOK);
        vexa_test::Click(CommonButton(F, "OK"));
    });
    EXPECT_EQ(R.Button, IDOK);
    EXPECT_EQ(Rec.Of(TDN_BUTTON_CLICKED), (std::vector<WPARAM>{IDOK, IDOK}));
}

TEST(DialogTemplateRuntime, EveryWayOfClosingTheWindowReportsCancelOnce) {
    // Each row is one way to close, and Name is printed with a failed check to tell which row it
    // was. CancelButton chooses the page the row runs on.
    struct Case { const char* Name; bool CancelButton; std::function<void(TVexaCustomDialogTemplate*)> Close; };
    const Case Cases[] = {
        {"Esc with a Cancel button", true, [](TVexaCustomDialogTemplate*) { vexa_test::PressKey(VK_ESCAPE); }},
        {"Esc without one", false, [](TVexaCustomDialogTemplate*) { vexa_test::PressKey(VK_ESCAPE); }},
        {"Alt+F4", false, [](TVexaCustomDialogTemplate*) { vexa_test::PressKey(VK_F4, {ssAlt}); }},
        {"close box", false, [](TVexaCustomDialogTemplate* F) { Send(F, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", false, [](TVexaCustomDialogTemplate* F) { Send(F, WM_CLOSE, 0, 0); }},
    };
    for (const Case& C : Cases) {
        TRecorder Rec;
        TPage Page(&Rec);
        // The Yes and No page has no button with the id IDCANCEL, so those rows show that closing
        // reports this id even when no such button exists.
        Page.Common(C.CancelButton ? TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON : TDCBF_YES_BUTTON | TDCBF_NO_BUTTON);
        const TRunResult R = RunPage(Page, C.Close);
        EXPECT_EQ(R.Button, IDCANCEL) << C.Name;
        // Comparing with a list of exactly one entry also catches a path that reports twice, for
        // example once for the key and again for the close message it leads to.
        EXPECT_EQ(Rec.Of(TDN_BUTTON_CLICKED), std::vector<WPARAM>{IDCANCEL}) << C.Name;
    }
}

TEST(DialogTemplateRuntime, AClickOrCloseAcceptedOnCreationEndsTheDialogBeforeItShows) {
    struct Case { const char* Name; UINT Msg; WPARAM WParam; int Button; };
    for (const Case& C : {Case{"click", TDM_CLICK_BUTTON, IDNO, IDNO}, Case{"close", WM_CLOSE, 0, IDCANCEL}}) {
        TRecorder Rec;
        Rec.Answer = [&](UINT Code, WPARAM) -> HRESULT {
            // The send re-enters this same handler: the form reports TDN_BUTTON_CLICKED while
            // TDN_CREATED is still being answered, and that inner call gets S_OK. So the dialog is
            // already accepted as closed when creation ends.
            if (Code == TDN_CREATED) Send(Rec.Form, C.Msg, C.WParam, 0);
            return S_OK;
        };
        TPage Page(&Rec);
        Page.Common(TDCBF_YES_BUTTON | TDCBF_NO_BUTTON);
        bool Shown = false;
        // This action is expected never to run. If the dialog does show, it notes the fact and
        // presses Esc, so that the test fails instead of waiting for input.
        vexa_test::WhenModal([&](TCustomForm*) {
            Shown = true;
            vexa_test::PressKey(VK_ESCAPE);
        });
        // Starts at -1, an id neither row expects, so a call that returns S_OK without filling in
        // the button is noticed.
        int Button = -1;
        EXPECT_EQ(TemplateTaskDialogIndirect(&Page.C, &Button, nullptr, nullptr), S_OK) << C.Name;
        EXPECT_FALSE(Shown) << C.Name;
        // The action is still waiting because no modal loop took it, which confirms from the other
        // side that the dialog never showed.
        EXPECT_EQ(vexa_test::PendingModalActions(), 1) << C.Name;
        // A leftover action would be run by the next dialog, in the next row or in a later test,
        // and it refers to the local Shown of this pass.
        vexa_test::DropPendingModalActions();
        EXPECT_EQ(Button, C.Button) << C.Name;
        EXPECT_EQ(Rec.Codes(), (std::vector<UINT>{TDN_DIALOG_CONSTRUCTED, TDN_CREATED, TDN_BUTTON_CLICKED,
                                                  TDN_DESTROYED})) << C.Name;
    }

    // A click the callback refuses leaves the dialog to show as usual.
    TRecorder Rec;
    Rec.Answer = [&](UINT Code, WPARAM) -> HRESULT {
        if (Code == TDN_CREATED) Send(Rec.Form, TDM_CLICK_BUTTON, IDNO, 0);
        // The recorder has to note a notification before it asks for the answer, since the count
        // includes the click being answered. The click sent on creation makes it 1 and is refused;
        // the later click on Yes makes it 2 and is accepted.
        return Code == TDN_BUTTON_CLICKED && Rec.Of(TDN_BUTTON_CLICKED).size() == 1 ? S_FALSE : S_OK;
    };
    TPage Page(&Rec);
    Page.Common(TDCBF_YES_BUTTON | TDCBF_NO_BUTTON);
    const TRunResult R = RunPage(Page, [](TVexaCustomDialogTemplate* F) { vexa_test::Click(CommonButton(F, "&Yes")); });
    EXPECT_EQ(R.Button, IDYES);
}

TEST(DialogTemplateRuntime, F1AsksForHelp) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Content("Text").Common(TDCBF_OK_BUTTON);
    RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        vexa_test::PressKey(VK_F1);
        // The key produces one help notification and leaves the dialog open.
        EXPECT_EQ(Rec.Of(TDN_HELP).size(), 1u);
        EXPECT_TRUE(F->Visible());
        vexa_test::PressKey(VK_F1, {ssShift});   // F1 with a modifier is another key
        EXPECT_EQ(Rec.Of(TDN_HELP).size(), 1u);
        vexa_test::Click(CommonButton(F, "OK"));
    });
    // Counted once more after the run, so that closing with OK is shown not to ask for help
    // either.
    EXPECT_EQ(Rec.Of(TDN_HELP).size(), 1u);
}

TEST(DialogTemplateRuntime, TheCallbackCanRefuseClosingTheWindow) {
    TRecorder Rec;
    bool Allow = false;
    // Allow is captured by reference, so changing it from the modal action changes the answers of
    // the dialog that is already running.
    Rec.Answer = [&](UINT Code, WPARAM) { return Code == TDN_BUTTON_CLICKED && !Allow ? S_FALSE : S_OK; };
    TPage Page(&Rec);
    Page.Common(TDCBF_OK_BUTTON);
    const TRunResult R = RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        vexa_test::PressKey(VK_ESCAPE);
        EXPECT_TRUE(F->Visible());
        Allow = true;
        // The second attempt takes another route than the first, the close box instead of Esc, and
        // both have to pass through the same callback.
        Send(F, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(R.Button, IDCANCEL);
    // The refused attempt is in the list as well: the callback is asked each time, and its answer
    // decides only whether the dialog ends.
    EXPECT_EQ(Rec.Of(TDN_BUTTON_CLICKED), (std::vector<WPARAM>{IDCANCEL, IDCANCEL}));
}

TEST(DialogTemplateRuntime, CtrlCCopiesTheDialogTextAndOtherChordsCopyNothing) {
    const String D = "---------------------------";
    // The text keeps the markup of the labels: the tags of the instruction stay as they are, and
    // the line break in the content appears as a br tag. The button captions share one line,
    // parted by a space. The two empty sections at the end keep their separators.
    const String Expected = D + "\r\nTitle\r\n" + D + "\r\nMain <b>instruction</b>\r\n" + D + "\r\nLine one<br>two\r\n" +
                            D + "\r\nOK Cancel\r\n" + D + "\r\n\r\n" + D + "\r\n\r\n" + D;
    struct Case { Word Key; TShiftState Shift; bool Copies; };
    const Case Cases[] = {{'C', {ssCtrl}, true}, {VK_INSERT, {ssCtrl}, true}, {'C', {ssCtrl, ssShift}, false},
                          {'C', {}, false}};
    for (const Case& C : Cases) {
        TRecorder Rec;
        TPage Page(&Rec);
        Page.Title("Title").Instruction("Main <b>instruction</b>").Content("Line one\r\ntwo");
        Page.Common(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON);
        RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
            // The marker makes both outcomes visible. A chord that copies must replace it, a chord
            // that does not must leave it, and text copied by an earlier row cannot pass for this
            // one's.
            Clipboard()->SetAsText("untouched");
            vexa_test::PressKey(C.Key, C.Shift);
            EXPECT_EQ(vexa_test::ClipboardText(), C.Copies ? Expected : String("untouched"));
            // Asked from the form directly, the text is the same in each row, so a chord that
            // copies nothing is not explained by an empty dialog text.
            EXPECT_EQ(F->DialogText(), Expected);
            vexa_test::PressKey(VK_ESCAPE);
        });
    }
}

TEST(DialogTemplateRuntime, TheTimerTicksEvery200MillisecondsAndANonZeroAnswerRestartsTheCount) {
    TRecorder Rec;
    std::vector<DWORD> Reported;
    std::vector<DWORD> Seen;   // when each tick arrived
    Rec.Answer = [&](UINT Code, WPARAM W) -> HRESULT {
        if (Code != TDN_TIMER) return S_OK;
        Reported.push_back(static_cast<DWORD>(W));
        Seen.push_back(GetTickCount());
        // Posting lets this callback return first; the close is handled afterwards by the message
        // loop. It is what ends the dialog, as the modal action of this test does nothing.
        if (Reported.size() == 3) PostMessage(Rec.Form->Handle(), WM_CLOSE, 0, 0);
        // The second tick restarts the count.
        return Reported.size() == 2 ? S_FALSE : S_OK;
    };
    TPage Page(&Rec);
    Page.Flags(TDF_CALLBACK_TIMER).Common(TDCBF_OK_BUTTON);
    RunPage(Page, [](TVexaCustomDialogTemplate*) {});
    // The checks below index up to the third entry of both lists, so the test has to stop here if
    // fewer ticks came.
    ASSERT_EQ(Reported.size(), 3u);
    // Each tick reports the time since the count began, whatever the machine's load
    // (how late a tick comes depends on the load, so no absolute time is asserted):
    // between the first two ticks the count ran on, after the second it started again.
    EXPECT_GT(Reported[0], 0u);
    // With ticks at 200 and 400 ms the reports are 200 and 400, and both differences are 200. The
    // margin of 30 ms covers the coarse steps of GetTickCount and the time between the form's
    // reading of the clock and the one in the callback.
    EXPECT_NEAR(double(Reported[1] - Reported[0]), double(Seen[1] - Seen[0]), 30);
    // With a third tick at 600 ms, the restarted count reports 200, which equals 600 - 400.
    // Without the restart it would report 600 and miss by far.
    EXPECT_NEAR(double(Reported[2]), double(Seen[2] - Seen[1]), 30);
    EXPECT_LT(Reported[2], Reported[1]);
}

TEST(DialogTemplateRuntime, NavigationFromAClickReplacesThePage) {
    TRecorder Rec;
    // Declared ahead of the handler and the run, because the navigation message passes the address
    // of its record; the page stays alive as long as the dialog does.
    TPage Second(&Rec);
    Second.Title("Step 2").Instruction("Second page").Button(300, "Finish").Common(TDCBF_CANCEL_BUTTON);
    TButton* OldNext = nullptr;
    Rec.Answer = [&](UINT Code, WPARAM W) -> HRESULT {
        if (Code == TDN_BUTTON_CLICKED && W == 100) {
            SendMessage(Rec.Form->Handle(), TDM_NAVIGATE_PAGE, 0, reinterpret_cast<LPARAM>(&Second.C));
            // Refusing the click keeps the dialog open on its new page. With S_OK the click on
            // Next would go on to end the dialog with 100 as its button.
            return S_FALSE;
        }
        return S_OK;
    };
    TPage First(&Rec);
    First.Title("Step 1").Instruction("First page").Button(100, "Next").Common(TDCBF_CANCEL_BUTTON);
    const TRunResult R = RunPage(First, [&](TVexaCustomDialogTemplate* F) {
        // Taken before the click, because after the navigation index 0 belongs to the button of
        // the second page.
        OldNext = dynamic_cast<TButton*>(F->CustomButtons()[0]);
        vexa_test::Click(OldNext);
        // The old button must still be a living object here. Its own click was running when the
        // page was replaced, so it is hidden and set aside rather than deleted under its caller.
        EXPECT_FALSE(OldNext->Visible());
        EXPECT_EQ(F->Caption(), "Step 2");
        EXPECT_EQ(F->MainInstructionLabel()->GetCaption(), "Second page");
        // These are the two buttons of the first page, Next and Cancel, waiting to be freed.
        EXPECT_EQ(F->GarbageList().size(), 2u);
        // Emptied first, so that the two searches below can only see what this key press copies.
        Clipboard()->SetAsText("");
        vexa_test::PressKey('C', {ssCtrl});
        EXPECT_NE(vexa_test::ClipboardText().find("\r\nFinish Cancel\r\n"), String::npos);
        EXPECT_EQ(vexa_test::ClipboardText().find("Next"), String::npos);
        // This button has the id 300, so the handler falls through to S_OK and the dialog closes.
        vexa_test::Click(F->CustomButtons()[0]);
    });
    EXPECT_EQ(R.Button, 300);
    // The new page reports its construction and creation again before TDN_NAVIGATED. TDN_DESTROYED
    // comes a single time at the end, as navigation replaces the page and not the dialog.
    EXPECT_EQ(Rec.Codes(), (std::vector<UINT>{TDN_DIALOG_CONSTRUCTED, TDN_CREATED, TDN_BUTTON_CLICKED,
                                              TDN_DIALOG_CONSTRUCTED, TDN_CREATED, TDN_NAVIGATED,
                                              TDN_BUTTON_CLICKED, TDN_DESTROYED}));
}

TEST(DialogTemplateRuntime, RepeatedNavigationFreesOlderPagesButNeverTheClickedButton) {
    TRecorder Rec;
    // The page carries the same id 100 as the first one, so clicking its button navigates again,
    // this time from the page to a fresh copy of itself.
    TPage Next(&Rec);
    Next.Button(100, "Again").Common(TDCBF_CANCEL_BUTTON);
    int Navigations = 0;
    Rec.Answer = [&](UINT Code, WPARAM W) -> HRESULT {
        if (Code != TDN_BUTTON_CLICKED || W != 100) return S_OK;
        // Twice from inside one click: the second frees the first's leftovers.
        SendMessage(Rec.Form->Handle(), TDM_NAVIGATE_PAGE, 0, reinterpret_cast<LPARAM>(&Next.C));
        SendMessage(Rec.Form->Handle(), TDM_NAVIGATE_PAGE, 0, reinterpret_cast<LPARAM>(&Next.C));
        // Counts the clicks that navigated, not the messages: two clicks give 2 although four
        // messages are sent.
        ++Navigations;
        return S_FALSE;
    };
    TPage First(&Rec);
    First.Button(100, "Go").Common(TDCBF_CANCEL_BUTTON);
    RunPage(First, [&](TVexaCustomDialogTemplate* F) {
        vexa_test::Click(F->CustomButtons()[0]);
        // The button has to be looked up again, since the first click replaced the whole set.
        vexa_test::Click(F->CustomButtons()[0]);
        EXPECT_EQ(Navigations, 2);
        // Only the buttons of the page before the current one are left.
        EXPECT_LE(F->GarbageList().size(), 3u);
        vexa_test::PressKey(VK_ESCAPE);
    });
}

TEST(DialogTemplateRuntime, EnableButtonMessagesGreyOutButtons) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Button(100, "Custom").Common(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON).Radio(200, "A").Radio(201, "B");
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        // The first parameter is the button's id and the second its new state, 0 for disabled.
        // Common and custom buttons are reached through the same message.
        Send(F, TDM_ENABLE_BUTTON, IDCANCEL, 0);
        EXPECT_FALSE(CommonButton(F, "Cancel")->Enabled());
        EXPECT_TRUE(CommonButton(F, "OK")->Enabled());
        Send(F, TDM_ENABLE_BUTTON, 100, 0);
        EXPECT_FALSE(F->CustomButtons()[0]->Enabled());
        Send(F, TDM_ENABLE_BUTTON, 555, 0);   // nobody has it
        // Radio buttons have a message of their own, and the neighbour with the id 200 must stay
        // enabled.
        Send(F, TDM_ENABLE_RADIO_BUTTON, 201, 0);
        EXPECT_FALSE(F->RadioButtons()[1]->Enabled());
        EXPECT_TRUE(F->RadioButtons()[0]->Enabled());
        Send(F, TDM_ENABLE_BUTTON, IDCANCEL, 1);
        EXPECT_TRUE(CommonButton(F, "Cancel")->Enabled());
        Send(F, TDM_CLICK_BUTTON, IDOK, 0);
    });
    // Only the final click is reported. Changing the enabled state, or naming an id that no button
    // has, must not produce a click notification.
    EXPECT_EQ(Rec.Of(TDN_BUTTON_CLICKED), std::vector<WPARAM>{IDOK});
}

TEST(DialogTemplateRuntime, ProgressBarMessagesSetRangePositionStateAndMarquee) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Flags(TDF_SHOW_PROGRESS_BAR).Content("Working");
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        TVexaProgressBar* Bar = F->ProgressBar();
        EXPECT_TRUE(Bar->Visible());
        // The bar is placed 13 pixels below the content label.
        EXPECT_EQ(Bar->Top(), Bottom(F->ContentLabel()) + 13);
        // The low word holds the minimum and the high word the maximum. The range is sent before
        // the position because 250 has to lie inside it.
        Send(F, TDM_SET_PROGRESS_BAR_RANGE, 0, MAKELPARAM(10, 500));
        Send(F, TDM_SET_PROGRESS_BAR_POS, 250, 0);
        EXPECT_EQ(Bar->Min(), 10);
        EXPECT_EQ(Bar->Max(), 500);
        EXPECT_EQ(Bar->Position(), 250);
        struct Step { WPARAM State; TProgressBarState Expected; };
        // The normal state comes last, so that the step back from an error or a pause is checked
        // too, and the marquee below starts from it.
        for (const Step& S : {Step{PBST_ERROR, pbsError}, Step{PBST_PAUSED, pbsPaused}, Step{PBST_NORMAL, pbsNormal}}) {
            Send(F, TDM_SET_PROGRESS_BAR_STATE, S.State, 0);
            EXPECT_EQ(Bar->State(), S.Expected);
        }
        Send(F, TDM_SET_PROGRESS_BAR_MARQUEE, 1, 30);
        EXPECT_TRUE(Bar->Marquee());
        EXPECT_EQ(Bar->MarqueeSpeed(), 30u);
        // The speed is passed again unchanged, so the first parameter alone is what turns the
        // marquee off.
        Send(F, TDM_SET_PROGRESS_BAR_MARQUEE, 0, 30);
        EXPECT_FALSE(Bar->Marquee());
        vexa_test::PressKey(VK_ESCAPE);
    });
}

TEST(DialogTemplateRuntime, ClickMessagesSetTheStateBeforeReportingIt) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Verification("Remember").Radio(200, "A").Radio(201, "B");
    const TRunResult R = RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        // The first parameter is the wanted state rather than a request to toggle, so sending it a
        // second time leaves the box checked.
        Send(F, TDM_CLICK_VERIFICATION, 1, 0);
        EXPECT_TRUE(F->Verification()->Checked());
        Send(F, TDM_CLICK_VERIFICATION, 1, 0);   // unchanged, still reported
        Send(F, TDM_CLICK_RADIO_BUTTON, 201, 0);
        EXPECT_TRUE(F->RadioButtons()[1]->Checked());
        EXPECT_FALSE(F->RadioButtons()[0]->Checked());
        Send(F, TDM_CLICK_RADIO_BUTTON, 999, 0);   // nobody has it
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Rec.Of(TDN_VERIFICATION_CLICKED), (std::vector<WPARAM>{1, 1}));
    // The message for 999 leaves no trace here: an id without a radio button selects nothing and
    // reports nothing.
    EXPECT_EQ(Rec.Of(TDN_RADIO_BUTTON_CLICKED), std::vector<WPARAM>{201});
    // The dialog was closed with Esc, yet both states are still handed back; cancelling does not
    // reset them.
    EXPECT_EQ(R.Verified, TRUE);
    EXPECT_EQ(R.Radio, 201);
}

TEST(DialogTemplateRuntime, UserClicksOnRadioButtonsCheckBoxAndLinksAreReported) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Content("See <a href=\"https://example.org/x\">this</a>").Verification("Remember").Radio(200, "A").Radio(201, "B");
    const TRunResult R = RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        vexa_test::Click(F->RadioButtons()[1]);
        vexa_test::Click(F->Verification());
        // Raises the label's link event directly, so the test needs no knowledge of where the link
        // text is drawn.
        F->ContentLabel()->TriggerLinkClickEvent(F->ContentLabel(), "https://example.org/x");
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Rec.Of(TDN_RADIO_BUTTON_CLICKED), std::vector<WPARAM>{201});
    EXPECT_EQ(Rec.Of(TDN_VERIFICATION_CLICKED), std::vector<WPARAM>{1});
    // The callback receives the address from the href, not the visible word "this".
    EXPECT_EQ(Rec.Links, std::vector<String>{"https://example.org/x"});
    EXPECT_EQ(R.Radio, 201);
    EXPECT_EQ(R.Verified, TRUE);
}

TEST(DialogTemplateRuntime, ExpandingTheFooterAreaGrowsTheFormAndReportsTheNewState) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Content("Content").Footer("Footer").Expanded("Details").Flags(TDF_EXPAND_FOOTER_AREA);
    RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        // The height with the details hidden is the base for both later checks: opening must add
        // exactly the height of the panel, and closing must give back exactly this value.
        const int Collapsed = F->ClientHeight();
        EXPECT_FALSE(F->ExpandedInfoPanel()->Visible());
        vexa_test::Click(F->CollapseButton());
        EXPECT_TRUE(F->ExpandedInfoPanel()->Visible());
        // The flag for the footer area puts the details below the footer panel.
        EXPECT_EQ(F->ExpandedInfoPanel()->Top(), Bottom(F->FooterPanel()));
        EXPECT_EQ(F->ClientHeight(), Collapsed + F->ExpandedInfoPanel()->Height());
        vexa_test::Click(F->CollapseButton());
        EXPECT_FALSE(F->ExpandedInfoPanel()->Visible());
        EXPECT_EQ(F->ClientHeight(), Collapsed);
        vexa_test::PressKey(VK_ESCAPE);
    });
    // The value reported is the state after the click, 1 for opened and 0 for closed again.
    EXPECT_EQ(Rec.Of(TDN_EXPANDO_BUTTON_CLICKED), (std::vector<WPARAM>{1, 0}));
}

TEST(DialogTemplateRuntime, ElementTextMessagesChangeTheTextsAndPlaceThePageAgain) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Content("Short").Common(TDCBF_OK_BUTTON);
    RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        // Remembered from the first layout, to show later that the longer content pushes the
        // buttons down.
        const int Before = F->ButtonPanel()->Top();
        SendText(F, TDM_SET_ELEMENT_TEXT, TDE_MAIN_INSTRUCTION, "A new instruction");
        EXPECT_EQ(F->MainInstructionLabel()->GetCaption(), "A new instruction");
        // The page started without an instruction, so the message has to give room to a label that
        // had no text before.
        EXPECT_GT(F->MainInstructionLabel()->Height(), 0);
        EXPECT_EQ(F->ContentLabel()->Top(), Bottom(F->MainInstructionLabel()) + 16);
        SendText(F, TDM_SET_ELEMENT_TEXT, TDE_CONTENT,
                 "A much longer content text\r\nthat takes several lines in the dialog, so the buttons move down.");
        // The line break of the message arrives in the label as a br tag, the same conversion the
        // text of a new page goes through.
        EXPECT_EQ(F->ContentLabel()->GetCaption(),
                  "A much longer content text<br>that takes several lines in the dialog, so the buttons move down.");
        EXPECT_GT(F->ButtonPanel()->Top(), Before);
        EXPECT_EQ(F->ButtonPanel()->Top(), Bottom(F->ContentLabel()) + 13);
        // Updating without a layout keeps every part where it is.
        const int Panel = F->ButtonPanel()->Top();
        SendText(F, TDM_UPDATE_ELEMENT_TEXT, TDE_CONTENT, "Tiny");
        EXPECT_EQ(F->ContentLabel()->GetCaption(), "Tiny");
        // The shorter text would need less room, so an unmoved panel proves that this message,
        // unlike TDM_SET_ELEMENT_TEXT, skips the layout.
        EXPECT_EQ(F->ButtonPanel()->Top(), Panel);
        vexa_test::PressKey(VK_ESCAPE);
    });
}

TEST(DialogTemplateRuntime, IconAndElevationMessagesUpdateTheParts) {
    TRecorder Rec;
    TPage Page(&Rec);
    // The flag says that the main icon is given as a handle. None is set, so the page starts with
    // no icon and the content at the left margin.
    Page.Content("Text").Button(100, "Push").Flags(TDF_USE_HICON_MAIN);
    RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        EXPECT_FALSE(F->MainIconImage()->Visible());
        EXPECT_EQ(F->ContentLabel()->Left(), 20);
        HICON Icon = TVexaCustomTaskDialog::LoadIcon(tdiShield, false);
        Send(F, TDM_UPDATE_ICON, TDIE_ICON_MAIN, reinterpret_cast<LPARAM>(Icon));
        // The handle belongs to the test, which frees it as soon as the message has returned; the
        // checks below run without it.
        DestroyIcon(Icon);
        EXPECT_TRUE(F->MainIconImage()->Visible());
        // The content moves from 20 to 52, which is 32 pixels to the right, to make room for the
        // icon. The update message therefore also runs the layout.
        EXPECT_EQ(F->ContentLabel()->Left(), 52);
        EXPECT_EQ(F->ContentLabel()->Top(), 13);
        Send(F, TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, 100, 1);
        EXPECT_TRUE(dynamic_cast<TButton*>(F->CustomButtons()[0])->ElevationRequired());
        vexa_test::PressKey(VK_ESCAPE);
    });
}

TEST(DialogTemplateRuntime, FailuresEndTheCallCleanly) {
    // No record, or one of the wrong size.
    EXPECT_EQ(TemplateTaskDialogIndirect(nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
    TPage Wrong;
    Wrong.C.cbSize = 96;
    EXPECT_EQ(TemplateTaskDialogIndirect(&Wrong.C, nullptr, nullptr, nullptr), E_INVALIDARG);

    // An exception while the page is built: no dialog shows and the results stay unset.
    TRecorder Rec;
    // The handler fails on the first notification, before TDN_CREATED. The exception must not
    // leave the call; it comes back as E_FAIL.
    Rec.Answer = [](UINT Code, WPARAM) -> HRESULT {
        if (Code == TDN_DIALOG_CONSTRUCTED) throw std::runtime_error("broken handler");
        return S_OK;
    };
    TPage Page(&Rec);
    Page.Content("Never shown");
    int Button = -1;
    // Read beforehand, to check that the failed call leaves no modal level open behind it.
    const int Modal = Application->ModalCount();
    EXPECT_EQ(TemplateTaskDialogIndirect(&Page.C, &Button, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(Button, -1);
    EXPECT_EQ(Application->ModalCount(), Modal);
    // TDN_DESTROYED is still sent for a dialog that was never reported as created, so a callback
    // can release there what it set up during construction.
    EXPECT_EQ(Rec.Codes(), (std::vector<UINT>{TDN_DIALOG_CONSTRUCTED, TDN_DESTROYED}));
}

TEST(DialogTemplateRuntime, ACallbackThatThrowsOnAClickFailsTheCallAndLeaksNothing) {
    TRecorder Rec;
    Rec.Answer = [](UINT Code, WPARAM) -> HRESULT {
        if (Code == TDN_BUTTON_CLICKED) throw std::runtime_error("broken handler");
        return S_OK;
    };
    TPage Page(&Rec);
    Page.Content("Click OK").Common(TDCBF_OK_BUTTON);
    const TRunResult R = RunPage(Page, [](TVexaCustomDialogTemplate* F) { vexa_test::Click(CommonButton(F, "OK")); });
    EXPECT_EQ(R.Result, E_FAIL);
    // The click whose answer threw is listed, and the destruction still follows it, so the form is
    // torn down in the usual order.
    EXPECT_EQ(Rec.Codes(), (std::vector<UINT>{TDN_DIALOG_CONSTRUCTED, TDN_CREATED, TDN_BUTTON_CLICKED, TDN_DESTROYED}));
    EXPECT_TRUE(vexa_test::NoLeaksSoFar());
}

TEST(DialogTemplateRuntime, WithoutACallbackEveryButtonCloses) {
    // Without a recorder the page has no callback, so there is no one to refuse the click and the
    // first one ends the dialog.
    TPage Page;
    Page.Common(TDCBF_YES_BUTTON | TDCBF_NO_BUTTON);
    const TRunResult R = RunPage(Page, [](TVexaCustomDialogTemplate* F) { vexa_test::Click(CommonButton(F, "&No")); });
    EXPECT_EQ(R.Result, S_OK);
    EXPECT_EQ(R.Button, IDNO);
}

// ---- through the component ----------------------------------------------------------

TEST(DialogTemplateComponent, TheComponentRunsInTheEmulationWithItsEventsAndResults) {
    TVexaTaskDialog Dialog(nullptr);
    // Keeps the component away from the platform's own dialog. The modal action relies on this
    // when it casts the form to the emulation's class.
    Dialog.SetPlatformMode(tdmNever);
    Dialog.SetTitle("Title");
    Dialog.SetText("Text");
    Dialog.SetVerificationText("Remember me");
    Dialog.SetExpandedInformation("More");
    Dialog.RadioButtons()->Add()->SetCaption("One");
    // The item is kept so that Selected can be compared with the very same object after the run;
    // Custom below serves Clicked in the same way.
    TVexaTaskDlgRadioButtonItem* Two = Dialog.RadioButtons()->Add();
    Two->SetCaption("Two");
    TVexaTaskDlgButtonItem* Custom = Dialog.CustomButtons()->Add();
    Custom->SetCaption("Custom");
    // This value, and not an id made up for the button, is what Execute returns once the button
    // has closed the dialog.
    Custom->SetModalResult(mrYes);
    std::vector<String> Events;
    Dialog.SetOnDialogConstructed([&](TObject*) { Events.push_back("constructed"); });
    Dialog.SetOnDialogCreated([&](TObject*) { Events.push_back("created"); });
    Dialog.SetOnExpanded([&](TObject*) { Events.push_back("expanded"); });
    Dialog.SetOnVerificationClick([&](TObject*) {
        Events.push_back("verification");
        // Setting a property from inside an event has to reach the dialog on screen; the modal
        // action reads the changed text from the label right after its click.
        Dialog.SetText("Changed while running");
    });
    Dialog.SetOnRadioButtonClick([&](TObject*, TVexaTaskDlgRadioButtonItem*) { Events.push_back("radio"); });
    Dialog.SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem*, bool&) { Events.push_back("button"); });
    Dialog.SetOnDialogDestroyed([&](TObject*) { Events.push_back("destroyed"); });
    vexa_test::WhenModal([&](TCustomForm* Form) {
        auto* F = dynamic_cast<TVexaCustomDialogTemplate*>(Form);
        ASSERT_NE(F, nullptr);
        // The component exposes the form's handle only for the time of the run; after Execute it
        // is nullptr again.
        EXPECT_EQ(Dialog.Handle(), F->Handle());
        vexa_test::Click(F->CollapseButton());
        vexa_test::Click(F->Verification());
        EXPECT_EQ(F->ContentLabel()->GetCaption(), "Changed while running");
        vexa_test::Click(F->RadioButtons()[1]);
        vexa_test::Click(F->CustomButtons()[0]);
    });
    EXPECT_EQ(Dialog.Execute(), mrYes);
    EXPECT_EQ(Dialog.Clicked(), Custom);
    EXPECT_EQ(Dialog.Selected(), Two);
    // The user's tick is written back into the flags, where a later run or the caller can read it.
    EXPECT_TRUE(Dialog.Flags().Contains(tdfVerificationFlagChecked));
    EXPECT_EQ(Dialog.Handle(), nullptr);
    // There is one entry for each action of the test, so neither setting up the page nor changing
    // the text raises events by itself.
    EXPECT_EQ(Events, (std::vector<String>{"constructed", "created", "expanded", "verification", "radio", "button",
                                           "destroyed"}));
}

TEST(DialogTemplateComponent, AFlagSetWhileRunningIsTheStateReportedAtTheEnd) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetPlatformMode(tdmNever);
    Dialog.SetVerificationText("Remember me");
    vexa_test::WhenModal([&](TCustomForm*) {
        // The box is ticked through the property and not by a click. The state at the end must be
        // taken from the running dialog, not from the flags Execute started with.
        Dialog.SetFlags(Dialog.Flags() + tdfVerificationFlagChecked);
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_TRUE(Dialog.Flags().Contains(tdfVerificationFlagChecked));
}

TEST(DialogTemplateComponent, TimerCloseRequestAndNavigationWorkThroughTheComponent) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetPlatformMode(tdmNever);
    Dialog.SetFlags(Dialog.Flags() + tdfCallbackTimer);
    Dialog.SetTitle("First");
    int Navigated = 0;
    Dialog.SetOnNavigated([&](TObject*) { ++Navigated; });
    // The navigation counter steers the timer. The first tick sees 0 and changes the page; a tick
    // after the navigation sees 1 and asks to close, which Execute reports as mrCancel.
    Dialog.SetOnTimer([&](TObject*, Cardinal, bool&, bool& Close) {
        if (Navigated == 0) {
            Dialog.SetTitle("Second");
            // The title is set first, since navigating builds the new page from the component's
            // current properties.
            Dialog.Navigate();
        } else {
            Close = true;
        }
    });
    // The action is empty because the timer handler ends the dialog.
    vexa_test::WhenModal([](TCustomForm*) {});
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_EQ(Navigated, 1);
}

TEST(DialogTemplateComponent, ARememberedAnswerGivenOnCreationIsTheResultAndTheDialogNeverShows) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetPlatformMode(tdmNever);
    Dialog.SetButtons({tcbYes, tcbNo});
    int Clicks = 0;
    // The handle has to be valid already inside this event, as the click is sent to it before the
    // form is shown.
    Dialog.SetOnDialogCreated([&](TObject*) { SendMessage(Dialog.Handle(), TDM_CLICK_BUTTON, IDNO, 0); });
    Dialog.SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem*, bool&) { ++Clicks; });
    bool Shown = false;
    vexa_test::WhenModal([&](TCustomForm*) {
        Shown = true;
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Dialog.Execute(), mrNo);
    EXPECT_FALSE(Shown);
    vexa_test::DropPendingModalActions();
    // The click sent by message goes through the component's own click event exactly once, just as
    // a click of the user would.
    EXPECT_EQ(Clicks, 1);
}

namespace {

// The component's customization handler is not published; a descendant can set it.
class TCustomizedDialog : public TVexaTaskDialog {
public:
    using TVexaTaskDialog::TVexaTaskDialog;
    // Replaces whatever handler was there, which lets one test run the same component first with a
    // working handler and then with a failing one.
    void SetCustomize(TVexaTaskDlgCustomization Value) { FOnCustomize = std::move(Value); }
};

} // namespace

TEST(DialogTemplateComponent, TheCustomizationHandlerSeesTheFormAndItsFailureFailsExecute) {
    TCustomizedDialog Dialog(nullptr);
    Dialog.SetPlatformMode(tdmNever);
    Dialog.SetText("Text");
    TObject* Seen = nullptr;
    Dialog.SetCustomize([&](TObject* Sender, TObject* ADialog) {
        // The event passes the form as both arguments; the component itself is not the sender.
        EXPECT_EQ(Sender, ADialog);
        Seen = ADialog;
    });
    vexa_test::WhenModal([&](TCustomForm* Form) {
        // Seen is already set at this point, so the handler ran before the modal action and can
        // still change the form ahead of it.
        EXPECT_EQ(Seen, Form);
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);

    // An exception inside the emulation ends Execute with the platform's error, and the
    // component is left idle with its earlier results.
    Dialog.SetCustomize([](TObject*, TObject*) { throw std::runtime_error("customization failed"); });
    // Taken before the failing run, so that a half-built form left on the screen's list would show
    // up as a difference.
    const int Forms = Screen->FormCount();
    // The exception type changes on the way: the runtime_error becomes a failed result inside the
    // emulation, and Execute raises EOSError for it.
    EXPECT_THROW(Dialog.Execute(), EOSError);
    EXPECT_EQ(Dialog.ModalResult(), 0);
    EXPECT_EQ(Dialog.Handle(), nullptr);
    EXPECT_EQ(Screen->FormCount(), Forms);
}
