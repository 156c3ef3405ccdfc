// A window painted onto a canvas: onto a bitmap's own canvas it is rendered straight
// into the bitmap's pixels, which must come out as drawing its picture there does
// (the way a clipped canvas still gets it), around it the bitmap keeps its pixels,
// and the canvas reports the change once. A self-painting control's picture is
// blended over what lies beneath it straight in the pixels too, exactly as the
// painter blends it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "ModalDriver.h"
#include "StdCtrlsTestSupport.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.Graphics.h"
#include "Vcl.StdCtrls.h"

using namespace vcl;
using vexa_test::MakeForm;
using vexa_test::Place;

namespace {

std::vector<uint32_t> DevicePixels(TBitmap& Bitmap) {
    std::vector<uint32_t> Out;
    const int Ratio = int(Bitmap.DevicePixelRatio());
    for (int Y = 0; Y < Bitmap.Height() * Ratio; ++Y) {
        const auto* Row = static_cast<const uint32_t*>(Bitmap.ScanLine(Y));
        Out.insert(Out.end(), Row, Row + Bitmap.Width() * Ratio);
    }
    return Out;
}

// A control that paints no background of its own: its antialiased figure and text are
// blended over whatever lies beneath it.
class TVeil : public TCustomControl {
public:
    explicit TVeil(TComponent* AOwner) : TCustomControl(AOwner) { SetParentBackground(false); }

protected:
    void PaintBackground(HDC) override {}
    void Paint() override {
        TCanvas* C = Canvas();
        C->Brush()->SetColor(clYellow);
        C->Pen()->SetColor(clGreen);
        C->Ellipse(TRect(3, 3, Width() - 3, Height() - 3));
        C->Brush()->SetStyle(bsClear);
        C->TextOut(6, 6, "Veil");
    }
};

struct Painted {
    std::vector<uint32_t> Pixels;
    int Changing = 0, Changed = 0;
};

// The form painted at (X, Y) onto a bitmap of Width x Height filled with Under; a
// clip covering the whole bitmap sends it down the picture path.
Painted PaintForm(TForm* Form, int Ratio, int Width, int Height, int X, int Y, bool Clipped) {
    TBitmap Bitmap;
    Bitmap.SetDevicePixelRatio(Ratio);
    Bitmap.SetSize(Width, Height);
    TCanvas* C = Bitmap.Canvas();
    C->Brush()->SetColor(clFuchsia);
    C->FillRect(TRect(0, 0, Width, Height));
    if (Clipped) C->SetClipRect(TRect(0, 0, Width, Height));
    Painted Out;
    C->SetOnChanging([&Out](TObject*) { ++Out.Changing; });
    C->SetOnChange([&Out](TObject*) { ++Out.Changed; });
    Form->PaintTo(C, X, Y);
    C->SetOnChanging(nullptr);
    C->SetOnChange(nullptr);
    Out.Pixels = DevicePixels(Bitmap);
    return Out;
}

} // namespace

TEST(PaintTo, AWindowRenderedStraightIntoABitmapHasThePixelsOfItsPictureDrawnThere) {
    auto Form = MakeForm(240, 130);
    vexa_test::PaintStripes(Form.get(), 150);
    Place<TButton>(Form.get(), 9, 7, 75, 25)->SetCaption("Install");
    Place<TEdit>(Form.get(), 9, 40, 120, 21)->SetText("Ada Lovelace");
    Place<TCheckBox>(Form.get(), 9, 70, 120, 17)->SetCaption("Remember");
    auto* Panel = Place<TPanel>(Form.get(), 140, 40, 90, 60);
    Panel->SetCaption("Panel");
    Place<TLabel>(Panel, 5, 5, 60, 15)->SetCaption("Label");
    Form->Show();
    vexa_test::ProcessEvents();
    for (int Ratio : {1, 2}) {
        const std::string At = "ratio " + std::to_string(Ratio);
        // At the bitmap's corner, and inside a larger bitmap whose border must stay.
        for (const auto& [W, H, X, Y] : {std::tuple{240, 130, 0, 0}, std::tuple{260, 150, 7, 5}}) {
            const Painted Straight = PaintForm(Form.get(), Ratio, W, H, X, Y, false);
            const Painted Drawn = PaintForm(Form.get(), Ratio, W, H, X, Y, true);
            EXPECT_EQ(Straight.Pixels, Drawn.Pixels) << At << ", at " << X << ", " << Y;
            EXPECT_EQ(Straight.Changing, 1) << At;
            EXPECT_EQ(Straight.Changed, 1) << At;
            EXPECT_EQ(Drawn.Changed, 1) << At;
            // The form was painted, and the bitmap's own pixels around it stayed.
            const uint32_t Fuchsia = 0xFFFF00FFu;
            EXPECT_NE(Straight.Pixels[size_t(Y * Ratio + 1) * W * Ratio + size_t(X * Ratio + 1)], Fuchsia) << At;
            if (X > 0) EXPECT_EQ(Straight.Pixels.front(), Fuchsia) << At;
            if (X > 0) EXPECT_EQ(Straight.Pixels.back(), Fuchsia) << At;
        }
    }
    Form->Hide();
}

// A window wider than the bitmap is cut at its edge, on either path.
TEST(PaintTo, AWindowPaintedPastABitmapsEdgeIsCutThere) {
    auto Form = MakeForm(200, 80);
    Place<TEdit>(Form.get(), 120, 30, 120, 21)->SetText("Ada Lovelace");
    Form->Show();
    const Painted Straight = PaintForm(Form.get(), 1, 150, 60, 10, 10, false);
    const Painted Drawn = PaintForm(Form.get(), 1, 150, 60, 10, 10, true);
    EXPECT_EQ(Straight.Pixels, Drawn.Pixels);
    Form->Hide();
}

TEST(PaintTo, ASelfPaintingControlIsBlendedOverWhatLiesBeneathAsThePainterBlendsIt) {
    struct Scope {
        ~Scope() { SetStraightFigures(true); }
    } Restore;
    auto Form = MakeForm(240, 130);
    vexa_test::PaintStripes(Form.get(), 0);
    Place<TVeil>(Form.get(), 9, 7, 90, 50);
    // One over a panel: the form's own painting is clipped around the panel then.
    auto* Panel = Place<TPanel>(Form.get(), 110, 20, 120, 100);
    Place<TVeil>(Panel, 7, 9, 80, 60);
    Place<TEdit>(Panel, 5, 72, 100, 21)->SetText("Ada");
    Form->Show();
    vexa_test::ProcessEvents();
    for (int Ratio : {1, 2}) {
        SetStraightFigures(false);
        const Painted ByPainter = PaintForm(Form.get(), Ratio, 240, 130, 0, 0, false);
        SetStraightFigures(true);
        const Painted Straight = PaintForm(Form.get(), Ratio, 240, 130, 0, 0, false);
        EXPECT_EQ(Straight.Pixels, ByPainter.Pixels) << "ratio " << Ratio;
    }
    Form->Hide();
}
