// Running a task dialog: results, notifications, live updates, navigation and
// failures, against a stand-in of the platform's task dialog service.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "FakeTaskDialogService.h"
#include "ModalDriver.h"
#include "System.HelpIntfs.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Dialogs.h"
#include "Winapi.Messages.h"

using namespace vexa;
using namespace vcl;
using vexa_test::FakeTaskDialogService;
using vexa_test::RecordedMessage;

namespace {

// Captures what the application-wide handler is given.
class ExceptionCapture {
public:
    ExceptionCapture() {
        Application->SetOnException([this](TObject* Sender, Exception* E) {
            Senders.push_back(Sender);
            Messages.push_back(E ? E->Message() : String("<not a platform exception>"));
        });
    }
    ~ExceptionCapture() { Application->SetOnException(nullptr); }
    std::vector<TObject*> Senders;
    std::vector<String> Messages;
};

class DialogsExecute : public ::testing::Test {
protected:
    ExceptionCapture Errors;
    FakeTaskDialogService Service;
    TVexaTaskDialog Dialog{nullptr};

    TVexaTaskDlgButtonItem* AddButton(const char* Caption, TModalResult Result = 0) {
        TVexaTaskDlgButtonItem* Item = Dialog.CustomButtons()->Add();
        Item->SetCaption(Caption);
        Item->SetModalResult(Result);
        return Item;
    }
    size_t Count(UINT Msg) const { return Service.MessagesOf(Msg).size(); }
};

} // namespace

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
    EXPECT_EQ(Service.Pages()[0].hwndParent, Application->Handle());
    EXPECT_EQ(Service.Pages()[0].dwFlags, 0x400F);
    EXPECT_EQ(Service.Notifications(),
              (std::vector<UINT>{TDN_DIALOG_CONSTRUCTED, TDN_CREATED, TDN_BUTTON_CLICKED, TDN_DESTROYED}));
}

TEST_F(DialogsExecute, NotificationsReachTheirEventsInOrder) {
    std::vector<String> Events;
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
        TVexaTaskDialog Run(nullptr);
        Run.SetButtons({tcbYes, tcbNo});
        TVexaTaskDlgButtonItem* Item = Run.CustomButtons()->Add();
        Item->SetCaption("Mine");
        Item->SetModalResult(C.ButtonResult);
        Service.OnShow = [&](FakeTaskDialogService& S) {
            S.ClickButton(C.Custom ? S.Pages().back().Buttons.at(0).Id : C.CommonId);
        };
        EXPECT_EQ(Run.Execute(nullptr), C.Expected);
        EXPECT_EQ(Run.Clicked(), C.Custom ? Item : nullptr);
    }
}

// The results never point at items that are gone.
TEST_F(DialogsExecute, DeletedItemsLeaveTheResults) {
    AddButton("Gone", 5);
    Dialog.RadioButtons()->Add()->SetCaption("Choice");
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickRadioButton(101);
        S.ClickButton(100);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), 5);
    ASSERT_NE(Dialog.Clicked(), nullptr);
    ASSERT_NE(Dialog.Selected(), nullptr);
    Dialog.CustomButtons()->Delete(0);
    Dialog.RadioButtons()->Clear();
    EXPECT_EQ(Dialog.Clicked(), nullptr);
    EXPECT_EQ(Dialog.Selected(), nullptr);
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
        EXPECT_TRUE(ACanClose);
        Clicks.push_back({AModalResult, AButton});
        ACanClose = Clicks.size() > 2;
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        EXPECT_EQ(S.ClickButton(IDCANCEL), S_FALSE);
        EXPECT_FALSE(S.Closed());
        EXPECT_EQ(S.ClickButton(100), S_FALSE);
        EXPECT_EQ(Dialog.Clicked(), Later);
        EXPECT_EQ(S.ClickButton(100), S_OK);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrRetry);
    ASSERT_EQ(Clicks.size(), 3u);
    EXPECT_EQ(Clicks[0].Result, IDCANCEL);
    EXPECT_EQ(Clicks[0].Button, nullptr);
    EXPECT_EQ(Clicks[1].Result, mrRetry);
    EXPECT_EQ(Clicks[1].Button, Later);
    EXPECT_EQ(Dialog.Clicked(), Later);
}

TEST_F(DialogsExecute, ButtonStatesAndProgressArePushedOnceTheWindowExists) {
    TVexaTaskDlgButtonItem* Off = AddButton("Off");
    Off->SetEnabled(false);
    TVexaTaskDlgButtonItem* Shield = AddButton("Shield");
    Shield->SetElevationRequired(true);
    Dialog.RadioButtons()->Add()->SetCaption("R");
    Dialog.RadioButtons()->Items(0)->SetEnabled(false);
    Dialog.ProgressBar()->SetMin(70000);   // 70000 = 0x11170: the low word is 0x1170
    Dialog.ProgressBar()->SetMax(80);
    Dialog.ProgressBar()->SetPosition(40);
    Dialog.ProgressBar()->SetState(pbsPaused);
    Dialog.ProgressBar()->SetMarqueSpeed(25);
    Service.OnShow = [&](FakeTaskDialogService& S) { S.ClickButton(IDOK); };
    Dialog.Execute(nullptr);

    EXPECT_FALSE(Service.ButtonEnabled.at(100));
    EXPECT_TRUE(Service.ButtonEnabled.at(101));
    EXPECT_FALSE(Service.ButtonElevation.at(100));
    EXPECT_TRUE(Service.ButtonElevation.at(101));
    EXPECT_FALSE(Service.RadioEnabled.at(102));
    EXPECT_EQ(Service.ProgressMin, 0x1170);
    EXPECT_EQ(Service.ProgressMax, 80);
    EXPECT_EQ(Service.ProgressPos, 40);
    EXPECT_EQ(Service.ProgressState, 3);
    EXPECT_FALSE(Service.ProgressMarquee);
    EXPECT_EQ(Service.ProgressMarqueeSpeed, 25);

    // The order the dialog receives them in: buttons, radio buttons, progress.
    std::vector<UINT> Order;
    for (const RecordedMessage& M : Service.Messages()) Order.push_back(M.Msg);
    EXPECT_EQ(Order, (std::vector<UINT>{TDM_ENABLE_BUTTON, TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, TDM_ENABLE_BUTTON,
                                        TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, TDM_ENABLE_RADIO_BUTTON,
                                        TDM_SET_PROGRESS_BAR_RANGE, TDM_SET_PROGRESS_BAR_POS,
                                        TDM_SET_PROGRESS_BAR_STATE, TDM_SET_PROGRESS_BAR_MARQUEE}));
}

TEST_F(DialogsExecute, CommandLinksWithoutIconNeverGetTheShield) {
    Dialog.SetFlags({tdfUseCommandLinksNoIcon});
    TVexaTaskDlgButtonItem* Shield = AddButton("Shield");
    Shield->SetElevationRequired(true);
    Service.OnShow = [&](FakeTaskDialogService& S) {
        Shield->SetElevationRequired(false);
        Shield->SetEnabled(false);
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    EXPECT_EQ(Count(TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE), 0u);
    EXPECT_EQ(Count(TDM_ENABLE_BUTTON), 3u);   // construction, the elevation change, the enabled change
    EXPECT_FALSE(Service.ButtonEnabled.at(100));
}

TEST_F(DialogsExecute, SettersUpdateTheRunningDialogAtOnce) {
    TVexaTaskDlgButtonItem* Go = AddButton("Go");
    Dialog.SetVerificationText("Check");
    Dialog.SetFlags({tdfShowProgressBar});
    Dialog.SetOnVerificationClick([&](TObject*) {
        Dialog.SetText("content");
        Dialog.SetExpandedInformation("expanded");
        Dialog.SetFooterText("footer");
        Dialog.SetTitle("title");
        Go->SetEnabled(false);
        Go->SetCaption("Renamed");   // shows with the next page only
        Go->SetCommandLinkHint("hint");
        Dialog.ProgressBar()->SetState(pbsError);
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClearMessages();
        S.ClickVerification();
        EXPECT_EQ(S.ElementText.at(TDE_CONTENT), "content");
        EXPECT_EQ(S.ElementText.at(TDE_EXPANDED_INFORMATION), "expanded");
        EXPECT_EQ(S.ElementText.at(TDE_FOOTER), "footer");
        EXPECT_EQ(S.ElementText.at(TDE_MAIN_INSTRUCTION), "title");
        EXPECT_FALSE(S.ButtonEnabled.at(100));
        EXPECT_EQ(S.ProgressState, 2);
        EXPECT_EQ(Dialog.ProgressBar()->State(), pbsError);
        const size_t Sent = S.Messages().size();
        // Unchanged values send nothing; an emptied text is sent as an empty string.
        Dialog.ProgressBar()->SetState(pbsError);
        Dialog.SetText("content");
        EXPECT_EQ(S.Messages().size(), Sent);
        Dialog.SetText("");
        ASSERT_TRUE(S.Messages().back().Text.has_value());
        EXPECT_EQ(*S.Messages().back().Text, "");
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    EXPECT_TRUE(Dialog.Flags().Contains(tdfVerificationFlagChecked));   // the handler's click state
    const auto Texts = Service.MessagesOf(TDM_SET_ELEMENT_TEXT);
    ASSERT_EQ(Texts.size(), 5u);
    EXPECT_EQ(Texts[0].WParam, TDE_CONTENT);
    EXPECT_EQ(Texts[1].WParam, TDE_EXPANDED_INFORMATION);
    EXPECT_EQ(Texts[2].WParam, TDE_FOOTER);
    EXPECT_EQ(Texts[3].WParam, TDE_MAIN_INSTRUCTION);
}

TEST_F(DialogsExecute, VerificationFlagFollowsTheDialog) {
    Dialog.SetVerificationText("Remember");
    Service.OnShow = [&](FakeTaskDialogService& S) {
        EXPECT_FALSE(S.Verified);
        // A changed check state is sent; the platform's dialog shows it and reports it.
        Dialog.SetFlags(Dialog.Flags() + tdfVerificationFlagChecked);
        EXPECT_TRUE(S.Verified);
        ASSERT_EQ(S.MessagesOf(TDM_CLICK_VERIFICATION).size(), 1u);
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
    EXPECT_FALSE(Dialog.Flags().Contains(tdfVerificationFlagChecked));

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
        EXPECT_EQ(Dialog.Selected(), Item);
        Clicked.push_back(Item);
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickRadioButton(101);
        S.ClickRadioButton(555);   // no such radio button
        S.ClickRadioButton(101);
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    EXPECT_EQ(Clicked, (std::vector<TVexaTaskDlgRadioButtonItem*>{Two, nullptr, Two}));
    EXPECT_EQ(Dialog.Selected(), Two);

    // Without a default and without a click no radio button is selected.
    Service.OnShow = [&](FakeTaskDialogService& S) { S.ClickButton(IDOK); };
    Dialog.Execute(nullptr);
    EXPECT_EQ(Dialog.Selected(), nullptr);
}

TEST_F(DialogsExecute, LinkClicksReachTheHandlerWithTheirTarget) {
    std::vector<String> Links;
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickLink(u"https://example.org/a");   // no handler yet: nothing is kept
        EXPECT_EQ(Dialog.URL(), "");
        Dialog.SetOnHyperlinkClick([&](TObject*, const String& URL) { Links.push_back(URL); });
        S.ClickLink(u"https://example.org/ü");
        EXPECT_EQ(Dialog.URL(), "https://example.org/ü");
        S.ClickLink(nullptr);
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    EXPECT_EQ(Links, (std::vector<String>{"https://example.org/ü", ""}));
    EXPECT_EQ(Dialog.URL(), "");
}

TEST_F(DialogsExecute, TimerCanRestartTheCountAndCloseTheDialog) {
    Dialog.SetFlags({tdfCallbackTimer});
    std::vector<Cardinal> Ticks;
    Dialog.SetOnTimer([&](TObject*, Cardinal ATickCount, bool& AReset, bool& AClose) {
        EXPECT_FALSE(AReset);
        EXPECT_FALSE(AClose);
        Ticks.push_back(ATickCount);
        AReset = Ticks.size() == 2;
        AClose = Ticks.size() == 4;
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        EXPECT_EQ(S.Tick(200), S_OK);
        EXPECT_EQ(S.Tick(200), S_FALSE);
        EXPECT_EQ(S.Tick(200), S_OK);
        S.Tick(200);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrCancel);
    EXPECT_EQ(Ticks, (std::vector<Cardinal>{200, 400, 200, 400}));
    ASSERT_EQ(Service.MessagesOf(WM_CLOSE).size(), 1u);
    EXPECT_EQ(Service.MessagesOf(WM_CLOSE)[0].WParam, 0u);
    EXPECT_EQ(Service.MessagesOf(WM_CLOSE)[0].LParam, 0);
}

TEST_F(DialogsExecute, NoCloseRequestWhileNavigationIsPending) {
    Dialog.SetFlags({tdfCallbackTimer});
    Dialog.SetOnTimer([&](TObject*, Cardinal, bool&, bool& AClose) {
        Dialog.BeginNavigate();
        AClose = true;
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.Tick(200);
        EXPECT_FALSE(S.Closed());
        EXPECT_EQ(Dialog.ProgressBar()->Position(), 0);
        EXPECT_EQ(dynamic_cast<TVexaCustomTaskDialog&>(Dialog).Handle(), S.Window());
        S.ClickButton(IDOK);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrOk);
    EXPECT_TRUE(Service.MessagesOf(WM_CLOSE).empty());
}

TEST_F(DialogsExecute, UpdatesWaitForNavigateAndArriveWithTheNewPage) {
    TVexaTaskDlgButtonItem* Next = AddButton("Next");
    int Navigated = 0;
    int Constructed = 0;
    Dialog.SetOnNavigated([&](TObject*) { ++Navigated; });
    Dialog.SetOnDialogConstructed([&](TObject*) { ++Constructed; });
    Dialog.SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem* Button, bool& ACanClose) {
        if (Button != Next) return;
        ACanClose = false;
        Dialog.BeginNavigate();
        Service.ClearMessages();
        Dialog.SetTitle("Page 2");
        Dialog.SetText("Second page");
        Dialog.SetMainIcon(tdiWarning);
        Next->SetEnabled(false);
        Dialog.ProgressBar()->SetPosition(50);
        EXPECT_TRUE(Service.Messages().empty());
        Dialog.Navigate();
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickButton(100);
        ASSERT_EQ(S.Pages().size(), 2u);
        EXPECT_EQ(S.Pages()[1].MainInstruction, "Page 2");
        EXPECT_EQ(S.Pages()[1].Content, "Second page");
        // The new page's states follow the construction and again the navigation.
        EXPECT_EQ(S.MessagesOf(TDM_ENABLE_BUTTON).size(), 2u);
        EXPECT_FALSE(S.ButtonEnabled.at(100));
        EXPECT_EQ(S.ProgressPos, 50);
        EXPECT_EQ(Navigated, 1);
        // Live updates work again.
        Dialog.SetText("live");
        EXPECT_EQ(S.ElementText.at(TDE_CONTENT), "live");
        // Navigate also works without BeginNavigate.
        Dialog.SetFooterText("Page 3");
        Dialog.Navigate();
        EXPECT_EQ(S.Pages().back().Footer, "Page 3");
        S.ClickButton(IDCANCEL);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrCancel);
    EXPECT_EQ(Navigated, 2);
    EXPECT_EQ(Constructed, 3);
    EXPECT_EQ(Service.Pages().size(), 3u);
}

TEST_F(DialogsExecute, NavigationOutsideExecutionIsRefused) {
    for (auto Call : {&TVexaCustomTaskDialog::BeginNavigate, &TVexaCustomTaskDialog::Navigate}) {
        try {
            (Dialog.*Call)();
            FAIL() << "navigation outside execution was accepted";
        } catch (const EVexaCustomTaskDialog& E) {
            EXPECT_EQ(E.Message(), "Navigation is not allowed outside of execution.");
        }
    }
    EXPECT_EQ(Service.Calls(), 0);
}

// A dialog that closed while a navigation was pending must not stay mute: its next
// run pushes its states as usual.
TEST_F(DialogsExecute, ClosingWithNavigationPendingDoesNotSilenceTheNextRun) {
    AddButton("Off")->SetEnabled(false);
    Service.OnShow = [&](FakeTaskDialogService& S) {
        Dialog.BeginNavigate();
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    Service.ClearMessages();
    Service.OnShow = [&](FakeTaskDialogService& S) { S.ClickButton(IDOK); };
    Dialog.Execute(nullptr);
    EXPECT_EQ(Service.MessagesOf(TDM_ENABLE_BUTTON).size(), 1u);
    EXPECT_FALSE(Service.ButtonEnabled.at(100));
}

TEST_F(DialogsExecute, IconChangesAreSentWithTheNewHandle) {
    Service.OnShow = [&](FakeTaskDialogService& S) {
        const HICON Before = S.MainIcon;
        Dialog.SetMainIcon(tdiError);
        EXPECT_NE(S.MainIcon, Before);
        EXPECT_NE(S.MainIcon, nullptr);
        Dialog.SetFooterIcon(tdiShield);
        EXPECT_NE(S.FooterIcon, nullptr);
        Dialog.SetFooterIcon(tdiNone);
        EXPECT_EQ(S.FooterIcon, nullptr);
        const auto Updates = S.MessagesOf(TDM_UPDATE_ICON);
        ASSERT_EQ(Updates.size(), 3u);
        EXPECT_EQ(Updates[0].WParam, TDIE_ICON_MAIN);
        EXPECT_EQ(Updates[1].WParam, TDIE_ICON_FOOTER);
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
}

TEST_F(DialogsExecute, HandlerExceptionsGoToTheApplicationAndTheDefaultAnswerStands) {
    Dialog.SetFlags({tdfCallbackTimer});
    Dialog.SetOnTimer([&](TObject*, Cardinal, bool& AReset, bool& AClose) {
        AReset = true;
        AClose = true;
        throw Exception("timer failed");
    });
    Dialog.SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem*, bool& ACanClose) {
        ACanClose = false;
        throw std::runtime_error("click failed");
    });
    Dialog.SetOnDialogDestroyed([&](TObject*) { throw Exception("destroy failed"); });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        EXPECT_EQ(S.Tick(200), S_OK);   // neither reset nor close is acted upon
        EXPECT_FALSE(S.Closed());
        EXPECT_EQ(S.ClickButton(IDNO), S_OK);   // closes as if ACanClose had stayed true
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrNo);
    EXPECT_TRUE(Service.MessagesOf(WM_CLOSE).empty());
    ASSERT_EQ(Errors.Messages.size(), 3u);
    EXPECT_EQ(Errors.Messages[0], "timer failed");
    EXPECT_EQ(Errors.Messages[2], "destroy failed");
    for (TObject* Sender : Errors.Senders) EXPECT_EQ(Sender, &Dialog);
    EXPECT_EQ(Dialog.Handle(), nullptr);   // the window is forgotten all the same
}

TEST_F(DialogsExecute, AFailingServiceRaisesAndKeepsTheEarlierResults) {
    TVexaTaskDlgButtonItem* Mine = AddButton("Mine", 42);
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.ClickVerification();
        S.ClickButton(100);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), 42);

    Service.FailWith = E_FAIL;
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_THROW(Dialog.Execute(nullptr), EOSError);
    EXPECT_EQ(Dialog.ModalResult(), 0);
    EXPECT_EQ(Dialog.Clicked(), Mine);
    EXPECT_TRUE(Dialog.Flags().Contains(tdfVerificationFlagChecked));
}

TEST_F(DialogsExecute, TheEmulationIsChosenForNeverModeAndCustomStyles) {
    vexa_test::TDialogProbe Probe(nullptr);
    EXPECT_TRUE(IsTaskDialogAvailable());
    EXPECT_TRUE(Probe.UsePlatformDialog());
    Probe.SetPlatformMode(tdmNever);
    EXPECT_FALSE(Probe.UsePlatformDialog());
    Probe.SetPlatformMode(tdmAuto);

    const std::vector<String> Styles = TStyleManager::StyleNames();
    ASSERT_GT(Styles.size(), 1u);
    ASSERT_TRUE(TStyleManager::TrySetStyle(Styles[1], false));
    const bool Styled = Probe.UsePlatformDialog();
    EmulateWhenStyled = false;
    const bool StyledButAllowed = Probe.UsePlatformDialog();
    EmulateWhenStyled = true;
    TStyleManager::TrySetStyle(TStyleManager::SystemStyleName, false);
    EXPECT_FALSE(Styled);
    EXPECT_TRUE(StyledButAllowed);
}

// Without a platform service the dialog runs in the emulation: a real modal form that
// the user closes with Esc, reported as Cancel; afterwards nothing is left running.
TEST(DialogsExecuteWithoutService, RunsInTheEmulation) {
    ResetTaskDialogCaches();
    EXPECT_FALSE(IsTaskDialogAvailable());
    TVexaTaskDialog Dialog(nullptr);
    Dialog.CustomButtons()->Add()->SetCaption("Go");
    Dialog.SetText("text");
    bool Emulated = false;
    vexa_test::WhenModal([&](TCustomForm* Form) {
        Emulated = dynamic_cast<TVexaCustomDialogTemplate*>(Form) != nullptr;
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
    EXPECT_TRUE(Emulated);
    EXPECT_EQ(Dialog.ModalResult(), mrCancel);
    EXPECT_EQ(Dialog.Handle(), nullptr);
}

namespace {

class RecordingHelp : public IHelpSystem {
public:
    std::vector<int> Contexts;
    bool Fail = false;
    bool ShowContextHelp(int ContextID, const String&) override {
        Contexts.push_back(ContextID);
        if (Fail) throw Exception("Help file not found", std::make_exception_ptr(Exception("no such file")));
        return true;
    }
    bool ShowHelp(const String&, const String&) override { return false; }
    bool ShowTableOfContents(const String&) override { return false; }
};

// Shows help errors in a list instead of a message box.
class THelpProbe : public TVexaTaskDialog {
public:
    using TVexaTaskDialog::TVexaTaskDialog;
    std::vector<String> Shown;

protected:
    void ShowHelpError(const Exception& E) override { Shown.push_back(HelpErrorText(E)); }
};

} // namespace

TEST_F(DialogsExecute, HelpRequestsGoToTheHelpSystem) {
    auto Help = std::make_shared<RecordingHelp>();
    auto Previous = SetHelpSystem(Help);
    THelpProbe Probe(nullptr);
    Service.OnShow = [&](FakeTaskDialogService& S) {
        S.PressHelp();   // HelpContext 0: nothing to show
        Probe.SetHelpContext(77);
        S.PressHelp();
        Help->Fail = true;
        EXPECT_EQ(S.PressHelp(), S_OK);
        EXPECT_FALSE(S.Closed());
        S.ClickButton(IDOK);
    };
    Probe.Execute(nullptr);
    SetHelpSystem(Previous);
    EXPECT_EQ(Help->Contexts, (std::vector<int>{77, 77}));
    EXPECT_EQ(Probe.Shown, (std::vector<String>{"no such file."}));
    EXPECT_TRUE(Errors.Messages.empty());
}

TEST(DialogsExecuteWithoutService, F1InTheEmulationShowsTheHelpContext) {
    ResetTaskDialogCaches();
    auto Help = std::make_shared<RecordingHelp>();
    auto Previous = SetHelpSystem(Help);
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetText("text");
    Dialog.SetHelpContext(42);
    vexa_test::WhenModal([](TCustomForm*) {
        vexa_test::PressKey(VK_F1);
        vexa_test::PressKey(VK_ESCAPE);
    });
    Dialog.Execute();
    SetHelpSystem(Previous);
    EXPECT_EQ(Help->Contexts, (std::vector<int>{42}));
}

TEST_F(DialogsExecute, HelpErrorsAreShownInAnErrorBoxAndTheDialogStaysOpen) {
    auto Help = std::make_shared<RecordingHelp>();
    Help->Fail = true;
    auto Previous = SetHelpSystem(Help);
    const String SavedTitle = Application->Title();
    Application->SetTitle("Dialogs under test");
    Dialog.SetHelpContext(9);
    String Caption, Text;
    int Buttons = 0;
    Service.OnShow = [&](FakeTaskDialogService& S) {
        vexa_test::WhenModal([&](TCustomForm* Box) {
            Caption = Box->Caption();
            for (int I = 0; I < Box->ControlCount(); ++I) {
                TControl* Control = Box->Controls(I);
                if (Control->ClassName() == "TBoxText") Text = Control->Caption();
                if (Control->ClassName() == "TBoxButton") ++Buttons;
            }
            Box->SetModalResult(mrOk);
        });
        S.PressHelp();
        EXPECT_FALSE(S.Closed());
        S.ClickButton(IDOK);
    };
    EXPECT_EQ(Dialog.Execute(nullptr), mrOk);
    Application->SetTitle(SavedTitle);
    SetHelpSystem(Previous);
    EXPECT_EQ(Caption, "Dialogs under test");
    EXPECT_EQ(Text, "no such file.");
    EXPECT_EQ(Buttons, 1);
    EXPECT_TRUE(Errors.Messages.empty());
}

// The application's other windows are disabled while the dialog runs, and enabled
// again however the run ends.
TEST_F(DialogsExecute, OtherWindowsAreDisabledOnlyWhileTheDialogRuns) {
    auto* Main = new TForm(nullptr);
    Main->Show();
    const HWND MainWnd = Main->Handle();
    ASSERT_TRUE(IsWindowEnabled(MainWnd));
    bool EnabledDuringRun = true;
    Service.OnShow = [&](FakeTaskDialogService& S) {
        EnabledDuringRun = IsWindowEnabled(MainWnd);
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    EXPECT_FALSE(EnabledDuringRun);
    EXPECT_TRUE(IsWindowEnabled(MainWnd));

    Service.FailWith = E_FAIL;
    EXPECT_THROW(Dialog.Execute(nullptr), EOSError);
    EXPECT_TRUE(IsWindowEnabled(MainWnd));
    delete Main;
}
