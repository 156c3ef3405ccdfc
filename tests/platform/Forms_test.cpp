// Forms and the application: modal loops, default and cancel keys, closing, key
// preview, posted messages, timers, sizes, and the desktop services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "Snapshot.h"
#include "System.HelpIntfs.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.Menus.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"
#include "Winapi.ShellAPI.h"

using namespace vcl;

namespace {

// A push button that answers the form's dialog keys the way the platform's does:
// Enter when it has the focus or is the default one, Esc when it cancels.
class TKeyButton : public TCustomControl {
public:
    // The tab stop lets the button take the focus, which CMDialogKey depends on. AResult is what a
    // click gives the form; with mrNone a click leaves the form's modal result alone.
    TKeyButton(TComponent* AOwner, TModalResult AResult) : TCustomControl(AOwner), FResult(AResult) {
        SetTabStop(true);
        SetBounds(0, 0, 75, 23);
    }
    bool Default = false;
    bool Cancel = false;
    int Clicks = 0;

    // The order matters: the count goes up first, then the inherited Click runs the OnClick
    // handler, and the modal result is set last. A handler that throws therefore leaves the modal
    // result unset, and ShowModal ends through the exception instead.
    void Click() override {
        ++Clicks;
        TCustomControl::Click();
        if (FResult != mrNone) GetParentForm(this)->SetModalResult(FResult);
    }

protected:
    // A button reacts to Enter when it is active and to Esc when its Cancel flag is set, wherever
    // the focus is. The key arrives in WParam, and a Result of 1 reports it as handled; for other
    // keys the message is left untouched.
    void CMDialogKey(TMessage& Message) override {
        const Word Key = static_cast<Word>(Message.WParam);
        TCustomForm* Form = GetParentForm(this);
        // True only when a different TKeyButton has the focus. With the cancel button focused,
        // Enter finds OtherFocused true for the default button, which stays quiet, and the focused
        // one clicks. With the plain field focused the cast gives null, so the default button
        // still answers.
        const bool OtherFocused = Form->FocusedControl() && dynamic_cast<TKeyButton*>(Form->FocusedControl()) &&
                                  Form->FocusedControl() != this;
        const bool Active = Focused() || (Default && !OtherFocused);
        if ((Key == VK_RETURN && Active) || (Key == VK_ESCAPE && Cancel)) {
            Click();
            Message.Result = 1;
        }
    }
    // The caption supplies the accelerator: "&OK" makes O the letter, so Alt+O clicks that button
    // without moving the focus first.
    void CMDialogChar(TMessage& Message) override {
        if (IsAccel(static_cast<Word>(Message.WParam), Caption())) {
            Click();
            Message.Result = 1;
        }
    }

private:
    TModalResult FResult;
};

// The form belongs to the unique_ptr and owns the three controls made with it as their owner, so
// the raw pointers are good for as long as Form lives and must not be deleted on their own.
struct Dialog {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TKeyButton* Ok;
    TKeyButton* CancelButton;
    TCustomControl* Field;

    Dialog() {
        Form->SetBorderStyle(bsDialog);
        Form->SetClientWidth(300);
        Form->SetClientHeight(100);
        Form->SetPosition(poScreenCenter);
        // A focusable control that is not a TKeyButton, so the default button keeps answering
        // Enter while the field has the focus.
        Field = new TCustomControl(Form.get());
        Field->SetTabStop(true);
        Field->SetBounds(10, 10, 100, 20);
        Field->SetParent(Form.get());
        Ok = new TKeyButton(Form.get(), mrOk);
        Ok->SetCaption("&OK");
        Ok->SetLeft(130);
        Ok->SetTop(60);
        Ok->Default = true;
        Ok->SetParent(Form.get());
        CancelButton = new TKeyButton(Form.get(), mrCancel);
        CancelButton->SetCaption("Cancel");
        CancelButton->SetLeft(215);
        CancelButton->SetTop(60);
        CancelButton->Cancel = true;
        CancelButton->SetParent(Form.get());
    }
};

} // namespace

TEST(FormsModal, ShowModalEndsWhenModalResultIsSet) {
    Dialog D;
    bool Activated = false;
    D.Form->SetOnActivate([&](TObject*) { Activated = true; });
    // The callback has to be registered before ShowModal, since that call does not return until
    // the loop ends. The callback runs inside the loop, and its click on Ok sets mrOk, which ends
    // it.
    vexa_test::WhenModal([&](TCustomForm* Form) {
        EXPECT_EQ(Form, D.Form.get());
        EXPECT_TRUE(Form->Visible());
        EXPECT_EQ(Application->ModalForm(), Form);
        vexa_test::Click(D.Ok);
    });
    EXPECT_EQ(D.Form->ShowModal(), mrOk);
    EXPECT_TRUE(Activated);
    EXPECT_FALSE(D.Form->Visible());
    EXPECT_EQ(Application->ModalForm(), nullptr);
}

// Each case sends one key to a newly shown dialog and compares the result of ShowModal. Enter is
// tried twice: without FocusCancel it reaches the default button and gives mrOk, and with the
// cancel button focused it gives mrCancel.
TEST(FormsModal, KeysEndTheLoop) {
    struct Case { const char* Name; Word Key; TShiftState Shift; bool FocusCancel; TModalResult Expected; };
    const Case Cases[] = {
        {"Enter presses the default button", VK_RETURN, {}, false, mrOk},
        {"Esc presses the cancel button", VK_ESCAPE, {}, false, mrCancel},
        {"Enter presses the focused button", VK_RETURN, {}, true, mrCancel},
        {"Alt+F4 closes", VK_F4, {ssAlt}, false, mrCancel},
        {"Alt+O is the OK button's accelerator", 'O', {ssAlt}, false, mrOk},
    };
    for (const Case& C : Cases) {
        // A new dialog for each case keeps the focus and the modal result of one key from carrying
        // over to the next.
        Dialog D;
        vexa_test::WhenModal([&](TCustomForm*) {
            if (C.FocusCancel) D.CancelButton->SetFocus();
            vexa_test::PressKey(C.Key, C.Shift);
        });
        EXPECT_EQ(D.Form->ShowModal(), C.Expected) << C.Name;
    }
}

// Close first asks OnCloseQuery, which raises Queries to 1 and refuses, so the loop goes on. The
// posted WM_CLOSE then brings a second query, where 2 > 1 allows the close. Only this accepted
// close reaches OnClose, hence a single caHide and the result mrCancel.
TEST(FormsModal, CloseDuringShowModalGivesCancelAndCloseQueryCanRefuse) {
    Dialog D;
    int Queries = 0;
    // The first query refuses and asks again later through the close box's message.
    D.Form->SetOnCloseQuery([&](TObject* Sender, bool& CanClose) {
        CanClose = ++Queries > 1;
        // The message is posted rather than sent, so the second query comes from the modal loop
        // later and not nested inside the first.
        if (!CanClose) PostMessage(static_cast<TForm*>(Sender)->Handle(), WM_CLOSE, 0, 0);
    });
    std::vector<TCloseAction> Actions;
    D.Form->SetOnClose([&](TObject*, TCloseAction& Action) { Actions.push_back(Action); });
    vexa_test::WhenModal([&](TCustomForm* Form) { Form->Close(); });
    EXPECT_EQ(D.Form->ShowModal(), mrCancel);
    EXPECT_EQ(Queries, 2);
    EXPECT_EQ(Actions, std::vector<TCloseAction>{caHide});
}

TEST(FormsModal, KeyPreviewGivesTheFormKeysFirst) {
    Dialog D;
    std::vector<std::string> Order;
    D.Form->SetKeyPreview(true);
    D.Form->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) {
        // The key is noted before it may be set to zero, so the swallowed X still appears in the
        // form's entry.
        Order.push_back("form " + std::to_string(Key));
        if (Key == 'X') Key = 0;   // consumed: the control never sees it
    });
    D.Field->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) { Order.push_back("field " + std::to_string(Key)); });
    vexa_test::WhenModal([&](TCustomForm*) {
        D.Field->SetFocus();
        vexa_test::PressKey('A');
        vexa_test::PressKey('X');
        D.Form->SetModalResult(mrOk);
    });
    D.Form->ShowModal();
    // 'A' is 65 and passes the form and then the field; 'X' is 88 and stops at the form, so there
    // is no "field 88".
    EXPECT_EQ(Order, (std::vector<std::string>{"form 65", "field 65", "form 88"}));
}

// The main form stays on screen while the inner one runs modally. During the loop its window is
// disabled and the inner form is the active one; afterwards it is enabled and active again, and
// the same control as before has the focus.
TEST(FormsModal, OtherFormsAreDisabledWhileModalAndFocusComesBack) {
    Dialog Main;
    Main.Form->Show();
    // This is the focus that has to be back once the inner dialog has closed.
    Main.Field->SetFocus();
    Dialog Inner;
    vexa_test::WhenModal([&](TCustomForm*) {
        EXPECT_FALSE(IsWindowEnabled(Main.Form->Handle()));
        EXPECT_TRUE(IsWindowEnabled(Inner.Form->Handle()));
        EXPECT_EQ(Screen->ActiveForm(), Inner.Form.get());
        Inner.Form->SetModalResult(mrYes);
    });
    EXPECT_EQ(Inner.Form->ShowModal(), mrYes);
    EXPECT_TRUE(IsWindowEnabled(Main.Form->Handle()));
    EXPECT_EQ(Screen->ActiveForm(), Main.Form.get());
    EXPECT_TRUE(Main.Field->Focused());
    Main.Form->Hide();
}

// A form must be hidden before it is shown modally; otherwise ShowModal throws EInvalidOperation
// instead of entering a loop.
TEST(FormsModal, ShowModalOfAVisibleFormIsRefused) {
    Dialog D;
    D.Form->Show();
    EXPECT_THROW(D.Form->ShowModal(), EInvalidOperation);
    D.Form->Hide();
}

// The handler throws from within the click, before the button can set its modal result. The
// exception passes through the loop and out of ShowModal to the caller, and on the way the form is
// hidden and the application's modal form is reset to null.
TEST(FormsModal, ExceptionsInHandlersLeaveShowModal) {
    Dialog D;
    D.Ok->SetOnClick([](TObject*) { throw EConvertError("bad value"); });
    vexa_test::WhenModal([&](TCustomForm*) { vexa_test::Click(D.Ok); });
    EXPECT_THROW(D.Form->ShowModal(), EConvertError);
    EXPECT_FALSE(D.Form->Visible());
    EXPECT_EQ(Application->ModalForm(), nullptr);
}

TEST(FormsModal, MessageBoxRunsModallyWithTheButtonsOfItsFlags) {
    struct Case { UINT Flags; Word Key; int Expected; };
    // With MB_OK alone, Esc gives IDOK, as there is no other button to choose. MB_DEFBUTTON2 moves
    // the default to the second button, so Enter on an OK and Cancel box gives IDCANCEL. The
    // letters N and R are the accelerators of No and Retry.
    const Case Cases[] = {
        {MB_OK, VK_RETURN, IDOK},
        {MB_OK | MB_ICONWARNING, VK_ESCAPE, IDOK},
        {MB_YESNO | MB_ICONQUESTION, 'N', IDNO},
        {MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, VK_RETURN, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONERROR, 'R', IDRETRY},
    };
    for (const Case& C : Cases) {
        String Caption;
        vexa_test::WhenModal([&](TCustomForm* Form) {
            Caption = Form->Caption();
            // Enter and Esc are sent plain; the letters go with Alt, as accelerators.
            vexa_test::PressKey(C.Key, C.Key == VK_RETURN || C.Key == VK_ESCAPE ? TShiftState{} : TShiftState{ssAlt});
        });
        EXPECT_EQ(MessageBox(nullptr, "Text of the box", "Box title", C.Flags), C.Expected) << C.Flags;
        EXPECT_EQ(Caption, "Box title");
    }
}

// The box's pictures, saved to build/screens/: the default button marked, then the
// focus moved to the next one; under the system style and a dark one.
TEST(FormsModal, MessageBoxPictures) {
    for (const char* Style : {"Windows", "Carbon"}) {
        TStyleManager::SetStyle(Style);
        const String Name = String("messagebox-") + (String(Style) == "Windows" ? "windows" : "dark");
        vexa_test::WhenModal([&](TCustomForm* Form) {
            vexa_test::ProcessEvents(20);
            std::vector<String> Marks;   // the buttons left to right: caption, default, cancel
            for (int I = 0; I < Form->ControlCount(); ++I)
                if (auto* B = dynamic_cast<TButton*>(Form->Controls(I)))
                    Marks.push_back(B->Caption() + (B->Default() ? " default" : "") + (B->Cancel() ? " cancel" : ""));
            // MB_DEFBUTTON2 puts the default mark on No, the second button, while the cancel mark
            // stays on Cancel, which is the button the Esc below presses.
            EXPECT_EQ(Marks, (std::vector<String>{"&Yes", "&No default", "Cancel cancel"}));
            vexa_test::SaveSnapshot(Form, Name + "-question-yes-no-cancel");
            vexa_test::PressKey(VK_TAB);
            vexa_test::ProcessEvents(20);
            vexa_test::SaveSnapshot(Form, Name + "-question-yes-no-cancel-tab");
            vexa_test::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(MessageBox(nullptr, "Save the changes to the document before closing it?", "Vexa",
                             MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2),
                  IDCANCEL);
    }
    // The style is shared by the whole program, so it is set back for the tests that run after
    // this one.
    TStyleManager::SetStyle("Windows");
}

// Setting the client size makes the outer size grow by the frame, already before the window
// exists. For bsDialog that is 370 + 6 = 376 wide and 127 + 29 = 156 high; for bsNone both sizes
// are equal. Once shown, the real window has to agree with these numbers.
TEST(FormsSize, OuterSizeAddsTheNominalFrame) {
    struct Case { TFormBorderStyle Style; int DW, DH; };
    // DW and DH are the totals of both sides, left plus right and top plus bottom.
    for (const Case& C : {Case{bsDialog, 6, 29}, Case{bsSingle, 6, 29}, Case{bsSizeable, 6, 29},
                          Case{bsToolWindow, 6, 23}, Case{bsNone, 0, 0}}) {
        TForm Form(nullptr);
        Form.SetBorderStyle(C.Style);
        Form.SetClientWidth(370);
        Form.SetClientHeight(127);
        EXPECT_EQ(Form.Width(), 370 + C.DW);
        EXPECT_EQ(Form.Height(), 127 + C.DH);
        Form.Show();
        TRect R;
        ASSERT_TRUE(GetWindowRect(Form.Handle(), &R));
        EXPECT_EQ(R.Width(), Form.Width());
        GetClientRect(Form.Handle(), &R);
        EXPECT_EQ(R, Rect(0, 0, 370, 127));
        Form.Hide();
    }
    // The same sum the other way round: an outer width of 376 leaves a client width of 376 - 6 =
    // 370, with no window shown.
    TForm Dlg(nullptr);
    Dlg.SetBorderStyle(bsDialog);
    Dlg.SetWidth(376);
    EXPECT_EQ(Dlg.ClientWidth(), 370);
}

TEST(FormsPosition, ScreenCentreAndSetWindowPos) {
    TForm Form(nullptr);
    Form.SetBorderStyle(bsDialog);
    Form.SetClientWidth(200);
    Form.SetClientHeight(100);
    Form.SetPosition(poScreenCenter);
    Form.Show();
    const TRect Work = Screen->MonitorFromWindow(Form.Handle())->WorkareaRect();
    // The centres may differ by one pixel because halves are cut to whole numbers: the outer
    // height is 100 + 29 = 129, and 129 / 2 gives 64.
    EXPECT_NEAR(Form.Left() + Form.Width() / 2, Work.Left + Work.Width() / 2, 1);
    EXPECT_NEAR(Form.Top() + Form.Height() / 2, Work.Top + Work.Height() / 2, 1);
    // SWP_NOSIZE makes the two zeros for the size be ignored, so the form moves to 10, 20 and
    // keeps its 206 by 129.
    SetWindowPos(Form.Handle(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Form.BoundsRect(), Bounds(10, 20, 206, 129));
    MONITORINFO Info;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(Form.Handle(), MONITOR_DEFAULTTONEAREST), &Info));
    EXPECT_EQ(Info.rcWork, Work);
    EXPECT_EQ(GetParent(Form.Handle()), nullptr);
    Form.Hide();
}

// A window without a form receives a posted message and timer messages. Both arrive only while
// events are processed, so the first check right after PostMessage still finds nothing.
TEST(FormsLoop, PostedMessagesAndTimersAreDeliveredByTheLoop) {
    std::vector<UINT> Got;
    int Ticks = 0;
    HWND Wnd = AllocateHWnd([&](TMessage& M) {
        Got.push_back(M.Msg);
        // A WM_TIMER message carries the timer's id in WParam; 7 is the id given to SetTimer
        // below.
        if (M.Msg == WM_TIMER && M.WParam == 7) ++Ticks;
    });
    PostMessage(Wnd, WM_USER + 1, 0, 0);
    EXPECT_TRUE(Got.empty());
    vexa_test::ProcessEvents();
    EXPECT_EQ(Got, std::vector<UINT>{WM_USER + 1});
    EXPECT_EQ(SetTimer(Wnd, 7, 10, nullptr), 7u);
    vexa_test::ProcessEvents(120);
    // A 10 ms timer could tick about twelve times in 120 ms; asking for only three leaves room for
    // a slow machine.
    EXPECT_GE(Ticks, 3);
    KillTimer(Wnd, 7);
    // The count is taken after KillTimer, so a single further tick in the next 50 ms would show.
    const int After = Ticks;
    vexa_test::ProcessEvents(50);
    EXPECT_EQ(Ticks, After);
    DeallocateHWnd(Wnd);
    // The window is gone, so no timer can be attached to it and SetTimer reports failure with 0.
    EXPECT_EQ(SetTimer(Wnd, 8, 10, nullptr), 0u);
}

TEST(FormsServices, ClipboardTextRoundTrip) {
    // The bytes C3 A9 are é in UTF-8, so the round trip covers text beyond ASCII. The letter t
    // ends the hex escape before it, as it is not a hex digit.
    Clipboard()->SetAsText("Vexa \xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_EQ(Clipboard()->AsText(), "Vexa \xC3\xA9t\xC3\xA9");
    Clipboard()->Clear();
    EXPECT_EQ(Clipboard()->AsText(), "");
}

// As in Windows, a result above 32 means success and smaller ones are error codes. Only the first
// call reaches the hook: the verb "runas" and the empty target are turned down before it, which is
// why Opened holds exactly one entry.
TEST(FormsServices, ShellExecuteGoesToTheHookAndRefusesOtherVerbs) {
    std::vector<std::pair<String, String>> Opened;
    SetShellExecuteHook([&](const String& Target, const String& Params) {
        Opened.emplace_back(Target, Params);
        return true;
    });
    // The target is full of characters a command shell would act on, so any quoting, splitting or
    // expansion on the way would change the string compared below.
    const String Tricky = "https://example.org/?q=a;rm -rf ~&x=`id`";
    EXPECT_GT(ShellExecuteResult(ShellExecute(nullptr, "open", Tricky, "", "", SW_SHOWNORMAL)), 32);
    EXPECT_EQ(ShellExecuteResult(ShellExecute(nullptr, "runas", "x", "", "", SW_SHOWNORMAL)), SE_ERR_NOASSOC);
    EXPECT_EQ(ShellExecuteResult(ShellExecute(nullptr, "open", "", "", "", SW_SHOWNORMAL)), SE_ERR_FNF);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].first, Tricky);   // handed on verbatim, never to a shell
    // The hook refers to the local Opened, so it has to be removed before the test returns. The
    // last call then takes the path without a hook, where a file that does not exist gives
    // SE_ERR_FNF.
    SetShellExecuteHook(nullptr);
    EXPECT_EQ(ShellExecuteResult(ShellExecute(nullptr, "open", "/no/such/file.txt", "", "", SW_SHOWNORMAL)), SE_ERR_FNF);
}

// HelpContext returns false while no help system is set. With one installed it passes the id on
// and returns true. The system is global, so it is taken out again at the end.
TEST(FormsServices, HelpIsAbsentUntilAHelpSystemIsInstalled) {
    EXPECT_FALSE(Application->HelpContext(42));
    struct Recorder : IHelpSystem {
        int Context = 0;
        bool ShowContextHelp(int Id, const String&) override { Context = Id; return true; }
        bool ShowHelp(const String&, const String&) override { return true; }
        bool ShowTableOfContents(const String&) override { return true; }
    };
    auto Help = std::make_shared<Recorder>();
    SetHelpSystem(Help);
    EXPECT_TRUE(Application->HelpContext(42));
    EXPECT_EQ(Help->Context, 42);
    SetHelpSystem(nullptr);
}

TEST(FormsApplication, HandleExceptionGoesToOnException) {
    String Seen;
    Application->SetOnException([&](TObject*, Exception* E) { Seen = E->Message(); });
    try {
        throw EConvertError("not a number");
    } catch (...) {
        // HandleException is given only a sender, so it has to find the exception as the one now
        // being handled. That is why the call stands inside the catch block.
        Application->HandleException(nullptr);
    }
    // The handler writes to the local Seen and must not stay installed on the global Application
    // after the test.
    Application->SetOnException(nullptr);
    EXPECT_EQ(Seen, "not a number");
}

TEST(FormsMenus, RightClickPopsUpTheControlsMenuAndRunsTheChosenItem) {
    Dialog D;
    auto* Menu = new TPopupMenu(D.Form.get());
    auto* Copy = new TMenuItem(Menu);
    Copy->SetCaption("&Copy");
    int Copied = 0;
    Copy->SetOnClick([&](TObject*) { ++Copied; });
    Menu->Items()->Add(Copy);
    D.Field->SetPopupMenu(Menu);
    D.Form->Show();
    // The chooser is set up before the right click, because by the time RightClick returns the
    // menu has been shown, the item chosen and its handler run.
    vexa_test::WhenPopup([&] { EXPECT_TRUE(vexa_test::ChooseMenuItem("Copy")); });
    vexa_test::RightClick(D.Field);
    EXPECT_EQ(Copied, 1);
    EXPECT_EQ(Menu->PopupComponent(), D.Field);
    // Deleting the menu ahead of its owner must also clear the field's reference to it, so that
    // PopupMenu returns null and not a dangling pointer.
    delete Menu;
    EXPECT_EQ(D.Field->PopupMenu(), nullptr);
    D.Form->Hide();
}

TEST(FormsFocusState, SaveAndRestore) {
    Dialog D;
    D.Form->Show();
    D.CancelButton->SetFocus();
    // The state is taken while the cancel button has the focus, so restoring it has to undo the
    // move to the field.
    const TFocusState State = SaveFocusState();
    D.Field->SetFocus();
    EXPECT_TRUE(D.Field->Focused());
    RestoreFocusState(State);
    EXPECT_TRUE(D.CancelButton->Focused());
    D.Form->Hide();
}
