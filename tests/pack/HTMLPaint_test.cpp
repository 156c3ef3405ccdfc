// Painting of laid-out markup, checked on bitmaps: alignment offsets, colours of runs
// with and without override and adjusted colours, bullets and numbers, rules,
// gradients, images, double buffering. Figures come from the laid-out document and
// the canvas metrics the engine itself uses, never from one machine's fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "Vcl.Graphics.h"
#include "Vexa.HTML.h"

using namespace vcl;
using namespace vexa;

namespace {

constexpr int W = 300;
constexpr int H = 150;

TColor Rgb(int R, int G, int B) { return TColor(R | (G << 8) | (B << 16)); }

class HTMLPaintTest : public ::testing::Test {
protected:
    void Prepare(const String& Markup, int Width = W) { Render.PrepareText(Markup, Width, true); }

    // A fresh white bitmap with the document painted into R.
    std::unique_ptr<TBitmap> Paint(TRect R = TRect(0, 0, W, H), TColor Fill = clWhite,
                                   const std::function<void(TCanvas*, TRect)>& How = {}) {
        auto Bmp = std::make_unique<TBitmap>(R.Right + 10, R.Bottom + 10);
        Bmp->Canvas()->Brush()->SetColor(Fill);
        Bmp->Canvas()->FillRect(TRect(0, 0, Bmp->Width(), Bmp->Height()));
        if (How)
            How(Bmp->Canvas(), R);
        else
            Render.DrawText(Bmp->Canvas(), TPoint(0, 0), R, clNone, R);
        return Bmp;
    }

    TVexaHTMLItem* Nth(TVexaHTMLItemType Kind, int N = 0) {
        for (TVexaHTMLItem* Item : Render.Data()->Items())
            if (Item->ItemType() == Kind && N-- == 0) return Item;
        return nullptr;
    }
    TVexaHTMLItem* Run(const String& Text) {
        for (TVexaHTMLItem* Item : Render.Data()->Items())
            if (Item->ItemType() == hitChar && Item->Text() == Text) return Item;
        return nullptr;
    }
    size_t IndexOf(const TVexaHTMLItem* Item) {
        const auto& Items = Render.Data()->Items();
        return std::find(Items.begin(), Items.end(), Item) - Items.begin();
    }
    // The line head an item stands on.
    TVexaHTMLBreakItem* HeadOf(TVexaHTMLItem* Item) {
        TVexaHTMLBreakItem* Head = nullptr;
        for (TVexaHTMLItem* I : Render.Data()->Items()) {
            if (I->IsLineHead()) Head = static_cast<TVexaHTMLBreakItem*>(I);
            if (I == Item) return Head;
        }
        return nullptr;
    }
    // How many pixels of Box have exactly Color.
    // How many pixels of Box differ from Color.
    static int CountOther(TBitmap* Bmp, TRect Box, TColor Color) {
        return Box.Width() * Box.Height() - Count(Bmp, Box, Color);
    }
    static int Count(TBitmap* Bmp, TRect Box, TColor Color) {
        int N = 0;
        for (int Y = Box.Top; Y < Box.Bottom; ++Y)
            for (int X = Box.Left; X < Box.Right; ++X)
                if (Bmp->GetPixel(X, Y) == Color) ++N;
        return N;
    }
    // The box a run was painted in (after painting: Left is the pen after the run).
    TRect BoxOf(TVexaHTMLItem* Item) {
        TVexaHTMLBreakItem* Head = HeadOf(Item);
        return TRect(Item->Left() - Item->FWidth, Item->Top(), Item->Left(), Item->Top() + Head->FHeight);
    }

    TVexaHTMLRender Render;
};

TEST_F(HTMLPaintTest, LineStartFollowsAlignment) {
    // Expected starts use the rule W' = max(line width, rect width + 1).
    struct Case {
        const char* Markup;
        std::function<int(int LineWidth)> Start;
    } Cases[] = {
        {"<p align=left>Hello</p>", [](int) { return 0; }},
        {"<p align=center>Hello</p>", [](int L) { return (W + 1 - 1 - L) / 2; }},
        {"<p align=right>Hello</p>", [](int L) { return W + 1 - L - 1; }},
        {"<p indent=20>Hello</p>", [](int) { return 20; }},
    };
    for (const Case& C : Cases) {
        Prepare(C.Markup);
        Paint();
        TVexaHTMLItem* Hello = Run("Hello");
        ASSERT_NE(Hello, nullptr) << C.Markup;
        TVexaHTMLBreakItem* Head = HeadOf(Hello);
        EXPECT_EQ(Hello->Left() - Hello->FWidth, C.Start(Head->FWidth)) << C.Markup;
        EXPECT_EQ(Hello->Top(), 0) << C.Markup;
    }
}

TEST_F(HTMLPaintTest, CentredAndRightAlignedLineOfWidth100In301Pixels) {
    // The figures of the alignment rule itself, with a line of exactly 100 pixels.
    Prepare("<p align=center><ind width=100></p>");
    TVexaHTMLItem* Ind = Nth(hitIndent);
    ASSERT_NE(Ind, nullptr);
    ASSERT_EQ(HeadOf(Ind)->FWidth, 100);
    Paint(TRect(0, 0, 301, 20));
    EXPECT_EQ(Ind->Left(), 100 + 100);
    Prepare("<p align=right><ind width=100></p>");
    Paint(TRect(0, 0, 301, 20));
    EXPECT_EQ(Nth(hitIndent)->Left(), 201 + 100);
}

TEST_F(HTMLPaintTest, RunColoursWithOverrideAndAdjustment) {
    const TColor Grey = ColorToRGB(clGrayText);
    struct Case {
        const char* Markup;
        bool Override;
        TColor AdjustFrom;
        TColor Expected;
    } Cases[] = {
        {"<font size=30><b>MMMM</b></font>", false, clNone, Rgb(0, 0, 0)},
        {"<font size=30 color=red><b>MMMM</b></font>", false, clNone, Rgb(255, 0, 0)},
        {"<font size=30><a href=x><b>MMMM</b></a></font>", false, clNone, Rgb(0, 0, 255)},
        // Disabled look: plain runs take the override, coloured fonts and links keep theirs.
        {"<font size=30><b>MMMM</b></font>", true, clNone, Grey},
        {"<font size=30 color=red><b>MMMM</b></font>", true, clNone, Rgb(255, 0, 0)},
        {"<font size=30><a href=x><b>MMMM</b></a></font>", true, clNone, Rgb(0, 0, 255)},
        // Contrast against a white background (lightness 252) and a black one (0).
        {"<font size=30><b>MMMM</b></font>", false, clWhite, Rgb(0, 0, 0)},
        {"<font size=30 color=#c8c8c8><b>MMMM</b></font>", false, clWhite, Rgb(172, 172, 172)},
        {"<font size=30 color=white><b>MMMM</b></font>", false, clWhite, Rgb(255, 255, 255)},
        {"<font size=30><b>MMMM</b></font>", false, clBlack, Rgb(128, 128, 128)},
    };
    for (const Case& C : Cases) {
        Prepare(C.Markup);
        const TColor Fill = C.Expected == Rgb(255, 255, 255) ? clBlack : clWhite;
        auto Bmp = Paint(TRect(0, 0, W, H), Fill, [&](TCanvas* Canvas, TRect R) {
            Render.DrawTextEx(Canvas, TPoint(0, 0), R, C.Override, clGrayText, clNone, 0, 0, C.AdjustFrom, R);
        });
        TVexaHTMLItem* M = Run("MMMM");
        ASSERT_NE(M, nullptr) << C.Markup;
        EXPECT_GT(Count(Bmp.get(), BoxOf(M), C.Expected), 20) << C.Markup;
    }
}

TEST_F(HTMLPaintTest, RunBackgroundsOpaqueOrTransparent) {
    Prepare("<font bgcolor=red>&nbsp;&nbsp;&nbsp;&nbsp;</font>&nbsp;&nbsp;&nbsp;&nbsp;");
    auto Bmp = Paint(TRect(0, 0, W, H), clLime);
    TVexaHTMLItem* Red = Nth(hitChar, 0);
    TVexaHTMLItem* Plain = Nth(hitChar, 1);
    ASSERT_NE(Plain, nullptr);
    const TRect RedBox = BoxOf(Red);
    const int Middle = (RedBox.Top + RedBox.Bottom) / 2;
    EXPECT_EQ(Bmp->GetPixel((RedBox.Left + RedBox.Right) / 2, Middle), Rgb(255, 0, 0));
    const TRect PlainBox = BoxOf(Plain);
    EXPECT_EQ(Bmp->GetPixel((PlainBox.Left + PlainBox.Right) / 2, Middle), Rgb(0, 255, 0));

    // The override background applies to runs outside coloured fonts only.
    Bmp = Paint(TRect(0, 0, W, H), clLime, [&](TCanvas* Canvas, TRect R) {
        Render.DrawTextEx(Canvas, TPoint(0, 0), R, true, clBlack, clBlue, 0, 0, clNone, R);
    });
    EXPECT_EQ(Bmp->GetPixel((RedBox.Left + RedBox.Right) / 2, Middle), Rgb(255, 0, 0));
    EXPECT_EQ(Bmp->GetPixel((PlainBox.Left + PlainBox.Right) / 2, Middle), Rgb(0, 0, 255));
}

TEST_F(HTMLPaintTest, BulletsSitLeftOfTheTextInTheTextColour) {
    Prepare("<ul><li>Item</li></ul>");
    for (bool Override : {false, true}) {
        auto Bmp = Paint(TRect(0, 0, W, H), clWhite, [&](TCanvas* Canvas, TRect R) {
            Render.DrawTextEx(Canvas, TPoint(0, 0), R, Override, clRed, clNone, 0, 0, clNone, R);
        });
        auto* Li = static_cast<TVexaHTMLBreakItem*>(Nth(hitLI));
        ASSERT_NE(Li, nullptr);
        const int Start = Li->Indent();
        const int G = Li->GetWidth();
        ASSERT_GT(Start, 6 + G) << "the list indent leaves room for the bullet";
        const int Top = Li->Top() + (Li->FHeight - Li->LineDescent() - G) / 2 + Li->LineDescent();
        const TColor Expected = Override ? Rgb(255, 0, 0) : Rgb(0, 0, 0);
        EXPECT_EQ(Bmp->GetPixel(Start - 6 - G / 2 - 1, Top + G / 2), Expected);
        // Nothing of the bullet right of its edge, and the text starts at the pen start.
        EXPECT_EQ(Count(Bmp.get(), TRect(Start - 5, Top, Start - 1, Top + G), Expected), 0);
        EXPECT_EQ(Run("Item")->Left() - Run("Item")->FWidth, Start);
    }
}

TEST_F(HTMLPaintTest, NumbersAreFollowedDirectlyByTheText) {
    Prepare("<ol><li>a<li>b</ol>");
    auto Bmp = Paint();
    auto* First = static_cast<TVexaHTMLBreakItem*>(Nth(hitLI, 0));
    auto* Second = static_cast<TVexaHTMLBreakItem*>(Nth(hitLI, 1));
    ASSERT_NE(Second, nullptr);
    for (auto [Head, Number, Text] : {std::tuple{First, "1.", "a"}, std::tuple{Second, "2.", "b"}}) {
        Render.SelectItemFont(Render.Canvas(), Head, false);
        const int NumberWidth = Render.Canvas()->TextWidth(Number);
        EXPECT_EQ(Head->Left(), Head->Indent() + NumberWidth);
        EXPECT_EQ(Run(Text)->Left() - Run(Text)->FWidth, Head->Indent() + NumberWidth);
        // The number's ink lies between the pen start and the text.
        const TRect NumberBox(Head->Indent(), Head->Top(), Head->Indent() + NumberWidth, Head->Top() + Head->FHeight);
        EXPECT_GT(CountOther(Bmp.get(), NumberBox, Rgb(255, 255, 255)), 0);
    }
}

TEST_F(HTMLPaintTest, RulesInTheirTwoColours) {
    struct Case {
        const char* Markup;
        int Thickness;
    } Cases[] = {
        {"a<hr lightcolor=red shadowcolor=blue>b", 1},
        {"a<hr height=3 lightcolor=red shadowcolor=blue>b", 3},
    };
    for (const Case& C : Cases) {
        Prepare(C.Markup);
        auto Bmp = Paint();
        TVexaHTMLItem* Rule = Nth(hitHR);
        ASSERT_NE(Rule, nullptr);
        const int Middle = Rule->Top() + HeadOf(Rule)->FHeight / 2;
        const int X = W - 20;   // clear of the texts
        for (int Row = 0; Row < C.Thickness; ++Row) {
            EXPECT_EQ(Bmp->GetPixel(X, Middle + Row), Rgb(255, 0, 0)) << C.Markup << " row " << Row;
            EXPECT_EQ(Bmp->GetPixel(X, Middle + C.Thickness + Row), Rgb(0, 0, 255)) << C.Markup << " row " << Row;
        }
        EXPECT_EQ(Bmp->GetPixel(X, Middle + 2 * C.Thickness), Rgb(255, 255, 255)) << C.Markup;
        // A rule of width 0 runs across the whole rectangle.
        EXPECT_EQ(Bmp->GetPixel(0, Middle), Rgb(255, 0, 0)) << C.Markup;
        EXPECT_EQ(Bmp->GetPixel(W - 1, Middle), Rgb(255, 0, 0)) << C.Markup;
    }
    Prepare("<hr width=50 lightcolor=red shadowcolor=red>");
    auto Bmp = Paint();
    const int Middle = Nth(hitHR)->Top() + HeadOf(Nth(hitHR))->FHeight / 2;
    EXPECT_EQ(Bmp->GetPixel(49, Middle), Rgb(255, 0, 0));
    EXPECT_EQ(Bmp->GetPixel(50, Middle), Rgb(255, 255, 255));
    EXPECT_EQ(Bmp->GetPixel(10, Middle + 1), Rgb(255, 255, 255)) << "one colour: no lower line";
}

TEST_F(HTMLPaintTest, BodyGradientShadesSmoothly) {
    Prepare("<body bgcolor=white bgcolorto=black>");
    auto Bmp = Paint();
    // 100 bands (a third of the width) over 150 rows: the last starts at row 148.
    EXPECT_EQ(Bmp->GetPixel(W - 5, 0), Rgb(255, 255, 255));
    EXPECT_EQ(Bmp->GetPixel(W - 5, H - 1), Rgb(3, 3, 3));
    int Previous = 256;
    for (int Y = 0; Y < H; ++Y) {
        const int Grey = Bmp->GetPixel(W - 5, Y) & 0xFF;
        EXPECT_LE(Grey, Previous) << "row " << Y;
        EXPECT_LE(Previous - Grey, 6) << "row " << Y;
        EXPECT_EQ(Bmp->GetPixel(0, Y), Bmp->GetPixel(W - 1, Y)) << "bands are horizontal";
        Previous = Grey;
    }
    EXPECT_EQ(Bmp->GetPixel(W + 2, 5), Rgb(255, 255, 255)) << "nothing outside the rectangle";

    Prepare("<body bgcolor=red bgcolorto=blue dir=v bordercolor=lime>");
    Bmp = Paint();
    EXPECT_EQ(Bmp->GetPixel(0, 0), Rgb(0, 255, 0));
    EXPECT_EQ(Bmp->GetPixel(W - 1, H - 1), Rgb(0, 255, 0));
    EXPECT_EQ(Bmp->GetPixel(1, H / 2), Rgb(255, 0, 0));
    EXPECT_EQ(Bmp->GetPixel(10, 1), Bmp->GetPixel(10, H - 2)) << "bands are vertical";
    EXPECT_GT(Bmp->GetPixel(W - 2, H / 2) >> 16 & 0xFF, 240);

    Prepare("<body bgcolor=teal bgcolorto=teal>");
    Bmp = Paint();
    EXPECT_EQ(Count(Bmp.get(), TRect(0, 0, W, H), Rgb(0, 128, 128)), W * H);
}

TEST_F(HTMLPaintTest, DoubleBufferingPaintsTheSameAndKeepsTheBackground) {
    Prepare("<p align=center><font color=red bgcolor=yellow>centred</font> <a href=x>link</a></p>"
            "<ul><li>one<li>two</ul><hr>tail");
    const TRect R(10, 5, 250, 120);
    auto Buffered = Paint(R, clLime);
    Render.SetDoubleBuffered(false);
    auto Direct = Paint(R, clLime);
    for (int Y = 0; Y < Direct->Height(); ++Y)
        for (int X = 0; X < Direct->Width(); ++X)
            ASSERT_EQ(Buffered->GetPixel(X, Y), Direct->GetPixel(X, Y)) << X << "," << Y;
    EXPECT_EQ(Render.Data()->Rect(), R);
    // Transparent text keeps the background around it; outside R nothing changes.
    EXPECT_EQ(Buffered->GetPixel(R.Right - 2, R.Bottom - 2), Rgb(0, 255, 0));
    EXPECT_EQ(Buffered->GetPixel(R.Left - 1, R.Top), Rgb(0, 255, 0));
    EXPECT_EQ(Buffered->GetPixel(R.Right, R.Top + 10), Rgb(0, 255, 0));
}

// A buffered paint onto a bitmap draws in place: the same pixels as through the
// buffer, wherever AR lies and whatever the canvas's clip and the background, and the
// canvas left as the buffered paint leaves it, with one change reported.
TEST_F(HTMLPaintTest, PaintingInPlaceGivesTheBufferedPixelsAndState) {
    struct PlaceRestore {
        ~PlaceRestore() { SetPaintInPlace(true); }
    } Restore;
    struct Case {
        const char* Name;
        const char* Markup;
        TRect R;
        TPoint Src;
        TRect Clip;   // empty: none
        bool Striped;
    };
    const char* const Rich = "<p align=center><font color=red bgcolor=yellow>centred</font> <a href=x>link</a></p>"
                             "<ul><li>one<li>two</ul><ol><li>first</ol><hr><i>tail</i> <sup>up</sup><sub>down</sub>";
    const Case Cases[] = {
        {"inside", Rich, TRect(10, 5, 250, 120), TPoint(0, 0), TRect(), false},
        {"over stripes", Rich, TRect(10, 5, 250, 120), TPoint(0, 0), TRect(), true},
        {"past the edges", Rich, TRect(-7, -9, 400, 200), TPoint(0, 0), TRect(), true},
        {"clipped", Rich, TRect(10, 5, 250, 120), TPoint(0, 0), TRect(30, 20, 120, 61), false},
        {"scrolled", Rich, TRect(10, 5, 250, 60), TPoint(3, 25), TRect(), true},
        {"body", "<body bgcolor=teal bgcolorto=navy>on a gradient <b>bold</b>", TRect(4, 4, 200, 90), TPoint(0, 0),
         TRect(), false},
    };
    struct Outcome {
        std::unique_ptr<TBitmap> Bitmap;
        int Changes = 0;
    };
    for (const Case& K : Cases) {
        Prepare(K.Markup);
        auto Draw = [&](bool InPlace) {
            SetPaintInPlace(InPlace);
            Outcome Out;
            Out.Bitmap = std::make_unique<TBitmap>(W + 20, H + 20);
            TCanvas* C = Out.Bitmap->Canvas();
            C->Brush()->SetColor(clLime);
            C->FillRect(TRect(0, 0, W + 20, H + 20));
            C->Brush()->SetColor(clPurple);
            for (int Y = 0; K.Striped && Y < H + 20; Y += 3) C->FillRect(TRect(0, Y, W + 20, Y + 1));
            C->Font()->SetName("Courier New");
            C->Font()->SetColor(clFuchsia);
            C->Pen()->SetColor(clTeal);
            C->Pen()->SetWidth(3);
            C->Brush()->SetColor(clAqua);
            C->MoveTo(7, 9);
            if (!K.Clip.IsEmpty()) C->SetClipRect(K.Clip);
            C->SetOnChange([&](TObject*) { ++Out.Changes; });
            Render.DrawText(C, K.Src, K.R, clNone, K.R);
            C->SetOnChange({});
            EXPECT_EQ(C->Font()->Name(), "Courier New") << K.Name;
            EXPECT_EQ(C->Font()->Color(), clFuchsia) << K.Name;
            EXPECT_EQ(C->Pen()->Color(), clTeal) << K.Name;
            EXPECT_EQ(C->Pen()->Width(), 3) << K.Name;
            EXPECT_EQ(C->Brush()->Color(), clAqua) << K.Name;
            EXPECT_EQ(C->Brush()->Style(), bsSolid) << K.Name;
            EXPECT_EQ(C->PenPos(), TPoint(7, 9)) << K.Name;
            EXPECT_EQ(C->GetTextAlign(), UINT(TA_LEFT | TA_TOP)) << K.Name;
            EXPECT_EQ(C->ClipRect(), K.Clip.IsEmpty() ? TRect(0, 0, W + 20, H + 20) : K.Clip) << K.Name;
            return Out;
        };
        const Outcome Buffered = Draw(false), InPlace = Draw(true);
        EXPECT_EQ(Buffered.Changes, 1) << K.Name;
        EXPECT_EQ(InPlace.Changes, 1) << K.Name;
        int Differ = 0, Painted = 0;
        for (int Y = 0; Y < H + 20; ++Y)
            for (int X = 0; X < W + 20; ++X) {
                Differ += Buffered.Bitmap->GetPixel(X, Y) != InPlace.Bitmap->GetPixel(X, Y);
                const bool Background = (K.Striped && Y % 3 == 0) ? InPlace.Bitmap->GetPixel(X, Y) == clPurple
                                                                   : InPlace.Bitmap->GetPixel(X, Y) == clLime;
                Painted += !Background;
            }
        EXPECT_EQ(Differ, 0) << K.Name;
        EXPECT_GT(Painted, 200) << K.Name;
    }
}

TEST_F(HTMLPaintTest, NothingIsPaintedWithoutDocumentOrRectangle) {
    Prepare("<body bgcolor=red>text");
    auto Bmp = Paint(TRect(0, 0, 0, H));
    EXPECT_EQ(Count(Bmp.get(), TRect(0, 0, Bmp->Width(), Bmp->Height()), Rgb(255, 0, 0)), 0);
    EXPECT_TRUE(Render.Data()->Rect().IsEmpty());
    Render.DestroyData(Render.Data());
    Bmp = Paint();
    EXPECT_EQ(Count(Bmp.get(), TRect(0, 0, Bmp->Width(), Bmp->Height()), Rgb(255, 0, 0)), 0);
    Render.SetData(nullptr);
}

TEST_F(HTMLPaintTest, ScrollingMovesTheTextAndStopsBelowTheView) {
    Prepare("first<br>second<br>third");
    TVexaHTMLItem* Second = Run("second");
    ASSERT_NE(Second, nullptr);
    auto Bmp = Paint(TRect(0, 0, W, H), clWhite, [&](TCanvas* Canvas, TRect R) {
        Render.DrawText(Canvas, TPoint(5, HeadOf(Second)->Top()), R, clNone, R);
    });
    // Left and Top are text coordinates, whatever the scroll position.
    EXPECT_EQ(Second->Top(), HeadOf(Second)->Top());
    EXPECT_EQ(Second->Left(), Second->FWidth);
    // "second" is now on the first row of the view.
    EXPECT_GT(CountOther(Bmp.get(), TRect(0, 0, Second->FWidth, HeadOf(Second)->FHeight), Rgb(255, 255, 255)), 0);

    // Lines below the view are not reached: their figures stay as they were.
    Prepare("first<br>second<br>third");
    Paint(TRect(0, 0, W, 2));
    EXPECT_EQ(Run("third")->Left(), 0);
    EXPECT_NE(Run("first")->Left(), 0);
}

// Far down a long document painting starts near the view, yet it shows what a walk
// from the document's start shows: a body above still paints the background, centred
// lines take the width of this painting, and the pointer finds what is painted.
TEST_F(HTMLPaintTest, FarDownALongDocumentPaintsAndHitsAsFromTheStart) {
    String Markup = "<body bgcolor=#F0F0F0 bgcolorto=#F0F0F0>";
    for (int N = 0; N < 400; ++N) Markup += "<p align=center>line <b>" + IntToStr(N) + "</b> of the text</p>";
    Prepare(Markup);
    const int Middle = Render.Data()->TextSize().cy / 2;
    auto PaintAt = [&](TVexaHTMLRender& With, int Width) {
        return Paint(TRect(0, 0, Width, H), clWhite, [&](TCanvas* Canvas, TRect R) {
            With.DrawText(Canvas, TPoint(0, Middle), R, clNone, R);
        });
    };
    Paint();   // the top first, as a host shows it
    for (int Width : {W, W - 80}) {
        TVexaHTMLRender Fresh;
        Fresh.PrepareText(Markup, W, true);
        auto Expected = PaintAt(Fresh, Width);
        auto Actual = PaintAt(Render, Width);
        EXPECT_EQ(Actual->GetPixel(Width / 2, 2), Rgb(0xF0, 0xF0, 0xF0)) << "the body's background";
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < Width; ++X)
                ASSERT_EQ(Actual->GetPixel(X, Y), Expected->GetPixel(X, Y)) << Width << ": " << X << "," << Y;
        // A run of a line above the view keeps the place this width gives it.
        EXPECT_EQ(Run("0")->Left(), Fresh.Data()->Items()[IndexOf(Run("0"))]->Left()) << Width;
    }
    TVexaHTMLItem* Shown = nullptr;
    for (TVexaHTMLItem* Item : Render.Data()->Items())
        if (Item->ItemType() == hitChar && Item->Top() >= Middle + 20 && Item->Top() < Middle + 40) Shown = Item;
    ASSERT_NE(Shown, nullptr);
    const TPoint At(Shown->Left() - Shown->FWidth / 2, Shown->Top() - Middle + HeadOf(Shown)->FHeight / 2);
    EXPECT_EQ(Render.ItemAt(At, TPoint(0, Middle), TRect(0, 0, W - 80, H)), Shown);
}

TEST_F(HTMLPaintTest, ImagesFromEventsEveryPainting) {
    TBitmap Picture(10, 10);
    Picture.Canvas()->Brush()->SetColor(clRed);
    Picture.Canvas()->FillRect(TRect(0, 0, 10, 5));
    Picture.Canvas()->Brush()->SetColor(clLime);
    Picture.Canvas()->FillRect(TRect(0, 5, 10, 10));
    int Asked = 0;
    Render.SetOnBitmapNeeded([&](TObject*, const String& Src, TBitmap*& Image) {
        ++Asked;
        Image = Src == "pic" ? &Picture : nullptr;
    });
    for (const char* Markup : {"<img src=pic transparent=solid>x", "<img src=pic>x"}) {
        Prepare(Markup);
        TVexaHTMLItem* Image = Nth(hitBitmap);
        ASSERT_NE(Image, nullptr);
        ASSERT_EQ(Image->FWidth, 10);
        const int Before = Asked;
        auto Bmp = Paint(TRect(0, 0, W, H), clBlue);
        EXPECT_EQ(Asked, Before + 1) << "fetched again for the painting";
        // Opaque pictures are stretched onto the line's bottom; transparent ones are
        // copied from the line's top without the colour of their bottom-left pixel.
        const bool Transparent = Image->Transparent();
        const int Top = Transparent ? 0 : HeadOf(Image)->FHeight - 10;   // LineGap 0
        EXPECT_EQ(Bmp->GetPixel(5, Top + 2), Rgb(255, 0, 0)) << Markup;
        EXPECT_EQ(Bmp->GetPixel(5, Top + 7), Transparent ? Rgb(0, 0, 255) : Rgb(0, 255, 0)) << Markup;
        // The image's space is its width plus one.
        EXPECT_EQ(Run("x")->Left() - Run("x")->FWidth, 11) << Markup;
    }
    // A source that yields nothing paints nothing but keeps its given space.
    Prepare("<img src=missing width=12 height=12>x");
    auto Bmp = Paint(TRect(0, 0, W, H), clBlue);
    EXPECT_EQ(Count(Bmp.get(), TRect(0, 0, 12, 12), Rgb(0, 0, 255)), 144);
    EXPECT_EQ(Run("x")->Left() - Run("x")->FWidth, 13);
}

// A rich sample painted into a bitmap and saved for a human to look at.
TEST_F(HTMLPaintTest, RichSampleScreenshot) {
    const String Sample =
        "<body bgcolor=#fffdf5 bgcolorto=#d6e4f5 bordercolor=#7f93ab>"
        "<p align=center><font face=Arial size=22px color=navy><b>Vexa markup</b></font><br>"
        "<font color=gray>rich text for labels and dialogs</font>"
        "<p indent=10>Runs in <b>bold</b>, <i>italic</i>, <u>underlined</u>, <s>struck out</s>, "
        "<font color=crimson>crimson</font>, <font bgcolor=yellow>highlighted</font>, "
        "<font face=\"DejaVu Serif\" size=15px color=#2e7d32>a green serif</font>, H<sub>2</sub>O and "
        "E = mc<sup>2</sup>; the paragraph wraps at the width of the view."
        "<hr height=1 lightcolor=#7f93ab shadowcolor=white>"
        "<p indent=10><b>Lists</b>"
        "<ul><li>A bulleted item<li>One with a <a href=\"http://example.org\">link to a page</a>"
        "<li><font color=purple>A purple item</font></ul>"
        "<ol><li>First step<li>Second step<li>Third step</ol>"
        "<p align=right><i>Right-aligned closing words.</i><ind width=10>";
    const TRect R(0, 0, 480, 260);
    // A face and size as a host hands them over through its font.
    Render.Data()->SetDefaultFont("DejaVu Sans");
    Render.Data()->SetDefaultHeight(-12);
    Prepare(Sample, R.Width() - 10);
    auto Bmp = Paint(R);
    const String Dir = VEXA_SCREENS_DIR;
    std::filesystem::create_directories(Dir);
    TBitmap Shot(R.Width(), R.Height());
    Shot.Canvas()->CopyRect(R, Bmp->Canvas(), R);
    Shot.SaveToFile(Dir + "/markup-sample.png");
    EXPECT_TRUE(std::filesystem::exists(Dir + "/markup-sample.png"));
    // The frame, the gradient's two ends, and the whole text inside the view.
    EXPECT_EQ(Bmp->GetPixel(0, 0), Rgb(0x7f, 0x93, 0xab));
    EXPECT_GT(Bmp->GetPixel(R.Width() - 3, 2) & 0xFF, 0xF8);
    EXPECT_LT(Bmp->GetPixel(R.Width() - 3, R.Height() - 3) & 0xFF, 0xE0);
    EXPECT_LE(Render.Data()->TextSize().cy, R.Height());
    EXPECT_NE(Run("link to a page"), nullptr);
}

} // namespace
