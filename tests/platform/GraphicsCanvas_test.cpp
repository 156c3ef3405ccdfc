// Colours, fonts and the canvas: what is measured is what is drawn, DrawText's
// flags, and the platform's pixel rules for shapes, clipping and copies.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "GraphicsTestSupport.h"

using namespace vcl;
using graphics_test::GraphicsTest;
using graphics_test::InkBounds;
using graphics_test::IsInk;
using graphics_test::WhiteBitmap;

namespace {

// Exercises system colours, font sizing, text measurement, DrawText and shape drawing, mostly by
// drawing on small white bitmaps and reading pixels or ink bounds back. The text tests choose the
// face and height through the helper below, so that two canvases set up alike can be compared.
// Widths and metrics read from one canvas often serve as the expected values for text drawn on
// another, which works only while every kind of canvas measures alike; one test checks exactly
// that. The helper leaves the brush clear, so glyphs and not their background cells count as ink.
// It does not touch the font style, so a caller that has set one must reset it.
void UseFont(TCanvas* Canvas, int Height, const String& Name = "Tahoma") {
    Canvas->Font()->SetName(Name);
    Canvas->Font()->SetHeight(Height);
    Canvas->Font()->SetColor(clBlack);
    Canvas->Brush()->SetStyle(bsClear);
}

} // namespace

// ---------------------------------------------------------------------------
// Colours and fonts
// ---------------------------------------------------------------------------

TEST(GraphicsColors, SystemColorsResolveThroughTheProvider) {
    // A TColor holds blue in the high byte and red in the low one: 0xD77800 is blue 0xD7, green
    // 0x78, red 0x00.
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
    EXPECT_EQ(ColorToRGB(clHighlight), 0xD77800);
    // Plain colours pass through unchanged, and so does clNone, so a caller can still recognise it
    // after resolving.
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    // This provider answers 0x202020 for the button face and 0x010203 for any other index, so
    // clWindowText shows that the remaining system colours go through it too.
    SetSystemColorProvider([](int Index) { return Index == COLOR_BTNFACE ? TColor(0x202020) : TColor(0x010203); });
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x202020);
    EXPECT_EQ(ColorToRGB(clWindowText), 0x010203);
    // The provider is set for the program, not for this test. Passing nullptr brings the defaults
    // back; without it, later tests in the same process would see these colours.
    SetSystemColorProvider(nullptr);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
}

// A size is in points, 72 to the inch, and the height is the rounded pixel count made negative: 8
// points at 96 ppi give 8 * 96 / 72 = 10.67, so -11; at 120 ppi they give 13.33, so -13.
TEST(GraphicsFont, SizeAndHeightFollowThePixelsPerInch) {
    struct Case { int Ppi; int Size; int Height; };
    const Case Cases[] = {{96, 8, -11}, {120, 8, -13}, {144, 8, -16}, {96, 12, -16}, {144, 10, -20}};
    for (const Case& C : Cases) {
        TFont Font;
        // The resolution is set before the size, so that SetSize converts with this case's value
        // and not with the default one.
        Font.SetPixelsPerInch(C.Ppi);
        Font.SetSize(C.Size);
        EXPECT_EQ(Font.Height(), C.Height) << C.Ppi << " ppi, " << C.Size << " pt";
        // Reading the size back rounds a second time and must land on the original: 11 * 72 / 96 =
        // 8.25 gives 8, and 13 * 72 / 120 = 7.8 gives 8 as well.
        EXPECT_EQ(Font.Size(), C.Size) << C.Ppi << " ppi";
    }
    TFont Font;
    EXPECT_EQ(Font.Name(), "Tahoma");
    EXPECT_EQ(Font.Height(), -11);   // 8 points at 96 ppi
}

TEST(GraphicsFont, ChangesNotifyAndAssignCopies) {
    TFont Font;
    int Changes = 0;
    Font.SetOnChange([&](TObject*) { ++Changes; });
    Font.SetHeight(-14);
    // Setting the value the font already has must not notify, so three setter calls count as two
    // changes.
    Font.SetHeight(-14);
    Font.SetStyle({fsBold});
    EXPECT_EQ(Changes, 2);
    TFont Copy;
    Copy.Assign(&Font);
    EXPECT_TRUE(Copy.IsEqual(Font));
    EXPECT_EQ(Copy.Style(), TFontStyles{fsBold});
}

TEST_F(GraphicsTest, FontHeightSignRule) {
    // A canvas with neither bitmap nor context is enough for measuring.
    TCanvas Canvas;
    // Negative: the character height, without internal leading.
    for (int H : {9, 11, 13, 16, 24}) {
        UseFont(&Canvas, -H);
        TTextMetric M;
        ASSERT_TRUE(Canvas.GetTextMetrics(M));
        // The internal leading is part of tmHeight, so it is taken off to get the character
        // height: for H = 13, a cell 16 pixels high must report a leading of 3.
        EXPECT_EQ(M.tmHeight - M.tmInternalLeading, H);
        EXPECT_EQ(M.tmHeight, M.tmAscent + M.tmDescent);
        EXPECT_GT(M.tmAveCharWidth, 0);
        EXPECT_GE(M.tmMaxCharWidth, M.tmAveCharWidth);
    }
    // Positive: the whole cell.
    for (int H : {13, 16, 20, 32}) {
        UseFont(&Canvas, H);
        TTextMetric M;
        Canvas.GetTextMetrics(M);
        // A cell height has to be met by a face whose own sizes come in steps, so one pixel of
        // difference is allowed here, while the negative heights above must match exactly.
        EXPECT_NEAR(M.tmHeight, H, 1) << H;
        EXPECT_EQ(Canvas.TextHeight("Wg"), M.tmHeight);
    }
}

// A face's metrics are its own, whatever was measured before: faces share their font
// files between styles and sizes. Each order runs in a process of its own, so neither
// sees the other's faces; the child's exit status carries the widest advance.
TEST_F(GraphicsTest, MetricsDoNotDependOnWhatWasMeasuredBefore) {
    // Forks a child that first measures the styles in Before, then the plain face, and hands back
    // the plain face's widest advance. An empty Before gives the value for a face measured with
    // nothing ahead of it.
    auto MaxWidthAfter = [](std::vector<TFontStyles> Before, int Height) {
        const pid_t Child = fork();
        // Only the child enters this block, and it must leave through _exit: returning would run
        // the rest of the test twice, and a normal exit would run the parent's exit handlers and
        // flush its copied output buffers.
        if (Child == 0) {
            TCanvas Canvas;
            TTextMetric M;
            for (TFontStyles Style : Before) {
                UseFont(&Canvas, Height);
                Canvas.Font()->SetStyle(Style);
                Canvas.GetTextMetrics(M);
            }
            UseFont(&Canvas, Height);
            // UseFont keeps the style left by the loop, so without this line the last style in
            // Before would be measured instead of the plain one.
            Canvas.Font()->SetStyle({});
            Canvas.GetTextMetrics(M);
            // An exit status carries eight bits, so the width is held to 0..255; unclamped, 256
            // would arrive as 0.
            _exit(std::clamp(M.tmMaxCharWidth, 0, 255));
        }
        int Status = 0;
        waitpid(Child, &Status, 0);
        // A child that ended by a signal gives -1, which no clamped width can equal.
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    };
    for (int Height : {-11, -13}) {
        // The reference is checked to be positive first, because two failed children would both
        // give -1 and compare equal.
        const int Alone = MaxWidthAfter({}, Height);
        EXPECT_GT(Alone, 0);
        EXPECT_EQ(MaxWidthAfter({TFontStyles{fsBold}}, Height), Alone) << Height;
        EXPECT_EQ(MaxWidthAfter({TFontStyles{fsItalic}}, Height), Alone) << Height;
    }
}

TEST_F(GraphicsTest, PlatformFaceNamesResolveToInstalledFaces) {
    TCanvas Canvas;
    // The last name stands for a face that is not installed: it too must end up on a face that can
    // measure text, not on one of zero width.
    for (const char* Name : {"Tahoma", "Segoe UI", "MS Sans Serif", "Arial", "Verdana", "Courier New",
                             "Times New Roman", "No Such Face"}) {
        UseFont(&Canvas, -12, Name);
        EXPECT_GT(Canvas.TextWidth("Hello"), 10) << Name;
    }
    UseFont(&Canvas, -12, "Courier New");
    // The narrowest and the widest letters come out alike only if the name led to a monospaced
    // face; a proportional substitute would fail here.
    EXPECT_EQ(Canvas.TextWidth("iiii"), Canvas.TextWidth("MMMM"));   // fixed pitch
}

// ---------------------------------------------------------------------------
// Measuring is drawing
// ---------------------------------------------------------------------------

TEST_F(GraphicsTest, InkLiesInsideTheMeasuredExtentAndOnTheBaseline) {
    auto Bitmap = WhiteBitmap(240, 60);
    TCanvas* C = Bitmap->Canvas();
    UseFont(C, -13);
    const String Text = "Hxg Quality";
    C->TextOut(10, 5, Text);
    TTextMetric M;
    C->GetTextMetrics(M);
    TRect Ink = InkBounds(*Bitmap);
    ASSERT_FALSE(Ink.IsEmpty());
    EXPECT_GE(Ink.Left, 10);
    // One pixel beyond the measured width is allowed for the edge of the last glyph.
    EXPECT_LE(Ink.Right, 10 + C->TextWidth(Text) + 1);
    // TextOut places the top of the cell, not the baseline, at y = 5, so the ink must lie between
    // 5 and 5 + tmHeight.
    EXPECT_GE(Ink.Top, 5);
    EXPECT_LE(Ink.Bottom, 5 + M.tmHeight);
    EXPECT_GT(Ink.Bottom, 5 + M.tmAscent);   // the descender of "g" goes below the baseline

    // "H" stands on the baseline: its last ink row is the one above it.
    auto Letter = WhiteBitmap(60, 60);
    UseFont(Letter->Canvas(), -13);
    Letter->Canvas()->TextOut(5, 5, "H");
    // Bottom is exclusive: with an ascent of 13 the last ink row is 17 and Bottom is 18. M was
    // read from the first bitmap's canvas and applies here because face and height are the same.
    EXPECT_EQ(InkBounds(*Letter).Bottom, 5 + M.tmAscent);
    auto Based = WhiteBitmap(60, 60);
    UseFont(Based->Canvas(), -13);
    // With TA_BASELINE the y passed to TextOut is the baseline itself, so the ink ends at 40 with
    // no ascent added.
    Based->Canvas()->SetTextAlign(TA_BASELINE);
    Based->Canvas()->TextOut(5, 40, "H");
    EXPECT_EQ(InkBounds(*Based).Bottom, 40);
}

TEST_F(GraphicsTest, GrowingRunWidthIsTheSumOfAdvancesAndTheDrawnWidth) {
    TCanvas Canvas;
    UseFont(&Canvas, -12);
    // Pairs such as "AV", "To", "ff" and "fi" are ones that fonts often kern or join. Either would
    // make a run differ from the sum of its single characters.
    const String Text = "The quick brown fox jumps over the lazy dog; AVAWAY To ff fi.";
    int Sum = 0;
    for (size_t I = 1; I <= Text.size(); ++I) {
        Sum += Canvas.TextWidth(Text.substr(I - 1, 1));
        // Each prefix is checked, not just the whole text, so a mismatch stops at the first
        // character that causes it. Cutting by bytes is fine because the text is plain ASCII.
        ASSERT_EQ(Canvas.TextWidth(Text.substr(0, I)), Sum) << I;
    }
    // Drawing the run in two pieces at the measured position gives the same pixels
    // as drawing it whole.
    auto Whole = WhiteBitmap(500, 24);
    auto Pieces = WhiteBitmap(500, 24);
    UseFont(Whole->Canvas(), -12);
    UseFont(Pieces->Canvas(), -12);
    Whole->Canvas()->TextOut(3, 2, Text);
    // The cut after 23 characters falls inside a word, after "jum", where a position that was off
    // by a pixel would show in the letters that follow.
    const String Head = Text.substr(0, 23);
    Pieces->Canvas()->TextOut(3, 2, Head);
    Pieces->Canvas()->TextOut(3 + Pieces->Canvas()->TextWidth(Head), 2, Text.substr(23));
    EXPECT_TRUE(graphics_test::SamePixels(*Whole, *Pieces));
    // TextOut leaves the pen at the end of the run and on the y it was given, so that further text
    // can continue from there.
    EXPECT_EQ(Whole->Canvas()->PenPos(), TPoint(3 + Canvas.TextWidth(Text), 2));
}

TEST_F(GraphicsTest, MeasuringNeedsNoBitmapAndAgreesWithOne) {
    TCanvas Memory;
    auto Bitmap = WhiteBitmap(10, 10);
    HDC DC = CreateCompatibleDC(nullptr);
    TCanvas OnContext;
    OnContext.SetHandle(DC);
    // The three canvases have no surface, a bitmap and a bare memory context behind them; the same
    // font on each must give the same widths.
    for (TCanvas* C : {&Memory, Bitmap->Canvas(), &OnContext}) UseFont(C, -11, "Segoe UI");
    EXPECT_GT(Memory.TextWidth("Measure me"), 0);
    EXPECT_EQ(Memory.TextWidth("Measure me"), Bitmap->Canvas()->TextWidth("Measure me"));
    EXPECT_EQ(Memory.TextWidth("Measure me"), OnContext.TextWidth("Measure me"));
    TSize Size;
    // The API function receives only the context, so it can agree with TextExtent only if the
    // canvas's font is selected into the handle it gives out.
    ASSERT_TRUE(GetTextExtentPoint32(OnContext.Handle(), "Measure me", Size));
    EXPECT_EQ(Size, Memory.TextExtent("Measure me"));
    // The test created the context and has to delete it. The canvas lets go first, since it lives
    // until the end of the test and would otherwise still hold a deleted context.
    OnContext.SetHandle(nullptr);
    EXPECT_TRUE(DeleteDC(DC));
}

// ---------------------------------------------------------------------------
// DrawText
// ---------------------------------------------------------------------------

TEST_F(GraphicsTest, DrawTextCalcRect) {
    TCanvas C;
    UseFont(&C, -13);
    TTextMetric M;
    C.GetTextMetrics(M);
    const int Ave = M.tmAveCharWidth;
    struct Case {
        const char* Text;
        UINT Flags;
        int Width;           // the rectangle's width before measuring
        int ExpectedWidth;   // -1: at most the rectangle's width
        int Lines;
    };
    // Pair is the exact width at which both words fit on one line. One pixel less forces a break,
    // and the result is then as wide as the wider word.
    const int Pair = C.TextWidth("aaaa bbbb");
    const int Widest = std::max(C.TextWidth("aaaa"), C.TextWidth("bbbb"));
    // In the three-line case the width of "aaaa b" is too small for two words, so each word gets
    // its own line. A single "&" is a prefix and takes no width, while "&&" measures as one
    // ampersand. The tab moves to the first stop, eight average characters in, so the width is 8 *
    // Ave plus "b". Empty text is still one line high but has no width.
    const Case Cases[] = {
        {"Single line", DT_SINGLELINE, 1000, C.TextWidth("Single line"), 1},
        {"aaaa bbbb", DT_WORDBREAK, Pair - 1, Widest, 2},
        {"aaaa bbbb", DT_WORDBREAK, Pair, Pair, 1},
        {"aaaa bbbb cc", DT_WORDBREAK, C.TextWidth("aaaa b"), Widest, 3},
        {"line one\r\nline two\nthree", 0, 1000, C.TextWidth("line one"), 3},
        {"&File", DT_SINGLELINE, 1000, C.TextWidth("File"), 1},
        {"A && B", DT_SINGLELINE, 1000, C.TextWidth("A & B"), 1},
        {"&File", DT_SINGLELINE | DT_NOPREFIX, 1000, C.TextWidth("&File"), 1},
        {"a\tb", DT_SINGLELINE | DT_EXPANDTABS, 1000, 8 * Ave + C.TextWidth("b"), 1},
        {"A long caption that cannot fit", DT_SINGLELINE | DT_END_ELLIPSIS, 60, -1, 1},
        {"", 0, 100, 0, 1},
    };
    for (const Case& K : Cases) {
        // The rectangle starts with no height, so the height checked below can only come from
        // DT_CALCRECT, which grows it downwards and leaves its left edge alone.
        TRect R(10, 20, 10 + K.Width, 20);
        int Height = C.DrawText(K.Text, R, K.Flags | DT_CALCRECT);
        EXPECT_EQ(Height, K.Lines * M.tmHeight) << K.Text;
        EXPECT_EQ(R.Height(), K.Lines * M.tmHeight) << K.Text;
        EXPECT_EQ(R.Left, 10);
        if (K.ExpectedWidth >= 0) EXPECT_EQ(R.Width(), K.ExpectedWidth) << K.Text;
        else EXPECT_LE(R.Width(), K.Width) << K.Text;
    }
}

TEST_F(GraphicsTest, DrawTextPlacesTheTextAsItsFlagsSay) {
    const TRect Box(20, 10, 220, 70);
    const String Text = "Centred";
    auto Draw = [&](UINT Flags) {
        auto Bitmap = WhiteBitmap(240, 80);
        UseFont(Bitmap->Canvas(), -13);
        // DrawText takes the rectangle by reference, so each call gets a copy and Box stays the
        // same for the comparisons.
        TRect R = Box;
        Bitmap->Canvas()->DrawText(Text, R, Flags);
        return InkBounds(*Bitmap);
    };
    TCanvas C;
    UseFont(&C, -13);
    const int W = C.TextWidth(Text);
    const int H = C.TextHeight(Text);

    TRect Plain = Draw(DT_SINGLELINE);
    EXPECT_GE(Plain.Left, Box.Left);
    EXPECT_LE(Plain.Right, Box.Left + W + 1);
    // Without a vertical flag the line stays at the top of the box, so the ink ends within one
    // text height of it.
    EXPECT_LE(Plain.Bottom, Box.Top + H);

    TRect Centred = Draw(DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    // The box is 60 pixels high: a text height of 16 leaves 44, half of it above the text, so the
    // cell starts at 10 + 22 = 32.
    const int CellTop = Box.Top + (Box.Height() - H) / 2;
    EXPECT_GE(Centred.Top, CellTop);
    EXPECT_LE(Centred.Bottom, CellTop + H);
    // The middle of the box is x = 120. Ink is not as wide as the advances that get centred, so
    // its middle may be off by up to two pixels.
    EXPECT_NEAR((Centred.Left + Centred.Right) / 2.0, (Box.Left + Box.Right) / 2.0, 2.0);

    TRect Right = Draw(DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    EXPECT_LE(Right.Right, Box.Right);
    EXPECT_GE(Right.Left, Box.Right - W - 1);
    // DT_BOTTOM rests the cell, not the ink, on the lower edge, so the ink may start anywhere from
    // one text height above that edge.
    EXPECT_GE(Right.Top, Box.Bottom - H);
    EXPECT_LE(Right.Bottom, Box.Bottom);
}

TEST_F(GraphicsTest, DrawTextClipsEllipsisAndPrefix) {
    // Without DT_NOCLIP nothing leaves the rectangle; DT_END_ELLIPSIS keeps the text inside it.
    for (UINT Flags : {UINT(DT_SINGLELINE), UINT(DT_SINGLELINE | DT_END_ELLIPSIS)}) {
        auto Bitmap = WhiteBitmap(300, 40);
        UseFont(Bitmap->Canvas(), -13);
        // The rectangle is 80 pixels wide, far less than the caption needs.
        TRect R(10, 5, 90, 35);
        Bitmap->Canvas()->DrawText("A long caption that does not fit at all", R, Flags);
        TRect Ink = InkBounds(*Bitmap);
        EXPECT_GE(Ink.Left, 10);
        EXPECT_LE(Ink.Right, 90);
    }
    auto Overflow = WhiteBitmap(300, 40);
    UseFont(Overflow->Canvas(), -13);
    TRect R(10, 5, 90, 35);
    Overflow->Canvas()->DrawText("A long caption that does not fit at all", R, DT_SINGLELINE | DT_NOCLIP);
    // Ink past 90 also proves that the caption really is too long, which the two clipped cases
    // above rely on.
    EXPECT_GT(InkBounds(*Overflow).Right, 90);

    // With DT_EDITCONTROL only whole lines show, the last one ending in "...".
    auto Box = WhiteBitmap(120, 60);
    UseFont(Box->Canvas(), -13);
    const int LineHeight = Box->Canvas()->TextHeight("Wg");
    // There is room for two and a half lines. With lines of 16 pixels the box is 40 high, and a
    // third line cut off at its edge would leave ink below 32.
    TRect Two(0, 0, 120, 2 * LineHeight + LineHeight / 2);
    Box->Canvas()->DrawText("one two three four five six seven eight nine ten eleven twelve", Two,
                            DT_WORDBREAK | DT_END_ELLIPSIS | DT_EDITCONTROL);
    EXPECT_LE(InkBounds(*Box).Bottom, 2 * LineHeight);
    EXPECT_LE(InkBounds(*Box).Right, 120);

    // "&F" draws an underlined F where "F" has no ink below the baseline.
    auto Prefixed = WhiteBitmap(60, 30);
    auto Hidden = WhiteBitmap(60, 30);
    UseFont(Prefixed->Canvas(), -13);
    UseFont(Hidden->Canvas(), -13);
    TRect A(2, 2, 60, 30), B(2, 2, 60, 30);
    Prefixed->Canvas()->DrawText("&F", A, DT_SINGLELINE);
    // DT_HIDEPREFIX still removes the "&" from the text but leaves out the underline, so the ink
    // ends exactly at the baseline, as for a bare "F".
    Hidden->Canvas()->DrawText("&F", B, DT_SINGLELINE | DT_HIDEPREFIX);
    TTextMetric M;
    Prefixed->Canvas()->GetTextMetrics(M);
    EXPECT_GT(InkBounds(*Prefixed).Bottom, 2 + M.tmAscent);
    EXPECT_EQ(InkBounds(*Hidden).Bottom, 2 + M.tmAscent);
}

TEST_F(GraphicsTest, OpaqueBrushPaintsTheTextCell) {
    auto Bitmap = WhiteBitmap(100, 30);
    TCanvas* C = Bitmap->Canvas();
    UseFont(C, -13);
    C->Brush()->SetColor(clYellow);   // a colour makes the clear brush solid again
    C->TextOut(5, 5, "ab");
    // The corner of the cell has no glyph ink, so it shows the brush. The cell ends where the
    // advances end: the first column after them is still white.
    EXPECT_EQ(C->Pixels(5, 5), clYellow);
    EXPECT_EQ(C->Pixels(5 + C->TextWidth("ab"), 5), clWhite);
}

// ---------------------------------------------------------------------------
// Shapes, pixels, clipping, copies
// ---------------------------------------------------------------------------

TEST_F(GraphicsTest, ShapesFollowThePlatformPixelRules) {
    auto Bitmap = WhiteBitmap(100, 100);
    TCanvas* C = Bitmap->Canvas();
    C->Brush()->SetColor(clRed);
    // Right and bottom are exclusive: the fill covers 10 to 19 in both directions, and 20 stays
    // white.
    C->FillRect(TRect(10, 10, 20, 20));
    EXPECT_EQ(C->Pixels(10, 10), clRed);
    EXPECT_EQ(C->Pixels(19, 19), clRed);
    EXPECT_EQ(C->Pixels(20, 20), clWhite);
    EXPECT_EQ(C->Pixels(9, 10), clWhite);

    C->Brush()->SetColor(clBlue);
    // FrameRect takes its colour from the brush, not the pen, and draws a border one pixel wide
    // inside the rectangle without filling it.
    C->FrameRect(TRect(30, 10, 40, 20));
    EXPECT_EQ(C->Pixels(30, 10), clBlue);
    EXPECT_EQ(C->Pixels(39, 19), clBlue);
    EXPECT_EQ(C->Pixels(35, 15), clWhite);
    EXPECT_EQ(C->Pixels(40, 15), clWhite);

    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(clLime);
    // Here the pen draws the outline and the brush fills what is inside; the outline's last column
    // and row are 59 and 19.
    C->Rectangle(50, 10, 60, 20);
    EXPECT_EQ(C->Pixels(50, 10), clBlack);
    EXPECT_EQ(C->Pixels(59, 19), clBlack);
    EXPECT_EQ(C->Pixels(55, 15), clLime);
    EXPECT_EQ(C->Pixels(60, 15), clWhite);

    C->Brush()->SetColor(clNavy);
    C->Ellipse(10, 40, 40, 70);
    EXPECT_EQ(C->Pixels(25, 55), clNavy);
    // The point is inside the bounding box but outside the curve: it is about 19.8 pixels from the
    // centre (25, 55), and the radius is 15.
    EXPECT_EQ(C->Pixels(11, 41), clWhite);

    // A line leaves out its last point.
    C->Pen()->SetColor(clMaroon);
    C->MoveTo(50, 50);
    C->LineTo(60, 50);
    EXPECT_EQ(C->Pixels(50, 50), clMaroon);
    EXPECT_EQ(C->Pixels(59, 50), clMaroon);
    EXPECT_EQ(C->Pixels(60, 50), clWhite);
    // The pen still moves to the point that was left out, so the next LineTo starts there and
    // joined lines draw it once.
    EXPECT_EQ(C->PenPos(), TPoint(60, 50));

    // A clear pen draws no outline.
    C->Pen()->SetStyle(psClear);
    C->Brush()->SetColor(clTeal);
    C->Rectangle(70, 70, 80, 80);
    // The fill now reaches the corner pixel, where the rectangle drawn with a visible pen above
    // had its outline.
    EXPECT_EQ(C->Pixels(70, 70), clTeal);
}

TEST_F(GraphicsTest, GradientFillRunsFromColourToColour) {
    // With 101 rows the steps run from 0 to 100, so row 50 is exactly half way: 255 * 50 / 100 =
    // 127.5, within one of 128.
    auto Bitmap = WhiteBitmap(40, 101);
    TCanvas* C = Bitmap->Canvas();
    C->GradientFill(TRect(0, 0, 40, 101), clBlack, clWhite, true);
    EXPECT_EQ(C->Pixels(5, 0), clBlack);
    EXPECT_EQ(C->Pixels(5, 100), clWhite);
    EXPECT_NEAR(GetRValue(C->Pixels(5, 50)), 128, 1);
    EXPECT_EQ(C->Pixels(0, 50), C->Pixels(39, 50));   // bands run across
    // With false the colours run from left to right, and both end columns must have the exact
    // colours asked for.
    GradientFillCanvas(C, clRed, clBlue, TRect(0, 0, 40, 10), false);
    EXPECT_EQ(C->Pixels(0, 5), clRed);
    EXPECT_EQ(C->Pixels(39, 5), clBlue);
}

TEST_F(GraphicsTest, ClippingAndOriginRestrictAndMoveDrawing) {
    auto Bitmap = WhiteBitmap(50, 50);
    TCanvas* C = Bitmap->Canvas();
    C->IntersectClipRect(TRect(10, 10, 20, 20));
    EXPECT_EQ(C->ClipRect(), TRect(10, 10, 20, 20));
    C->ExcludeClipRect(TRect(10, 10, 12, 12));
    C->Brush()->SetColor(clRed);
    // The fill covers the whole bitmap, so whatever stays white was held back by the clip region.
    C->FillRect(TRect(0, 0, 50, 50));
    EXPECT_EQ(C->Pixels(15, 15), clRed);
    // The clip is lifted before the outside points are read, because on this platform reading a
    // pixel outside the clip region gives CLR_INVALID and not its colour.
    C->ResetClipRect();
    EXPECT_EQ(C->Pixels(10, 10), clWhite);
    EXPECT_EQ(C->Pixels(25, 25), clWhite);
    EXPECT_EQ(C->ClipRect(), TRect(0, 0, 50, 50));

    HDC DC = C->Handle();
    int Saved = SaveDC(DC);
    MoveWindowOrg(DC, 30, 30);
    C->FillRect(TRect(0, 0, 2, 2));
    // With the origin at pixel (30, 30), the 50 pixel bitmap reaches from -30 to 20 in the new
    // coordinates.
    EXPECT_EQ(C->ClipRect(), TRect(-30, -30, 20, 20));
    // The origin is restored before the pixels are read, so that (30, 30) below means the bitmap's
    // own pixel, where the shifted fill began.
    RestoreDC(DC, Saved);
    EXPECT_EQ(C->Pixels(30, 30), clRed);
    EXPECT_EQ(C->Pixels(0, 0), clWhite);
}

TEST_F(GraphicsTest, CopyRectRoundTripsAndTransparentCopyLeavesTheKeyOut) {
    // The source is a fuchsia field with a blue square over 5 to 14, so (1, 1) tests the key
    // colour and (10, 10) the part that must be copied.
    auto Source = WhiteBitmap(20, 20);
    Source->Canvas()->Brush()->SetColor(clFuchsia);
    Source->Canvas()->FillRect(TRect(0, 0, 20, 20));
    Source->Canvas()->Brush()->SetColor(clBlue);
    Source->Canvas()->FillRect(TRect(5, 5, 15, 15));

    auto Copy = WhiteBitmap(20, 20);
    Copy->Canvas()->CopyRect(TRect(0, 0, 20, 20), Source->Canvas(), TRect(0, 0, 20, 20));
    EXPECT_TRUE(graphics_test::SamePixels(*Source, *Copy));

    auto Target = WhiteBitmap(20, 20);
    Target->Canvas()->Brush()->SetColor(clRed);
    Target->Canvas()->FillRect(TRect(0, 0, 20, 20));
    Target->Canvas()->TransparentBlt(TRect(0, 0, 20, 20), Source->Canvas(), TRect(0, 0, 20, 20), clFuchsia);
    EXPECT_EQ(Target->Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(Target->Canvas()->Pixels(10, 10), clBlue);

    // The bitmap's own transparency: the bottom-left colour is left out.
    Source->SetTransparent(true);
    auto Drawn = WhiteBitmap(20, 20);
    // The bottom-left pixel is fuchsia, so the field is left out without naming a key and the
    // white target shows at (1, 1).
    Drawn->Canvas()->Draw(0, 0, Source.get());
    EXPECT_EQ(Drawn->Canvas()->Pixels(1, 1), clWhite);
    EXPECT_EQ(Drawn->Canvas()->Pixels(10, 10), clBlue);

    // A copy within one canvas reads what was there before.
    Copy->Canvas()->CopyRect(TRect(10, 0, 20, 10), Copy->Canvas(), TRect(5, 5, 15, 15));
    EXPECT_EQ(Copy->Canvas()->Pixels(10, 0), clBlue);
}

TEST_F(GraphicsTest, FocusRectangleTogglesAndFrameControlsDraw) {
    auto Bitmap = WhiteBitmap(60, 30);
    TCanvas* C = Bitmap->Canvas();
    C->DrawFocusRect(TRect(2, 2, 20, 20));
    // Every other pixel of each edge, counted from the top left corner; the inside untouched.
    struct Pixel { int X, Y; TColor Color; };
    // On the edges a pixel is black when X + Y is even, as at the corner: (19, 3) adds up to 22
    // and is black, (19, 4) to 23 and stays white. Column 20 is outside, since the right edge is
    // exclusive.
    const Pixel Pixels[] = {
        {2, 2, clBlack}, {3, 2, clWhite}, {19, 3, clBlack}, {19, 4, clWhite}, {2, 19, clWhite},
        {3, 19, clBlack}, {2, 3, clWhite}, {2, 4, clBlack}, {10, 10, clWhite}, {20, 2, clWhite},
    };
    for (const Pixel& K : Pixels) EXPECT_EQ(C->Pixels(K.X, K.Y), K.Color) << K.X << "," << K.Y;
    // The dots are drawn by inverting, so a second call with the same rectangle takes them away
    // again.
    C->DrawFocusRect(TRect(2, 2, 20, 20));
    EXPECT_TRUE(InkBounds(*Bitmap).IsEmpty());

    struct Case { UINT State; bool Mark; };
    const Case Cases[] = {
        {DFCS_BUTTONCHECK, false},
        {DFCS_BUTTONCHECK | DFCS_CHECKED, true},
        {DFCS_BUTTONRADIO, false},
        {DFCS_BUTTONRADIO | DFCS_CHECKED, true},
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT, true},
    };
    for (const Case& K : Cases) {
        auto Box = WhiteBitmap(13, 13);
        TRect R(0, 0, 13, 13);
        ASSERT_TRUE(Box->Canvas()->DrawFrameControl(R, DFC_BUTTON, K.State));
        // The middle of the 13 pixel box is where a check or a dot has ink, and it must stay empty
        // without DFCS_CHECKED.
        EXPECT_EQ(IsInk(Box->Canvas()->Pixels(6, 6)), K.Mark) << K.State;
        // A check box has its border at the middle of the left edge. Radio buttons are round and
        // are exempt from this; the & binds tighter than the ||.
        EXPECT_TRUE(IsInk(Box->Canvas()->Pixels(0, 6), clWindow) || K.State & DFCS_BUTTONRADIO) << K.State;
    }
    auto Disabled = WhiteBitmap(13, 13);
    TRect R(0, 0, 13, 13);
    Disabled->Canvas()->DrawFrameControl(R, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    // An inactive box is filled with the button face instead of the window colour. Pixels gives
    // plain RGB, so the system colour has to be resolved before comparing.
    EXPECT_EQ(Disabled->Canvas()->Pixels(2, 2), ColorToRGB(clBtnFace));
}
