// Small helpers shared by the graphics tests: a white bitmap to draw on and the
// bounding box of whatever was drawn on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Vcl.Graphics.h"

namespace graphics_test {

// Graphics needs the GUI application; the test program's start-up may not have
// made it yet.
class GraphicsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vcl::qt::EnsureGuiApplication(); }
};

inline std::unique_ptr<vcl::TBitmap> WhiteBitmap(int Width, int Height) {
    auto Bitmap = std::make_unique<vcl::TBitmap>();
    Bitmap->SetSize(Width, Height);
    return Bitmap;
}

// True when the pixel differs clearly from Background.
inline bool IsInk(vcl::TColor Pixel, vcl::TColor Background = vcl::clWhite) {
    auto Diff = [](int A, int B) { return A > B ? A - B : B - A; };
    return Diff(vcl::GetRValue(Pixel), vcl::GetRValue(Background)) +
               Diff(vcl::GetGValue(Pixel), vcl::GetGValue(Background)) +
               Diff(vcl::GetBValue(Pixel), vcl::GetBValue(Background)) > 96;
}

// The smallest rectangle holding every ink pixel; empty when there is none.
inline vcl::TRect InkBounds(vcl::TBitmap& Bitmap, vcl::TColor Background = vcl::clWhite) {
    vcl::TRect R(Bitmap.Width(), Bitmap.Height(), 0, 0);
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            if (IsInk(Bitmap.GetPixel(X, Y), Background)) {
                R.Left = std::min(R.Left, X);
                R.Top = std::min(R.Top, Y);
                R.Right = std::max(R.Right, X + 1);
                R.Bottom = std::max(R.Bottom, Y + 1);
            }
    return R.IsEmpty() ? vcl::TRect() : R;
}

inline bool SamePixels(vcl::TBitmap& A, vcl::TBitmap& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if (A.GetPixel(X, Y) != B.GetPixel(X, Y)) return false;
    return true;
}

} // namespace graphics_test
