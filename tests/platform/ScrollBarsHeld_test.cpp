// Scroll bars held down by the mouse: an arrow repeats its line step after a first
// delay and then steadily while the pointer stays on it; the track pages until the
// thumb reaches the pointer. Both the window's own bars and TScrollBar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ModalDriver.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

using namespace vcl;

namespace {

// A control with a vertical window scroll bar (0..1000, page 100) that scrolls as a
// view does: a line is 10, a page 100.
class TScroller : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int Lines = 0, Ends = 0;
    std::function<void()> OnLine;   // after each line step

    void ShowBar() {
        SCROLLINFO Info{};
        Info.cbSize = sizeof(Info);
        Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        Info.nMax = 1000;
        Info.nPage = 100;
        SetScrollInfo(Handle(), SB_VERT, &Info, TRUE);
    }
    int Pos() { return GetScrollPos(Handle(), SB_VERT); }

protected:
    void WndProc(TMessage& Message) override {
        if (Message.Msg != WM_VSCROLL) {
            TCustomControl::WndProc(Message);
            return;
        }
        int Step = 0;
        switch (LOWORD(Message.WParam)) {
        case SB_LINEDOWN: Step = 10; ++Lines; break;
        case SB_LINEUP: Step = -10; ++Lines; break;
        case SB_PAGEDOWN: Step = 100; break;
        case SB_PAGEUP: Step = -100; break;
        case SB_ENDSCROLL: ++Ends; break;
        default: break;
        }
        SCROLLINFO Info{};
        Info.cbSize = sizeof(Info);
        Info.fMask = SIF_POS;
        Info.nPos = Pos() + Step;
        SetScrollInfo(Handle(), SB_VERT, &Info, TRUE);
        if (Step == 10 && OnLine) OnLine();
    }
};

// Where one bar's down (or right) arrow is, how to count its line steps and releases.
struct THeldBar {
    const char* Name;
    TControl* Control;
    TPoint Arrow;      // client coordinates
    TPoint OffArrow;   // on the same bar, past the arrow
    std::function<int()> LineSteps;
};

// Holds the arrow of Bar for Ms milliseconds (the loop runs meanwhile) and answers
// how many line steps came of it, the one of the press included.
int HoldArrow(const THeldBar& Bar, int Ms) {
    const int Before = Bar.LineSteps();
    SendMouseInput(Bar.Control, iaMove, mbLeft, Bar.Arrow);
    SendMouseInput(Bar.Control, iaPress, mbLeft, Bar.Arrow);
    vexa_test::ProcessEvents(Ms);
    return Bar.LineSteps() - Before;
}

void Release(const THeldBar& Bar, TPoint At) { SendMouseInput(Bar.Control, iaRelease, mbLeft, At); }

class ScrollBarsHeld : public ::testing::Test {
protected:
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TScroller* View = nullptr;
    TScrollBar* Native = nullptr;
    int NativeLines = 0;

    void SetUp() override {
        Form->SetBounds(0, 0, 400, 300);
        View = new TScroller(Form.get());
        View->SetBounds(10, 10, 150, 200);
        View->SetParent(Form.get());
        Native = new TScrollBar(Form.get());
        Native->SetBounds(180, 10, 200, 17);
        Native->SetMax(1000);
        Native->SetParent(Form.get());
        Native->SetOnScroll([this](TObject*, TScrollCode Code, int&) {
            if (Code == scLineDown) ++NativeLines;
        });
        Form->Show();
        View->ShowBar();
    }
    void TearDown() override { Form->Hide(); }

    THeldBar WindowBar() {
        const int T = GetSystemMetrics(SM_CXVSCROLL);
        const int X = View->ClientWidth() + T / 2;
        return {"the window's bar", View, {X, View->ClientHeight() - T / 2}, {X, View->ClientHeight() - T - 2}, [this] { return View->Lines; }};
    }
    THeldBar NativeBar() {
        const int H = Native->Height();
        return {"TScrollBar", Native, {Native->Width() - H / 2, H / 2}, {Native->Width() / 2, H / 2}, [this] { return NativeLines; }};
    }
};

} // namespace

// Timers fire late under load, never early: the checks ask for "none yet" well inside
// the first delay and for "some" well after it.
TEST_F(ScrollBarsHeld, AHeldArrowRepeatsAfterAFirstDelayAndStopsOnRelease) {
    for (const THeldBar& Bar : {WindowBar(), NativeBar()}) {
        SCOPED_TRACE(Bar.Name);
        EXPECT_EQ(HoldArrow(Bar, 150), 1);   // the press's own step, no repeat yet
        vexa_test::ProcessEvents(1200);
        EXPECT_GE(Bar.LineSteps(), 5);        // repeating at a steady rate
        Release(Bar, Bar.Arrow);
        const int Released = Bar.LineSteps();
        vexa_test::ProcessEvents(300);
        EXPECT_EQ(Bar.LineSteps(), Released);
    }
    EXPECT_EQ(View->Ends, 1);
}

TEST_F(ScrollBarsHeld, TheRepeatPausesWhileThePointerIsOffTheArrow) {
    for (const THeldBar& Bar : {WindowBar(), NativeBar()}) {
        SCOPED_TRACE(Bar.Name);
        HoldArrow(Bar, 700);
        SendMouseInput(Bar.Control, iaMove, mbLeft, Bar.OffArrow, {ssLeft});
        vexa_test::ProcessEvents(100);
        const int Off = Bar.LineSteps();
        vexa_test::ProcessEvents(400);
        EXPECT_EQ(Bar.LineSteps(), Off);
        SendMouseInput(Bar.Control, iaMove, mbLeft, Bar.Arrow, {ssLeft});
        vexa_test::ProcessEvents(600);
        EXPECT_GT(Bar.LineSteps(), Off);
        Release(Bar, Bar.Arrow);
    }
}

TEST_F(ScrollBarsHeld, AHeldTrackPagesUntilTheThumbReachesThePointer) {
    const int T = GetSystemMetrics(SM_CXVSCROLL);
    const TPoint Low{View->ClientWidth() + T / 2, View->ClientHeight() * 3 / 4};
    SendMouseInput(View, iaMove, mbLeft, Low);
    SendMouseInput(View, iaPress, mbLeft, Low);
    EXPECT_EQ(View->Pos(), 100);
    for (int Waited = 0; Waited < 5000 && View->Pos() < 600; Waited += 100) vexa_test::ProcessEvents(100);
    vexa_test::ProcessEvents(500);
    // The thumb now lies under the pointer, and the paging stopped there.
    const TRect Bar = View->WindowScrollBarRect(SB_VERT);
    const int Track = Bar.Height() - 2 * T;
    const int ThumbLength = std::max(8, Track * 100 / 1001);
    const int ThumbTop = Bar.Top + T + (Track - ThumbLength) * View->Pos() / 901;
    const int PointerY = Low.Y + View->NonClientInsets().Top;
    EXPECT_LE(ThumbTop, PointerY);
    EXPECT_GT(ThumbTop + ThumbLength, PointerY);
    Release(WindowBar(), Low);
}

// However the window loses the mouse while its arrow is held, the press ends there (with
// its SB_ENDSCROLL) and the repeat stops for good: it does not come back when the window
// can take the mouse again, and the late release ends nothing twice.
TEST_F(ScrollBarsHeld, AHeldArrowStopsWhenTheWindowLosesTheMouse) {
    struct Case {
        const char* Name;
        std::function<void()> Lose, Restore;
    };
    const Case Cases[] = {
        {"the window disabled", [this] { View->SetEnabled(false); }, [this] { View->SetEnabled(true); }},
        {"the window hidden", [this] { View->Hide(); }, [this] { View->Show(); }},
        {"its form's window disabled", [this] { EnableWindow(Form->Handle(), FALSE); },
         [this] { EnableWindow(Form->Handle(), TRUE); }},
        {"its form hidden", [this] { Form->Hide(); }, [this] { Form->Show(); }},
        {"another control taking the capture", [this] { SetCaptureControl(Native); }, [] { SetCaptureControl(nullptr); }},
    };
    int Ends = 0;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const THeldBar Bar = WindowBar();
        ASSERT_GE(HoldArrow(Bar, 700), 2);   // repeating
        C.Lose();
        vexa_test::ProcessEvents(100);   // a step already due may still come
        const int Lost = View->Lines;
        vexa_test::ProcessEvents(400);
        EXPECT_EQ(View->Lines, Lost);
        EXPECT_EQ(View->Ends, ++Ends);
        C.Restore();
        vexa_test::ProcessEvents(500);
        EXPECT_EQ(View->Lines, Lost);
        Release(Bar, Bar.Arrow);
        EXPECT_EQ(View->Ends, Ends);
        EXPECT_EQ(GetCaptureControl(), nullptr);
    }
}

// A scroll handler that opens a modal window takes the mouse away from the held bar: no
// step comes while the window shows, nor after it closes.
TEST_F(ScrollBarsHeld, AModalWindowOpenedWhileAnArrowIsHeldEndsTheHold) {
    const THeldBar Bar = WindowBar();
    TForm Modal(nullptr);
    Modal.SetBounds(50, 50, 200, 100);
    int WhileModal = -1;
    View->OnLine = [&] {
        if (View->Lines != 3) return;
        vexa_test::WhenModal([&](TCustomForm* Form) {
            const int Shown = View->Lines;
            vexa_test::ProcessEvents(500);
            WhileModal = View->Lines - Shown;
            Form->SetModalResult(mrOk);
        });
        Modal.ShowModal();
    };
    HoldArrow(Bar, 1500);
    EXPECT_EQ(WhileModal, 0);
    EXPECT_EQ(View->Lines, 3);
    EXPECT_EQ(View->Ends, 1);
    Release(Bar, Bar.Arrow);
    EXPECT_EQ(View->Ends, 1);
}
