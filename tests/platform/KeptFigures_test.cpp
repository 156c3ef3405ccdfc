// Rounded rectangles and ellipses are copied from a picture drawn once per look, and
// focus rectangles are inverted in the pixels directly. Either must give exactly what
// the painter draws in place: for pens and brushes, on light and dark backgrounds, at
// odd positions, against a clip and the bitmap's edges, and at device pixel ratios;
// where the background is not one colour a figure is drawn as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "Vcl.Graphics.h"

using namespace vcl;
using graphics_test::GraphicsTest;

namespace {

struct FigureReuseScope {
    ~FigureReuseScope() { SetStraightFigures(true); }
};

struct Look {
    TColor Background, PenColor;
    int PenWidth;
    TPenStyle PenStyle;
    TColor BrushColor;
    TBrushStyle BrushStyle;
};

// The device pixels of a 140 x 60 bitmap at Ratio, painted by Paint over Background
// (with a stripe through the right part when Striped), figures kept or not.
std::vector<uint32_t> Draw(double Ratio, const Look& L, bool Striped, bool Keep,
                           const std::function<void(TCanvas&)>& Paint) {
    SetStraightFigures(Keep);
    TBitmap B;
    B.SetDevicePixelRatio(Ratio);
    B.SetSize(140, 60);
    TCanvas& C = *B.Canvas();
    C.Brush()->SetColor(L.Background);
    C.FillRect(TRect(0, 0, 140, 60));
    if (Striped) {
        C.Brush()->SetColor(clRed);
        C.FillRect(TRect(100, 0, 103, 60));
    }
    C.Pen()->SetColor(L.PenColor);
    C.Pen()->SetWidth(L.PenWidth);
    C.Pen()->SetStyle(L.PenStyle);
    C.Brush()->SetColor(L.BrushColor);
    C.Brush()->SetStyle(L.BrushStyle);
    Paint(C);
    std::vector<uint32_t> Pixels;
    const int W = int(140 * Ratio), H = int(60 * Ratio);
    for (int Y = 0; Y < H; ++Y) {
        const auto* Row = static_cast<const uint32_t*>(B.ScanLine(Y));
        Pixels.insert(Pixels.end(), Row, Row + W);
    }
    return Pixels;
}

} // namespace

TEST_F(GraphicsTest, AKeptFigureHasThePixelsOfDrawingItInPlace) {
    FigureReuseScope Restore;
    const Look Looks[] = {
        {clWhite, TColor(0x9C6B2F), 1, psSolid, clWhite, bsSolid},     // a command link's default frame
        {TColor(0x202020), clSilver, 1, psSolid, TColor(0x404040), bsSolid},
        {clBtnFace, clNavy, 3, psSolid, clYellow, bsSolid},            // a wide pen
        {clWhite, clBlack, 1, psSolid, clWhite, bsClear},              // an outline only
        {clWhite, clBlack, 1, psClear, clTeal, bsSolid},               // a fill only
    };
    struct Figure {
        const char* Name;
        bool Striped;   // a red stripe through x 100..103
        std::function<void(TCanvas&)> Paint;
    };
    const Figure Figures[] = {
        {"round rect", false, [](TCanvas& C) { C.RoundRect(TRect(7, 5, 93, 46), 5, 5); }},
        {"wide corners", false, [](TCanvas& C) { C.RoundRect(TRect(3, 9, 60, 52), 24, 16); }},
        {"ellipse", false, [](TCanvas& C) { C.Ellipse(TRect(11, 13, 17, 19)); }},
        {"two of one look", false, [](TCanvas& C) {
             C.Ellipse(TRect(11, 13, 17, 19));
             C.Ellipse(TRect(40, 31, 46, 37));   // the second comes from the first one's picture
         }},
        {"clipped", false, [](TCanvas& C) {
             C.SetClipRect(TRect(20, 0, 70, 30));
             C.RoundRect(TRect(7, 5, 93, 46), 5, 5);
         }},
        {"over a stripe", true, [](TCanvas& C) { C.RoundRect(TRect(80, 5, 130, 46), 5, 5); }},
        {"past the edges", false, [](TCanvas& C) { C.RoundRect(TRect(120, 40, 160, 80), 5, 5); }},
        {"along the edges", false, [](TCanvas& C) { C.RoundRect(TRect(0, 0, 140, 60), 5, 5); }},   // a control's frame
        {"along the edges, striped", true, [](TCanvas& C) { C.RoundRect(TRect(0, 0, 140, 60), 5, 5); }},
        {"focus rectangle", false, [](TCanvas& C) { C.DrawFocusRect(TRect(5, 4, 98, 37)); }},
        {"thin focus rectangles", true, [](TCanvas& C) {
             C.DrawFocusRect(TRect(3, 50, 40, 51));
             C.DrawFocusRect(TRect(60, 3, 62, 40));
         }},
        {"focus rectangle, clipped", false, [](TCanvas& C) {
             C.SetClipRect(TRect(20, 0, 70, 30));
             C.DrawFocusRect(TRect(5, 4, 98, 37));
         }},
        {"focus rectangle off the edges", false, [](TCanvas& C) { C.DrawFocusRect(TRect(-3, -1, 120, 50)); }},
    };
    for (double Ratio : {1.0, 2.0, 1.5})
        for (size_t L = 0; L < std::size(Looks); ++L)
            for (const Figure& F : Figures) {
                const std::string At =
                    std::string(F.Name) + ", look " + std::to_string(L) + ", ratio " + std::to_string(Ratio);
                const std::vector<uint32_t> Direct = Draw(Ratio, Looks[L], F.Striped, false, F.Paint);
                EXPECT_EQ(Draw(Ratio, Looks[L], F.Striped, true, F.Paint), Direct) << At;
                EXPECT_EQ(Draw(Ratio, Looks[L], F.Striped, true, F.Paint), Direct) << At << ", kept";
                EXPECT_NE(Draw(Ratio, Looks[L], F.Striped, false, [](TCanvas&) {}), Direct) << At << " draws nothing";
            }
}
