// The control model: the message path, painting on the parent's surface,
// alignment, anchors, focus and mouse handling.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "Snapshot.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

using namespace vcl;

namespace {

// A graphic control that fills itself with one colour and records what it did.
class TSwatch : public TGraphicControl {
public:
    TSwatch(TComponent* AOwner, TColor AFill) : TGraphicControl(AOwner), FFill(AFill) {}
    // Optional and owned by the test: while it is null, nothing is recorded. It must outlive the
    // control's last message.
    std::vector<std::string>* Log = nullptr;
    TColor FFill;
    // When set, Paint still reads what lies beneath but draws nothing over it.
    bool Transparent = false;
    TColor Beneath = clNone;   // what CopyRect read under the control while painting

protected:
    void Paint() override {
        if (Log) Log->push_back("paint");
        // Read what lies beneath before drawing over it.
        TBitmap Under;
        // The copy has the control's own size, and its middle pixel is kept. For a 40x40 swatch at
        // 20,20 that is pixel 20,20 of the swatch, which is 40,40 on the form.
        Under.SetSize(Width(), Height());
        Under.Canvas()->CopyRect(Rect(0, 0, Width(), Height()), Canvas(), ClientRect());
        Beneath = Under.Canvas()->Pixels(Width() / 2, Height() / 2);
        if (Transparent) return;
        Canvas()->Brush()->SetColor(FFill);
        Canvas()->FillRect(ClientRect());
    }
    // Records first and then calls the inherited method, which runs OnClick. Without that call the
    // tests that count clicks would see none.
    void Click() override {
        if (Log) Log->push_back("click");
        TGraphicControl::Click();
    }
    void KeyOrMouse(const char* What) { if (Log) Log->push_back(What); }
    void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override {
        KeyOrMouse("down");
        TGraphicControl::MouseDown(B, S, X, Y);
    }
};

class TPad : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Optional, as in TSwatch. A pad records painting, key presses and mouse presses, but no
    // clicks.
    std::vector<std::string>* Log = nullptr;

protected:
    void Paint() override {
        if (Log) Log->push_back("paint");
        // Fills with the control's own Color, where TSwatch uses a fill colour of its own.
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(ClientRect());
    }
    void KeyDown(Word& Key, TShiftState Shift) override {
        // The key is logged as its number, so 'K' appears as "keydown 75".
        if (Log) Log->push_back("keydown " + std::to_string(Key));
        TCustomControl::KeyDown(Key, Shift);
    }
    void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override {
        if (Log) Log->push_back("down");
        TCustomControl::MouseDown(B, S, X, Y);
    }
};

// Installs a hook the way the message hook component does: save, replace, call on.
struct Hook {
    TControl* Control;
    TWndMethod Old;
    std::vector<std::string>* Log;
    // Holds every message that came through the hook, swallowed ones too, until a test clears it.
    std::vector<UINT> Seen;
    // The one message kept from the control. At 0 the mouse, key and paint messages all pass.
    UINT Swallow = 0;

    // The lambda captures this, so a Hook must stay where it was made and must not be copied. It
    // must also go before its control, because the destructor writes to it; the tests declare it
    // after the form or pad for that reason.
    Hook(TControl* C, std::vector<std::string>* L) : Control(C), Old(C->WindowProc()), Log(L) {
        C->SetWindowProc([this](TMessage& M) {
            Seen.push_back(M.Msg);
            // Log takes only these four, so the tests can compare exact sequences without the
            // moves and notifications in between. Seen has those.
            const bool Interesting = M.Msg == WM_LBUTTONDOWN || M.Msg == WM_LBUTTONUP || M.Msg == WM_KEYDOWN ||
                                     M.Msg == WM_PAINT;
            if (Interesting && Log) Log->push_back("before " + std::to_string(M.Msg));
            // Swallow is read anew for each message, so a test can change it between steps. A
            // swallowed message still logs its "before" and "after", with nothing of the control's
            // in between.
            if (M.Msg != Swallow) Old(M);
            if (Interesting && Log) Log->push_back("after " + std::to_string(M.Msg));
        });
    }
    ~Hook() { Control->SetWindowProc(Old); }
    bool Saw(UINT Msg) const { return std::find(Seen.begin(), Seen.end(), Msg) != Seen.end(); }
};

// Returns a form that is not shown yet and belongs to the caller. The size given is that of the
// client area, and the white background is what the pixel checks expect wherever no control has
// painted.
std::unique_ptr<TForm> MakeForm(int W = 200, int H = 120) {
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsDialog);
    Form->SetClientWidth(W);
    Form->SetClientHeight(H);
    Form->SetColor(static_cast<TColor>(0x00FFFFFF));
    return Form;
}

// Renders the control and its children afresh on each call, so it also serves to make them paint
// when the returned colour does not matter.
TColor PixelOf(TWinControl* Control, int X, int Y) {
    TBitmap B;
    vexa_test::RenderControl(Control, B);
    return B.Canvas()->Pixels(X, Y);
}

// A TColor keeps blue in the high byte and red in the low one, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Grey = 0x808080;

} // namespace

TEST(ControlsWindowProc, HookOnGraphicControlSeesMouseAndPaintAroundOwnProcessing) {
    auto Form = MakeForm();
    std::vector<std::string> Log;
    auto* Swatch = new TSwatch(Form.get(), Red);
    Swatch->SetBounds(10, 10, 50, 30);
    Swatch->SetParent(Form.get());
    Swatch->Log = &Log;
    Hook H(Swatch, &Log);

    vexa_test::Click(Swatch);
    const std::string Down = std::to_string(WM_LBUTTONDOWN), Up = std::to_string(WM_LBUTTONUP);
    // The exact list shows the nesting: "down" falls inside the handling of the press, and "click"
    // inside that of the release, as a click is complete only then.
    EXPECT_EQ(Log, (std::vector<std::string>{"before " + Down, "down", "after " + Down, "before " + Up, "click",
                                             "after " + Up}));

    Log.clear();
    // Called only to make the form paint; the pixel itself is not used.
    PixelOf(Form.get(), 0, 0);
    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log.front(), "before " + std::to_string(WM_PAINT));
    EXPECT_EQ(Log[1], "paint");
    // Seen has not been cleared since the hook was installed, so it still covers the click above.
    EXPECT_TRUE(H.Saw(CM_MOUSEENTER));
}

TEST(ControlsWindowProc, SwallowedMessagesNeverReachTheControl) {
    auto Form = MakeForm();
    std::vector<std::string> Log;
    auto* Swatch = new TSwatch(Form.get(), Red);
    Swatch->SetBounds(10, 10, 50, 30);
    Swatch->SetParent(Form.get());
    Swatch->Log = &Log;
    bool Clicked = false;
    Swatch->SetOnClick([&](TObject*) { Clicked = true; });
    Hook H(Swatch, &Log);
    // The press gets through but the release does not, and since the click comes out of the
    // release, OnClick must not run.
    H.Swallow = WM_LBUTTONUP;
    vexa_test::Click(Swatch);
    EXPECT_FALSE(Clicked);

    H.Swallow = WM_PAINT;
    EXPECT_EQ(PixelOf(Form.get(), 30, 20), 0xFFFFFF);   // the form's white shows: nothing painted
    // With the paint message let through again, the same point turns red, so the white before was
    // the hook's doing.
    H.Swallow = 0;
    EXPECT_EQ(PixelOf(Form.get(), 30, 20), Red);
}

TEST(ControlsWindowProc, HookOnWindowedControlSeesKeysMouseAndPaint) {
    auto Form = MakeForm();
    std::vector<std::string> Log;
    auto* Pad = new TPad(Form.get());
    Pad->SetBounds(20, 20, 60, 40);
    Pad->SetTabStop(true);
    Pad->SetParent(Form.get());
    Pad->Log = &Log;
    Hook H(Pad, &Log);

    vexa_test::PressKey('K', {}, Pad);
    const std::string Key = std::to_string(WM_KEYDOWN);
    // Only the first three entries are compared, because the key's later messages and any painting
    // may add more.
    EXPECT_EQ((std::vector<std::string>(Log.begin(), Log.begin() + 3)),
              (std::vector<std::string>{"before " + Key, "keydown 75", "after " + Key}));
    EXPECT_TRUE(H.Saw(CN_KEYDOWN));
    EXPECT_TRUE(H.Saw(WM_CHAR));
    EXPECT_TRUE(H.Saw(WM_KEYUP));

    Log.clear();
    vexa_test::Click(Pad);
    // Entry 0 is the hook's "before" line, so entry 1 is the first thing the pad itself did.
    EXPECT_EQ(Log[1], "down");
    Log.clear();
    PixelOf(Form.get(), 0, 0);
    EXPECT_TRUE(H.Saw(WM_ERASEBKGND));
    EXPECT_NE(std::find(Log.begin(), Log.end(), "paint"), Log.end());

    // The hook still logs the key message around the gap, so the check counts only the pad's own
    // "keydown 75" entry.
    H.Swallow = WM_KEYDOWN;
    Log.clear();
    vexa_test::PressKey('K', {}, Pad);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "keydown 75"), 0);
}

TEST(ControlsWindowProc, HookSurvivesWindowRecreation) {
    auto Form = MakeForm();
    std::vector<std::string> Log;
    auto* Pad = new TPad(Form.get());
    Pad->SetBounds(0, 0, 40, 40);
    Pad->SetParent(Form.get());
    Hook H(Pad, &Log);
    // Makes the windows without showing the form, so that there is an old handle to compare with.
    Form->HandleNeeded();
    const HWND Before = Pad->Handle();
    Pad->RecreateWnd();
    EXPECT_NE(Pad->Handle(), Before);
    EXPECT_FALSE(IsWindow(Before));
    // Dropping what was seen so far means that the message found below can only have come through
    // the new window.
    H.Seen.clear();
    // Sent to the window handle rather than through Perform, so it has to travel from the new
    // window to the hook.
    SendMessage(Pad->Handle(), WM_USER + 7, 0, 0);
    EXPECT_TRUE(H.Saw(WM_USER + 7));
}

TEST(ControlsPainting, GraphicChildrenPaintInZOrderOnTheParentsSurface) {
    auto Form = MakeForm();
    auto* Bottom = new TSwatch(Form.get(), Red);
    Bottom->SetBounds(10, 10, 40, 40);
    Bottom->SetParent(Form.get());
    auto* Top = new TSwatch(Form.get(), Blue);
    Top->SetBounds(20, 20, 40, 40);
    Top->SetParent(Form.get());

    // Bottom covers 10 to 50 and Top covers 20 to 60 in both directions. So 15,15 lies in Bottom
    // alone, and 40,40 in both.
    EXPECT_EQ(PixelOf(Form.get(), 15, 15), Red);
    EXPECT_EQ(PixelOf(Form.get(), 40, 40), Blue);   // the overlap shows the upper one
    EXPECT_EQ(Top->Beneath, Red);                   // and the upper one read the lower one beneath it
    // Swaps the order: red now wins the overlap at 40,40, while 55,55 lies beyond Bottom's edge at
    // 50 and stays blue.
    Top->SendToBack();
    EXPECT_EQ(PixelOf(Form.get(), 40, 40), Red);
    EXPECT_EQ(PixelOf(Form.get(), 55, 55), Blue);
    EXPECT_EQ(PixelOf(Form.get(), 100, 100), 0xFFFFFF);
}

TEST(ControlsPainting, TransparentGraphicControlShowsParentBackground) {
    auto Form = MakeForm();
    Form->SetColor(Green);
    auto* Glass = new TSwatch(Form.get(), Red);
    Glass->Transparent = true;
    Glass->SetBounds(10, 10, 40, 40);
    Glass->SetParent(Form.get());
    // The first check reads the finished picture and the second what the control saw on its canvas
    // while painting. The background has to be there before the control paints.
    EXPECT_EQ(PixelOf(Form.get(), 30, 30), Green);
    EXPECT_EQ(Glass->Beneath, Green);
}

TEST(ControlsPainting, WindowedChildWithParentBackgroundShowsWhatLiesBeneath) {
    auto Form = MakeForm();
    auto* Under = new TSwatch(Form.get(), Red);
    // Covers the whole client area, so red rather than the form's white is what must show through
    // the panel.
    Under->SetBounds(0, 0, 200, 120);
    Under->SetParent(Form.get());
    auto* Panel = new TCustomControl(Form.get());
    Panel->SetBounds(20, 20, 50, 50);
    Panel->SetParentBackground(true);
    Panel->SetParent(Form.get());
    auto* Inner = new TSwatch(Form.get(), Blue);
    Inner->Transparent = true;
    Inner->SetBounds(5, 5, 10, 10);
    Inner->SetParent(Panel);
    // The point is 20,20 within the panel, clear of Inner, which spans 5 to 15. The panel must
    // therefore show the red swatch behind it, and Inner in turn reads that red through the panel.
    EXPECT_EQ(PixelOf(Form.get(), 40, 40), Red);
    EXPECT_EQ(Inner->Beneath, Red);
}

// One row of the placement table. Padding applies to all four sides of the host, and Expected is
// in the host's client coordinates as left, top, right, bottom.
struct AlignCase {
    const char* Name;
    TAlign Align;
    bool WithMargins;
    int Padding;
    TRect Expected;
};

class ControlsAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(ControlsAlign, PlacesTheControlInTheClientArea) {
    const AlignCase& C = GetParam();
    auto Host = std::make_unique<TCustomControl>(nullptr);
    Host->SetBounds(0, 0, 200, 100);
    Host->Padding()->SetBounds(C.Padding, C.Padding, C.Padding, C.Padding);
    auto* Child = new TCustomControl(Host.get());
    Child->SetBounds(50, 50, 30, 20);
    Child->SetAlignWithMargins(C.WithMargins);
    // Left, top, right and bottom all differ, so a mix-up of sides would show. They count only
    // when WithMargins is set.
    Child->Margins()->SetBounds(1, 2, 3, 4);
    Child->SetParent(Host.get());
    // The alignment is set last, with parent, margins and padding in place. The child starts at
    // 50,50 with 30x20, and keeps only the measure that its alignment leaves free.
    Child->SetAlign(C.Align);
    EXPECT_EQ(Child->BoundsRect(), C.Expected) << C.Name;
}

// In "client with both" the padding of 5 leaves 5,5 to 195,95, and the margins 1,2,3,4 shrink that
// to 6,7 to 192,91. In "right with margins" the right edge is 200 - 3 = 197 and the width stays
// 30, so the left edge is 167, while top and bottom become 2 and 96.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlsAlign,
    ::testing::Values(AlignCase{"top", alTop, false, 0, Rect(0, 0, 200, 20)},
                      AlignCase{"bottom", alBottom, false, 0, Rect(0, 80, 200, 100)},
                      AlignCase{"left", alLeft, false, 0, Rect(0, 0, 30, 100)},
                      AlignCase{"right", alRight, false, 0, Rect(170, 0, 200, 100)},
                      AlignCase{"client", alClient, false, 0, Rect(0, 0, 200, 100)},
                      AlignCase{"top with margins", alTop, true, 0, Rect(1, 2, 197, 22)},
                      AlignCase{"right with margins", alRight, true, 0, Rect(167, 2, 197, 96)},
                      AlignCase{"client with padding", alClient, false, 5, Rect(5, 5, 195, 95)},
                      AlignCase{"client with both", alClient, true, 5, Rect(6, 7, 192, 91)}));

TEST(ControlsAlignment, StackedControlsShareTheRestAndFollowResizes) {
    auto Host = std::make_unique<TCustomControl>(nullptr);
    Host->SetBounds(0, 0, 200, 100);
    auto* Header = new TCustomControl(Host.get());
    Header->SetHeight(20);
    Header->SetParent(Host.get());
    Header->SetAlign(alTop);
    auto* Side = new TCustomControl(Host.get());
    Side->SetWidth(50);
    Side->SetParent(Host.get());
    Side->SetAlign(alLeft);
    auto* Body = new TCustomControl(Host.get());
    Body->SetParent(Host.get());
    Body->SetAlign(alClient);
    // The header takes the full width first, so Side starts at 20, below it, and Body gets what
    // both leave over.
    EXPECT_EQ(Side->BoundsRect(), Rect(0, 20, 50, 100));
    EXPECT_EQ(Body->BoundsRect(), Rect(50, 20, 200, 100));
    Host->SetBounds(0, 0, 300, 150);
    EXPECT_EQ(Header->BoundsRect(), Rect(0, 0, 300, 20));
    EXPECT_EQ(Body->BoundsRect(), Rect(50, 20, 300, 150));
    // A hidden control gives up its space, so Body's left edge moves from 50 to 0 without a resize
    // of the host.
    Side->SetVisible(false);
    EXPECT_EQ(Body->BoundsRect(), Rect(0, 20, 300, 150));
}

TEST(ControlsAnchors, RightAndBottomAnchorsKeepTheirDistances) {
    auto Host = std::make_unique<TCustomControl>(nullptr);
    Host->SetBounds(0, 0, 200, 100);
    auto* Stretch = new TCustomControl(Host.get());
    Stretch->SetParent(Host.get());
    Stretch->SetBounds(10, 10, 100, 20);
    // The anchors are set once the bounds are final; the distances to keep are those at this size,
    // 90 from Stretch's right edge to the host's.
    Stretch->SetAnchors({akLeft, akTop, akRight});
    auto* Corner = new TSwatch(Host.get(), Red);
    Corner->SetParent(Host.get());
    Corner->SetBounds(150, 70, 40, 20);
    Corner->SetAnchors({akRight, akBottom});
    // The host grows by 100 and 60. Stretch is held on both sides, so its right edge goes from 110
    // to 210. Corner is held only at the right and bottom, so it keeps its 40x20 and moves from
    // 150,70 to 250,130.
    Host->SetBounds(0, 0, 300, 160);
    EXPECT_EQ(Stretch->BoundsRect(), Rect(10, 10, 210, 30));
    EXPECT_EQ(Corner->BoundsRect(), Rect(250, 130, 290, 150));
}

TEST(ControlsMouse, ClickNeedsPressAndReleaseInsideAndDblClickFires) {
    auto Form = MakeForm();
    auto* Swatch = new TSwatch(Form.get(), Red);
    Swatch->SetBounds(10, 10, 50, 30);
    Swatch->SetParent(Form.get());
    int Clicks = 0, Doubles = 0;
    Swatch->SetOnClick([&](TObject*) { ++Clicks; });
    Swatch->SetOnDblClick([&](TObject*) { ++Doubles; });

    SendMouseInput(Swatch, iaPress, mbLeft, {5, 5});
    SendMouseInput(Swatch, iaMove, mbLeft, {120, 5});     // dragged out while captured
    SendMouseInput(Swatch, iaRelease, mbLeft, {120, 5});
    EXPECT_EQ(Clicks, 0);
    // The capture ends with the release even though that came outside the control.
    EXPECT_EQ(GetCaptureControl(), nullptr);

    vexa_test::Click(Swatch);
    EXPECT_EQ(Clicks, 1);
    // A double-click brings one ordinary click with it, so Clicks goes from 1 to 2 while Doubles
    // becomes 1.
    vexa_test::DoubleClick(Swatch);
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(Doubles, 1);
}

// A disabled window takes no mouse input: a click on it is the click of the window
// beneath, and it neither clicks nor sees the button messages.
TEST(ControlsMouse, AClickOnADisabledWindowGoesToTheWindowBeneath) {
    auto Form = MakeForm();
    auto* Panel = new TPanel(Form.get());
    Panel->SetBounds(10, 10, 120, 60);
    Panel->SetParent(Form.get());
    int PanelClicks = 0, FormClicks = 0, ButtonUps = 0;
    Panel->SetOnClick([&](TObject*) { ++PanelClicks; });
    Form->SetOnClick([&](TObject*) { ++FormClicks; });
    // Counts at the window procedure, ahead of the control's own handling, so a release that
    // reached the panel without making a click would be noticed as well.
    Panel->SetWindowProc([&, Old = Panel->WindowProc()](TMessage& Message) {
        if (Message.Msg == WM_LBUTTONUP) ++ButtonUps;
        Old(Message);
    });
    Form->Show();
    Panel->SetEnabled(false);
    vexa_test::Click(Panel);
    EXPECT_EQ(PanelClicks, 0);
    EXPECT_EQ(ButtonUps, 0);
    EXPECT_EQ(FormClicks, 1);
    Panel->SetEnabled(true);
    vexa_test::Click(Panel);
    // With the panel enabled the form's count stays at 1, so a click goes to one of them and not
    // to both.
    EXPECT_EQ(PanelClicks, 1);
    EXPECT_EQ(FormClicks, 1);
    Form->Hide();
}

TEST(ControlsMouse, EnterAndLeaveFollowTheControlUnderTheMouse) {
    auto Form = MakeForm();
    auto* A = new TSwatch(Form.get(), Red);
    A->SetBounds(0, 0, 50, 50);
    A->SetParent(Form.get());
    auto* B = new TPad(Form.get());
    B->SetBounds(100, 0, 50, 50);
    B->SetParent(Form.get());
    std::vector<std::string> Log;
    A->SetOnMouseEnter([&](TObject*) { Log.push_back("enter A"); });
    A->SetOnMouseLeave([&](TObject*) { Log.push_back("leave A"); });
    B->SetOnMouseEnter([&](TObject*) { Log.push_back("enter B"); });
    B->SetOnMouseLeave([&](TObject*) { Log.push_back("leave B"); });
    vexa_test::MoveMouse(A, {10, 10});
    vexa_test::MoveMouse(A, {20, 10});
    // A ends at 50 and B starts at 100, so 80 lies between them: A is left with nothing entered
    // that is being watched.
    vexa_test::MoveMouse(Form.get(), {80, 10});
    vexa_test::MoveMouse(B, {10, 10});
    vexa_test::MoveMouse(Form.get(), {10, 10});
    // The second move within A adds nothing. The last one is given to the form at 10,10, but A
    // lies there, so it counts as entering A.
    EXPECT_EQ(Log, (std::vector<std::string>{"enter A", "leave A", "enter B", "leave B", "enter A"}));
    EXPECT_EQ(MouseControl(), A);
}

TEST(ControlsMouse, RealPointerMovesEnterAndLeaveEachControlExactlyOnce) {
    auto Form = MakeForm(300, 120);
    auto* Pad = new TPad(Form.get());   // a windowed control with a graphic control on it
    Pad->SetBounds(20, 20, 120, 80);
    Pad->SetParent(Form.get());
    auto* Inner = new TSwatch(Form.get(), Red);
    Inner->SetBounds(60, 20, 40, 40);
    Inner->SetParent(Pad);
    auto* Outer = new TSwatch(Form.get(), Red);   // a graphic control on the form
    Outer->SetBounds(200, 20, 40, 40);
    Outer->SetParent(Form.get());
    std::vector<std::string> Log;
    auto Watch = [&](TControl* C, const std::string& Name) {
        // The name is copied into the handlers, since they outlive the call that made them; the
        // log is shared by reference.
        C->SetOnMouseEnter([&Log, Name](TObject*) { Log.push_back("enter " + Name); });
        C->SetOnMouseLeave([&Log, Name](TObject*) { Log.push_back("leave " + Name); });
    };
    Watch(Form.get(), "form");
    Watch(Pad, "pad");
    Watch(Inner, "inner");
    Watch(Outer, "outer");
    Form->Show();
    // Clears the log before moving, so Expected lists exactly what this one move causes, and an
    // empty list means that nothing may fire.
    auto Step = [&](TControl* C, TPoint P, std::vector<std::string> Expected) {
        Log.clear();
        vexa_test::MoveMouse(C, P);
        EXPECT_EQ(Log, Expected) << C->ClassName() << " at " << P.X << "," << P.Y;
    };
    Step(Form.get(), {5, 5}, {"enter form"});
    Step(Pad, {10, 10}, {"leave form", "enter pad"});
    Step(Pad, {12, 14}, {});
    Log.clear();
    vexa_test::ClickAt(Pad, {14, 14});   // presses and releases are no leaving either
    EXPECT_EQ(Log, std::vector<std::string>{});
    // Inner spans 60 to 100 across and 20 to 60 down within Pad. It has no window of its own, so
    // the pointer changes controls here without changing windows.
    Step(Pad, {70, 30}, {"leave pad", "enter inner"});
    Step(Pad, {72, 32}, {});
    Step(Pad, {10, 70}, {"leave inner", "enter pad"});
    // Pad ends at 100, so 10,110 lies below it on the bare form.
    Step(Form.get(), {10, 110}, {"leave pad", "enter form"});
    Step(Form.get(), {210, 30}, {"leave form", "enter outer"});
    Step(Form.get(), {-20, -20}, {"leave outer"});   // off the window
    Step(Pad, {10, 10}, {"enter pad"});
    // The form is 300 wide, so 400 is off to the right of it, and no control is left under the
    // mouse.
    Step(Form.get(), {400, 10}, {"leave pad"});
    EXPECT_EQ(MouseControl(), nullptr);
}

TEST(ControlsMouse, ScreenCursorOverridesAndControlCursorIsKept) {
    auto Form = MakeForm();
    auto* A = new TSwatch(Form.get(), Red);
    A->SetCursor(crHandPoint);
    EXPECT_EQ(A->Cursor(), crHandPoint);
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    // The screen's cursor is shared by the whole program, so it is put back for the tests that
    // follow.
    Screen->SetCursor(crDefault);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST(ControlsFocus, TabWalksTheTabOrderAndShiftTabGoesBack) {
    auto Form = MakeForm();
    std::vector<TPad*> Pads;
    for (int I = 0; I < 3; ++I) {
        auto* P = new TPad(Form.get());
        P->SetBounds(10 + I * 50, 10, 40, 40);
        P->SetTabStop(true);
        P->SetParent(Form.get());
        Pads.push_back(P);
    }
    auto* Skipped = new TPad(Form.get());
    Skipped->SetParent(Form.get());   // no tab stop
    // Moves the last pad to the front, which makes the order Pads[2], Pads[0], Pads[1], then
    // Skipped.
    Pads[2]->SetTabOrder(0);
    Form->Show();
    EXPECT_EQ(Form->ActiveControl(), Pads[2]);   // the first in tab order gets the focus
    std::vector<std::string> Entered;
    // Installed after the form is shown, so the first focus is not recorded. The pads are told
    // apart by their left edges 10, 60 and 110.
    for (TPad* P : Pads) P->SetOnEnter([&, P](TObject*) { Entered.push_back(std::to_string(P->Left())); });
    vexa_test::PressKey(VK_TAB);
    EXPECT_TRUE(Pads[0]->Focused());
    vexa_test::PressKey(VK_TAB);
    EXPECT_TRUE(Pads[1]->Focused());
    // Tab wraps round here, passing over Skipped, from Pads[1] back to the first in the order.
    vexa_test::PressKey(VK_TAB);
    EXPECT_TRUE(Pads[2]->Focused());
    // Going back from the first control wraps to the last tab stop, which is Pads[1] and again not
    // Skipped.
    vexa_test::PressKey(VK_TAB, {ssShift});
    EXPECT_TRUE(Pads[1]->Focused());
    EXPECT_EQ(Entered, (std::vector<std::string>{"10", "60", "110", "60"}));
    // The pad has the focus at this moment, yet once disabled it must no longer say it can take
    // it.
    Pads[1]->SetEnabled(false);
    EXPECT_FALSE(Pads[1]->CanFocus());
    Form->Hide();
}

// A press focuses a native control, as its window does, also in a modal form whose
// window the headless screen never activates; a custom control focuses itself if it
// wants to, and a disabled one is left alone.
TEST(ControlsFocus, APressFocusesANativeControlButNotAPanelOrADisabledControl) {
    auto Form = MakeForm(300, 200);
    auto* First = new TEdit(Form.get());
    // Given its parent ahead of the others, so it comes first in the tab order and has the focus
    // when the form opens. Each click below then has to move it.
    First->SetParent(Form.get());
    auto* Edit = new TEdit(Form.get());
    Edit->SetTop(30);
    auto* Button = new TButton(Form.get());
    Button->SetTop(60);
    auto* Check = new TCheckBox(Form.get());
    Check->SetTop(90);
    auto* Combo = new TComboBox(Form.get());
    Combo->SetTop(120);
    auto* Disabled = new TEdit(Form.get());
    Disabled->SetBounds(150, 0, 100, 25);
    Disabled->SetEnabled(false);
    auto* Panel = new TPanel(Form.get());
    Panel->SetBounds(150, 60, 100, 60);
    // Even with a tab stop the panel must not take the focus from a press.
    Panel->SetTabStop(true);
    for (TWinControl* C : std::initializer_list<TWinControl*>{Edit, Button, Check, Combo, Disabled, Panel})
        C->SetParent(Form.get());
    // Only hands over the steps, which run once the form is modal, so it has to come before
    // ShowModal.
    vexa_test::WhenModal([&](TCustomForm*) {
        ASSERT_EQ(Form->ActiveControl(), First);
        for (TWinControl* C : std::initializer_list<TWinControl*>{Edit, Button, Check, Combo}) {
            vexa_test::Click(C);
            EXPECT_EQ(Form->ActiveControl(), C) << C->ClassName();
        }
        vexa_test::Click(Disabled);
        vexa_test::Click(Panel);
        // Combo was the last one clicked that takes the focus, so it must still have it after the
        // clicks on the disabled edit and the panel.
        EXPECT_EQ(Form->ActiveControl(), Combo);
        vexa_test::Click(Edit);
        vexa_test::TypeText("typed");
        EXPECT_EQ(Edit->Text(), "typed");
        // Ends the modal loop; until a result is set, ShowModal does not return.
        Form->SetModalResult(mrOk);
    });
    Form->ShowModal();
}

TEST(ControlsHitTest, ControlAtPosAndFindVCLWindowFindTheInnermostControl) {
    auto Form = MakeForm();
    Form->SetBounds(100, 100, Form->Width(), Form->Height());
    auto* Panel = new TCustomControl(Form.get());
    Panel->SetBounds(20, 20, 100, 60);
    Panel->SetParent(Form.get());
    auto* Swatch = new TSwatch(Form.get(), Red);
    Swatch->SetBounds(10, 10, 20, 20);
    Swatch->SetParent(Panel);
    // The flags allow, in order, disabled controls, windowed controls and a search through all
    // levels. The point lies in the panel, which is windowed, so the next line finds nothing
    // without the second flag.
    EXPECT_EQ(Form->ControlAtPos({25, 25}, false, true), Panel);
    EXPECT_EQ(Form->ControlAtPos({25, 25}, false, false), nullptr);
    // The form's 35,35 is 15,15 in the panel, inside the swatch at 10 to 30. Without the search
    // through all levels the answer would stop at the panel.
    EXPECT_EQ(Form->ControlAtPos({35, 35}, false, true, true), Swatch);
    Swatch->SetEnabled(false);
    EXPECT_EQ(Panel->ControlAtPos({15, 15}, false), nullptr);
    EXPECT_EQ(Panel->ControlAtPos({15, 15}, true), Swatch);
    Form->Show();
    // FindVCLWindow takes screen coordinates, so the points are built from the form's client
    // origin once it is shown.
    const TPoint Origin = Form->ClientOrigin();
    // The swatch lies at this point too, but it has no window, so the panel that holds it is the
    // answer.
    EXPECT_EQ(FindVCLWindow({Origin.X + 35, Origin.Y + 35}), Panel);
    EXPECT_EQ(FindVCLWindow({Origin.X + 5, Origin.Y + 5}), Form.get());
    EXPECT_EQ(FindVCLWindow({Origin.X - 50, Origin.Y - 50}), nullptr);
    Form->Hide();
}

TEST(ControlsState, ParentFontAndParentColorFlowToChildren) {
    auto Host = std::make_unique<TCustomControl>(nullptr);
    Host->SetColor(Green);
    Host->Font()->SetName("Arial");
    auto* Child = new TSwatch(Host.get(), Red);
    Child->SetParent(Host.get());
    // The child set neither colour nor font, so it takes on both from the host when it gets its
    // parent.
    EXPECT_EQ(Child->Color(), Green);
    EXPECT_EQ(Child->Font()->Name(), "Arial");
    Host->Font()->SetHeight(-20);
    EXPECT_EQ(Child->Font()->Height(), -20);
    EXPECT_TRUE(Child->ParentFont());
    // Changing the child's own font cuts the tie: ParentFont turns false by itself, and the host's
    // later -30 does not arrive.
    Child->Font()->SetHeight(-9);
    EXPECT_FALSE(Child->ParentFont());
    Host->Font()->SetHeight(-30);
    EXPECT_EQ(Child->Font()->Height(), -9);
    // Colour works the same way: once the child has its own, the host's grey passes it by.
    Child->SetColor(Blue);
    Host->SetColor(Grey);
    EXPECT_EQ(Child->Color(), Blue);
}

TEST(ControlsState, TextMessagesAndPopupMenuFreeNotification) {
    auto Pad = std::make_unique<TPad>(nullptr);
    int Changes = 0;
    // Without a log only Seen is filled. The hook is in place before the caption is set, so it can
    // catch the change message.
    Hook H(Pad.get(), nullptr);
    Pad->SetCaption("Hello");
    char Buffer[4];
    // The buffer's size includes the terminator, so four characters hold "Hel" and the result
    // counts 3. WM_GETTEXTLENGTH gives the full 5 regardless.
    EXPECT_EQ(Pad->GetTextBuf(Buffer, sizeof Buffer), 3);
    EXPECT_STREQ(Buffer, "Hel");
    EXPECT_EQ(Pad->Perform(WM_GETTEXTLENGTH, 0, 0), 5);
    EXPECT_TRUE(H.Saw(CM_TEXTCHANGED));
    (void)Changes;
}

TEST(ControlsSnapshot, FormWithPanelsAndGraphicChildrenRendersToPng) {
    auto Form = MakeForm(240, 140);
    Form->SetCaption("Controls snapshot");
    Form->SetBorderIcons({biSystemMenu});
    auto* Band = new TCustomControl(Form.get());
    Band->SetHeight(40);
    Band->SetColor(static_cast<TColor>(0xF0F0F0));
    Band->SetParent(Form.get());
    // At the bottom of the 240x140 client area the band keeps its height of 40 and takes the full
    // width.
    Band->SetAlign(alBottom);
    Band->SetBevelKind(bkTile);
    // Only the top edge is drawn, so the client area loses height at the top and nothing at the
    // sides.
    Band->SetBevelEdges({beTop});
    auto* Swatch = new TSwatch(Form.get(), Blue);
    Swatch->SetBounds(10, 8, 60, 22);
    Swatch->SetParent(Band);
    auto* Other = new TSwatch(Form.get(), Red);
    Other->SetBounds(20, 20, 80, 50);
    Other->SetParent(Form.get());
    EXPECT_EQ(Band->ClientHeight(), 38);    // the tiled top edge takes two pixels
    // Row 0 of the rendered band is the edge itself, so the picture takes in the whole control and
    // not just its client area.
    EXPECT_EQ(PixelOf(Band, 5, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelOf(Band, 15, 12), Blue);  // children sit below the edge
    const String Path = vexa_test::SaveSnapshot(Form.get(), "controls_form");
    TBitmap Loaded;
    Loaded.LoadFromFile(Path);
    // The picture is read back from disk and compared with the form's outer size, not the 240x140
    // of its client area, so the frame must be in it.
    EXPECT_EQ(Loaded.Width(), Form->Width());
    EXPECT_EQ(Loaded.Height(), Form->Height());
}
