// Surfaces backed at a device pixel ratio: painting stays in logical pixels, every
// logical pixel is ratio x ratio device pixels, text keeps its logical advances, and
// copies and graphic children painted by their parent land where they did at 1x.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "GraphicsTestSupport.h"
#include "Snapshot.h"
#include "Vcl.Forms.h"
#include "Vcl.ImgList.h"

using namespace vcl;
using namespace graphics_test;

namespace {

constexpr double kRatios[] = {1.0, 1.5, 2.0};

// The device pixel (X, Y) of a bitmap, as $00BBGGRR.
TColor DevicePixel(TBitmap& Bitmap, int X, int Y) {
    const uint32_t P = static_cast<uint32_t*>(Bitmap.ScanLine(Y))[X];
    return RGB(static_cast<uint8_t>(P >> 16), static_cast<uint8_t>(P >> 8), static_cast<uint8_t>(P));
}

int DeviceExtent(int Logical, double Ratio) { return static_cast<int>(std::ceil(Logical * Ratio)); }

std::unique_ptr<TBitmap> RatioBitmap(int Width, int Height, double Ratio) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetDevicePixelRatio(Ratio);
    Bitmap->SetSize(Width, Height);
    return Bitmap;
}

// A 2x2 block of device pixels of one colour is what a 1x picture stretched to 2x is
// made of; a sharp rendering has blocks with an edge inside them.
int SplitBlocks(TBitmap& Bitmap, int DeviceWidth, int DeviceHeight) {
    int Split = 0;
    for (int Y = 0; Y + 1 < DeviceHeight; Y += 2)
        for (int X = 0; X + 1 < DeviceWidth; X += 2) {
            const TColor C = DevicePixel(Bitmap, X, Y);
            if (DevicePixel(Bitmap, X + 1, Y) != C || DevicePixel(Bitmap, X, Y + 1) != C ||
                DevicePixel(Bitmap, X + 1, Y + 1) != C)
                ++Split;
        }
    return Split;
}

// A graphic control that frames its bounds with a 1-pixel black line.
class TFramedGraphic : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clBlack);
        Canvas()->FrameRect(ClientRect());
    }
};

class PixelRatioTest : public GraphicsTest {};

} // namespace

TEST_F(PixelRatioTest, ABitmapKeepsItsLogicalSizeAndIsBackedByRatioTimesThePixels) {
    for (double Ratio : kRatios) {
        SCOPED_TRACE(Ratio);
        auto Bitmap = RatioBitmap(101, 33, Ratio);
        EXPECT_EQ(Bitmap->Width(), 101);
        EXPECT_EQ(Bitmap->Height(), 33);
        EXPECT_DOUBLE_EQ(Bitmap->DevicePixelRatio(), Ratio);
        EXPECT_DOUBLE_EQ(Bitmap->Canvas()->DevicePixelRatio(), Ratio);
        EXPECT_EQ(Bitmap->Canvas()->ClipRect(), Rect(0, 0, 101, 33));
        // The last device row exists and the one past it does not.
        EXPECT_NO_THROW(Bitmap->ScanLine(DeviceExtent(33, Ratio) - 1));
        EXPECT_THROW(Bitmap->ScanLine(DeviceExtent(33, Ratio)), EInvalidGraphicOperation);
    }
    // A ratio no screen has is taken as 1.
    TBitmap Odd;
    Odd.SetDevicePixelRatio(std::nan(""));
    EXPECT_DOUBLE_EQ(Odd.DevicePixelRatio(), 1.0);
}

TEST_F(PixelRatioTest, AOneLogicalPixelLineIsTwoDevicePixelsOfFullColourAtRatioTwo) {
    auto Bitmap = RatioBitmap(40, 40, 2.0);
    Bitmap->Canvas()->Brush()->SetColor(clBlack);
    Bitmap->Canvas()->FrameRect(Rect(10, 10, 30, 30));
    for (int Y : {19, 22}) EXPECT_EQ(DevicePixel(*Bitmap, 30, Y), clWhite) << Y;
    for (int Y : {20, 21}) EXPECT_EQ(DevicePixel(*Bitmap, 30, Y), clBlack) << Y;
    // Logical pixel reads see the line at its logical place.
    EXPECT_EQ(Bitmap->Canvas()->Pixels(15, 10), clBlack);
    EXPECT_EQ(Bitmap->Canvas()->Pixels(15, 11), clWhite);
    Bitmap->Canvas()->SetPixels(0, 0, clRed);
    for (int X : {0, 1}) for (int Y : {0, 1}) EXPECT_EQ(DevicePixel(*Bitmap, X, Y), clRed);
    EXPECT_EQ(DevicePixel(*Bitmap, 2, 0), clWhite);
}

TEST_F(PixelRatioTest, TextKeepsItsLogicalAdvancesAndIsDrawnAtDeviceResolution) {
    const String Text = "Do you want to save the changes?";
    int Width1 = 0;
    TRect Ink1;
    for (double Ratio : kRatios) {
        SCOPED_TRACE(Ratio);
        auto Bitmap = RatioBitmap(260, 24, Ratio);
        TCanvas* C = Bitmap->Canvas();
        C->Font()->SetName("Segoe UI");
        C->Font()->SetHeight(-12);
        C->Brush()->SetStyle(bsClear);
        C->TextOut(4, 4, Text);
        const TRect Ink = InkBounds(*Bitmap);
        if (Ratio == 1.0) {
            Width1 = C->TextWidth(Text);
            Ink1 = Ink;
            continue;
        }
        EXPECT_EQ(C->TextWidth(Text), Width1);
        EXPECT_EQ(C->PenPos().X, 4 + Width1);
        // The glyphs cover the same logical area, give or take the edge pixel that
        // finer anti-aliasing moves.
        EXPECT_NEAR(Ink.Left, Ink1.Left, 1);
        EXPECT_NEAR(Ink.Right, Ink1.Right, 1);
        EXPECT_NEAR(Ink.Top, Ink1.Top, 1);
        EXPECT_NEAR(Ink.Bottom, Ink1.Bottom, 1);
        if (Ratio == 2.0) EXPECT_GT(SplitBlocks(*Bitmap, 520, 48), 100);
    }
}

TEST_F(PixelRatioTest, CopyRectReadsBackTheDevicePixelsAtAnyRatio) {
    for (double Ratio : kRatios) {
        SCOPED_TRACE(Ratio);
        auto Source = RatioBitmap(40, 20, Ratio);
        Source->Canvas()->Brush()->SetColor(clBlue);
        Source->Canvas()->FillRect(Rect(10, 4, 20, 12));
        Source->Canvas()->Font()->SetHeight(-11);
        Source->Canvas()->Brush()->SetStyle(bsClear);
        Source->Canvas()->TextOut(22, 2, "Ab");
        auto Copy = RatioBitmap(30, 20, Ratio);
        Copy->Canvas()->CopyRect(Rect(0, 0, 30, 20), Source->Canvas(), Rect(10, 0, 40, 20));
        // Logical places moved by the copy's offset; device pixels copied one to one.
        EXPECT_EQ(Copy->Canvas()->Pixels(0, 4), clBlue);
        EXPECT_EQ(Copy->Canvas()->Pixels(9, 11), clBlue);
        EXPECT_EQ(Copy->Canvas()->Pixels(10, 11), clWhite);
        if (Ratio != 2.0) continue;
        for (int Y = 0; Y < 40; ++Y)
            for (int X = 0; X < 60; ++X)
                ASSERT_EQ(DevicePixel(*Copy, X, Y), DevicePixel(*Source, X + 20, Y)) << X << "," << Y;
    }
    // Copied to a 1x bitmap, a 2x picture lands at its logical size.
    auto Fine = RatioBitmap(20, 20, 2.0);
    Fine->Canvas()->Brush()->SetColor(clBlue);
    Fine->Canvas()->FillRect(Rect(5, 5, 10, 10));
    auto Coarse = RatioBitmap(20, 20, 1.0);
    Coarse->Canvas()->CopyRect(Rect(0, 0, 20, 20), Fine->Canvas(), Rect(0, 0, 20, 20));
    EXPECT_EQ(InkBounds(*Coarse), Rect(5, 5, 10, 10));
}

TEST_F(PixelRatioTest, AGraphicControlPaintedByItsParentIsSharpAtItsLogicalPlace) {
    TForm Form(nullptr);
    Form.SetBorderStyle(bsNone);
    Form.SetBounds(0, 0, 80, 60);
    Form.SetColor(clWhite);
    auto* Framed = new TFramedGraphic(&Form);
    Framed->SetParent(&Form);
    Framed->SetBounds(10, 12, 30, 20);
    for (double Ratio : kRatios) {
        SCOPED_TRACE(Ratio);
        auto Whole = RatioBitmap(1, 1, Ratio);
        vexa_test::RenderControl(&Form, *Whole);
        EXPECT_EQ(Whole->Width(), Form.Width());
        EXPECT_EQ(InkBounds(*Whole), Rect(10, 12, 40, 32));
        // The control alone, cut out of its parent's picture.
        auto Cut = RatioBitmap(1, 1, Ratio);
        vexa_test::RenderControl(Framed, *Cut);
        EXPECT_EQ(InkBounds(*Cut), Rect(0, 0, 30, 20));
        if (Ratio != 2.0) continue;
        EXPECT_EQ(DevicePixel(*Whole, 40, 23), clWhite);
        EXPECT_EQ(DevicePixel(*Whole, 40, 24), clBlack);
        EXPECT_EQ(DevicePixel(*Whole, 40, 25), clBlack);
        EXPECT_EQ(DevicePixel(*Whole, 40, 26), clWhite);
        EXPECT_EQ(DevicePixel(*Whole, 21, 40), clBlack);
        EXPECT_EQ(DevicePixel(*Whole, 22, 40), clWhite);
    }
}

TEST_F(PixelRatioTest, AnImageListDrawsTheFineVariantOfAnImageOnAFineCanvas) {
    // A 4x4 red image whose 8x8 finer variant has a blue pixel in each 2x2 block.
    auto Coarse = RatioBitmap(4, 4, 1.0);
    Coarse->Canvas()->Brush()->SetColor(clRed);
    Coarse->Canvas()->FillRect(Rect(0, 0, 4, 4));
    auto Fine = RatioBitmap(8, 8, 1.0);
    Fine->Canvas()->Brush()->SetColor(clRed);
    Fine->Canvas()->FillRect(Rect(0, 0, 8, 8));
    for (int Y = 0; Y < 8; Y += 2)
        for (int X = 0; X < 8; X += 2) Fine->Canvas()->SetPixels(X, Y, clBlue);
    TImageList List(4, 4);
    List.AddMasked(Coarse.get(), clNone);
    List.AddFineVariants(0, Fine.get(), 2.0);
    auto AtTwo = RatioBitmap(6, 6, 2.0);
    List.Draw(AtTwo->Canvas(), 1, 1, 0);
    EXPECT_EQ(DevicePixel(*AtTwo, 2, 2), clBlue);
    EXPECT_EQ(DevicePixel(*AtTwo, 3, 2), clRed);
    EXPECT_EQ(DevicePixel(*AtTwo, 9, 9), clRed);
    EXPECT_EQ(DevicePixel(*AtTwo, 10, 10), clWhite);
    auto AtOne = RatioBitmap(6, 6, 1.0);
    List.Draw(AtOne->Canvas(), 1, 1, 0);
    EXPECT_EQ(DevicePixel(*AtOne, 1, 1), clRed);
    // Deleting the image drops its variant with it.
    List.Delete(0);
    List.AddMasked(Coarse.get(), clNone);
    auto Again = RatioBitmap(6, 6, 2.0);
    List.Draw(Again->Canvas(), 1, 1, 0);
    EXPECT_EQ(DevicePixel(*Again, 2, 2), clRed);
}

// Variants at 2 and 3: each canvas draws from the coarsest variant at least as fine
// as itself, pixel for pixel (a 3x canvas never enlarges the 2x variant).
TEST_F(PixelRatioTest, AnImageListPicksTheVariantThatFitsTheCanvasRatio) {
    auto Coarse = RatioBitmap(4, 4, 1.0);
    Coarse->Canvas()->Brush()->SetColor(clRed);
    Coarse->Canvas()->FillRect(Rect(0, 0, 4, 4));
    // A variant at ratio R: red, with a blue pixel at the top left of each R x R block
    // and green ones elsewhere in the block's first row, so its ratio shows in a picture.
    auto Variant = [](int R) {
        auto Strip = RatioBitmap(4 * R, 4 * R, 1.0);
        Strip->Canvas()->Brush()->SetColor(clRed);
        Strip->Canvas()->FillRect(Rect(0, 0, 4 * R, 4 * R));
        for (int Y = 0; Y < 4 * R; Y += R)
            for (int X = 0; X < 4 * R; X += R) {
                Strip->Canvas()->SetPixels(X, Y, clBlue);
                for (int I = 1; I < R; ++I) Strip->Canvas()->SetPixels(X + I, Y, clLime);
            }
        return Strip;
    };
    TImageList List(4, 4);
    List.AddMasked(Coarse.get(), clNone);
    auto Three = Variant(3), Two = Variant(2);
    List.AddFineVariants(0, Three.get(), 3.0);   // added out of order on purpose
    List.AddFineVariants(0, Two.get(), 2.0);
    for (const int R : {3, 2}) {
        SCOPED_TRACE(R);
        auto Canvas = RatioBitmap(4, 4, R);
        List.Draw(Canvas->Canvas(), 0, 0, 0);
        for (int X = 0; X < 4 * R; ++X) EXPECT_EQ(DevicePixel(*Canvas, X, 0), X % R == 0 ? clBlue : clLime) << X;
        EXPECT_EQ(DevicePixel(*Canvas, 0, 1), clRed);
    }
}
