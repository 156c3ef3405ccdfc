// Running a task dialog on a stand-in of the platform's task dialog service: what it
// answers, and the notifications that reach its events.
#include <gtest/gtest.h>

#include <vector>

#include "DialogsExecuteSupport.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.h"
#include "Winapi.Messages.h"

using namespace vexa;
using namespace vcl;
using vexa_test::DialogsExecute;
using vexa_test::FakeTaskDialogService;

// OnShow runs inside Execute, while the dialog is up, so the handles are captured there and
// compared afterwards. Once Execute has returned, Handle() is null again, and only the results
// remain.
TEST_F(DialogsExecute, FreshDialogRunsOnTheServiceAndReportsCancel) {
    HWND SeenHandle = nullptr;
    HWND Window = nullptr;
    Service.OnShow = [&](FakeTaskDialogService& S) {
        SeenHandle = Dialog.Handle();
        Window = S.Window();
        S.ClickButton(IDCANCEL);
    };
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_EQ(Dialog.ModalResult(), mrCancel);
    EXPECT_EQ(Dialog.Clicked(), nullptr);
    EXPECT_EQ(Dialog.Selected(), nullptr);
    EXPECT_NE(Window, nullptr);
    EXPECT_EQ(SeenHandle, Window);
    EXPECT_EQ(Dialog.Handle(), nullptr);
    EXPECT_EQ(Service.Calls(), 1);
    ASSERT_EQ(Service.Pages().size(), 1u);
    // Execute without an argument takes the application's window as the parent; the other tests
    // pass nullptr instead.
    EXPECT_EQ(Service.Pages()[0].hwndParent, Application->Handle());
    // The whole mask is compared, so a change to any default flag shows up here.
    EXPECT_EQ(Service.Pages()[0].dwFlags, 0x400F);
    EXPECT_EQ(Service.Notifications(),
              (std::vector<UINT>{TDN_DIALOG_CONSTRUCTED, TDN_CREATED, TDN_BUTTON_CLICKED, TDN_DESTROYED}));
}

TEST_F(DialogsExecute, NotificationsReachTheirEventsInOrder) {
    std::vector<String> Events;
    // Handle() must already work in the first event, because a handler may want to send messages
    // to the window from there.
    Dialog.SetOnDialogConstructed([&](TObject* Sender) {
        EXPECT_EQ(Sender, &Dialog);
        EXPECT_NE(Dialog.Handle(), nullptr);
        Events.push_back("constructed");
    });
    Dialog.SetOnDialogCreated([&](TObject*) { Events.push_back("created"); });
    Dialog.SetOnExpanded([&](TObject*) { Events.push_back("expanded"); });
    Dialog.SetOnDialogDestroyed([&](TObject*) {
        EXPECT_NE(Dialog.Handle(), nullptr);   // the window still exists
        Events.push_back("destroyed");
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickExpando();
        EXPECT_EQ(S.Notify(99, 0, 0), S_OK);   // unknown notifications are answered S_OK
        S.ClickButton(IDOK);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrOk);
    // Neither the unknown notification 99 nor the click on OK adds an entry, so exactly four
    // remain.
    EXPECT_EQ(Events, (std::vector<String>{"constructed", "created", "expanded", "destroyed"}));
}

TEST_F(DialogsExecute, ModalResultComesFromTheButtonThatClosed) {
    struct Case {
        bool Custom;
        TModalResult ButtonResult;
        int CommonId;
        TModalResult Expected;
    };
    const Case Cases[] = {
        {true, 0, 0, 0},           // a custom button left at 0 returns 0
        {true, mrYes, 0, mrYes},   // ... or its own modal result
        {false, 0, IDYES, mrYes},  // the common Yes returns the same value
    };
    for (const Case& C : Cases) {
        // A new dialog for each case keeps the results and buttons of the case before out of this
        // one.
        TVexaTaskDialog Run(nullptr);
        Run.SetButtons({tcbYes, tcbNo});
        TVexaTaskDlgButtonItem* Item = Run.CustomButtons()->Add();
        Item->SetCaption("Mine");
        Item->SetModalResult(C.ButtonResult);
        Service.OnShow = [&](FakeTaskDialogService& S) {
            // The id of the custom button is read from the page handed to the service, and back()
            // picks the page of the current run. A common button is clicked by its fixed id.
            S.ClickButton(C.Custom ? S.Pages().back().Buttons.at(0).Id : C.CommonId);
        };
        EXPECT_EQ(Run.Execute(nullptr), C.Expected);
        // Clicked() tells the cases apart where the result cannot: mrYes comes back from both the
        // custom button and the common Yes, but only the custom one has an item. It is set even
        // when the item's modal result is 0.
        EXPECT_EQ(Run.Clicked(), C.Custom ? Item : nullptr);
    }
}

// The results never point at items that are gone.
TEST_F(DialogsExecute, DeletedItemsLeaveTheResults) {
    AddButton("Gone", 5);
    Dialog.RadioButtons()->Add()->SetCaption("Choice");
    Service.OnShow = [&](FakeTaskDialogService& S) {
        // Ids count up from 100 through the custom buttons and then on through the radio buttons:
        // "Gone" is 100, so "Choice" is 101.
        S.ClickRadioButton(101);
        S.ClickButton(100);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), 5);
    // Both results must be set before the deletion, or the null checks below would prove nothing.
    ASSERT_NE(Dialog.Clicked(), nullptr);
    ASSERT_NE(Dialog.Selected(), nullptr);
    // One item goes by Delete and the other by Clear, so both ways of removing an item have to
    // reset the result that points to it.
    Dialog.CustomButtons()->Delete(0);
    Dialog.RadioButtons()->Clear();
    EXPECT_EQ(Dialog.Clicked(), nullptr);
    EXPECT_EQ(Dialog.Selected(), nullptr);
    // The modal result is a plain number, not a pointer to the item, so it outlives the button it
    // came from.
    EXPECT_EQ(Dialog.ModalResult(), 5);
}

TEST_F(DialogsExecute, ButtonClickHandlerCanKeepTheDialogOpen) {
    TVexaTaskDlgButtonItem* Later = AddButton("Later", mrRetry);
    struct Seen {
        TModalResult Result;
        TVexaTaskDlgButtonItem* Button;
    };
    std::vector<Seen> Clicks;
    Dialog.SetOnButtonClick([&](TObject* Sender, TModalResult AModalResult, TVexaTaskDlgButtonItem* AButton,
                                bool& ACanClose) {
        EXPECT_EQ(Sender, &Dialog);
        // The flag arrives as true on every click, even after a refused one, so a handler that
        // leaves it alone lets the dialog close.
        EXPECT_TRUE(ACanClose);
        Clicks.push_back({AModalResult, AButton});
        // The list holds 1, 2 and then 3 entries, so the first two clicks are refused and the
        // third closes the dialog.
        ACanClose = Clicks.size() > 2;
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        // S_FALSE is the answer that keeps a task dialog open after a button click; S_OK lets it
        // close.
        EXPECT_EQ(S.ClickButton(IDCANCEL), S_FALSE);
        EXPECT_FALSE(S.Closed());
        EXPECT_EQ(S.ClickButton(100), S_FALSE);
        // The clicked item is recorded although the handler has just refused to close.
        EXPECT_EQ(Dialog.Clicked(), Later);
        EXPECT_EQ(S.ClickButton(100), S_OK);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrRetry);
    ASSERT_EQ(Clicks.size(), 3u);
    // A common button has no item, so the handler gets its id as the result and a null button. The
    // custom button reports its own modal result, not its id 100.
    EXPECT_EQ(Clicks[0].Result, IDCANCEL);
    EXPECT_EQ(Clicks[0].Button, nullptr);
    EXPECT_EQ(Clicks[1].Result, mrRetry);
    EXPECT_EQ(Clicks[1].Button, Later);
    EXPECT_EQ(Dialog.Clicked(), Later);
}

TEST_F(DialogsExecute, VerificationFlagFollowsTheDialog) {
    Dialog.SetVerificationText("Remember");
    Service.OnShow = [&](FakeTaskDialogService& S) {
        EXPECT_FALSE(S.Verified);
        // A changed check state is sent; the platform's dialog shows it and reports it.
        Dialog.SetFlags(Dialog.Flags() + tdfVerificationFlagChecked);
        EXPECT_TRUE(S.Verified);
        // Exactly one message: the report that comes back from the dialog must not send the check
        // state a second time.
        ASSERT_EQ(S.MessagesOf(TDM_CLICK_VERIFICATION).size(), 1u);
        // WParam 1 asks for the checked state, and LParam 0 leaves the keyboard focus where it is.
        EXPECT_EQ(S.MessagesOf(TDM_CLICK_VERIFICATION)[0].WParam, 1u);
        EXPECT_EQ(S.MessagesOf(TDM_CLICK_VERIFICATION)[0].LParam, 0);
        // Other flags only take effect with the next page.
        const size_t Sent = S.Messages().size();
        Dialog.SetFlags(Dialog.Flags() + tdfCanBeMinimized);
        EXPECT_EQ(S.Messages().size(), Sent);
        S.ClickVerification();   // the user unticks it
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    // The user's untick is written back into Flags, so the flag set during the run is gone
    // afterwards.
    EXPECT_FALSE(Dialog.Flags().Contains(tdfVerificationFlagChecked));

    // The second run starts from the unticked state the first one left, so a single click ends
    // with the box ticked.
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickVerification();
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    EXPECT_TRUE(Dialog.Flags().Contains(tdfVerificationFlagChecked));
}

TEST_F(DialogsExecute, RadioClicksAndTheSelectedResult) {
    Dialog.RadioButtons()->Add()->SetCaption("One");
    TVexaTaskDlgRadioButtonItem* Two = Dialog.RadioButtons()->Add();
    Two->SetCaption("Two");
    std::vector<TVexaTaskDlgRadioButtonItem*> Clicked;
    Dialog.SetOnRadioButtonClick([&](TObject*, TVexaTaskDlgRadioButtonItem* Item) {
        // Selected() is updated before the handler is called, also for the unknown id, where both
        // are null.
        EXPECT_EQ(Dialog.Selected(), Item);
        Clicked.push_back(Item);
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickRadioButton(101);
        S.ClickRadioButton(555);   // no such radio button
        // The unknown id has cleared the selection, so Two is clicked again to end the run with a
        // result.
        S.ClickRadioButton(101);
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    // Here there are no custom buttons, so the radio buttons start at 100 and Two is 101. The
    // unknown 555 still reaches the handler, as a null item.
    EXPECT_EQ(Clicked, (std::vector<TVexaTaskDlgRadioButtonItem*>{Two, nullptr, Two}));
    EXPECT_EQ(Dialog.Selected(), Two);

    // Without a default and without a click no radio button is selected.
    Service.OnShow = [&](FakeTaskDialogService& S) { S.ClickButton(IDOK); };
    Dialog.Execute(nullptr);
    // Selected() still held Two from the run before, so each run has to start by clearing it.
    EXPECT_EQ(Dialog.Selected(), nullptr);
}

TEST_F(DialogsExecute, LinkClicksReachTheHandlerWithTheirTarget) {
    std::vector<String> Links;
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickLink(u"https://example.org/a");   // no handler yet: nothing is kept
        EXPECT_EQ(Dialog.URL(), "");
        // A handler set while the dialog is showing takes effect with the next click.
        Dialog.SetOnHyperlinkClick([&](TObject*, const String& URL) { Links.push_back(URL); });
        S.ClickLink(u"https://example.org/ü");
        EXPECT_EQ(Dialog.URL(), "https://example.org/ü");
        // A null target still calls the handler, with an empty string, and replaces the URL kept
        // from the click before.
        S.ClickLink(nullptr);
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    EXPECT_EQ(Links, (std::vector<String>{"https://example.org/ü", ""}));
    EXPECT_EQ(Dialog.URL(), "");
}

TEST_F(DialogsExecute, TimerCanRestartTheCountAndCloseTheDialog) {
    // The platform sends timer notifications only to a dialog that has the callback timer flag.
    Dialog.SetFlags({tdfCallbackTimer});
    std::vector<Cardinal> Ticks;
    Dialog.SetOnTimer([&](TObject*, Cardinal ATickCount, bool& AReset, bool& AClose) {
        // Both flags arrive as false on every tick, so a true from an earlier tick does not carry
        // over.
        EXPECT_FALSE(AReset);
        EXPECT_FALSE(AClose);
        Ticks.push_back(ATickCount);
        // The second tick, at 400, restarts the count, so the third reports 200 again. The fourth,
        // at 400, asks to close.
        AReset = Ticks.size() == 2;
        AClose = Ticks.size() == 4;
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        EXPECT_EQ(S.Tick(200), S_OK);
        // S_FALSE is the answer that makes the task dialog restart its tick count.
        EXPECT_EQ(S.Tick(200), S_FALSE);
        EXPECT_EQ(S.Tick(200), S_OK);
        S.Tick(200);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrCancel);
    EXPECT_EQ(Ticks, (std::vector<Cardinal>{200, 400, 200, 400}));
    // Closing from the timer goes through a single WM_CLOSE to the window, and the run then ends
    // as a cancel.
    ASSERT_EQ(Service.MessagesOf(WM_CLOSE).size(), 1u);
    EXPECT_EQ(Service.MessagesOf(WM_CLOSE)[0].WParam, 0u);
    EXPECT_EQ(Service.MessagesOf(WM_CLOSE)[0].LParam, 0);
}
