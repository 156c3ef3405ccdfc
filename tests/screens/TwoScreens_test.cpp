// A desktop of two screens of different device pixel ratios (the headless platform's
// screen configuration, tests/screens/two-screens.json): a form moved from one to the
// other paints at the new screen's ratio, with the same logical metrics.
#include <gtest/gtest.h>

#include <initializer_list>

#include "ModalDriver.h"
#include "Vcl.Forms.h"
#include "Vcl.Graphics.h"

using namespace vcl;

namespace {

// Notes the ratio and the text metrics of the canvas it is painted on.
class TRatioProbe : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    double PaintedRatio = 0;
    int TextWidth = 0, TextHeight = 0, Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        PaintedRatio = Canvas()->DevicePixelRatio();
        TextWidth = Canvas()->TextWidth("Ratio probe");
        TextHeight = Canvas()->TextHeight("Ratio probe");
        Canvas()->TextOut(2, 2, "Ratio probe");
    }
};

TMonitor* MonitorOfRatio(double Ratio) {
    for (int I = 0; I < Screen->MonitorCount(); ++I)
        if (Screen->Monitors(I)->DevicePixelRatio() == Ratio) return Screen->Monitors(I);
    return nullptr;
}

// Shows Form at the top left of Monitor and lets the probes paint.
void ShowOn(TForm& Form, std::initializer_list<TRatioProbe*> Probes, TMonitor* Monitor) {
    const TRect Work = Monitor->WorkareaRect();
    Form.SetBounds(Work.Left + 40, Work.Top + 40, 300, 260);
    Form.Show();
    for (TRatioProbe* Probe : Probes) {
        Probe->Paints = 0;
        Probe->Invalidate();
    }
    auto AllPainted = [&] {
        for (TRatioProbe* Probe : Probes)
            if (Probe->Paints == 0) return false;
        return true;
    };
    for (int Waited = 0; Waited < 2000 && !AllPainted(); Waited += 50) vexa_test::ProcessEvents(50);
}

} // namespace

TEST(TwoScreens, TheDesktopHasAPlainAndADenseScreen) {
    ASSERT_EQ(Screen->MonitorCount(), 2);
    ASSERT_NE(MonitorOfRatio(1.0), nullptr);
    ASSERT_NE(MonitorOfRatio(2.0), nullptr);
}

TEST(TwoScreens, AFormMovedToTheOtherScreenPaintsAtItsRatio) {
    TMonitor* Plain = MonitorOfRatio(1.0);
    TMonitor* Dense = MonitorOfRatio(2.0);
    ASSERT_TRUE(Plain && Dense);
    TForm Form(nullptr);
    auto* Direct = new TRatioProbe(&Form);
    Direct->SetBounds(10, 10, 200, 100);
    Direct->SetParent(&Form);
    auto* Buffered = new TRatioProbe(&Form);   // painted through a buffer of its own
    Buffered->SetDoubleBuffered(true);
    Buffered->SetBounds(10, 120, 200, 100);
    Buffered->SetParent(&Form);

    const struct {
        const char* Name;
        TMonitor* Monitor;
        double Ratio;
    } Moves[] = {{"on the plain screen", Plain, 1.0}, {"moved to the dense one", Dense, 2.0}, {"and back", Plain, 1.0}};
    int Width = -1, Height = -1;
    for (const auto& Move : Moves) {
        SCOPED_TRACE(Move.Name);
        ShowOn(Form, {Direct, Buffered}, Move.Monitor);
        EXPECT_EQ(Form.Monitor(), Move.Monitor);
        for (TRatioProbe* Probe : {Direct, Buffered}) {
            ASSERT_GT(Probe->Paints, 0);
            EXPECT_EQ(Probe->PaintedRatio, Move.Ratio);
            // Figures stay logical: the same text measures the same on either screen.
            if (Width < 0) Width = Probe->TextWidth, Height = Probe->TextHeight;
            EXPECT_NEAR(Probe->TextWidth, Width, 1);
            EXPECT_EQ(Probe->TextHeight, Height);
        }
    }
    Form.Hide();
}
