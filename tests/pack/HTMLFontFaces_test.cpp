// A prepared document keeps pointers to its fonts' advance tables while outside text
// floods the program with faces of other names and sizes, more than hold their Qt
// fonts at once: the document still paints as it did and measures what it meets anew.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Vcl.Graphics.h"
#include "Vexa.HTML.h"

using namespace vcl;
using namespace vexa;

namespace {

constexpr int W = 420;
constexpr int H = 120;

std::unique_ptr<TBitmap> Paint(TVexaHTMLRender& Render) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetPixelFormat(pf32bit);
    Bitmap->SetSize(W, H);
    Bitmap->Canvas()->Brush()->SetColor(clWhite);
    Bitmap->Canvas()->FillRect(TRect(0, 0, W, H));
    const TRect R(0, 0, W, H);
    Render.DrawText(Bitmap->Canvas(), TPoint(0, 0), R, clNone, R);
    return Bitmap;
}

bool SamePixels(TBitmap& A, TBitmap& B) {
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            if (A.GetPixel(X, Y) != B.GetPixel(X, Y)) return false;
    return true;
}

} // namespace

TEST(HTMLFontFaces, ADocumentOutlivesAFloodOfOtherFaces) {
    TVexaHTMLRender Render;
    const String Text = "<b>Wag</b> <i>fox 42</i> plain \u00E9 \u2605";
    Render.PrepareText("<font face=Arial size=31px>" + Text + "</font> " + Text, W, true);
    const auto Before = Paint(Render);
    const TSize Size = Render.Data()->TextSize();
    ASSERT_GT(Size.cx, 0);

    // Each text of the flood names a face and size of its own, and is drawn: the same
    // characters, so the same glyphs of other faces.
    TVexaHTMLRender Flood;
    for (int Px = 6; Px < 306; ++Px) {
        const std::string N = std::to_string(Px);
        Flood.PrepareText("<font face=\"Flood " + N + "\" size=" + N + "px>" + Text + "</font>", W, true);
        Paint(Flood);
    }

    EXPECT_TRUE(SamePixels(*Paint(Render), *Before));
    EXPECT_EQ(Render.Data()->TextSize(), Size);

    // Characters the document's fonts meet for the first time after the flood measure
    // as in a render that never saw it.
    const String Later = "<font face=Arial size=31px><b>QJ</b> <i>zk</i></font> vX";
    Render.PrepareText(Later, W, true);
    const auto Measured = Paint(Render);
    const TSize LaterSize = Render.Data()->TextSize();
    TVexaHTMLRender Fresh;
    Fresh.PrepareText(Later, W, true);
    EXPECT_EQ(Fresh.Data()->TextSize(), LaterSize);
    EXPECT_TRUE(SamePixels(*Paint(Fresh), *Measured));
}
