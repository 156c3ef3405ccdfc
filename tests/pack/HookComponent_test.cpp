// The message hook: order of the two phases, swallowing, attachment and restoration,
// design-state rules, free notifications, the registry's hidden window and its reports.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "System.SysUtils.h"
#include "Vcl.Controls.h"
#include "Vexa.HookComponent.h"

using namespace vcl;
using namespace vexa;

namespace {

// Lies above WM_USER, in the private range, so no standard message is mistaken for the probe and
// the log holds only what a test sent on purpose.
constexpr UINT WM_PROBE = WM_USER + 1;

using Log = std::vector<std::string>;

// A control that notes every message its own method sees.
class TLogControl : public TControl {
public:
    TLogControl(TComponent* AOwner, Log& ALog) : TControl(AOwner), FLog(ALog) {}
    // Notes the message before the base class handles it. Other messages pass unrecorded, or they
    // would turn up between the entries a test compares.
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_PROBE || Message.Msg == WM_QUIT) FLog.push_back("control");
        TControl::WndProc(Message);
    }

private:
    // Control and hooks write to the fixture's one log, which is what makes their order relative
    // to each other visible.
    Log& FLog;
};

class TLogGraphicControl : public TGraphicControl {
public:
    TLogGraphicControl(TComponent* AOwner, Log& ALog) : TGraphicControl(AOwner), FLog(ALog) {}
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_PROBE) FLog.push_back("control");
        TGraphicControl::WndProc(Message);
    }

private:
    Log& FLog;
};

// A hook component that notes its calls; SwallowBefore/SwallowAfter set Handled.
class TLogHook : public TVexaHookComponent {
public:
    // Both handlers capture this, so the object has to stay where it was built; the tests keep it
    // on the stack or behind a pointer. A test that sets its own handler replaces the logging one,
    // and the matching entry no longer appears.
    TLogHook(TComponent* AOwner, const std::string& AName, Log& ALog)
        : TVexaHookComponent(AOwner), FName(AName), FLog(ALog) {
        SetOnBeforeProcess([this](TObject* Sender, TMessage& M, bool& Handled) {
            EXPECT_EQ(Sender, this);
            // Returns without touching Handled, so the two switches act on the probe and WM_QUIT
            // alone.
            if (M.Msg != WM_PROBE && M.Msg != WM_QUIT) return;
            FLog.push_back(FName + ".before");
            // The switch is read when the message arrives, so a test may set it after the
            // component is attached.
            Handled = SwallowBefore;
        });
        SetOnAfterProcess([this](TObject*, TMessage& M, bool& Handled) {
            if (M.Msg != WM_PROBE && M.Msg != WM_QUIT) return;
            FLog.push_back(FName + ".after");
            Handled = SwallowAfter;
        });
    }
    bool SwallowBefore = false;
    bool SwallowAfter = false;
    int HookedCalls = 0;
    int UnhookedCalls = 0;

protected:
    void Hooked() override { ++HookedCalls; }
    void Unhooked() override { ++UnhookedCalls; }

private:
    std::string FName;
    Log& FLog;
};

class HookComponentTest : public ::testing::Test {
protected:
    // Starts without a registry, whatever ran before in the same process; some tests expect
    // VexaHookList() to be null until the first attachment.
    void SetUp() override {
        FinalizeVexaHookComponent();
        SetOutputDebugStringHook([this](const String& Text) { Debug.push_back(Text); });
    }
    // The test's local controls and components are already destroyed here. The debug hook goes
    // first because its lambda refers to this fixture.
    void TearDown() override {
        SetOutputDebugStringHook(nullptr);
        FinalizeVexaHookComponent();
    }
    // Clears the log first, so each expectation describes exactly one message.
    void Probe(TControl* Control) {
        L.clear();
        Control->Perform(WM_PROBE, 0, 0);
    }
    // The registry is null before the first attachment and after its last control hook is
    // released, hence the check.
    TCtlHook* CtlHookOf(TControl* Control) {
        return VexaHookList() ? VexaHookList()->Find(Control) : nullptr;
    }

    Log L;
    std::vector<String> Debug;
};

TEST_F(HookComponentTest, LaterComponentRunsFirstInBothPhases) {
    TLogControl Control(nullptr, L);
    TLogHook A(nullptr, "A", L), B(nullptr, "B", L);
    A.SetControl(&Control);
    B.SetControl(&Control);
    Probe(&Control);
    // B was attached last and leads both phases. The after phase is not the mirror image of the
    // before phase: B.after comes ahead of A.after.
    EXPECT_EQ(L, (Log{"B.before", "A.before", "control", "B.after", "A.after"}));
}

// A swallowed before phase skips the remaining before handlers and the control, but the after
// phase still starts afresh: with SwallowBefore set on B the log reads B.before, B.after, A.after.
// Swallowing in the after phase only cuts off the components behind.
TEST_F(HookComponentTest, HandledStopsThePhaseItIsSetIn) {
    struct Case {
        bool SwallowBeforeB, SwallowAfterB;
        Log Expected;
    } Cases[] = {
        {true, false, {"B.before", "B.after", "A.after"}},
        {false, true, {"B.before", "A.before", "control", "B.after"}},
        {true, true, {"B.before", "B.after"}},
    };
    for (const Case& C : Cases) {
        // A new control and new hooks for each row, so neither the switches nor the attachments of
        // one row reach the next.
        TLogControl Control(nullptr, L);
        TLogHook A(nullptr, "A", L), B(nullptr, "B", L);
        A.SetControl(&Control);
        B.SetControl(&Control);
        B.SwallowBefore = C.SwallowBeforeB;
        B.SwallowAfter = C.SwallowAfterB;
        Probe(&Control);
        EXPECT_EQ(L, C.Expected);
    }
}

TEST_F(HookComponentTest, HandlersMayChangeTheMessageAndItsResult) {
    TLogControl Control(nullptr, L);
    TVexaHookComponent Hook(nullptr);
    Hook.SetOnBeforeProcess([](TObject*, TMessage& M, bool&) {
        if (M.Msg == WM_PROBE) M.WParam = 42;
    });
    WPARAM SeenByAfter = 0;
    Hook.SetOnAfterProcess([&](TObject*, TMessage& M, bool&) {
        if (M.Msg == WM_PROBE) { SeenByAfter = M.WParam; M.Result = 7; }
    });
    Hook.SetControl(&Control);
    // Sent with WParam 1. The before handler rewrites it to 42 in the same message that the after
    // handler later reads, and the Result set after the control ran is what Perform returns.
    EXPECT_EQ(Control.Perform(WM_PROBE, 1, 0), 7);
    EXPECT_EQ(SeenByAfter, 42u);
}

TEST_F(HookComponentTest, OneReplacementPerControlRestoredByTheLastDetach) {
    TLogControl Control(nullptr, L);
    TLogHook A(nullptr, "A", L), B(nullptr, "B", L);
    A.SetControl(&Control);
    B.SetControl(&Control);
    TCtlHook* Hook = CtlHookOf(&Control);
    ASSERT_NE(Hook, nullptr);
    EXPECT_EQ(VexaHookList()->Count(), 1);
    EXPECT_EQ(Hook->HookCount(), 2);
    EXPECT_TRUE(Hook->IsOwnWndProc(Control.WindowProc()));

    A.SetActive(false);
    // B is still attached, so the replaced method must stay; restoring it here would cut B off as
    // well.
    EXPECT_TRUE(Hook->IsOwnWndProc(Control.WindowProc()));
    Probe(&Control);
    EXPECT_EQ(L, (Log{"B.before", "control", "B.after"}));

    B.SetActive(false);
    // With the count at zero the control gets its own method back, although the control hook
    // object lives on.
    EXPECT_FALSE(Hook->IsOwnWndProc(Control.WindowProc()));
    EXPECT_FALSE(Hook->Installed());
    Probe(&Control);
    EXPECT_EQ(L, (Log{"control"}));
    // The control hook stays registered and is reused for the same control.
    EXPECT_EQ(CtlHookOf(&Control), Hook);
    A.SetActive(true);
    EXPECT_EQ(CtlHookOf(&Control), Hook);
    EXPECT_EQ(VexaHookList()->Count(), 1);
    Probe(&Control);
    EXPECT_EQ(L, (Log{"A.before", "control", "A.after"}));
}

TEST_F(HookComponentTest, HookedAndUnhookedFollowActivity) {
    TLogControl Control(nullptr, L);
    TLogHook A(nullptr, "A", L);
    A.SetControl(&Control);   // leaves the old activity (Unhooked) and re-enters it
    EXPECT_EQ(A.HookedCalls, 1);
    // Unhooked has run once although A was never attached before, because an active component
    // leaves its old activity on any change of control. An override of Unhooked must therefore
    // cope with having had no Hooked before it.
    EXPECT_EQ(A.UnhookedCalls, 1);
    A.SetActive(false);
    EXPECT_EQ(A.UnhookedCalls, 2);
    A.SetActive(false);   // equal value: nothing
    EXPECT_EQ(A.UnhookedCalls, 2);
}

TEST_F(HookComponentTest, ActiveWithoutControlHooksOnAssignment) {
    TLogControl Control(nullptr, L);
    TLogHook A(nullptr, "A", L);
    EXPECT_TRUE(A.Active());
    EXPECT_EQ(VexaHookList(), nullptr);   // nothing made before there is a control
    A.SetControl(&Control);
    EXPECT_TRUE(A.Active());
    Probe(&Control);
    EXPECT_EQ(L, (Log{"A.before", "control", "A.after"}));
}

TEST_F(HookComponentTest, ControlNilLeavesInactiveAndNextControlWaitsForActive) {
    TLogControl First(nullptr, L), Second(nullptr, L);
    TLogHook A(nullptr, "A", L);
    A.SetControl(&First);
    A.SetControl(&Second);   // a change keeps the activity
    EXPECT_TRUE(A.Active());
    Probe(&First);
    EXPECT_EQ(L, (Log{"control"}));
    Probe(&Second);
    EXPECT_EQ(L, (Log{"A.before", "control", "A.after"}));

    // Taking the control away also clears Active. The next assignment then only stores the
    // control, unlike on a new component, which starts out active and hooks at once.
    A.SetControl(nullptr);
    EXPECT_FALSE(A.Active());
    A.SetControl(&First);
    Probe(&First);
    EXPECT_EQ(L, (Log{"control"}));
    A.SetActive(true);
    Probe(&First);
    EXPECT_EQ(L, (Log{"A.before", "control", "A.after"}));
}

// The components outlive the control here, so they must drop their pointer to it when it goes,
// whether it is freed or deleted.
TEST_F(HookComponentTest, DestroyingTheControlFirstDetachesTheComponent) {
    for (bool UseFree : {false, true}) {
        auto* Control = new TLogControl(nullptr, L);
        TLogHook A(nullptr, "A", L), B(nullptr, "B", L);
        A.SetControl(Control);
        B.SetControl(Control);
        if (UseFree) Control->Free(); else delete Control;
        EXPECT_EQ(A.Control(), nullptr);
        EXPECT_FALSE(A.Active());
        EXPECT_EQ(B.Control(), nullptr);
        EXPECT_FALSE(B.Active());
        // A control hook may stay registered after its control is gone, but none may still hold a
        // component.
        for (int I = 0; I < VexaHookList()->Count(); ++I) EXPECT_EQ(VexaHookList()->CtlHooks(I)->HookCount(), 0);
    }
}

TEST_F(HookComponentTest, DestroyingTheComponentRestoresTheControl) {
    TLogControl Control(nullptr, L);
    {
        TLogHook A(nullptr, "A", L);
        A.SetControl(&Control);
    }
    Probe(&Control);
    EXPECT_EQ(L, (Log{"control"}));
    // An owned component goes with its owner.
    auto* Owner = new TComponent(nullptr);
    // Not leaked: the owner deletes it. As the only component owned it is found again at index 0.
    new TLogHook(Owner, "A", L);
    static_cast<TLogHook*>(Owner->Components(0))->SetControl(&Control);
    delete Owner;
    Probe(&Control);
    EXPECT_EQ(L, (Log{"control"}));
}

TEST_F(HookComponentTest, GraphicControlsAndRecreatedHandlesStayHooked) {
    // A graphic control has no window of its own, so the hook has to work on the control's message
    // method and not on a window handle.
    TLogGraphicControl Graphic(nullptr, L);
    TLogHook A(nullptr, "A", L);
    A.SetControl(&Graphic);
    Probe(&Graphic);
    EXPECT_EQ(L, (Log{"A.before", "control", "A.after"}));

    TWinControl Windowed(nullptr);
    TLogHook B(nullptr, "B", L);
    int Seen = 0;
    // Replaces B's logging handler with a counter; the log is not looked at again in this test.
    B.SetOnBeforeProcess([&](TObject*, TMessage& M, bool&) { if (M.Msg == WM_PROBE) ++Seen; });
    B.SetControl(&Windowed);
    Windowed.HandleNeeded();
    // Gives up the window, and the next HandleNeeded makes sure there is a new one. The hook sits
    // on the control, so it must survive the change of handle.
    Windowed.RecreateWnd();
    Windowed.HandleNeeded();
    // Goes through the real window instead of Perform, and must reach the hook once, not once for
    // each handle the control has had.
    SendMessage(Windowed.Handle(), WM_PROBE, 0, 0);
    EXPECT_EQ(Seen, 1);
}

TEST_F(HookComponentTest, QuitSkipsTheBeforePhaseOnly) {
    TLogControl Control(nullptr, L);
    TLogHook A(nullptr, "A", L);
    A.SetControl(&Control);
    L.clear();
    // Perform hands WM_QUIT straight to the control, so no message loop ends. Probe cannot be
    // used, as it sends WM_PROBE.
    Control.Perform(WM_QUIT, 0, 0);
    EXPECT_EQ(L, (Log{"control", "A.after"}));
}

TEST_F(HookComponentTest, DesignStateNeedsDesignActive) {
    TLogControl Control(nullptr, L);
    // Declared after Control, so it is destroyed first and takes the hook it owns along while the
    // control still exists.
    TComponent Form(nullptr);
    auto* A = new TLogHook(&Form, "A", L);
    Form.SetDesigning(true);
    // A new component starts active; switching it off makes the SetActive(true) below a real
    // change.
    A->SetActive(false);
    A->SetControl(&Control);
    A->SetActive(true);   // only the flag
    EXPECT_TRUE(A->Active());
    Probe(&Control);
    EXPECT_EQ(L, (Log{"control"}));
    EXPECT_EQ(A->HookedCalls, 0);

    A->SetDesignActive(true);   // re-applies the activity under the new rule
    Probe(&Control);
    EXPECT_EQ(L, (Log{"A.before", "control", "A.after"}));
    EXPECT_EQ(A->HookedCalls, 1);

    A->SetDesignActive(false);
    Probe(&Control);
    EXPECT_EQ(L, (Log{"control"}));
    // Active keeps the wish and does not tell whether the hook is in place: here it is true while
    // the control runs unhooked.
    EXPECT_TRUE(A->Active());
}

TEST_F(HookComponentTest, HiddenWindowAnswersItsMessages) {
    TLogControl Control(nullptr, L);
    TLogHook A(nullptr, "A", L);
    A.SetControl(&Control);
    HWND Wnd = VexaHookList()->Handle();
    ASSERT_TRUE(IsWindow(Wnd));
    // A zero would refuse the end of the session, so the hidden window has to answer 1.
    EXPECT_EQ(SendMessage(Wnd, WM_QUERYENDSESSION, 0, 0), 1);
    // Default handling would destroy the window on WM_CLOSE, and the registry would lose its
    // handle.
    EXPECT_EQ(SendMessage(Wnd, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(IsWindow(Wnd));

    // A value that is not one of the registry's control hooks is ignored.
    int NotAHook = 0;
    // The value must be looked up among the registered hooks before it is followed; this one
    // points to an int.
    SendMessage(Wnd, TVexaHookList::CM_RELEASECTLHOOK, 0, reinterpret_cast<LPARAM>(&NotAHook));
    SendMessage(Wnd, TVexaHookList::CM_REINSTALLCTLHOOK, 0, reinterpret_cast<LPARAM>(&NotAHook));
    ASSERT_NE(VexaHookList(), nullptr);

    // A control hook with components is not released.
    TCtlHook* Hook = CtlHookOf(&Control);
    SendMessage(Wnd, TVexaHookList::CM_RELEASECTLHOOK, 0, reinterpret_cast<LPARAM>(Hook));
    EXPECT_EQ(CtlHookOf(&Control), Hook);

    // Released once empty; the last release frees the registry itself.
    A.SetActive(false);
    // From here on Hook points to a freed object and must not be used. Wnd is only a handle value,
    // so IsWindow may still be asked about it.
    SendMessage(Wnd, TVexaHookList::CM_RELEASECTLHOOK, 0, reinterpret_cast<LPARAM>(Hook));
    EXPECT_EQ(VexaHookList(), nullptr);
    EXPECT_FALSE(IsWindow(Wnd));
    A.SetActive(true);   // starts a new registry
    Probe(&Control);
    EXPECT_EQ(L, (Log{"A.before", "control", "A.after"}));
}

TEST_F(HookComponentTest, ReinstallGoesOnTopOfAReplacedWindowProc) {
    TLogControl Control(nullptr, L);
    TLogHook A(nullptr, "A", L);
    A.SetControl(&Control);
    TWndMethod Hooked = Control.WindowProc();
    // Stands for another party that replaces the method after the hook did and calls on into the
    // one it found. Hooked is captured by value, so the lambda keeps its own copy.
    Control.SetWindowProc([&, Hooked](TMessage& M) {
        if (M.Msg == WM_PROBE) L.push_back("other");
        Hooked(M);
    });
    TCtlHook* Hook = CtlHookOf(&Control);
    SendMessage(VexaHookList()->Handle(), TVexaHookList::CM_REINSTALLCTLHOOK, 0, reinterpret_cast<LPARAM>(Hook));
    EXPECT_TRUE(Hook->IsOwnWndProc(Control.WindowProc()));
    // The hook now sees the message first; the other party's method runs as the
    // saved one. It calls on into the hook's old method, which hands the message
    // back: it reaches the control once and the chain does not go round.
    Probe(&Control);
    EXPECT_EQ(L, (Log{"A.before", "other", "control", "A.after"}));
    // Asking again changes nothing: the hook is already on top.
    SendMessage(VexaHookList()->Handle(), TVexaHookList::CM_REINSTALLCTLHOOK, 0, reinterpret_cast<LPARAM>(Hook));
    EXPECT_TRUE(Hook->IsOwnWndProc(Control.WindowProc()));
    A.SetControl(nullptr);
    Control.SetWindowProc(nullptr);   // back to the control's own method
}

TEST_F(HookComponentTest, FailuresAreReportedToTheDebuggerOutput) {
    // The prefix is put in front of the exception's message as it is, so it brings its own colon
    // and blank. The exception ends there: the next call is reached.
    HookGuarded("ERROR WndProc handling in Vexa.HookComponent: ", [] { throw Exception("boom"); });
    HookGuarded("ERROR finalization Vexa.HookComponent: ", [] { throw EConvertError("bad"); });
    EXPECT_EQ(Debug, (std::vector<String>{"ERROR WndProc handling in Vexa.HookComponent: boom",
                                          "ERROR finalization Vexa.HookComponent: bad"}));
    // Other exception kinds are not the hook's to report.
    EXPECT_THROW(HookGuarded("x", [] { throw std::runtime_error("other"); }), std::runtime_error);
}

TEST_F(HookComponentTest, HandlerExceptionsAreNotCaught) {
    TLogControl Control(nullptr, L);
    TVexaHookComponent Hook(nullptr);
    Hook.SetOnBeforeProcess([](TObject*, TMessage& M, bool&) {
        if (M.Msg == WM_PROBE) throw Exception("handler");
    });
    Hook.SetControl(&Control);
    // An exception from a user's handler travels through the hook to whoever sent the message and
    // leaves no report, unlike a failure inside HookGuarded.
    EXPECT_THROW(Control.Perform(WM_PROBE, 0, 0), Exception);
    EXPECT_TRUE(Debug.empty());
    // The hook keeps working after the exception passed.
    Hook.SetOnBeforeProcess(nullptr);
    Probe(&Control);
    EXPECT_EQ(L, (Log{"control"}));
}

TEST_F(HookComponentTest, FinalizationRestoresControlsAndLaterDeactivationFindsNothing) {
    TLogControl Control(nullptr, L);
    TLogHook A(nullptr, "A", L);
    A.SetControl(&Control);
    // Finalizes while A is still attached and active, so the control must get its method back
    // without A's help.
    FinalizeVexaHookComponent();
    EXPECT_EQ(VexaHookList(), nullptr);
    Probe(&Control);
    EXPECT_EQ(L, (Log{"control"}));
    // Must not start a new registry merely to detach from it.
    A.SetActive(false);
    EXPECT_EQ(VexaHookList(), nullptr);
    EXPECT_TRUE(Debug.empty());
}

TEST_F(HookComponentTest, ComponentDetachedByItsOwnHandlerMidMessage) {
    TLogControl Control(nullptr, L);
    TLogHook A(nullptr, "A", L);
    // A plain component that logs nothing. It is attached last, so its handler runs before A's.
    TVexaHookComponent B(nullptr);
    A.SetControl(&Control);
    B.SetOnBeforeProcess([&](TObject*, TMessage& M, bool&) {
        // Detaches both components while the before phase is still going through them. A must not
        // be called any more for this very message, in either phase, and the control must still
        // get it once.
        if (M.Msg == WM_PROBE) { B.SetActive(false); A.SetActive(false); }
    });
    B.SetControl(&Control);
    Probe(&Control);
    EXPECT_EQ(L, (Log{"control"}));
    Probe(&Control);
    EXPECT_EQ(L, (Log{"control"}));
}

} // namespace
