// Helpers of the dialog-control and markup-label tests: paint a control onto a bitmap
// and look at its pixels, compare glyphs, switch to a custom style for one test.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Vcl.Controls.h"
#include "Vcl.Graphics.h"
#include "Vcl.ImgList.h"
#include "Vcl.Themes.h"

namespace dialogctrls_test {

inline int Red(vcl::TColor C) { return C & 0xFF; }
inline int Green(vcl::TColor C) { return (C >> 8) & 0xFF; }
inline int Blue(vcl::TColor C) { return (C >> 16) & 0xFF; }

// A grey whose channels all lie in Low..High.
inline bool IsGrey(vcl::TColor C, int Low, int High) {
    for (int V : {Red(C), Green(C), Blue(C)})
        if (V < Low || V > High) return false;
    return true;
}

inline bool Near(vcl::TColor A, vcl::TColor B, int Tolerance) {
    return std::abs(Red(A) - Red(B)) <= Tolerance && std::abs(Green(A) - Green(B)) <= Tolerance &&
           std::abs(Blue(A) - Blue(B)) <= Tolerance;
}

// Pixels of a rectangle, row by row.
struct PixelBlock {
    int Width = 0, Height = 0;
    std::vector<vcl::TColor> Pixels;
    vcl::TColor At(int X, int Y) const { return Pixels[static_cast<size_t>(Y * Width + X)]; }
};

// What a control paints, on a bitmap of its size.
class Snapshot {
public:
    static Snapshot Of(vcl::TWinControl* Control) {
        Snapshot S;
        S.FBitmap = std::make_unique<vcl::TBitmap>(Control->Width(), Control->Height());
        Control->PaintTo(S.FBitmap->Canvas(), 0, 0);
        return S;
    }
    // A graphic control is painted by its parent: the parent's picture, cut to it.
    static Snapshot OfGraphic(vcl::TControl* Control) {
        Snapshot Whole = Of(Control->Parent());
        Snapshot S;
        S.FBitmap = std::make_unique<vcl::TBitmap>(Control->Width(), Control->Height());
        for (int Y = 0; Y < Control->Height(); ++Y)
            for (int X = 0; X < Control->Width(); ++X)
                S.FBitmap->SetPixel(X, Y, Whole.Pixel(Control->Left() + X, Control->Top() + Y));
        return S;
    }

    int Width() const { return FBitmap->Width(); }
    int Height() const { return FBitmap->Height(); }
    vcl::TColor Pixel(int X, int Y) const { return FBitmap->GetPixel(X, Y); }
    PixelBlock Region(const vcl::TRect& R) const {
        PixelBlock B{R.Width(), R.Height(), {}};
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X) B.Pixels.push_back(Pixel(X, Y));
        return B;
    }
    // True when some pixel of R has exactly that colour.
    bool Contains(const vcl::TRect& R, vcl::TColor Color) const {
        for (int Y = std::max(0, R.Top); Y < std::min(Height(), R.Bottom); ++Y)
            for (int X = std::max(0, R.Left); X < std::min(Width(), R.Right); ++X)
                if (Pixel(X, Y) == Color) return true;
        return false;
    }
    // True when some pixel of R differs from Background by more than Tolerance.
    bool HasInk(const vcl::TRect& R, vcl::TColor Background, int Tolerance = 40) const {
        for (int Y = std::max(0, R.Top); Y < std::min(Height(), R.Bottom); ++Y)
            for (int X = std::max(0, R.Left); X < std::min(Width(), R.Right); ++X)
                if (!Near(Pixel(X, Y), Background, Tolerance)) return true;
        return false;
    }
    // The pixel of R with the lowest sum of channels.
    vcl::TColor Darkest(const vcl::TRect& R) const {
        vcl::TColor Best = vcl::TColor(0xFFFFFF);
        for (int Y = std::max(0, R.Top); Y < std::min(Height(), R.Bottom); ++Y)
            for (int X = std::max(0, R.Left); X < std::min(Width(), R.Right); ++X) {
                const vcl::TColor C = Pixel(X, Y);
                if (Red(C) + Green(C) + Blue(C) < Red(Best) + Green(Best) + Blue(Best)) Best = C;
            }
        return Best;
    }
    // The pixel of R with the highest sum of channels.
    vcl::TColor Brightest(const vcl::TRect& R) const {
        vcl::TColor Best = vcl::TColor(0);
        for (int Y = std::max(0, R.Top); Y < std::min(Height(), R.Bottom); ++Y)
            for (int X = std::max(0, R.Left); X < std::min(Width(), R.Right); ++X) {
                const vcl::TColor C = Pixel(X, Y);
                if (Red(C) + Green(C) + Blue(C) > Red(Best) + Green(Best) + Blue(Best)) Best = C;
            }
        return Best;
    }
    void SaveToFile(const std::string& Path) { FBitmap->SaveToFile(Path); }
    vcl::TBitmap* Bitmap() { return FBitmap.get(); }

private:
    std::unique_ptr<vcl::TBitmap> FBitmap;
};

// Image Index of the list drawn over Background, as a control would draw it.
inline PixelBlock GlyphPixels(vcl::TCustomImageList* Images, int Index, vcl::TColor Background) {
    vcl::TBitmap Bitmap(Images->Width(), Images->Height());
    Bitmap.Canvas()->Brush()->SetColor(Background);
    Bitmap.Canvas()->FillRect(vcl::TRect(0, 0, Images->Width(), Images->Height()));
    Images->Draw(Bitmap.Canvas(), 0, 0, Index);
    PixelBlock B{Images->Width(), Images->Height(), {}};
    for (int Y = 0; Y < B.Height; ++Y)
        for (int X = 0; X < B.Width; ++X) B.Pixels.push_back(Bitmap.GetPixel(X, Y));
    return B;
}

// The same picture give or take a slightly different background under it.
inline bool SameArt(const PixelBlock& A, const PixelBlock& B, int Tolerance = 12) {
    if (A.Width != B.Width || A.Height != B.Height) return false;
    for (size_t I = 0; I < A.Pixels.size(); ++I)
        if (!Near(A.Pixels[I], B.Pixels[I], Tolerance)) return false;
    return true;
}

// The first dark custom style we ship.
inline vcl::String DarkCustomStyle() {
    for (const vcl::TStylePalette& P : vcl::StockStylePalettes())
        if (P.Custom && P.Dark) return P.Name;
    return vcl::TStyleManager::SystemStyleName;
}

// Activates a style for the scope's lifetime and returns to the system style after.
class StyleScope {
public:
    explicit StyleScope(const vcl::String& Name) { vcl::TStyleManager::SetStyle(Name); }
    ~StyleScope() { vcl::TStyleManager::SetStyle(vcl::TStyleManager::SystemStyleName); }
    StyleScope(const StyleScope&) = delete;
    StyleScope& operator=(const StyleScope&) = delete;
};

// Where tests leave pictures to look at.
inline std::string ScreensPath(const std::string& FileName) { return std::string(VEXA_SCREENS_DIR) + "/" + FileName; }

} // namespace dialogctrls_test
