// The backend contract: a windowed control drives its window only through
// TWinControlPeer, so a recording peer stands in for the window system here.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RecordingPeer.h"
#include "Vcl.Controls.h"

using namespace vcl;
using vexa_test::Drain;
using vexa_test::TLog;
using vexa_test::TRecordingPeer;

namespace {

class TRecordedControl : public TWinControl {
public:
    TRecordedControl(TComponent* AOwner, TLog& ALog, bool AHoldsText = false)
        : TWinControl(AOwner), FLog(ALog), FHoldsText(AHoldsText) {}
    using TWinControl::DestroyHandle;

protected:
    TWinControlPeer* CreatePeer() override {
        FLog.push_back("created");
        return new TRecordingPeer(FLog, FHoldsText);
    }

private:
    TLog& FLog;
    bool FHoldsText;
};

} // namespace

TEST(ControlPeer, TheWindowIsMadeOnDemandWithTheControlsState) {
    TLog Log;
    TRecordedControl Control(nullptr, Log);
    Control.SetBounds(5, 6, 70, 20);
    Control.SetText("Hello");
    Control.SetEnabled(false);
    Control.SetColor(clRed);
    Control.Font()->SetName("Tahoma");
    EXPECT_TRUE(Log.empty()) << "no window before the handle is needed";

    EXPECT_NE(Control.Handle(), nullptr);
    EXPECT_EQ(Drain(Log), (TLog{"created", "bounds 5,6 70x20", "font Tahoma", "color " + std::to_string(clRed),
                                "disabled", "text Hello", "cursor 0", "style", "shown"}));
    EXPECT_EQ(Control.Handle(), Control.Peer()->Handle());
    EXPECT_TRUE(Log.empty()) << "the window is made once";
}

TEST(ControlPeer, StateChangesArePushedToTheWindow) {
    TLog Log;
    TRecordedControl Control(nullptr, Log);
    Control.HandleNeeded();
    Drain(Log);

    Control.SetBounds(1, 2, 30, 40);
    Control.SetEnabled(false);
    Control.SetVisible(false);
    Control.SetCursor(crHandPoint);
    Control.SetText("Caption");
    Control.Repaint();
    const TLog Pushed = Drain(Log);
    for (const std::string& Expected : {"bounds 1,2 30x40", "disabled", "hidden", "cursor -21", "text Caption",
                                        "invalidate", "update"})
        EXPECT_NE(std::find(Pushed.begin(), Pushed.end(), Expected), Pushed.end()) << Expected;
}

TEST(ControlPeer, MessagesFallThroughToTheWindowsDefaultHandling) {
    TLog Log;
    TRecordedControl Control(nullptr, Log);
    Control.HandleNeeded();
    Drain(Log);

    Control.Perform(WM_USER + 1, 0, 0);
    EXPECT_EQ(Drain(Log), TLog{"default"});
    EXPECT_EQ(Control.Perform(WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);

    // A hook that keeps the message from the default handling keeps it from the window.
    Control.SetWindowProc([](TMessage&) {});
    Control.Perform(WM_USER + 1, 0, 0);
    EXPECT_TRUE(Log.empty());
}

TEST(ControlPeer, ChildWindowsArePlacedInTheirParentsAndStackInOrder) {
    TLog Log;
    TRecordedControl Parent(nullptr, Log);
    auto* First = new TRecordedControl(&Parent, Log);
    auto* Second = new TRecordedControl(&Parent, Log);
    First->SetParent(&Parent);
    Second->SetParent(&Parent);

    Second->HandleNeeded();
    const TLog Made = Drain(Log);
    EXPECT_EQ(std::count(Made.begin(), Made.end(), "created"), 3) << "the parent's window first, then each child's";
    EXPECT_EQ(std::count(Made.begin(), Made.end(), "parent"), 2);
    // Made in order, each new window already lies above the ones before it: nothing
    // is raised, so a parent of many windows costs each of them the same.
    EXPECT_EQ(std::count(Made.begin(), Made.end(), "front"), 0);

    // A window made again goes on top; only the siblings after it are raised back.
    First->RecreateWnd();
    const TLog Remade = Drain(Log);
    EXPECT_EQ(std::count(Remade.begin(), Remade.end(), "front"), 1);
    Second->RecreateWnd();
    const TLog Last = Drain(Log);
    EXPECT_EQ(std::count(Last.begin(), Last.end(), "front"), 0);
}

TEST(ControlPeer, AWindowThatHoldsTheTextGivesItBackWhenDestroyed) {
    TLog Log;
    TRecordedControl Control(nullptr, Log, true);
    Control.SetText("kept");
    Control.HandleNeeded();
    dynamic_cast<TRecordingPeer*>(Control.Peer())->SetText("typed");
    Drain(Log);

    Control.DestroyHandle();
    EXPECT_EQ(Drain(Log), TLog{"destroyed"});
    EXPECT_FALSE(Control.HandleAllocated());
    EXPECT_EQ(Control.Text(), "typed");
}
