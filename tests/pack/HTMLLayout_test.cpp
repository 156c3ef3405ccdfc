// Layout and measurement: item sizes, word wrapping, line figures and text size,
// all computed from the same canvas metrics the engine measures with.
#include <gtest/gtest.h>

#include "HTMLTestHost.h"
#include "Vexa.HTML.h"

using namespace vcl;
using namespace vexa;
using vexa_test::DescribeItems;

namespace {

class HTMLLayout : public ::testing::Test {
protected:
    TVexaHTMLRender Render;
    TVexaHTMLData* Data = Render.Data();

    void Prepare(const String& Markup, int MaxWidth = 10000, bool AutoWrap = false) {
        Render.PrepareText(Markup, MaxWidth, AutoWrap);
    }
    TVexaHTMLItem* Item(int Index) const { return Data->GetItem(Index); }
    TVexaHTMLBreakItem* Head(int Index) const { return static_cast<TVexaHTMLBreakItem*>(Data->GetItem(Index)); }
    // Height and descent of the font of Markup's first run, as the engine measures it.
    TVexaHTMLFontMetrics MetricsOf(const TVexaHTMLItem* I, bool Reduced = true) {
        return Render.ItemFontMetrics(I, Reduced);
    }
    // The platform's single-line calculated width of Text in I's font, plus one.
    int CanvasWidth(const TVexaHTMLItem* I, const String& Text) {
        TCanvas Canvas;
        Render.SelectItemFont(&Canvas, I, true);
        TRect R(0, 0, 0, 0);
        Canvas.DrawText(Text, R, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_BOTTOM);
        return R.Width() + 1;
    }
};

TEST_F(HTMLLayout, RunWidthsAreTheCanvasMeasurePlusOne) {
    Prepare("plain <b>Bold Wide</b> <i>ital\u00EFc \u20AC</i> <font face=Arial size=5>big</font>");
    int Runs = 0;
    for (TVexaHTMLItem* I : Data->Items()) {
        if (I->ItemType() != hitChar) continue;
        EXPECT_EQ(I->FWidth, CanvasWidth(I, String(I->Text()))) << I->Text();
        ++Runs;
    }
    EXPECT_EQ(Runs, 6);
    TVexaHTMLItem Empty(Data);
    EXPECT_EQ(Empty.GetWidth(), 1);   // an empty run measures one pixel

    TVexaHTMLData Orphan;   // a document without a render measures as zero
    TVexaHTMLItem Lonely(&Orphan);
    Lonely.SetText("abc");
    int BaseLine = 7;
    EXPECT_EQ(Lonely.GetWidth(), 0);
    EXPECT_EQ(Lonely.GetHeight(BaseLine), 0);
    EXPECT_EQ(BaseLine, 0);
}

TEST_F(HTMLLayout, EmptyLinesRulesAndTextSize) {
    Prepare("a<br><br>b");
    ASSERT_EQ(DescribeItems(Data), "para 'a' br br 'b'");
    const TVexaHTMLFontMetrics M = MetricsOf(Item(1));
    ASSERT_GT(M.Height, 0);
    EXPECT_EQ(Data->LineCount(), 3);
    EXPECT_EQ(Head(0)->FHeight, M.Height);
    EXPECT_EQ(Head(2)->FHeight, M.Height);   // an empty line is as high as its font
    EXPECT_EQ(Head(3)->FHeight, M.Height);
    EXPECT_EQ(Head(0)->LineDescent(), M.Descent);
    EXPECT_EQ(Data->TextSize(), TSize(Item(1)->FWidth, 3 * M.Height));

    Data->SetLineGap(2);
    Prepare("a<hr>b");
    ASSERT_EQ(DescribeItems(Data), "para 'a' br hr br 'b'");
    EXPECT_EQ(Head(2)->FHeight, 2);   // a rule takes no height of its own
    EXPECT_EQ(Head(0)->FHeight, M.Height + 2);
    EXPECT_EQ(Data->TextSize().cy, (M.Height + 2 + 2) * 2 + (2 + 2));

    Prepare("x");   // the gap counts in the item and again per line
    EXPECT_EQ(Item(1)->FHeight, M.Height + 2);
    EXPECT_EQ(Data->TextSize().cy, M.Height + 4);

    Data->SetLineGap(0);
    Data->SetLineSpacing(40);
    Prepare("<p>a<br><ul>");
    EXPECT_EQ(Head(0)->FHeight, std::max(40, M.Height));
    EXPECT_EQ(Head(2)->FHeight, 40);
}

TEST_F(HTMLLayout, SubscriptAndSuperscriptRaiseTheLine) {
    Prepare("x<sup>2</sup>");
    const TVexaHTMLFontMetrics Normal = MetricsOf(Item(1));
    const TVexaHTMLFontMetrics Small = MetricsOf(Item(2));
    EXPECT_EQ(Render.ItemFontHeight(Item(2), true), -9);   // -11 reduced by two pixels
    const int Sup = Small.Height + (2 * Small.Height) / 3;
    EXPECT_EQ(Item(2)->FHeight, Sup);
    EXPECT_EQ(Head(0)->FHeight, std::max(Normal.Height, Sup));
    EXPECT_EQ(Head(0)->LineDescent(), std::max(Normal.Descent, Small.Descent - Small.Height / 2));

    Prepare("x<sub>2</sub>");
    const int Sub = Small.Height + Small.Height / 4;
    EXPECT_EQ(Item(2)->FHeight, Sub);
    EXPECT_EQ(Head(0)->FHeight, std::max(Normal.Height, Sub));
    EXPECT_EQ(Head(0)->LineDescent(), std::max(Normal.Descent, Small.Descent + Small.Height / 4));
}

TEST_F(HTMLLayout, LineWidthsIndentsAndListHeads) {
    Prepare("<p indent=10>ab<br>abc<ind width=50 pos=abs>c<ind width=7>d");
    const int Ab = Item(1)->FWidth, Abc = Item(3)->FWidth, C = Item(5)->FWidth, D = Item(7)->FWidth;
    EXPECT_EQ(Head(0)->FWidth, 10 + Ab);
    EXPECT_EQ(Head(2)->FWidth, 10 + 50 + C + 7 + D);   // the absolute indent restarts the pen
    EXPECT_EQ(Data->TextSize().cx, 10 + 50 + C + 7 + D);
    (void)Abc;

    Prepare("<ul><li>a</ul>");
    const TVexaHTMLFontMetrics M = MetricsOf(Item(0), false);
    EXPECT_EQ(Item(1)->FWidth, M.MaxCharWidth + M.MaxCharWidth);   // ul: indent + its own width
    EXPECT_EQ(Item(2)->FWidth, M.MaxCharWidth + M.AveCharWidth + Item(3)->FWidth);
}

TEST_F(HTMLLayout, WordWrapping) {
    Prepare("aaaa b");
    const int Fits = Data->TextSize().cx;
    Prepare("aaaa bbbb", Fits, true);
    EXPECT_EQ(DescribeItems(Data), "para 'aaaa ' soft 'bbbb'");

    Prepare("aaaa");
    const int Four = Data->TextSize().cx;
    Prepare("aaaaaaaaa", Four, true);
    EXPECT_EQ(DescribeItems(Data), "para 'aaaa' soft 'aaaa' soft 'a'");

    Prepare("a");
    const int LineHeight = Data->TextSize().cy;
    Prepare("abc", 1, true);   // every character on its own line, and no empty line after them
    EXPECT_EQ(DescribeItems(Data), "para 'a' soft 'b' soft 'c'");
    EXPECT_EQ(Data->TextSize().cy, 3 * LineHeight);
    Prepare("a<b>bc</b>", 1, true);
    EXPECT_EQ(DescribeItems(Data), "para 'a' soft 'b'[B] soft 'c'[B]");

    Prepare("aaaa bbbb cccc", 10000, false);
    EXPECT_EQ(DescribeItems(Data), "para 'aaaa bbbb cccc'");
    Prepare("aaaa bbbb cccc", 1, false);   // without wrapping lines end only at heads
    EXPECT_EQ(DescribeItems(Data), "para 'aaaa bbbb cccc'");

    Prepare("<p indent=30 align=center>aaaa bbbb", 30 + Fits, true);
    EXPECT_EQ(DescribeItems(Data), "para 'aaaa ' soft 'bbbb'");
    EXPECT_EQ(Head(2)->Alignment(), 1);   // the soft break continues the line it splits
    EXPECT_EQ(Head(2)->Indent(), 30);
    EXPECT_EQ(Head(2)->FWidth, 30 + Item(3)->FWidth);

    Prepare("aaaa &amp;&amp;&amp;&amp;", Fits, true);   // a character read again is read whole
    EXPECT_EQ(DescribeItems(Data), "para 'aaaa ' soft '&&&&'");

    Prepare("aa <b>bb</b> cc dd", Fits, true);
    for (TVexaHTMLItem* I : Data->Items())
        if (I->IsLineHead()) EXPECT_LE(I->FWidth, Fits + 1) << DescribeItems(Data);
}

// A link that wraps, whole or in parts, is still reached by Tab: its first part with
// text stands in the focus list. A text that begins with a link wider than the line
// starts on its first line.
TEST_F(HTMLLayout, WrappedLinksStayInTheFocusList) {
    for (const char* Markup : {"aaaa bbbb <a href=x>link</a> c", "aaaa bbbb <a href=x>two words</a> c",
                               "<a href=x>linklinklinklinklink</a>", "aaaa<a href=x>link</a>"}) {
        for (int Width : {40, 50, 60, 70, 200}) {
            SCOPED_TRACE(String(Markup) + " at " + IntToStr(Width));
            Prepare(Markup, Width, true);
            EXPECT_EQ(Data->ControlsArray().size(), 1u) << DescribeItems(Data);
            if (Data->ControlsArray().size() != 1) continue;
            const TVexaHTMLItem* Focus = Data->ControlsArray()[0];
            for (TVexaHTMLItem* I : Data->Items()) {
                if (!I->IsLink() || !I->HasText()) continue;
                EXPECT_EQ(I, Focus) << DescribeItems(Data);
                break;
            }
        }
    }
    Prepare("aaaa");
    // The empty run the "a" tag keeps measures one pixel.
    Prepare("<a href=x>aaaaaaaaa</a>", Data->TextSize().cx + 1, true);
    EXPECT_EQ(DescribeItems(Data), "para '' 'aaaa'[U,link=x] soft 'aaaa'[U,link=x] soft 'a'[U,link=x]");
}

TEST_F(HTMLLayout, WrappedRunsMeasureAsIfMeasuredWhole) {
    String Text;
    for (int I = 0; I < 200; ++I) Text += (I % 7 == 0) ? "W\u00E9 " : "ab ";
    Prepare("<b>" + Text + "</b>" + Text, 150, true);
    int Soft = 0;
    for (TVexaHTMLItem* I : Data->Items()) {
        if (I->ItemType() == hitSoftBreak) ++Soft;
        if (I->ItemType() == hitChar) EXPECT_EQ(I->FWidth, CanvasWidth(I, String(I->Text()))) << I->Text();
        if (I->IsLineHead()) EXPECT_LE(I->FWidth, 150);
    }
    EXPECT_GT(Soft, 10);
}

// The parser lays out each line as soon as it is done; the result is the layout of the
// finished document, whatever took lines back or put a head before the first one.
TEST_F(HTMLLayout, LinesLaidOutWhileParsingMatchALayoutOfTheWhole) {
    String Long;
    for (int I = 0; I < 40; ++I)
        Long += "Lorem <b>ipsum</b> dolor <sub>sit</sub> amet <font size=+4>big</font> <a href=x>link</a> "
                "<sup>up</sup> <ind width=20>gap <ind width=90 pos=abs>tab<br>";
    const String Markups[] = {
        Long,
        "<p>" + Long + "</p><ul><li>one<li>two<br></ul>after<ol><li>x</ol>" + Long,
        "first line " + Long + "<hr width=50 height=3><body bgcolor=red>" + Long,
        Long + "<br> <ul><li>a list after an empty line<br><br></ul><br><br>" + Long,
        "<ul><li>" + Long + "</ul>",
        "no heads at all",
    };
    auto Geometry = [&] {
        String S = IntToStr(Data->TextSize().cx) + "x" + IntToStr(Data->TextSize().cy);
        for (TVexaHTMLItem* I : Data->Items()) {
            S += " " + IntToStr(I->FWidth) + "/" + IntToStr(I->FHeight);
            if (I->IsLineHead()) S += "/" + IntToStr(static_cast<int>(static_cast<TVexaHTMLBreakItem*>(I)->FParams));
        }
        return S;
    };
    for (const String& Markup : Markups)
        for (int Width : {400, 97, 1}) {
            for (bool Wrap : {true, false}) {
                SCOPED_TRACE(Markup.substr(0, 40) + " at " + IntToStr(Width) + (Wrap ? " wrapped" : ""));
                Prepare(Markup, Width, Wrap);
                const String AsParsed = Geometry();
                Render.CalcLayout(Data);
                EXPECT_EQ(AsParsed, Geometry());
            }
        }
}

} // namespace
