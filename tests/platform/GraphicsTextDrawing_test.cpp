// Drawing text: a run is drawn in one go, yet every character lands exactly where
// measuring put it, whatever face it comes from, with the face's lines and colour.
#include "GraphicsTestSupport.h"

#include <cstring>
#include <functional>

using namespace vcl;
using graphics_test::GraphicsTest;
using graphics_test::InkBounds;
using graphics_test::SamePixels;
using graphics_test::WhiteBitmap;

namespace {

void UseFont(TCanvas* Canvas, int Height, TFontStyles Style = {}, TColor Color = clBlack) {
    Canvas->Font()->SetName("Tahoma");
    Canvas->Font()->SetHeight(Height);
    Canvas->Font()->SetStyle(Style);
    Canvas->Font()->SetColor(Color);
    Canvas->Brush()->SetStyle(bsClear);
}

// The code points of a UTF-8 text, each as its own UTF-8 string.
std::vector<String> Characters(const String& Text) {
    std::vector<String> Result;
    for (size_t I = 0; I < Text.size();) {
        size_t Length = 1;
        const unsigned char Lead = static_cast<unsigned char>(Text[I]);
        if (Lead >= 0xF0) Length = 4;
        else if (Lead >= 0xE0) Length = 3;
        else if (Lead >= 0xC0) Length = 2;
        Result.push_back(Text.substr(I, Length));
        I += Length;
    }
    return Result;
}

// Every ink pixel of Bitmap in one row; -1 when the row has none.
int InkInRow(TBitmap& Bitmap, int Y, int& Left, int& Right) {
    Left = -1;
    Right = -1;
    int Count = 0;
    for (int X = 0; X < Bitmap.Width(); ++X) {
        if (!graphics_test::IsInk(Bitmap.GetPixel(X, Y))) continue;
        if (Left < 0) Left = X;
        Right = X + 1;
        ++Count;
    }
    return Count;
}

} // namespace

TEST_F(GraphicsTest, RunDrawsEachCharacterWhereMeasuringPutsIt) {
    const String Texts[] = {
        "The quick brown fox; AVAWAY To ff fi.",
        "Grüße, café — “quotes” € ½",
        "Ελληνικά Русский",
        "mixed 中文 and ★ ✓ symbols",
        "e\xCC\x81 a\xCC\x88 soft\xC2\xADhyphen nb\xC2\xA0sp",
    };
    const TFontStyles Styles[] = {{}, {fsBold}, {fsItalic}, {fsBold, fsItalic}};
    for (const String& Text : Texts) {
        for (const TFontStyles& Style : Styles) {
            auto Whole = WhiteBitmap(420, 30);
            auto Each = WhiteBitmap(420, 30);
            UseFont(Whole->Canvas(), -13, Style);
            UseFont(Each->Canvas(), -13, Style);
            Whole->Canvas()->TextOut(4, 5, Text);
            String Prefix;
            for (const String& C : Characters(Text)) {
                Each->Canvas()->TextOut(4 + Each->Canvas()->TextWidth(Prefix), 5, C);
                Prefix += C;
            }
            EXPECT_TRUE(SamePixels(*Whole, *Each)) << Text << " style " << int(Style.ToBits());
            if (Style.Contains(fsItalic)) continue;   // slanted glyphs may lean past their cell
            const TRect Ink = InkBounds(*Whole);
            EXPECT_GE(Ink.Left, 4) << Text;
            EXPECT_LE(Ink.Right, 4 + Whole->Canvas()->TextWidth(Text) + 1) << Text;
        }
    }
}

TEST_F(GraphicsTest, CharactersTheFaceLacksAreDrawnFromAnotherFace) {
    // Were they drawn from the face itself, both would be its same "missing" box.
    auto Star = WhiteBitmap(40, 30);
    auto Check = WhiteBitmap(40, 30);
    UseFont(Star->Canvas(), -16);
    UseFont(Check->Canvas(), -16);
    Star->Canvas()->TextOut(4, 4, "\xE2\x98\x85");     // black star
    Check->Canvas()->TextOut(4, 4, "\xE2\x9C\x93");    // check mark
    EXPECT_FALSE(InkBounds(*Star).IsEmpty());
    EXPECT_FALSE(InkBounds(*Check).IsEmpty());
    EXPECT_FALSE(SamePixels(*Star, *Check));
    EXPECT_LE(InkBounds(*Star).Right, 4 + Star->Canvas()->TextWidth("\xE2\x98\x85") + 1);
}

TEST_F(GraphicsTest, UnderlineAndStrikeOutSpanTheMeasuredWidthInTheTextColour) {
    const String Text = "mmm nnn";
    struct Case { TFontStyle Style; bool AboveBaseline; };
    for (const Case& K : {Case{fsUnderline, false}, Case{fsStrikeOut, true}}) {
        auto Plain = WhiteBitmap(120, 30);
        auto Lined = WhiteBitmap(120, 30);
        UseFont(Plain->Canvas(), -13, {}, clRed);
        UseFont(Lined->Canvas(), -13, {K.Style}, clRed);
        Plain->Canvas()->TextOut(6, 4, Text);
        Lined->Canvas()->TextOut(6, 4, Text);
        TTextMetric M;
        Lined->Canvas()->GetTextMetrics(M);
        const int Width = Lined->Canvas()->TextWidth(Text);
        EXPECT_EQ(Width, Plain->Canvas()->TextWidth(Text));   // lines take no room

        // The line is the one row that the plain text leaves blank and the lined text
        // covers from the run's left edge to its measured end, in the text colour.
        int LineRow = -1;
        for (int Y = 0; Y < 30 && LineRow < 0; ++Y) {
            int L, R, PL, PR;
            if (InkInRow(*Lined, Y, L, R) == Width && L == 6 && R == 6 + Width &&
                InkInRow(*Plain, Y, PL, PR) < Width)
                LineRow = Y;
        }
        ASSERT_GE(LineRow, 0) << int(K.Style);
        EXPECT_EQ(Lined->Canvas()->Pixels(6 + Width / 2, LineRow), clRed);
        EXPECT_EQ(LineRow < 4 + M.tmAscent, K.AboveBaseline) << LineRow;
    }
}

TEST_F(GraphicsTest, ExpandedTabsDrawWhereTheyMeasure) {
    auto Tabbed = WhiteBitmap(300, 30);
    auto Placed = WhiteBitmap(300, 30);
    UseFont(Tabbed->Canvas(), -13);
    UseFont(Placed->Canvas(), -13);
    TTextMetric M;
    Placed->Canvas()->GetTextMetrics(M);
    TRect R(10, 4, 300, 30);
    Tabbed->Canvas()->DrawText("ab\tcd\tef", R, DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    const int Stop = 8 * M.tmAveCharWidth;
    Placed->Canvas()->TextOut(10, 4, "ab");
    Placed->Canvas()->TextOut(10 + Stop, 4, "cd");
    Placed->Canvas()->TextOut(10 + 2 * Stop, 4, "ef");
    EXPECT_TRUE(SamePixels(*Tabbed, *Placed));
}

namespace {

// Every device pixel of two bitmaps of the same size and ratio, compared exactly.
bool SameDevicePixels(TBitmap& A, TBitmap& B) {
    const int Rows = int(A.Height() * A.DevicePixelRatio());
    const size_t Bytes = size_t(A.Width() * A.DevicePixelRatio()) * 4;
    for (int Y = 0; Y < Rows; ++Y)
        if (std::memcmp(A.ScanLine(Y), B.ScanLine(Y), Bytes) != 0) return false;
    return true;
}

// A bitmap at Ratio filled with Background, with Paint's drawing on it.
template <typename PaintFn>
std::unique_ptr<TBitmap> Painted(double Ratio, TColor Background, PaintFn Paint) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetPixelFormat(pf32bit);
    Bitmap->SetDevicePixelRatio(Ratio);
    Bitmap->SetSize(260, 64);
    Bitmap->Canvas()->Brush()->SetColor(Background);
    Bitmap->Canvas()->FillRect(TRect(0, 0, 260, 64));
    Paint(*Bitmap->Canvas());
    return Bitmap;
}

struct GlyphReuseScope {
    ~GlyphReuseScope() { SetGlyphReuse(true); }
};

} // namespace

// Glyphs copied from an earlier blend must be exactly what blending them again gives:
// on flat backgrounds of any colour, where glyphs of a run touch each other, over
// earlier text, against a clip or the bitmap's edges cutting through them, and at
// device pixel ratios.
TEST_F(GraphicsTest, ReusedGlyphsAreThePixelsOfAFreshBlend) {
    GlyphReuseScope Restore;
    struct Case {
        const char* Name;
        double Ratio;
        TColor Background, Color;
        TFontStyles Style;
        std::function<void(TCanvas&)> Paint;
    };
    const String Text = "Install now: AVAWAY fi ff Grüße ★ ‰ wW";
    auto Plain = [&](TCanvas& C) { C.TextOut(3, 4, Text); };
    auto Twice = [&](TCanvas& C) {
        C.TextOut(3, 4, Text);
        C.TextOut(5, 6, Text);   // over the first, nowhere flat
    };
    auto Clipped = [&](TCanvas& C) {
        TRect R(20, 8, 140, 16);   // cuts the glyphs' tops and bottoms
        C.TextRect(R, 3, 4, Text);
    };
    auto OffTheEdges = [&](TCanvas& C) {
        C.TextOut(-4, -6, Text);   // cut by the bitmap's top and left edges
        C.TextOut(150, 54, Text);  // and by its right and bottom edges
    };
    // Glyphs meeting their neighbours' fringes in changing pairs and places, some again
    // where they met before.
    auto Neighbours = [&](TCanvas& C) {
        C.TextOut(3, 4, "AVAWAYAVAW LoLaLeLo Tyty rvrw");
        C.TextOut(4, 20, "WAVAYAWAVA LeLoLaLe ytyT wrvr");
        C.TextOut(3, 36, "AVAWAYAVAW LoLaLeLo Tyty rvrw");
    };
    auto Paragraph = [&](TCanvas& C) {
        TRect R(2, 2, 250, 62);
        C.DrawText(Text + " " + Text + " " + Text, R, DT_WORDBREAK | DT_NOPREFIX);
    };
    const Case Cases[] = {
        {"white", 1, clWhite, clBlack, {}, Plain},
        {"form grey", 1, clBtnFace, clWindowText, {}, Plain},
        {"dark", 1, TColor(0x202020), TColor(0xF0F0F0), {}, Plain},
        {"coloured", 1, TColor(0x80FFFF), clBlue, {fsBold}, Plain},
        {"italic bold", 1, clWhite, clMaroon, {fsBold, fsItalic}, Plain},
        {"over text", 1, clWhite, clNavy, {}, Twice},
        {"neighbours", 1, clWhite, clBlack, {fsItalic}, Neighbours},
        {"ratio 2 neighbours", 2, clBtnFace, clWindowText, {}, Neighbours},
        {"clipped", 1, clWhite, clBlack, {}, Clipped},
        {"off the edges", 1, clWhite, clBlack, {}, OffTheEdges},
        {"ratio 2 off the edges", 2, clBtnFace, clWindowText, {}, OffTheEdges},
        {"wrapped", 1, clWindow, clGrayText, {fsUnderline}, Paragraph},
        {"ratio 2", 2, clWhite, clBlack, {}, Plain},
        {"ratio 2 bold over text", 2, clBtnFace, clHighlight, {fsBold}, Twice},
        {"ratio 1.5", 1.5, clWhite, clBlack, {}, Plain},
    };
    for (const Case& K : Cases) {
        auto Draw = [&](bool Reuse) {
            SetGlyphReuse(Reuse);
            return Painted(K.Ratio, K.Background, [&](TCanvas& C) {
                UseFont(&C, -12, K.Style, K.Color);
                K.Paint(C);
            });
        };
        auto Fresh = Draw(false);
        auto First = Draw(true);    // learns the glyphs
        auto Reused = Draw(true);   // copies them
        EXPECT_FALSE(InkBounds(*Fresh, K.Background).IsEmpty()) << K.Name;
        EXPECT_TRUE(SameDevicePixels(*Fresh, *First)) << K.Name;
        EXPECT_TRUE(SameDevicePixels(*Fresh, *Reused)) << K.Name;
    }
}
