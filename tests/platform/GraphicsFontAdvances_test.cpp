// The per-font advance table a canvas hands out: its advances are the widths the canvas
// measures, they add up to the width of any text, and one table serves every canvas
// with the same font.
#include "GraphicsTestSupport.h"

using namespace vcl;
using graphics_test::GraphicsTest;

namespace {

struct FontCase {
    const char* Name;
    int Height;
    TFontStyles Style;
};

const FontCase Fonts[] = {
    {"Tahoma", -11, {}},
    {"MS Sans Serif", -13, {fsBold}},
    {"Segoe UI", 16, {fsItalic, fsUnderline}},
    {"Courier New", -12, {}},
    {"Times New Roman", -19, {fsBold, fsItalic, fsStrikeOut}},
};

// ASCII, Latin-1, other scripts, a character the faces lack (drawn from a fallback
// face), a combining accent, an emoji, and control characters.
const char* const Texts[] = {
    "The quick brown fox, 1234567890!",
    "Gr\xC3\xBC\xC3\x9F" "e, caf\xC3\xA9 \xC2\xA9 \xC3\x97",
    "\xCE\x91\xCE\xB2\xCE\xB3 \xD0\x96\xD0\xB8 \xE6\xBC\xA2\xE5\xAD\x97",
    "\xE2\x98\x85 e\xCC\x81 \xF0\x9F\x98\x80",
    "a\tb\x01" "c\x7F" "d\r\n",
};

std::vector<String> Characters(const String& Text) {
    std::vector<String> Result;
    for (size_t Pos = 0; Pos < Text.size();) {
        const size_t Start = Pos;
        Utf8Decode(Text, Pos);
        Result.push_back(Text.substr(Start, Pos - Start));
    }
    return Result;
}

void Select(TCanvas& Canvas, const FontCase& F) {
    Canvas.Font()->SetName(F.Name);
    Canvas.Font()->SetHeight(F.Height);
    Canvas.Font()->SetStyle(F.Style);
}

} // namespace

TEST_F(GraphicsTest, FontAdvancesAreTheWidthsTheCanvasMeasures) {
    TCanvas Canvas;
    for (const FontCase& F : Fonts) {
        Select(Canvas, F);
        TFontAdvances& Advances = Canvas.FontAdvances();
        for (const String Text : Texts) {
            SCOPED_TRACE(String(F.Name) + " / " + Text);
            int Sum = 0;
            for (const String& Ch : Characters(Text)) {
                size_t Pos = 0;
                const char32_t C = Utf8Decode(Ch, Pos);
                const int A = Advances.Advance(C);
                EXPECT_EQ(A, Canvas.TextWidth(Ch)) << "U+" << std::hex << uint32_t(C);
                if (C < 0x20 || C == 0x7F) EXPECT_EQ(A, 0);
                Sum += A;
            }
            EXPECT_EQ(Sum, Canvas.TextWidth(Text));
            EXPECT_EQ(Advances.Width(Text), Sum);
            TRect R(0, 0, 0, 0);
            Canvas.DrawText(Text, R, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            EXPECT_EQ(R.Width(), Sum);
        }
    }
}

TEST_F(GraphicsTest, OneAdvanceTablePerFontSharedByEveryCanvas) {
    TCanvas First, Second;
    Select(First, Fonts[0]);
    Select(Second, Fonts[0]);
    TFontAdvances* Table = &First.FontAdvances();
    EXPECT_EQ(&Second.FontAdvances(), Table);
    Select(Second, Fonts[1]);
    EXPECT_NE(&Second.FontAdvances(), Table);
    Select(Second, Fonts[0]);
    EXPECT_EQ(&Second.FontAdvances(), Table);   // the table outlives a change of font

    // What loops read in place: unknown until asked for, then the advance. A size no
    // other test uses keeps the table fresh.
    Select(First, {"Tahoma", -41, {fsBold}});
    TFontAdvances& Fresh = First.FontAdvances();
    EXPECT_EQ(Fresh.KnownAdvances()['Q'], -1);
    const int Q = Fresh.Advance('Q');
    EXPECT_GT(Q, 0);
    EXPECT_EQ(Fresh.KnownAdvances()['Q'], Q);
    EXPECT_EQ(Fresh.KnownAdvances()['\t'], -1);
    EXPECT_EQ(Fresh.Advance('\t'), 0);
    EXPECT_EQ(Fresh.KnownAdvances()['\t'], 0);
}

// Faces are shared by what a font resolves to: names that are not installed fall onto
// the default face, and a cell height onto the em it gives, so outside text naming
// fonts at random reuses the few installed faces. The font keeps the name it was given.
TEST_F(GraphicsTest, FontsThatResolveAlikeShareOneTable) {
    TCanvas Canvas, Default;
    Select(Default, {"Tahoma", -23, {fsItalic}});
    TFontAdvances* Table = &Default.FontAdvances();
    for (const char* Name : {"No Such Face", "nosuchface-2", "  TAHOMA ", "Segoe UI"}) {
        SCOPED_TRACE(Name);
        Select(Canvas, {Name, -23, {fsItalic}});
        EXPECT_EQ(&Canvas.FontAdvances(), Table);
        EXPECT_EQ(Canvas.Font()->Name(), Name);
    }
    Select(Canvas, {"No Such Face", -23, {fsItalic, fsBold}});
    EXPECT_NE(&Canvas.FontAdvances(), Table);   // another style is another face

    // A cell height and the em height it resolves to draw alike.
    TTextMetric M{};
    ASSERT_TRUE(GetTextMetrics(Default.Handle(), M));
    Select(Canvas, {"Tahoma", M.tmHeight, {fsItalic}});
    EXPECT_EQ(&Canvas.FontAdvances(), Table);
}

// A table kept while other fonts flood the program (more faces than hold their Qt
// fonts at once) stays the font's: it learns new characters as the canvas measures
// them, and text drawn after the flood is what Qt draws for the font.
TEST_F(GraphicsTest, AFontsTableOutlivesAFloodOfOtherFaces) {
    auto Draw = [](const FontCase& F) {
        auto Bitmap = std::make_unique<TBitmap>();
        Bitmap->SetPixelFormat(pf32bit);
        Bitmap->SetSize(260, 60);
        Bitmap->Canvas()->Brush()->SetColor(clWhite);
        Bitmap->Canvas()->FillRect(TRect(0, 0, 260, 60));
        Select(*Bitmap->Canvas(), F);
        Bitmap->Canvas()->TextOut(2, 2, "Wag fox \xE2\x98\x85");
        return Bitmap;
    };
    const FontCase Kept{"Tahoma", -31, {fsBold}};
    TCanvas Canvas;
    Select(Canvas, Kept);
    TFontAdvances* Table = &Canvas.FontAdvances();
    const int Width = Table->Width("Wag fox");
    SetGlyphReuse(false);   // every glyph drawn by Qt
    const auto Expected = Draw(Kept);
    SetGlyphReuse(true);

    for (int Height = 6; Height < 406; ++Height) Draw({"Flood", -Height, {}});

    Select(Canvas, Kept);
    EXPECT_EQ(&Canvas.FontAdvances(), Table);
    EXPECT_EQ(Table->Width("Wag fox"), Width);
    EXPECT_EQ(Table->KnownAdvances()['Q'], -1);
    EXPECT_EQ(Table->Advance('Q'), Canvas.TextWidth("Q"));
    EXPECT_GT(Table->Advance('Q'), 0);
    EXPECT_TRUE(graphics_test::SamePixels(*Draw(Kept), *Expected));
}
