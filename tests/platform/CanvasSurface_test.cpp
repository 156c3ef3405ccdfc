// The canvas contract: a TCanvas draws only through the TCanvasSurface behind its
// handle, so a recording surface stands in for the device context here.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Vcl.Graphics.Surface.h"

using namespace vcl;

namespace {

using TLog = std::vector<std::string>;

// Left, top, right, bottom: edges, not a width and a height.
std::string Str(const TRect& R) {
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
           std::to_string(R.Bottom);
}

// Writes down every request; measures each character as 7 pixels on 13-pixel lines.
class TRecordingSurface : public TCanvasSurface {
public:
    explicit TRecordingSurface(TLog& ALog) : FLog(ALog) {}

    void SelectFont(const TFont& Font) override { FLog.push_back("font " + Font.Name() + " " + std::to_string(Font.Height())); }
    void SelectPen(const TPen& Pen) override { FLog.push_back("pen " + std::to_string(Pen.Width())); }
    void SelectBrush(const TBrush& Brush) override { FLog.push_back("brush " + std::to_string(Brush.Color())); }
    TPoint PenPos() const override { return FPenPos; }
    // Leaves no log entry; a moved pen shows only as the starting point of the next line.
    void SetPenPos(TPoint Value) override { FPenPos = Value; }
    UINT TextAlign() const override { return TA_LEFT | TA_TOP; }

    void LineTo(int X, int Y) override {
        FLog.push_back("line " + std::to_string(FPenPos.X) + "," + std::to_string(FPenPos.Y) + " to " +
                       std::to_string(X) + "," + std::to_string(Y));
        FPenPos = TPoint(X, Y);
    }
    void Polyline(const std::vector<TPoint>& Points) override { FLog.push_back("polyline " + std::to_string(Points.size())); }
    void Polygon(const std::vector<TPoint>& Points) override { FLog.push_back("polygon " + std::to_string(Points.size())); }
    void FillRect(const TRect& Rect) override { FLog.push_back("fill " + Str(Rect)); }
    void FrameRect(const TRect& Rect) override { FLog.push_back("frame " + Str(Rect)); }
    void Rectangle(const TRect& Rect) override { FLog.push_back("rectangle " + Str(Rect)); }
    void RoundRect(const TRect& Rect, int, int) override { FLog.push_back("round " + Str(Rect)); }
    void Ellipse(const TRect& Rect) override { FLog.push_back("ellipse " + Str(Rect)); }
    void Arc(const TRect& Rect, TPoint, TPoint) override { FLog.push_back("arc " + Str(Rect)); }
    void Pie(const TRect& Rect, TPoint, TPoint) override { FLog.push_back("pie " + Str(Rect)); }
    void DrawFocusRect(const TRect& Rect) override { FLog.push_back("focus " + Str(Rect)); }
    void GradientFill(const TRect& Rect, TColor, TColor, bool) override { FLog.push_back("gradient " + Str(Rect)); }
    bool DrawFrameControl(TRect& Rect, UINT, UINT) override {
        FLog.push_back("frame control " + Str(Rect));
        return true;
    }
    void DrawBlended(int X, int Y, TGraphic&, uint8_t Opacity) override {
        FLog.push_back("blend " + std::to_string(X) + "," + std::to_string(Y) + " " + std::to_string(Opacity));
    }
    double DevicePixelRatio() const override { return 2.0; }

    int TextOut(int X, int Y, std::string_view Text, const TRect* Clip, bool Opaque) override {
        // The clip and the opaque mark are added only when given, so a plain text entry also
        // states that neither was asked for.
        FLog.push_back("text " + std::to_string(X) + "," + std::to_string(Y) + " " + std::string(Text) +
                       (Clip ? " in " + Str(*Clip) : std::string()) + (Opaque ? " opaque" : ""));
        return TextWidth(Text);
    }
    int DrawText(const String& Text, TRect& Rect, UINT Flags) override {
        FLog.push_back(std::string(Flags & DT_CALCRECT ? "measure " : "draw ") + Text);
        // Set for measuring and drawing alike; the bottom edge stays as passed in, and the height
        // is the return value.
        Rect.Right = Rect.Left + TextWidth(Text);
        return 13;
    }
    // Counts bytes, so the 7 pixels per character hold for ASCII text only.
    int TextWidth(std::string_view Text) override { return 7 * static_cast<int>(Text.size()); }
    int TextHeight() override { return 13; }
    TFontAdvances& FontAdvances() override { return FAdvances; }
    void SetClipRect(const TRect& Rect) override { FLog.push_back("clip " + Str(Rect)); }
    void ResetClipRect() override { FLog.push_back("no clip"); }

private:
    struct TSevens : TFontAdvances {
        // The same 7 as in TextWidth, so a width added up from advances agrees with one asked of
        // the surface.
        int MeasureAdvance(char32_t) override { return 7; }
    };
    TLog& FLog;
    TSevens FAdvances;
    TPoint FPenPos;
};

// A canvas on a recording surface of its own, its change notifications written down too.
struct RecordedCanvas {
    // Must be declared ahead of DC: members are built in this order, and the surface made for DC
    // keeps a reference to the log.
    TLog Log;
    HDC DC = AttachSurface(std::make_unique<TRecordingSurface>(Log));
    TCanvas Canvas;
    RecordedCanvas() {
        Canvas.SetOnChanging([this](TObject*) { Log.push_back("changing"); });
        Canvas.SetOnChange([this](TObject*) { Log.push_back("changed"); });
        Canvas.SetHandle(DC);
    }
    // The canvas lets go of the handle before the surface behind it is destroyed.
    ~RecordedCanvas() {
        Canvas.SetHandle(nullptr);
        DestroySurface(DC);
    }
    // Hands out the entries and leaves the log empty, so each expectation covers only what
    // happened since the last one.
    TLog Take() { return std::exchange(Log, {}); }
};

TEST(CanvasSurface, FontPenAndBrushAreHandedOverOnceAndAgainOnlyWhenTheyChange) {
    RecordedCanvas R;
    // Setting a property logs nothing by itself; the new state waits for the next call that needs
    // the surface. Font, pen and brush then arrive ahead of "changing", and the second FillRect
    // repeats none of them.
    R.Canvas.Font()->SetName("Verdana");
    R.Canvas.Brush()->SetColor(clRed);
    R.Canvas.FillRect(Rect(0, 0, 4, 4));
    R.Canvas.FillRect(Rect(4, 0, 8, 4));
    EXPECT_EQ(R.Take(), (TLog{"font Verdana " + std::to_string(R.Canvas.Font()->Height()), "pen 1",
                              "brush " + std::to_string(clRed), "changing", "fill 0,0,4,4", "changed", "changing",
                              "fill 4,0,8,4", "changed"}));

    R.Canvas.Brush()->SetColor(clBlue);
    R.Canvas.Pen()->SetWidth(3);
    // Measuring needs the state on the surface too, but sends no change notification. The
    // unchanged font is not handed over again.
    EXPECT_EQ(R.Canvas.TextWidth("abc"), 21);
    R.Canvas.FrameRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(R.Take(), (TLog{"pen 3", "brush " + std::to_string(clBlue), "changing", "frame 0,0,2,2", "changed"}));

    // Handle() hands everything over too: the context's own calls draw with it.
    R.Canvas.Font()->SetHeight(-20);
    EXPECT_EQ(R.Canvas.Handle(), R.DC);
    EXPECT_EQ(R.Take(), (TLog{"font Verdana -20"}));
}

TEST(CanvasSurface, ACanvasHandsItsStateOverAgainOnceAnotherTookTheSurface) {
    RecordedCanvas R;
    // Makes the first canvas the owner of the surface's state, so that there is something for the
    // second one to take over.
    R.Canvas.TextWidth("x");
    R.Take();

    TCanvas Other;
    Other.SetHandle(R.DC);
    Other.Brush()->SetColor(clLime);
    Other.FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(FindCanvas(R.DC), &Other);
    Other.SetHandle(nullptr);
    R.Take();

    R.Canvas.FillRect(Rect(0, 0, 1, 1));
    // The full state comes again as font, pen, brush, so index 2 is the brush. The first canvas
    // changed nothing itself; losing the surface to another is enough.
    EXPECT_EQ(R.Take()[2], "brush " + std::to_string(clWhite)) << "the first canvas's own brush again";

    // A change of the surface's state behind the canvas's back (a context call) too.
    FindSurface(R.DC)->ForgetStateOwner();
    R.Canvas.TextWidth("x");
    // Font, pen and brush; TextWidth adds no entry of its own.
    EXPECT_EQ(R.Take().size(), 3u);
}

TEST(CanvasSurface, OperationsReachTheSurfaceInOrderBetweenTheChangeNotifications) {
    RecordedCanvas R;
    // Gets the initial state out of the way, so the log below starts with the first operation.
    R.Canvas.Handle();
    R.Take();

    R.Canvas.MoveTo(1, 2);
    R.Canvas.LineTo(5, 2);
    R.Canvas.TextOut(10, 20, "abcd");
    R.Canvas.Rectangle(0, 0, 10, 10);
    R.Canvas.Rectangle(5, 5, 5, 9);                       // empty: nothing to draw
    R.Canvas.Polyline({TPoint(0, 0)});                    // one point: no line
    // A new style counts as a changed brush, so "brush" is logged again although the colour is
    // still white.
    R.Canvas.Brush()->SetStyle(bsClear);
    R.Canvas.FillRect(Rect(0, 0, 3, 3));                  // a clear brush fills nothing
    R.Canvas.TextRect(Rect(0, 0, 9, 9), 1, 1, "t");
    EXPECT_EQ(R.Take(), (TLog{"changing", "line 1,2 to 5,2", "changed", "changing", "text 10,20 abcd", "changed",
                              "changing", "rectangle 0,0,10,10", "changed", "brush " + std::to_string(clWhite),
                              "changing", "text 1,1 t in 0,0,9,9", "changed"}));
    // The text starts at 10 and has four characters of 7 pixels, which gives 38. The rectangles,
    // the polyline and TextRect that followed have left the pen there.
    EXPECT_EQ(R.Canvas.PenPos(), TPoint(10 + 28, 20)) << "text out moves the pen past the text";

    TRect Box = Rect(0, 0, 0, 0);
    EXPECT_EQ(R.Canvas.DrawText("xy", Box, DT_CALCRECT), 13);
    // Two characters of 7 pixels from a left edge of 0.
    EXPECT_EQ(Box.Right, 14);
    EXPECT_EQ(R.Canvas.TextExtent("abc"), TSize(21, 13));
    EXPECT_EQ(R.Canvas.DevicePixelRatio(), 2.0);
    R.Canvas.SetClipRect(Rect(1, 1, 2, 2));
    R.Canvas.ResetClipRect();
    EXPECT_EQ(R.Take(), (TLog{"measure xy", "clip 1,1,2,2", "no clip"})) << "measuring notifies nobody";
}

// On the real device context: a context call that changes the text colour behind the
// canvas's back is undone by the canvas's next text, which draws in the font colour.
TEST(CanvasSurface, TheCanvasFontColourWinsOverAContextCallMadeBetweenItsDrawings) {
    TBitmap Bitmap(40, 20);
    TCanvas* Canvas = Bitmap.Canvas();
    Canvas->Font()->SetColor(clBlack);
    Canvas->Font()->SetHeight(-16);
    Canvas->Brush()->SetStyle(bsClear);
    // Brings the black font into the context, so the SetTextColor below alters a colour that the
    // canvas has already handed over.
    Canvas->TextOut(0, 0, "x");
    SetTextColor(Canvas->Handle(), clRed);
    Canvas->Brush()->SetColor(clWhite);
    Canvas->Brush()->SetStyle(bsSolid);
    // Paints over the "x", so any black found later can only come from the "W".
    Canvas->FillRect(Rect(0, 0, 40, 20));
    Canvas->TextOut(0, 0, "W");
    bool SawBlack = false, SawRed = false;
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 40; ++X) {
            const TColor C = Bitmap.GetPixel(X, Y);
            // Thresholds instead of exact colours, because smoothed glyph edges blend with the
            // background. White is not taken for red: its green of 255 fails the limit of 80.
            SawBlack |= GetRValue(C) < 80 && GetGValue(C) < 80 && GetBValue(C) < 80;
            SawRed |= GetRValue(C) > 160 && GetGValue(C) < 80;
        }
    EXPECT_TRUE(SawBlack);
    EXPECT_FALSE(SawRed);
}

} // namespace
